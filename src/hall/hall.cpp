#include "hall/hall.h"

#include "platform/raster.h"
#include "gfx/sprites.h"

namespace gd {
namespace {
constexpr int16_t kStartAnimStep[10] = {0, 0, 0, 5, 7, 12, 12, 0, 32, 32};
}  // namespace

// The floors, panels and walker are not built yet: the hall keeps the walker's state and
// shows an empty screen.
void EnterFloor(Game& game, int16_t s) {
  game.state.SubState = s;
  game.state.AnimStep = s >= 0 && s <= 9 ? kStartAnimStep[s] : 0;
  DrawHall(game);
}

void DrawHall(Game& game) {
  if (!game.drawing) return;
  ClearSurface(game.Pict);
  MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});
}

void HallKey(Game&, int16_t) {}
void HallTick(Game&) {}

}  // namespace gd
