// The file calls that differ on a POSIX system: names are bytes (UTF-8); a read never waits on
// a FIFO; a file is replaced by a rename over it, and kept aside by a hard link.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/os_files.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

// Opens a regular file for reading, symbolic links followed. The open never waits: a FIFO is
// opened without blocking and then refused like a folder or a device.
int OpenRegular(const std::string& path, ReadFault& fault, uint64_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fault = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? ReadFault::Missing
                                                                  : ReadFault::Unreadable;
    return -1;
  }
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    fault = known && S_ISDIR(st.st_mode) ? ReadFault::Folder : ReadFault::NotRegular;
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

// Up to most bytes from fd; false on a read error. The buffer starts at the size the file was
// measured at and one byte more (which tells a file that grew), and grows only while the file
// does: sized to the cap at once, every read of an effect would touch megabytes of zeros.
bool ReadUpTo(int fd, size_t most, uint64_t expected, std::vector<uint8_t>& bytes) {
  bytes.resize(static_cast<size_t>(std::min<uint64_t>(expected + 1, most)));
  size_t done = 0;
  while (done < most) {
    if (done == bytes.size()) bytes.resize(std::min(most, std::max<size_t>(2 * done, 4096)));
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  if (bytes.capacity() > static_cast<size_t>(expected) + 1) bytes.shrink_to_fit();
  return true;
}

// Where a write through path lands: the end of its chain of symbolic links.
fs::path FollowLinks(const std::string& path) {
  fs::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) break;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

// A temporary of WriteFileBytes for a file called name: the name, a dot and mkstemp's six
// letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  if (entry.size() != name.size() + 7 || entry.compare(0, name.size(), name) != 0) return false;
  if (entry[name.size()] != '.') return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(name.size()) + 1, entry.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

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

fs::path NativePath(const std::string& path) { return fs::path(path); }

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit,
                                                    bool whole, ReadFault* fault) {
  ReadFault why = ReadFault::None;
  uint64_t size = 0;
  std::optional<std::vector<uint8_t>> result;
  const int fd = OpenRegular(path, why, size);
  if (fd >= 0) {
    std::vector<uint8_t> bytes;
    // One byte past the cap tells a file that grew since it was measured.
    if (whole && size > limit)
      why = ReadFault::TooLarge;
    else if (!ReadUpTo(fd, whole ? limit + 1 : limit, size, bytes))
      why = ReadFault::Unreadable;
    else if (bytes.size() > limit)
      why = ReadFault::TooLarge;
    else
      result = std::move(bytes);
    close(fd);
  }
  if (fault) *fault = why;
  return result;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Departure [save-link]: a symbolic link is written through, to its target; replacing the
  // link itself would cut the file off from where the player keeps it.
  const std::string target = FollowLinks(path).string();
  // Departure [write-by-rename]: a name of its own beside the target, so no file of the user's
  // is ever taken for it, and the bytes reach the disk before the rename, so a crash leaves the
  // old file or the new one; a rename that fails is a failed write.
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // The old file's mode, kept readable and writable for its owner; a folder's or a device's
  // mode is never taken for a file.
  struct stat old {};
  const bool regular = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const mode_t mode = regular ? ((old.st_mode & 07777) | S_IRUSR | S_IWUSR) : NewFileMode();
  bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  std::error_code ec;
  if (written) {
    fs::rename(temp, target, ec);
    if (!ec) return true;
  }
  std::error_code ignored;  // the write's or the rename's failure is what counts
  fs::remove(temp, ignored);
  return false;
}

void RemoveStaleTemporaries(const std::string& path) {
  for (const fs::path& file : {fs::path(path), FollowLinks(path)}) {
    const std::string name = file.filename().string();
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code ignored;
      if (IsTemporaryOf(it->path().filename().string(), name) && it->is_regular_file(ignored) &&
          !it->is_symlink(ignored))
        fs::remove(it->path(), ignored);
    }
  }
}

std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix) {
  const std::string from = FollowLinks(path).string();
  for (int n = 1; n <= 99; ++n) {
    const std::string to = from + suffix + (n == 1 ? "" : std::to_string(n));
    // A hard link is made only where no file is, so nothing is ever replaced.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return to;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace gd
