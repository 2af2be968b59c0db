#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gd {
namespace fs = std::filesystem;

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  }
  if (in.bad()) return std::nullopt;
  return lines;
}

namespace {

// The mode a new file gets from open(2): what the process's umask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A name of its own beside the target, so no file of the user's is ever taken for it, and
  // the bytes reach the disk before the rename, so a crash leaves the old file or the new one.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat old {};
  const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  std::error_code ec;
  if (written) {
    fs::rename(temp, path, ec);
    if (!ec) return true;
  }
  std::error_code ignored;  // the write's or the rename's failure is what counts
  fs::remove(temp, ignored);
  return false;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const auto& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return WriteFileBytes(path, bytes);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t limit) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<uint64_t> FileLength(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

std::optional<RecordFile> RecordFile::Open(const std::string& path, size_t recordLength,
                                           Access access) {
  RecordFile file;
  file.recordLength_ = recordLength;
  if (access == Access::Read) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    file.stream_.open(path, std::ios::in | std::ios::binary);
  } else {
    file.stream_.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.stream_) {
      file.stream_.clear();
      file.stream_.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    }
  }
  if (!file.stream_) return std::nullopt;
  return file;
}

bool RecordFile::Read(int32_t n, uint8_t* buf, uint8_t fill) {
  std::fill(buf, buf + recordLength_, fill);
  if (n < 1 || !stream_.is_open()) return false;
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(recordLength_));
  if (!stream_) return false;
  stream_.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(recordLength_));
  const auto got = stream_.gcount();
  for (auto i = static_cast<size_t>(got); i < recordLength_; ++i) buf[i] = fill;
  stream_.clear();
  return got > 0;
}

bool RecordFile::Write(int32_t n, const uint8_t* buf) {
  if (n < 1 || !stream_.is_open()) return false;
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(recordLength_));
  stream_.write(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(recordLength_));
  stream_.flush();
  return static_cast<bool>(stream_);
}

void RecordFile::Close() {
  if (stream_.is_open()) stream_.close();
}

}  // namespace gd
