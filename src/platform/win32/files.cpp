// The file calls that differ on Windows: every name reaches the API as UTF-16, so a folder or
// a stage file with Japanese in its name opens as it does on Linux; only files on a disk are
// read (not a device, a pipe or a console); a file is replaced through ReplaceFileW.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include "platform/files.h"
#include "platform/os_files.h"
#include "platform/places.h"
#include "platform/win32/wide.h"
#include "platform/win32/windows_api.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

// Closes a handle at the end of its scope.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (Valid()) CloseHandle(h);
  }
  bool Valid() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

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

// Up to most bytes from the file; false on a read error. The buffer starts at the size the
// file was measured at and one byte more (which tells a file that grew), and grows only while
// the file does: sized to the cap at once, every read of an effect would touch megabytes.
bool ReadUpTo(HANDLE file, size_t most, uint64_t expected, std::vector<uint8_t>& bytes) {
  bytes.resize(static_cast<size_t>(std::min<uint64_t>(expected + 1, most)));
  size_t done = 0;
  while (done < most) {
    if (done == bytes.size()) bytes.resize(std::min(most, std::max<size_t>(2 * done, 4096)));
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, chunk, &got, nullptr)) return false;
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  if (bytes.capacity() > static_cast<size_t>(expected) + 1) bytes.shrink_to_fit();
  return true;
}

// A temporary of WriteFileBytes for a file called name: the name, a dot and six letters or
// digits, the form the POSIX build's temporaries have too.
bool IsTemporaryOf(const std::wstring& entry, const std::wstring& name) {
  if (entry.size() != name.size() + 7 || entry.compare(0, name.size(), name) != 0) return false;
  if (entry[name.size()] != L'.') return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(name.size()) + 1, entry.end(),
                     [](wchar_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)) != 0; });
}

// A new file beside the target with a name of its own, so no file of the user's is ever taken.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& name) {
  static constexpr wchar_t kLetters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 random(std::random_device{}() ^ GetCurrentProcessId());
  std::uniform_int_distribution<size_t> pick(0, 61);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + L".";
    for (int i = 0; i < 6; ++i) name.push_back(kLetters[pick(random)]);
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

fs::path NativePath(const std::string& path) { return fs::path(Wide(path)); }

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit,
                                                    bool whole, ReadFault* fault) {
  ReadFault why = ReadFault::None;
  std::optional<std::vector<uint8_t>> result;
  const std::wstring name = Wide(path);
  // Departure [file-caps], as on Linux: only a file on a disk is read, within its cap. A device
  // name ("NUL", "\\.\COM1") has no attributes to read; it is opened, and refused for what it is.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
      error == ERROR_INVALID_NAME) {
    why = ReadFault::Missing;
  } else if (error == ERROR_SUCCESS && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    why = ReadFault::Folder;
  } else {
    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    std::vector<uint8_t> bytes;
    if (!file.Valid())
      why = ReadFault::Unreadable;
    else if (GetFileType(file.h) != FILE_TYPE_DISK || !GetFileSizeEx(file.h, &size))
      why = ReadFault::NotRegular;  // a device, a pipe or a console is never waited on
    else if (whole && static_cast<uint64_t>(size.QuadPart) > limit)
      why = ReadFault::TooLarge;
    // One byte past the cap tells a file that grew since it was measured.
    else if (!ReadUpTo(file.h, whole ? limit + 1 : limit, static_cast<uint64_t>(size.QuadPart),
                       bytes))
      why = ReadFault::Unreadable;
    else if (bytes.size() > limit)
      why = ReadFault::TooLarge;
    else
      result = std::move(bytes);
  }
  if (fault) *fault = why;
  return result;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The bytes reach the disk before the old file is replaced, so a crash leaves the old file
  // or the new one; the old file's attributes and security stay with the name.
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
    if (!exists) {
      if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    } else if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr)) {
      SetFileAttributesW(target.c_str(), attributes);  // not every ReplaceFileW keeps them
      return true;
    }
  }
  DeleteFileW(temp.c_str());
  return false;
}

void RemoveStaleTemporaries(const std::string& path) {
  const fs::path file = NativePath(path);
  const std::wstring name = file.filename().wstring();
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(L".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (IsTemporaryOf(it->path().filename().wstring(), name) && it->is_regular_file(ignored))
      fs::remove(it->path(), ignored);
  }
}

std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix) {
  const std::wstring from = Wide(path);
  for (int n = 1; n <= 99; ++n) {
    const std::string to = path + suffix + (n == 1 ? "" : std::to_string(n));
    // Without MOVEFILE_REPLACE_EXISTING a file already there is never replaced.
    if (MoveFileExW(from.c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return to;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

// The POSIX build makes each new level private (posix/places.cpp); here the settings and the
// save live in folders the player's account already owns.
bool CreateFolders(const std::string& folder) {
  std::error_code ec;
  const fs::path path = NativePath(folder);
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace gd
