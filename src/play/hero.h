#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// One tick of play: the heroine takes jewels, stands or falls, reads the input at a cell
// boundary where she stands, walks, climbs and makes stones; then the monsters step and the
// stone ring advances. May switch to ModeClear (and end the tick there) or to ModeMiss (and
// finish the tick).
void HeroTick(Game& game);

// A key pressed in ModePlay: F3 pause, the speed and stop keys of demo playback, the latches
// and Backspace (take back the last stone). Works while paused too.
void PlayKeyDown(Game& game, int16_t KeyCode);

// A stone leaves the ring: its slot (named by the cell's RingSlot) becomes free.
void FreeRingSlot(GameState& s, int row, int col);

}  // namespace gd
