#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gd {

// Why a file could not be read. Only a regular file is read (symbolic links followed), so a
// FIFO or a device never holds the game up, and never more than the cap its caller names.
enum class ReadFault { None, Missing, Folder, NotRegular, Unreadable, TooLarge };

// Text files: lines end in CR LF when written; reading accepts LF alone too. A file longer
// than limit bytes is refused as a whole.
inline constexpr size_t kTextFileLimit = 1u << 20;
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path,
                                                      size_t limit = kTextFileLimit,
                                                      ReadFault* fault = nullptr);
// Both write through a temporary file beside the target, renamed over it, so a crash or a full
// disk never leaves a half-written file; false when the target could not be replaced. A
// symbolic link is followed: its target is replaced and the link stays.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// Removes temporaries of WriteFileBytes for path that a killed process left behind.
void RemoveStaleTemporaries(const std::string& path);

// The first bytes of a file, at most limit of them.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t limit);
// A whole file of at most limit bytes; a longer one is refused.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit,
                                                  ReadFault* fault = nullptr);
bool FileExists(const std::string& path);  // a regular file (not a folder)
bool DeleteFile(const std::string& path);
// Moves a file (a link's target) aside to path + suffix, or + suffix + 2, 3, ... when that is
// taken, never replacing a file; the name it now has, or nothing.
std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix);
bool CopyFileOver(const std::string& from, const std::string& to);

// A file of fixed-length records, numbered from 1, kept open between calls.
class RecordFile {
 public:
  enum class Access { Read, Write };
  static std::optional<RecordFile> Open(const std::string& path, size_t recordLength,
                                        Access access);

  // Reads record n into buf; bytes past the end of the file read as fill. False when nothing of
  // the record was in the file.
  bool Read(int32_t n, uint8_t* buf, uint8_t fill);
  bool Write(int32_t n, const uint8_t* buf);
  // False when the file could not be flushed and closed whole.
  bool Close();
  // A write or the close failed since the file was opened.
  bool Failed() const { return failed_; }

 private:
  std::fstream stream_;
  size_t recordLength_ = 0;
  bool failed_ = false;
};

}  // namespace gd
