#include "gfx/scene.h"

#include "gfx/sprites.h"
#include "platform/raster.h"

namespace gd {

// Scenes are not built yet: a scene shows an empty screen.
bool LoadScene(Game&, int16_t) { return true; }

void DrawScene(Game& game) {
  if (!game.drawing) return;
  ClearSurface(game.Pict);
  MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});
}

void SceneStep(Game&) {}

}  // namespace gd
