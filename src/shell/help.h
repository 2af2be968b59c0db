#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// Departure [help]: F1 shows the controls of the current screen, over it. Nothing underneath runs
// while the help is open: the tick only watches the pad, and a play's clock leaves out the time it
// was open, as with the pause.
void OpenHelp(Game& game);
// The screen comes back exactly as it was.
void CloseHelp(Game& game);

// A key down seen by the help first: F1 opens it, and while it is open any key closes it. The
// key that opened or closed it goes no further, nor does its auto-repeat until it is let go.
// True when the help took the key.
bool HelpKeyDown(Game& game, int16_t KeyCode);
void HelpKeyUp(Game& game, int16_t KeyCode);

}  // namespace gd
