#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hall/hall.h"
#include "hall/panel.h"
#include "play/stage_text.h"
#include "shell/modes.h"
#include "support/game_fixture.h"
#include "support/stage_fixture.h"

namespace gd::test {

// A started game about to enter the hall as after START, with sign texts of its own so that
// no test depends on the wording of the data file.
struct HallGame : StartedGame {
  explicit HallGame(bool realText = false) : StartedGame(realText) {
    s().Lives = 10;
    s().EnemySpeed = 4;
    s().BlockLife = 100;
    for (size_t i = 0; i < kHallTextCount; ++i) s().HallText[i] = "sign " + std::to_string(i);
  }

  // Stages 1..count cleared, the first `quota` of them within quota, counts to match.
  void Cleared(int count, int quota = 0) {
    GameState& st = s();
    st.ClearState.fill(0);
    for (int stage = 1; stage <= count; ++stage)
      st.ClearState[static_cast<size_t>(stage)] = stage <= quota ? 2 : 1;
    st.ClearedCount = static_cast<int16_t>(count);
    st.QuotaCount = static_cast<int16_t>(quota);
    st.LessonCount = static_cast<int16_t>(std::min(count, 10));
  }

  // Puts the walker at a place and enters the hall with the given first action.
  void Enter(int16_t floor, int16_t doorCol, int16_t hallRow, int16_t action = WalkIdle) {
    s().Floor = floor;
    s().DoorCol = doorCol;
    s().HallRow = hallRow;
    SetMode(game, ModeHall, action);
    TakeSounds();
  }

  // As the clear sequence leaves things: the stage of the attempt loaded, its result pending.
  void Attempted(int16_t stage, int16_t result) {
    s().StageNo = stage;
    StageTextToDef(game);
    s().StageResult = result;
  }

  // The sound effect numbers played since the last call.
  std::vector<int> TakeSounds() {
    std::vector<int> numbers;
    for (size_t i = soundsSeen; i < platform.sounds.size(); ++i) {
      const std::string& path = platform.sounds[i];
      numbers.push_back(std::stoi(path.substr(path.size() - 6, 2)));  // ".../Wnn.wav"
    }
    soundsSeen = platform.sounds.size();
    return numbers;
  }

  // Ticks until the walker is idle again (or n ticks); returns the ticks run.
  int TicksUntilIdle(int n = 400) {
    for (int i = 1; i <= n; ++i) {
      Ticks(1);
      if (s().GameMode != ModeHall || s().SubState <= WalkIdle) return i;
    }
    return n;
  }

  std::vector<std::string> PanelTexts() {
    std::vector<std::string> texts;
    for (const PanelLine& line : HallPanelLines(game)) texts.push_back(line.text);
    return texts;
  }

  size_t soundsSeen = 0;
};

}  // namespace gd::test
