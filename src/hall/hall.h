#pragma once
#include <cstdint>

#include "shell/game.h"

namespace gd {

// Hall tiles: the value of a HallMap cell is the column of its picture in the sheet's hall row.
enum HallTileNo : int16_t {
  HallEmpty = 0,
  HallOpen = 1,
  HallLedge = 2,
  HallCircle = 3,  // a stage circle is HallCircle + ClearState of its stage
  HallCircleCleared = 4,
  HallCircleQuota = 5,
  HallSign = 6,
  HallDoor = 7,
  HallStairs = 8,
  HallWall = 9,
  HallLight = 10,
};

// The walker's actions (SubState in the hall).
enum WalkStateNo : int16_t {
  WalkIdleDrawn = -1,
  WalkIdle = 0,
  WalkLeft = 1,
  WalkRight = 2,
  WalkUp = 3,
  WalkDown = 4,
  WalkHop = 5,
  WalkHopClear = 6,
  WalkEnter = 7,
  WalkSealClear = 8,
  WalkSealQuota = 9,
  WalkGateLower = 10,
  WalkGateUpper = 11,
};

inline constexpr int16_t kTopFloor = 11;
inline constexpr int16_t kAllStages = 110;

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
