#pragma once
#include <cstdint>

#include "state/game_state.h"

namespace gd {

// The five display scales, 1 to 2 in quarter steps; the save file stores the index.
inline constexpr int16_t kScaleCount = 5;

int16_t ScaleIndex(const GameState& s);
void SetScreenScale(GameState& s, int16_t index);
// The scale of an index 0..4 (1 for any other).
float ScaleOfIndex(int16_t index);

}  // namespace gd
