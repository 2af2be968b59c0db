#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// Story scenes from data2.dat. LoadScene returns false after it has shown its message and
// begun closing the program; the mode is then left as it was.
bool LoadScene(Game& game, int16_t n);
// Paints the board and the sprites and restarts ModeTick, so the next step draws the heroine
// and the message again.
void DrawScene(Game& game);
// One tick: the heroine's frame every period ticks, the message's colours every 10 ticks.
void SceneStep(Game& game);

}  // namespace gd
