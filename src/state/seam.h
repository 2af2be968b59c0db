#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// The only calls that go upward. A rule deep in play may have to switch modes at once (the
// last jewel taken, the heroine caught), any screen may have to be drawn whole again, and a
// scene file that cannot be read ends the game. These three are declared here, at the bottom,
// and defined in shell/, the top; every other include points downward.

// The only mode switch after start-up (shell/modes.cpp). May be called from a tick, a key
// event or another operation; the caller's remaining statements then run in the new mode.
void SetMode(Game& game, int16_t NewMode, int16_t Arg);

// Redraws the whole screen of the current mode from the state (shell/paint.cpp).
void Paint(Game& game);

// Closes the window: the backend runs ShutDown once the current handler has returned
// (shell/core.cpp).
void CloseWindow(Game& game);

}  // namespace gd
