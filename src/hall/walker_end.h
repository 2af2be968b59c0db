#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// What follows the walker action that has just run out (SubState already back to idle):
// arrivals, climbs on through open gates, floor changes, the seals and gate checks after a
// clear, and the top floor's doors. May switch modes.
void EndOfAction(Game& game, int16_t finished);

}  // namespace gd
