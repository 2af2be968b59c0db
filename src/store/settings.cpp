/*
 * Turns the fullscreen choice and key map into lines of text and back, and moves them between the
 * settings file and GameState. Loading applies defaults first, then replaces them only if
 * ParseSettings accepts the entire file. Saving goes the other way, through SettingsOf and
 * SettingsLines. The names written come from the key map's own tables, so both directions stay in
 * step.
 */
#include "store/settings.h"

#include "platform/files.h"
#include "platform/places.h"

namespace gd {
namespace {

constexpr size_t kLargestFile = 64 * 1024;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<bool> YesNo(const std::string& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

int ActionNamed(const std::string& name) {
  for (int a = 0; a < kActionCount; ++a)
    if (name == ActionSettingName(a)) return a;
  return -1;
}

// "Z" or "Left, A": one or two places by name.
std::optional<std::array<int16_t, kKeysPerAction>> KeysNamed(const std::string& value) {
  std::array<int16_t, kKeysPerAction> keys{};
  const size_t comma = value.find(',');
  // With no comma, substr(0, npos) takes the whole value: "Z" gives {90, 0}, while "Left, A" gives
  // {37, 65}.
  const std::string names[] = {Trim(value.substr(0, comma)),
                               comma == std::string::npos ? "" : Trim(value.substr(comma + 1))};
  // Rejects "Left," for its missing second name and "Left, A, B" for its third, since the second
  // part is then "A, B".
  if (comma != std::string::npos && (names[1].empty() || names[1].find(',') != std::string::npos))
    return std::nullopt;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (names[k].empty()) continue;
    keys[k] = PlaceFromName(names[k]);
    if (keys[k] == 0) return std::nullopt;
  }
  // Catches an empty value and one like ", A", whose empty first name was skipped in the loop.
  if (keys[0] == 0) return std::nullopt;
  return keys;
}

std::string SettingsPath(Game& game) {
  const std::string folder = game.platform.ConfigFolder();
  return folder.empty() ? "" : folder + kSettingsFileName;
}

}  // namespace

// Expects a usable key map: a first key without a name would be written as an empty value, which
// ParseSettings rejects.
std::vector<std::string> SettingsLines(const Settings& settings) {
  std::vector<std::string> lines = {
      "# Glimmerdeep's settings. Progress and the options screen's choices are in the save file.",
      std::string("fullscreen = ") + (settings.fullscreen ? "yes" : "no"),
      "# The play keys, by their place on an English keyboard: a first key, and a second after a",
      "# comma.",
  };
  for (int a = 0; a < kActionCount; ++a) {
    const auto& keys = settings.keys[static_cast<size_t>(a)];
    std::string line = std::string(ActionSettingName(a)) + " = " + std::string(PlaceName(keys[0]));
    if (keys[1] != 0) line += ", " + std::string(PlaceName(keys[1]));
    lines.push_back(line);
  }
  return lines;
}

// Settings missing from the lines keep their defaults, a repeated name takes its last value, and
// an unknown name is ignored as long as its line has an equals sign.
std::optional<Settings> ParseSettings(const std::vector<std::string>& lines) {
  Settings settings;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string name = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (name == "fullscreen") {
      const auto on = YesNo(value);
      if (!on) return std::nullopt;
      settings.fullscreen = *on;
    } else if (const int action = ActionNamed(name); action >= 0) {
      const auto keys = KeysNamed(value);
      if (!keys) return std::nullopt;
      settings.keys[static_cast<size_t>(action)] = *keys;
    }
  }
  // Checked only after the last line, because a swap passes through a clash: "stone-left = X"
  // collides with the default X of stone-right until "stone-right = Z" is read.
  if (!IsUsableKeyMap(settings.keys)) return std::nullopt;
  return settings;
}

Settings SettingsOf(const GameState& s) {
  Settings settings;
  settings.fullscreen = s.Fullscreen;
  settings.keys = s.KeyMap;
  return settings;
}

void ApplySettings(const Settings& settings, GameState& s) {
  s.Fullscreen = settings.fullscreen;
  s.KeyMap = settings.keys;
}

void LoadSettings(Game& game) {
  // Every early return below leaves these defaults in force.
  ApplySettings(Settings{}, game.state);
  const std::string path = SettingsPath(game);
  if (path.empty()) return;
  const auto lines = ReadTextLines(path, kLargestFile);
  if (!lines) return;
  if (const auto settings = ParseSettings(*lines)) ApplySettings(*settings, game.state);
}

bool SaveSettings(Game& game) {
  const std::string folder = game.platform.ConfigFolder();
  // Without a settings folder nothing is written and no message appears, yet the result is still
  // false.
  if (folder.empty()) return false;
  const std::string path = folder + kSettingsFileName;
  const bool ok =
      CreateFolders(folder) && WriteTextLines(path, SettingsLines(SettingsOf(game.state)));
  // The flag limits the warning to once per Game, however often saving fails; later failures show
  // only in the return value.
  if (!ok && !game.settingsFailureShown) {
    game.settingsFailureShown = true;
    game.platform.MessageBox("設定ファイルを書き込めませんでした。\n" + path, MessageKind::Warning);
  }
  return ok;
}

}  // namespace gd
