#pragma once
#include "shell/game.h"

namespace gd {

// Redraws the whole screen of the current mode from the state.
void Paint(Game& game);

}  // namespace gd
