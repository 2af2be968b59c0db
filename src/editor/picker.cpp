#include "editor/picker.h"

#include <algorithm>

#include "audio/sound.h"
#include "editor/history.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

constexpr int kLastStage = kStageCount - 1;

void BrowseStage(Game& game, bool back) {
  GameState& s = game.state;
  const int16_t limit = PickLimit(s.ClearedCount);
  int stage = s.StageNo + (back ? -1 : 1);
  if (stage <= 0)
    stage = limit;
  else if (stage > limit)
    stage = 1;
  s.StageNo = I16(stage);
  StageTextToDef(game);
  // A stage that fails its checks shows why and stays on screen, so the arrows go on from it.
  SetupStage(game, 0);
  PlaySfx(game, SfxCursor);
  s.ModeTick = 0;  // the large title again for a while
  Paint(game);
}

}  // namespace

int16_t PickLimit(int16_t ClearedCount) {
  return I16(std::clamp(ClearedCount / 4 * 5 + 5, 5, kLastStage));
}

void PickerKeyDown(Game& game, int16_t KeyCode) {
  GameState& s = game.state;
  if (KeyCode == VkUp || KeyCode == VkLeft) {
    BrowseStage(game, true);
  } else if (KeyCode == VkDown || KeyCode == VkRight) {
    BrowseStage(game, false);
  } else if (KeyCode == VkEnter || KeyCode == VkZ || KeyCode == VkX) {
    s.PickStage = s.StageNo;
    EndTake(game, HeaderNumber(s.StageText[static_cast<size_t>(s.StageNo)][0], 3));
    s.StageNo = 0;
    SetMode(game, ModeEdit, 0);
  }
}

}  // namespace gd
