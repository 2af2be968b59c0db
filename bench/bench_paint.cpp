// How long the screen drawing takes: a whole repaint of the play board, and the drawing one
// play tick does (every actor erased and drawn again, and the HUD), both at scale 2.
#include <benchmark/benchmark.h>

#include "gfx/hud.h"
#include "gfx/sprites.h"
#include "platform/headless/headless_platform.h"
#include "platform/raster.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "shell/tick.h"
#include "state/seam.h"

namespace {

struct PlayScreen {
  PlayScreen() {
    platform.programFolder = std::string(GD_BUILD_DIR) + "/";
    StartUp(game);
    gd::GameState& s = game.state;
    SetScreenScale(s, 4);
    gd::LayoutWindow(game);
    s.TitleChoice = 1;
    s.StageNo = 1;
    gd::StageTextToDef(game);
    gd::SetupStage(game, 0);
    s.GameMode = gd::ModePlay;
    s.QuotaMode = 3;
    s.MonsterLast = 4;
    for (int i = 0; i < 5; ++i)
      s.Monsters[static_cast<size_t>(i)] = {static_cast<int16_t>(64 + 64 * i), 160, 1, 1, 0, 1, 0};
  }
  gd::HeadlessPlatform platform;
  gd::Game game{platform};
};

void BM_PaintPlayBoardScale2(benchmark::State& state) {
  PlayScreen screen;
  for (auto _ : state) {
    gd::Paint(screen.game);
    screen.game.drawn.clear();
  }
}
BENCHMARK(BM_PaintPlayBoardScale2)->Unit(benchmark::kMicrosecond);

void BM_PlayTickDrawingScale2(benchmark::State& state) {
  PlayScreen screen;
  gd::Game& game = screen.game;
  gd::GameState& s = game.state;
  int16_t step = 0;
  for (auto _ : state) {
    step = static_cast<int16_t>((step + 4) % 64);
    gd::RedrawUnderActor(game, s.Hero.X, s.Hero.Y);
    gd::DrawActor(game, gd::kSheetHero, s.Hero.X, s.Hero.Y, s.Hero.Facing,
                  static_cast<int16_t>(step & 1));
    for (int i = 0; i <= s.MonsterLast; ++i) {
      gd::MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      gd::RedrawUnderActor(game, m.X, m.Y);
      m.X = static_cast<int16_t>(64 + 64 * i + step);
    }
    for (int i = 0; i <= s.MonsterLast; ++i) {
      const gd::MonsterRec& m = s.Monsters[static_cast<size_t>(i)];
      gd::DrawActor(game, gd::kSheetMonster, m.X, m.Y, m.Face, m.Frame);
    }
    gd::DrawQuotaHud(game, true);
    game.drawn.clear();
  }
}
BENCHMARK(BM_PlayTickDrawingScale2)->Unit(benchmark::kMicrosecond);

// One tick of the title at scale 2: the prompt drawn over itself in its next colours, then
// (Present) what changed copied to a window-sized picture as the window's present does. Cold:
// as when the game wakes after 30 ms in which other programs ran, with nothing of the
// picture or of the text's pixels left in the caches.
void TitleTicks(benchmark::State& state, bool cold, bool present) {
  gd::HeadlessPlatform platform;
  platform.programFolder = std::string(GD_BUILD_DIR) + "/";
  gd::Game game{platform};
  StartUp(game);
  SetScreenScale(game.state, 4);
  gd::LayoutWindow(game);
  gd::SetMode(game, gd::ModeTitle, 0);
  // The window: Pict one pixel in from its edge, inside the border.
  gd::Surface window(game.Pict.w + 2, game.Pict.h + 2);
  auto row = [&window](int y) { return &window.px[window.Index(1, y + 1)]; };
  const gd::Rect whole{0, 0, game.Pict.w, game.Pict.h};
  gd::CopyChangedParts(game.Pict, whole, row);
  game.drawn.clear();
  std::vector<uint8_t> evict(cold ? 32 << 20 : 0);
  uint8_t round = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      std::fill(evict.begin(), evict.end(), ++round);
      state.ResumeTiming();
    }
    gd::RunTick(game);
    if (present)
      for (const gd::Rect& r : game.drawn)
        benchmark::DoNotOptimize(gd::CopyChangedParts(game.Pict, r, row));
    game.drawn.clear();
  }
}
void BM_TitleTickScale2(benchmark::State& state) { TitleTicks(state, false, false); }
void BM_TitleTickScale2Cold(benchmark::State& state) { TitleTicks(state, true, false); }
void BM_TitleTickPresentScale2(benchmark::State& state) { TitleTicks(state, false, true); }
void BM_TitleTickPresentScale2Cold(benchmark::State& state) { TitleTicks(state, true, true); }
BENCHMARK(BM_TitleTickScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleTickScale2Cold)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_TitleTickPresentScale2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleTickPresentScale2Cold)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
