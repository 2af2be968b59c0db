// Any bytes as data2.dat: each of the four scenes loaded, and when one loads, painted and
// stepped through its animation; a bad file only ever shows its message.
#include "fuzz_support.h"
#include "gfx/scene.h"
#include "shell/core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = gd::fuzz::TheHarness();
  h.Write("data2.dat", data, size);
  for (int16_t n = 0; n < 4; ++n) {
    gd::Game& game = h.Fresh();
    game.drawing = true;
    game.Pict = gd::Surface(480, 384);
    if (!gd::LoadScene(game, n)) continue;
    game.state.GameMode = gd::ModeScene;
    gd::DrawScene(game);
    for (int tick = 0; tick < 300; ++tick) gd::SceneStep(game);
  }
  h.platform.closeRequested = false;
  return 0;
}
