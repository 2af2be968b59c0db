#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "state/game_state.h"

namespace gd {

// One header length per scene, tested before anything of the header is used; they are the
// lengths of the scenes in the data2.dat that ships with the game.
inline constexpr std::array<int, 4> kSceneHeaderLength = {74, 72, 72, 74};

// A frame field of the script: sheet row (1 or 2), pose -1..4, frame 0 or 1.
struct SceneFrame {
  int16_t row = 0, pose = 0, frame = 0;
};

// A sprite entry: pose -1..4, frame, place in logical pixels. Always drawn from sheet row 2.
struct SceneSprite {
  int16_t pose = 0, frame = 0, x = 0, y = 0;
};

// The animation script, read out of SceneScript.
struct SceneScriptFields {
  int16_t period = 1;  // the heroine changes frame every period ticks
  SceneFrame a, b;     // a follows frame 1, b follows frame 0
  int16_t size = 0, y = 0;
  Colour colour1 = 0, outline1 = 0, colour2 = 0, outline2 = 0;
  std::string message;
};

// A scene as read from the file, before any of it reaches the game state.
struct SceneData {
  std::string backdrop;  // the two backdrop characters as SetBackdrop reads them
  int16_t heroX = 0, heroY = 0;
  std::string script;
  std::array<std::array<int16_t, kStageCols>, kStageRows> board{};
  std::string sprites;  // every entry of the scene, joined by commas
};

// Nothing when a field is out of its form; each field is checked as it is read.
std::optional<SceneScriptFields> ParseSceneScript(std::string_view script);
// The entries of SceneSprites; nothing when any entry is malformed or empty.
std::optional<std::vector<SceneSprite>> ParseSceneSprites(std::string_view sprites);

// Scene n (0..3) from the decoded lines of data2.dat; nothing when the file does not hold a
// well-formed scene n.
std::optional<SceneData> ReadSceneData(const std::vector<std::string>& lines, int16_t n);

}  // namespace gd
