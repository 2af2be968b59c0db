#pragma once
#include <string>

namespace gd {

// The player's own folders, as the XDG base directories name them. Every folder returned here
// ends in '/'.
enum class UserFolderKind { Data, Config, Cache };

// The game's folder under the player's base folder of that kind: $XDG_DATA_HOME/glimmerdeep/
// (default ~/.local/share/glimmerdeep/), $XDG_CONFIG_HOME/glimmerdeep/ (default
// ~/.config/glimmerdeep/) or $XDG_CACHE_HOME/glimmerdeep/ (default ~/.cache/glimmerdeep/). A
// relative XDG value is ignored, as the XDG rules ask; empty when neither it nor home is known.
// Pure: xdgValue and home are the caller's.
std::string XdgGameFolder(UserFolderKind kind, const std::string& xdgValue,
                          const std::string& home);
// The same from this process's environment (HOME, or the user database when HOME is unset).
std::string UserFolder(UserFolderKind kind);

// What the choice of the game's folders depends on, gathered once at start-up.
struct FolderFacts {
  std::string programFolder;    // the running program's folder
  std::string dataFromProgram;  // the installed data folder relative to the program's
  std::string dataEnv;          // GLIMMERDEEP_DATA, empty when unset
  std::string xdgDataHome;      // XDG_DATA_HOME, empty when unset
  std::string home;             // the player's home folder, empty when unknown
  bool buildMarker = false;     // the build's marker file lies beside the program
  bool besideWritable = false;  // Dat/ beside the program is a folder this process may write in
  bool besideHasData = false;   // Dat/data1.dat lies beside the program
  std::string xdgCacheHome;     // XDG_CACHE_HOME, empty when unset
};

struct GameFolders {
  std::string data;   // read only: data1.dat, data2.dat, the music and the sounds
  std::string write;  // the save file and DemoData.dat
  std::string cache;  // what can be made again (the synthesised music); empty: nothing kept
};

// Pure. Data: GLIMMERDEEP_DATA when set, else Dat/ beside the program when it holds the data
// (a build folder or an unpacked copy), else the installed folder found from the program's.
// Writing: Dat/ beside the program only when the build's marker is there and that Dat/ is
// writable; otherwise the player's data folder (Dat/ again, as a last resort, without a home).
// The cache: Cache/ in a Dat/ written beside the program, else the player's cache folder.
GameFolders ChooseFolders(const FolderFacts& facts);

// The facts of this process: its environment, the marker and Dat/ beside programFolder.
FolderFacts ProbeFolderFacts(const std::string& programFolder, const std::string& dataFromProgram);

// Creates the folder and any missing parents (private to the player, as the XDG rules ask);
// true when it exists afterwards.
bool CreateFolders(const std::string& folder);

inline constexpr const char* kBuildMarkerName = "glimmerdeep-build-folder";

}  // namespace gd
