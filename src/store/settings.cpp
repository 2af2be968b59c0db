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

std::vector<std::string> SplitLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(b));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string SettingsPath(Game& game) {
  const std::string folder = game.platform.ConfigFolder();
  return folder.empty() ? "" : folder + kSettingsFileName;
}

}  // namespace

std::vector<std::string> SettingsLines(const Settings& settings) {
  return {
      "# Glimmerdeep's settings. Progress and the options screen's choices are in the save file.",
      std::string("fullscreen = ") + (settings.fullscreen ? "yes" : "no"),
  };
}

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
    }
  }
  return settings;
}

Settings SettingsOf(const GameState& s) {
  Settings settings;
  settings.fullscreen = s.Fullscreen;
  return settings;
}

void ApplySettings(const Settings& settings, GameState& s) { s.Fullscreen = settings.fullscreen; }

void LoadSettings(Game& game) {
  ApplySettings(Settings{}, game.state);
  const std::string path = SettingsPath(game);
  if (path.empty()) return;
  const auto bytes = ReadFileBytes(path, kLargestFile + 1);
  if (!bytes || bytes->size() > kLargestFile) return;
  if (const auto settings = ParseSettings(SplitLines(*bytes))) ApplySettings(*settings, game.state);
}

bool SaveSettings(Game& game) {
  const std::string folder = game.platform.ConfigFolder();
  if (folder.empty()) return false;
  const std::string path = folder + kSettingsFileName;
  const bool ok =
      CreateFolders(folder) && WriteTextLines(path, SettingsLines(SettingsOf(game.state)));
  if (!ok && !game.settingsFailureShown) {
    game.settingsFailureShown = true;
    game.platform.MessageBox("設定ファイルを書き込めませんでした。\n" + path, MessageKind::Warning);
  }
  return ok;
}

}  // namespace gd
