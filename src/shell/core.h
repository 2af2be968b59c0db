#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/seam.h"

namespace gd {

// The handlers a backend calls. Each shows what it drew before returning.
bool StartUp(Game& game);  // false: data1.dat unusable, the message was shown; exit nonzero
void Timer1Tick(Game& game);
void Timer2Tick(Game& game);
void PictKeyDown(Game& game, int16_t KeyCode, int16_t Shift);
void PictKeyUp(Game& game, int16_t KeyCode, int16_t Shift);
void Repaint(Game& game);
void ShutDown(Game& game);

// Hands the rectangles drawn since the last show to the platform.
void PresentDrawn(Game& game);

}  // namespace gd
