#pragma once
#include <cstdint>

#include "shell/game.h"

namespace gd {

// Story scenes from data2.dat. LoadScene returns false after it has shown its message and
// begun closing the program.
bool LoadScene(Game& game, int16_t n);
void DrawScene(Game& game);
void SceneStep(Game& game);

}  // namespace gd
