#pragma once
#include <cstdint>

#include "shell/game.h"

namespace gd {

// The castle hall: floor layout and screen, the walker's keys and ticks.
void EnterFloor(Game& game, int16_t s);
void DrawHall(Game& game);
void HallKey(Game& game, int16_t KeyCode);
void HallTick(Game& game);

}  // namespace gd
