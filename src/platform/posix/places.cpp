/*
 * Works out which folders the game reads its data from and writes to. ProbeFolderFacts gathers the
 * environment, the home folder and the state of the disk into a FolderFacts; ChooseFolders then
 * decides from those facts alone. UserFolder answers for a single kind, and both go through
 * XdgGameFolder, where an empty result means no place was found. Choosing a folder does not make
 * it: that is left to CreateFolders.
 */
#include "platform/places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace gd {
namespace {

namespace fs = std::filesystem;

// Empty stays empty, so an unset folder never turns into the root "/".
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also gives 0, with `found` left null, so both are tested. pw_dir
  // points into `buffer` and is copied out by the return.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return "";
}

bool IsWritableFolder(const std::string& folder) {
  std::error_code ec;
  // Making a file in a folder takes search permission as well as write.
  return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string XdgGameFolder(UserFolderKind kind, const std::string& xdgValue,
                          const std::string& home) {
  // A relative value is passed over as if unset: "cfg" with home "/home/a" gives
  // "/home/a/.config/glimmerdeep/" for Config.
  if (!xdgValue.empty() && xdgValue.front() == '/') return WithSlash(xdgValue) + "glimmerdeep/";
  if (home.empty()) return "";
  const char* under = kind == UserFolderKind::Data     ? ".local/share/"
                      : kind == UserFolderKind::Config ? ".config/"
                                                       : ".cache/";
  return WithSlash(home) + under + "glimmerdeep/";
}

std::string UserFolder(UserFolderKind kind) {
  const char* variable = kind == UserFolderKind::Data     ? "XDG_DATA_HOME"
                         : kind == UserFolderKind::Config ? "XDG_CONFIG_HOME"
                                                          : "XDG_CACHE_HOME";
  return XdgGameFolder(kind, Env(variable), HomeFolder());
}

GameFolders ChooseFolders(const FolderFacts& facts) {
  const std::string beside = WithSlash(facts.programFolder) + "Dat/";
  GameFolders folders;
  // For the last case, "/opt/g/" with "../share" becomes "/opt/share/".
  if (!facts.dataEnv.empty())
    folders.data = WithSlash(facts.dataEnv);
  else if (facts.besideHasData)
    folders.data = beside;
  else
    folders.data = (fs::path(WithSlash(facts.programFolder) + WithSlash(facts.dataFromProgram)))
                       .lexically_normal()
                       .string();
  if (facts.buildMarker && facts.besideWritable) {
    folders.write = beside;
    folders.cache = beside + "Cache/";
  } else {
    folders.write = XdgGameFolder(UserFolderKind::Data, facts.xdgDataHome, facts.home);
    // Without a home or a usable XDG value, writing falls back beside the program, writable or
    // not; the cache has no fallback and may stay empty.
    if (folders.write.empty()) folders.write = beside;
    folders.cache = XdgGameFolder(UserFolderKind::Cache, facts.xdgCacheHome, facts.home);
  }
  return folders;
}

FolderFacts ProbeFolderFacts(const std::string& programFolder, const std::string& dataFromProgram) {
  FolderFacts facts;
  facts.programFolder = WithSlash(programFolder);
  facts.dataFromProgram = dataFromProgram;
  facts.dataEnv = Env("GLIMMERDEEP_DATA");
  facts.xdgDataHome = Env("XDG_DATA_HOME");
  facts.xdgCacheHome = Env("XDG_CACHE_HOME");
  facts.home = HomeFolder();
  std::error_code ec;
  facts.buildMarker = fs::is_regular_file(facts.programFolder + kBuildMarkerName, ec);
  facts.besideWritable = IsWritableFolder(facts.programFolder + "Dat/");
  facts.besideHasData = fs::is_regular_file(facts.programFolder + "Dat/data1.dat", ec);
  return facts;
}

bool CreateFolders(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // Each missing level is made private to the player, one at a time from the top.
  fs::path partial;
  // "/a/b/" comes apart as "/", "a", "b" and an empty part, which is skipped.
  for (const fs::path& part : fs::path(folder).lexically_normal()) {
    if (part.empty()) continue;
    partial /= part;
    if (fs::is_directory(partial, ec)) continue;
    // mkdir also fails when another process has just made the folder, so a second look decides.
    if (mkdir(partial.c_str(), 0700) != 0 && !fs::is_directory(partial, ec)) return false;
  }
  return fs::is_directory(folder, ec);
}

}  // namespace gd
