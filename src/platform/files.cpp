// The file calls that the standard library makes portable. Names reach it through NativePath;
// opening a file for reading, the replacing write and keeping a file aside are each operating
// system's own (posix/, win32/).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/os_files.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

// Lines as std::getline gives them: a last line without its line end still counts.
std::vector<std::string> SplitLines(const std::vector<uint8_t>& bytes) {
  // "a\r\n\r\nb" gives "a", "" and "b". A line end at the very end of the file adds no empty line
  // after it, and an empty file gives no lines.
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t byte : bytes) {
    if (byte != '\n') {
      line.push_back(static_cast<char>(byte));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // A moved-from string has no guaranteed content, so it is emptied before the next line is
    // collected.
    line.clear();
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, size_t limit,
                                                      ReadFault* fault) {
  const auto bytes = ReadRegularFile(path, limit, true, fault);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

// The false lets a longer file be cut to its first limit bytes; ReadTextLines and ReadWholeFile
// pass true and refuse such a file.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t limit) {
  return ReadRegularFile(path, limit, false, nullptr);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit,
                                                  ReadFault* fault) {
  return ReadRegularFile(path, limit, true, fault);
}

// The last line gets a CR LF too, and an empty list writes an empty file. ReadTextLines gives the
// same lines back as long as none contains LF or ends in CR.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const auto& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return WriteFileBytes(path, bytes);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // With an error_code, a failed query gives false instead of throwing.
  return fs::is_regular_file(NativePath(path), ec);
}

std::optional<uint64_t> FileLength(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(NativePath(path), ec);
  // On failure file_size returns the largest value of its type, so ec decides whether size means
  // anything.
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  // remove also returns false when there was nothing to delete, so false does not by itself mean
  // that the file is still there.
  return fs::remove(NativePath(path), ec) && !ec;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(NativePath(from), ec)) return false;
  return fs::copy_file(NativePath(from), NativePath(to), fs::copy_options::overwrite_existing,
                       ec) &&
         !ec;
}

std::optional<RecordFile> RecordFile::Open(const std::string& path, size_t recordLength,
                                           Access access) {
  RecordFile file;
  file.recordLength_ = recordLength;
  if (access == Access::Read) {
    std::error_code ec;
    // Checked before opening, because opening a FIFO could block. Read access never creates a
    // file.
    if (!fs::is_regular_file(NativePath(path), ec)) return std::nullopt;
    file.stream_.open(NativePath(path), std::ios::in | std::ios::binary);
  } else {
    // Opening for both directions keeps existing records but fails on a missing file; the second
    // attempt, with trunc, creates it.
    file.stream_.open(NativePath(path), std::ios::in | std::ios::out | std::ios::binary);
    if (!file.stream_) {
      file.stream_.clear();
      file.stream_.open(NativePath(path), std::ios::out | std::ios::binary | std::ios::trunc);
    }
  }
  if (!file.stream_) return std::nullopt;
  return file;
}

bool RecordFile::Read(int32_t n, uint8_t* buf, uint8_t fill) {
  // The whole buffer is filled first, so the caller has defined bytes even when the read is
  // refused. buf must hold recordLength_ bytes.
  std::fill(buf, buf + recordLength_, fill);
  if (n < 1 || !stream_.is_open()) return false;
  stream_.clear();
  // Record 3 of 128-byte records starts at byte 256. Both factors are widened before multiplying,
  // so a large n does not overflow 32 bits.
  stream_.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(recordLength_));
  if (!stream_) return false;
  stream_.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(recordLength_));
  const auto got = stream_.gcount();
  // A partly present last record still counts as read: with 40 of 128 bytes left in the file,
  // bytes 40 to 127 become fill and the result is true.
  for (auto i = static_cast<size_t>(got); i < recordLength_; ++i) buf[i] = fill;
  stream_.clear();
  return got > 0;
}

bool RecordFile::Write(int32_t n, const uint8_t* buf) {
  if (n < 1 || !stream_.is_open()) return false;
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(recordLength_));
  stream_.write(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(recordLength_));
  // Flushing at once lets a failed write show in this call's result.
  stream_.flush();
  // The next call clears the stream's own error state, so failed_ keeps the failure for Failed and
  // Close.
  if (!stream_) failed_ = true;
  return static_cast<bool>(stream_);
}

// May be called again: a closed stream is left alone and the same verdict is returned.
bool RecordFile::Close() {
  if (stream_.is_open()) {
    stream_.close();
    if (stream_.fail()) failed_ = true;
  }
  return !failed_;
}

}  // namespace gd
