#pragma once
#include "state/game.h"

namespace gd {

// One tick of Timer1: the joystick poll, then the step of the current mode.
void RunTick(Game& game);
// The joystick part alone; false when the tick must end at once (EXIT chosen by a button).
bool PollJoystick(Game& game);

}  // namespace gd
