#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace gd {

// What each operating system's folder (posix/, win32/) gives files.cpp.
// The game's file names are UTF-8; this is how one reaches the standard library's file calls
// (as bytes on POSIX, as UTF-16 on Windows).
std::filesystem::path NativePath(const std::string& path);
// Reads a regular file only, never waiting on anything else: the first limit bytes, or with
// whole the file entire when it holds at most limit bytes.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit,
                                                    bool whole, ReadFault* fault);

}  // namespace gd
