#pragma once
#include <cstdint>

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

}  // namespace gd
