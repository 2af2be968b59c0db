// Engine ticks per second: the heroine walled in at the left, five monsters walking and
// turning on the floor, seeded stones crumbling in the first hundred ticks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gfx/pictures.h"
#include "gfx/sprites.h"
#include "platform/headless/headless_platform.h"
#include "play/hero.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/layout.h"
#include "sim/sim_run.h"

namespace {

const std::vector<std::string> kRows = {"B             B", "B             B", "B             B",
                                        "B  MMMMMMMM   B", "B             B", "B         K   B",
                                        "B             B", "B             B", "B             B",
                                        "B             B", "BPBE E E E E  B", "BBBBBBBBBBBBBBB"};

struct EngineGame {
  gd::HeadlessPlatform platform;
  gd::Game game{platform};

  explicit EngineGame(bool drawing) {
    platform.realText = false;
    gd::PrepareSimGame(game, {});
    game.state.OptSound = false;
    for (size_t i = 0; i < kRows.size(); ++i) game.state.StageText[0][i + 1] = kRows[i];
    gd::StageTextToDef(game);
    if (drawing) {
      game.drawing = true;
      gd::LayoutWindow(game);
      gd::LoadPictures(game);
      gd::BuildSurfaces(game);
    }
    gd::SetupStage(game, gd::ModePlay);
  }
};

void BM_HeroTick(benchmark::State& state) {
  EngineGame g(state.range(0) != 0);
  for (auto _ : state) {
    gd::HeroTick(g.game);
    g.game.drawn.clear();
  }
  if (g.game.state.GameMode != gd::ModePlay) state.SkipWithError("play ended during the run");
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) ? "drawing on" : "drawing off");
}
BENCHMARK(BM_HeroTick)->Arg(0)->Arg(1);

// The whole timer tick of play as the simulator runs it (HUD and presentation included).
void BM_Timer1Tick(benchmark::State& state) {
  EngineGame g(state.range(0) != 0);
  for (auto _ : state) gd::Timer1Tick(g.game);
  if (g.game.state.GameMode != gd::ModePlay) state.SkipWithError("play ended during the run");
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) ? "drawing on" : "drawing off");
}
BENCHMARK(BM_Timer1Tick)->Arg(0)->Arg(1);

}  // namespace
