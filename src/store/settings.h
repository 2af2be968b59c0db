#pragma once
#include <optional>
#include <string>
#include <vector>

#include "state/game.h"
#include "state/key_map.h"

namespace gd {

// Departure [settings-file]: the settings the original never had, in a small text file of their
// own in the player's config folder; the save file keeps its 32 bytes.
inline constexpr const char* kSettingsFileName = "settings.txt";

struct Settings {
  bool fullscreen = false;
  KeyMapRec keys = DefaultKeyMap();  // an action the file does not name keeps its default keys
  bool operator==(const Settings&) const = default;
};

// The file's lines for a set of settings, and the settings of a file's lines: nothing when a
// line cannot be understood or the keys it names cannot all be used together (a key bound
// twice, or one of the game's own); a name it does not know is passed over, for a later
// version's.
std::vector<std::string> SettingsLines(const Settings& settings);
std::optional<Settings> ParseSettings(const std::vector<std::string>& lines);

Settings SettingsOf(const GameState& s);
void ApplySettings(const Settings& settings, GameState& s);

// Reads the settings file into the state. A missing file gives the defaults; so does a damaged
// one, which is left as it is: it is only written again when a setting is changed in the game.
void LoadSettings(Game& game);
// Writes the state's settings, creating the folder when needed. The first failure of a run is
// shown to the player; false when the file was not written.
bool SaveSettings(Game& game);

}  // namespace gd
