// Solver speed: distinct play states per second, and the time to solve whole stages. A full
// search of a stage with no answer measures the search itself; the stages of Dat/data1.dat
// give the time an author waits for each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "solver/solver.h"

namespace {

// The seeded stone at column 3 crumbles before she can come back over it.
const std::vector<std::string> kCrumbleRace = {
    "B             B", "B             B", "B             B", "B             B",
    "B             B", "B             B", "B             B", "B             B",
    "B             B", "B+    P      +B", "BBBMBBBBBBBBBBB", "BBBBBBBBBBBBBBB"};

// A monster on the floor below her, and room for stones on both levels.
const std::vector<std::string> kMonsterRoom = {
    "B             B", "B             B", "B             B", "B             B",
    "B             B", "B             B", "B             B", "BP            B",
    "BBBBBBB       B", "B             B", "B      K   E  B", "BBBBBBBBBBBBBBB"};

struct SolverGame {
  gd::HeadlessPlatform platform;
  gd::Game game{platform};

  explicit SolverGame(int16_t blockLife) {
    platform.realText = false;
    gd::SimOptions options;
    options.blockLife = blockLife;
    gd::PrepareSimGame(game, options);
  }
  void Rows(const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) game.state.StageText[0][i + 1] = rows[i];
    gd::StageTextToDef(game);
  }
};

void Report(benchmark::State& state, uint64_t states, const gd::SolveResult& last) {
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["states"] = static_cast<double>(last.last.states);
  state.counters["solved"] = last.end == gd::SolveEnd::Solved ? 1 : 0;
  state.counters["ticks"] = last.ticks;
  state.counters["stones"] = last.stones;
}

void RunStage(benchmark::State& state, const std::vector<std::string>& rows, int16_t blockLife,
              gd::SolvePrefer prefer, int threads = 1) {
  uint64_t states = 0;
  gd::SolveResult result;
  for (auto _ : state) {
    SolverGame g(blockLife);
    g.Rows(rows);
    gd::SolveOptions options;
    options.prefer = prefer;
    options.threads = threads;
    result = gd::SolveStage(g.game, options);
    states += result.last.states;
  }
  Report(state, states, result);
}

void BM_FullSearchNoAnswer(benchmark::State& state) {
  RunStage(state, kCrumbleRace, 20, gd::SolvePrefer::Stones, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FullSearchNoAnswer)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MonsterRoom(benchmark::State& state) {
  RunStage(state, kMonsterRoom, 100, gd::SolvePrefer::Stones);
}
BENCHMARK(BM_MonsterRoom)->Unit(benchmark::kMillisecond);

// Stages of data1.dat beside the programs, by their number (1..10 lessons, 11.. main), on two
// threads within 30 s each (tools/measure/solve_stages.sh runs them all as the README reports).
void BM_Data1Stage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const auto prefer = state.range(1) == 0 ? gd::SolvePrefer::Stones : gd::SolvePrefer::Ticks;
  uint64_t states = 0;
  gd::SolveResult result;
  for (auto _ : state) {
    SolverGame g(100);
    if (gd::LoadData1(g.game.state, std::string(GD_BUILD_DIR) + "/Dat/data1.dat")) {
      state.SkipWithError("no Dat/data1.dat beside the programs");
      return;
    }
    g.game.state.StageNo = static_cast<int16_t>(stage);
    gd::StageTextToDef(g.game);
    g.game.state.StageNo = 0;
    gd::SolveOptions options;
    options.prefer = prefer;
    options.threads = 2;
    options.maxSeconds = 30;
    result = gd::SolveStage(g.game, options);
    states += result.last.states;
  }
  Report(state, states, result);
}
BENCHMARK(BM_Data1Stage)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 41, 51, 61, 81, 101}, {0}})
    ->ArgNames({"stage", "ticks"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Data1Stage)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1}})
    ->ArgNames({"stage", "ticks"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
