#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/hall_codes.h"

namespace gd {

// Starts walker action s on the current floor: lays the floor out and paints the hall.
void EnterFloor(Game& game, int16_t s);
// Paints the whole hall screen without the walker. Drawing the panel of a stage circle
// selects that stage (StageNo, StageDef, Board, actors, quota) even when drawing is off.
void DrawHall(Game& game);
// A key of the hall; starts an action when the walker is idle. May not switch modes.
void HallKey(Game& game, int16_t KeyCode);
// One tick of the walker. May switch modes at the end of an action.
void HallTick(Game& game);

}  // namespace gd
