#pragma once
#include <cstdint>

#include "state/game_state.h"

namespace gd {

// Enters StageResult for stage StageNo into ClearState and the counts, then clears it.
// force -1 enters it even when the hall has already marked the stage.
void RecordStageResult(GameState& s, int16_t force);

// The result of an attempt on entering ModeClear: 0 in a test play, 2 when the time quota is
// still running and no more stones were made than allowed, else 1.
int16_t JudgeStageResult(const GameState& s);

// The hall walker's first action after a clear: WalkSealClear a first clear, WalkSealQuota the
// quota met for the first time, WalkHop otherwise.
int16_t HallEntryAfterClear(const GameState& s);

}  // namespace gd
