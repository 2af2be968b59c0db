#pragma once
#include <cstdint>

#include "shell/game.h"

namespace gd {

// Timer1's interval of each mode in milliseconds; 0 stops the timer.
int TickInterval(int16_t mode);

// The only mode switch after start-up. May be called from a tick, a key event or another
// operation; the caller's remaining statements then run with the new mode already set.
void SetMode(Game& game, int16_t NewMode, int16_t Arg);

}  // namespace gd
