#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/seam.h"

namespace gd {

// Timer1's interval of each mode in milliseconds; 0 stops the timer.
int TickInterval(int16_t mode);

}  // namespace gd
