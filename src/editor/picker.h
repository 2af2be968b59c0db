#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// The highest stage the picker offers: every 4 stages cleared unlock 5 more, up to all 110.
int16_t PickLimit(int16_t ClearedCount);

// Arrows browse the unlocked stages with wrap-around; Enter, Z or X take the shown stage back into
// the editor.
void PickerKeyDown(Game& game, int16_t KeyCode);

}  // namespace gd
