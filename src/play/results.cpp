/*
 * Judges a cleared attempt, picks the hall walker's first action from it, and enters the result in
 * the stage marks and totals, where a mark goes from 0 to 1 to 2.
 */
#include "play/results.h"

#include "state/game.h"
#include "state/hall_codes.h"

namespace gd {
namespace {

bool ValidStage(int16_t stage) { return stage >= 0 && stage < kStageCount; }

}  // namespace

void RecordStageResult(GameState& s, int16_t force) {
  if (ValidStage(s.StageNo)) {
    int16_t& state = s.ClearState[static_cast<size_t>(s.StageNo)];
    if (s.StageResult == 1 && (state == 0 || force == -1)) {
      state = 1;
      ++s.ClearedCount;
      if (s.StageNo <= 10) ++s.LessonCount;
    }
    if (s.StageResult == 2 && (state == 1 || force == -1)) {
      state = 2;
      ++s.QuotaCount;
    }
  }
  // Reset even when nothing was entered, so a second call counts nothing, not even with force -1.
  s.StageResult = 0;
}

int16_t JudgeStageResult(const GameState& s) {
  if (InTestPlay(s)) return 0;
  // The limit itself still meets the quota: 12 stones against QuotaStones 12 gives 2, 13 gives 1.
  return s.QuotaMode == 1 && s.StoneCount <= s.QuotaStones ? 2 : 1;
}

int16_t HallEntryAfterClear(const GameState& s) {
  const int16_t state = ValidStage(s.StageNo) ? s.ClearState[static_cast<size_t>(s.StageNo)] : 0;
  if (state == 0) return WalkSealClear;
  if (state == 1 && s.StageResult == 2) return WalkSealQuota;
  return WalkHop;
}

}  // namespace gd
