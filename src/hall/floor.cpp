/*
 * Fills HallMap for the walker's floor and paints the hall from it. EnterFloor stores the action
 * first, because both the layout and DrawHall depend on it, then lays the floor out and draws. The
 * tiles follow from the clear and quota counts at each layout, so a change in the counts shows
 * only once the floor is laid out again or a tile is set directly.
 */
#include "hall/floor.h"

#include <cstdio>

#include "gfx/sprites.h"
#include "gfx/text.h"
#include "hall/hall.h"
#include "hall/panel.h"
#include "state/narrow.h"

namespace gd {
namespace {

constexpr int16_t kStartAnimStep[10] = {0, 0, 0, 5, 7, 12, 12, 0, 32, 32};
// DoorCol n stands at map column 2n + 2, so DoorCol 3 is column 8. EndClimbUp finds a door's tile
// by the same formula.
constexpr int kCircleCols[5] = {4, 6, 8, 10, 12};

int16_t GateTile(bool open) { return open ? HallOpen : HallDoor; }

void LayOutCorridorFloor(GameState& s) {
  const int f = s.Floor, count = s.ClearedCount;
  for (int col = 3; col <= 12; ++col) {
    s.HallMap.Set(6, col, HallEmpty);
    s.HallMap.Set(7, col, HallEmpty);
    s.HallMap.Set(10, col, HallLedge);
  }
  for (int i = 0; i < 5; ++i) {
    // The upper corridor holds the floor's stages 6 to 10 and the lower one 1 to 5: on floor 2 the
    // leftmost circles are 26 and 21. CircleStage must keep the same numbering. The lower circles
    // replace parts of the ledge laid above, so they have to come after it.
    s.HallMap.Set(8, kCircleCols[i], I16(HallCircle + ClearStateOf(s, 10 * f + 6 + i)));
    s.HallMap.Set(10, kCircleCols[i], I16(HallCircle + ClearStateOf(s, 10 * f + 1 + i)));
  }
  s.HallMap.Set(6, 2, HallStairs);
  // Each floor raises the thresholds by 8: on floor 2 the lower gate opens at 20 clears and this
  // upper one at 24. GateText and EndHopClear use the same numbers and must change with them.
  s.HallMap.Set(7, 2, GateTile(count >= 8 * f + 8));
  s.HallMap.Set(8, 2, HallSign);
  s.HallMap.Set(9, 2, GateTile(count >= 8 * f + 4));
  s.HallMap.Set(10, 2, HallSign);
  s.HallMap.Set(11, 2, f == 0 ? HallEmpty : HallOpen);
}

void LayOutTopFloor(GameState& s, int16_t walkerState) {
  const bool allCleared = s.ClearedCount >= kAllStages;
  for (int col = 3; col <= 12; ++col) s.HallMap.Set(10, col, HallEmpty);
  for (int i = 0; i < 5; ++i) {
    s.HallMap.Set(6, kCircleCols[i], HallLight);
    // Doors count stages done within quota, not plain clears: a QuotaCount of 55 opens doors 1 and
    // 2.
    s.HallMap.Set(7, kCircleCols[i], GateTile(s.QuotaCount >= kDoorQuota[static_cast<size_t>(i)]));
    s.HallMap.Set(8, kCircleCols[i], HallWall);
  }
  s.HallMap.Set(6, 2, HallLight);
  s.HallMap.Set(8, 2, HallSign);
  s.HallMap.Set(10, 2, HallSign);
  s.HallMap.Set(11, 2, HallOpen);
  const bool arriving = s.HallRow == 4 && walkerState == WalkUp;
  // When the climb ends, EndClimbUp opens this tile itself and starts the gate action, whose end
  // lays the floor out again with WalkIdle.
  s.HallMap.Set(7, 2, GateTile(allCleared && !arriving));
  s.HallMap.Set(9, 2, GateTile(allCleared));
}

// The castle picture scrolls down by 24 px a floor; the top floor shows its top.
void DrawCastleBand(Game& game) {
  // The 240 by 96 source is doubled to fill the band. Floor 0 reads from source row 264, floor 11
  // from row 0.
  Blit(game, game.pictures.ImgCastle, 0, 0, 480, 192, 0, 264 - 24 * game.state.Floor, 240, 96,
       RasterOp::Copy);
}

std::string FloorName(int16_t floor) {
  if (floor == 0) return "練習用ステージ";
  if (floor == kTopFloor) return "最上階";
  return std::to_string(floor) + "階";
}

}  // namespace

int16_t ClearStateOf(const GameState& s, int stage) {
  if (stage < 1 || stage > kAllStages) return 0;
  return s.ClearState[static_cast<size_t>(stage)];
}

void LayOutFloor(GameState& s, int16_t walkerState) {
  if (s.Floor >= kTopFloor)
    LayOutTopFloor(s, walkerState);
  else
    LayOutCorridorFloor(s);
}

HallStatus HallStatusLine(const GameState& s) {
  char cleared[8];
  // Lessons are left out of the count: 37 clears with 10 lessons among them show as "027".
  std::snprintf(cleared, sizeof cleared, "%03d", s.ClearedCount - s.LessonCount);
  HallStatus line;
  line.text =
      FloorName(s.Floor) + " / クリア " + cleared + "/100 / 残り " + std::to_string(s.Lives) + "人";
  line.x = s.Floor == 0 ? 336 : (s.Floor == kTopFloor ? 360 : 368);
  line.y = s.Floor == kTopFloor ? 368 : 208;
  return line;
}

void EnterFloor(Game& game, int16_t s) {
  GameState& st = game.state;
  st.SubState = s;
  st.AnimStep = s >= 0 && s <= 9 ? kStartAnimStep[s] : 0;
  LayOutFloor(st, s);
  DrawHall(game);
}

void DrawHall(Game& game) {
  GameState& s = game.state;
  // The band is painted first, since its copy would cover the panel's text and preview.
  DrawCastleBand(game);
  // While the walker walks or climbs the panel stays empty; it shows where she stops.
  if (s.SubState <= WalkIdle || s.SubState >= WalkHop) DrawHallPanel(game);
  // Rows 6 to 11 begin at y 192 (6 cells of 32), just below the castle band.
  for (int16_t row = 6; row <= 11; ++row)
    for (int16_t col = 0; col < kStageCols; ++col) DrawHallCell(game, col, row);
  const HallStatus status = HallStatusLine(s);
  DrawOutlinedText(game, status.text, 10, kWhite, 0x6688CC, status.y, status.x, false);
}

}  // namespace gd
