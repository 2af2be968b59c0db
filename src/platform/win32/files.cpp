// The file calls on Windows: every name reaches the API as UTF-16, so a folder or a stage file
// with Japanese in its name opens as it does on Linux.
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/win32/wide.h"
#include "platform/win32/windows_api.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) { return fs::path(Wide(utf8)); }

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

// A new file beside the target with a name of its own, so no file of the user's is ever taken.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& name) {
  const DWORD seed = GetCurrentProcessId() ^ GetTickCount();
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    name = target + L"." + std::to_wstring((seed + attempt * 7919u) % 1000000u) + L".tmp";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::error_code ec;
  const fs::path p = PathOf(path);
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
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

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The bytes reach the disk before the old file is replaced, so a crash leaves the old file
  // or the new one; ReplaceFileW keeps the old file's attributes and security.
  const std::wstring target = Wide(path);
  std::wstring temp;
  HANDLE file = CreateTemporaryBeside(target, temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
  written = CloseHandle(file) && written;
  if (written) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
      return true;
  }
  DeleteFileW(temp.c_str());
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
  const fs::path p = PathOf(path);
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(PathOf(path), ec);
}

std::optional<uint64_t> FileLength(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(PathOf(path), ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(PathOf(path), ec) && !ec;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(PathOf(from), ec)) return false;
  return fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing, ec) && !ec;
}

std::optional<RecordFile> RecordFile::Open(const std::string& path, size_t recordLength,
                                           Access access) {
  RecordFile file;
  file.recordLength_ = recordLength;
  const fs::path p = PathOf(path);
  if (access == Access::Read) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    file.stream_.open(p, std::ios::in | std::ios::binary);
  } else {
    file.stream_.open(p, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.stream_) {
      file.stream_.clear();
      file.stream_.open(p, std::ios::out | std::ios::binary | std::ios::trunc);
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
