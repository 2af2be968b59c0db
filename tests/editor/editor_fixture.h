#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "play/stage_text.h"
#include "state/keys.h"
#include "support/game_fixture.h"
#include "support/stage_fixture.h"

namespace gd::test {

inline constexpr int16_t kShift = 1;
inline constexpr int16_t Vk1 = 49, Vk2 = 50, Vk3 = 51, Vk4 = 52, Vk5 = 53, Vk6 = 54, Vk7 = 55,
                         Vk8 = 56;
inline constexpr int16_t VkB = 66, VkC = 67, VkD = 68, VkE = 69, VkG = 71, VkL = 76, VkO = 79,
                         VkP = 80, VkS = 83, VkV = 86, VkY = 89;
inline constexpr const char* kTitle = "Glimmerdeep ティロの冒険";

// A started game that has chosen STAGE EDIT on the title.
struct EditorGame : StartedGame {
  explicit EditorGame(bool realText = false) : StartedGame(realText) {
    Press(VkRight);
    Press(VkZ);
  }
  // Puts a stage (rows of stage text) into stage 0 and the editor, as if it had been loaded.
  void Use(const std::vector<std::string>& rows) {
    for (size_t i = 0; i < 12; ++i) s().StageText[0][i + 1] = rows[i];
    s().StageNo = 0;
    StageTextToDef(game);
  }
  // A key pressed, one editor tick, the key let go: how a quick press reaches a command.
  void Tap(int16_t key, int16_t shift = 0) {
    Press(key, shift);
    Ticks(1);
    Release(key, shift);
  }
  void Answer(const std::string& path) { platform.fileAnswers.push_back(path); }
  std::string Path(const std::string& name) const { return folder.Path() + name; }
  std::string Caption() const { return platform.captions.empty() ? "" : platform.captions.back(); }
  std::vector<std::string> Messages() const { return platform.messages; }
};

}  // namespace gd::test
