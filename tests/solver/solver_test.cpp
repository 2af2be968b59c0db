#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <sstream>

#include "play/hero.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/modes.h"
#include "sim/sim_run.h"
#include "sim/solver_demo.h"
#include "solver/margin.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "solver/solver_state.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "store/demo.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::kSolverStages;

// A fresh game readied as the simulator readies one, with a stage file of tests/solver/stages.
struct StageRun {
  explicit StageRun(const std::string& name, int16_t blockLife = 100, int16_t enemySpeed = 4) {
    options.blockLife = blockLife;
    options.enemySpeed = enemySpeed;
    platform.realText = false;
    platform.programFolder = folder.Path();
    PrepareSimGame(game, options);
    game.state.DataPath = folder.Path();
    const auto rows = ReadStageFile(kSolverStages + name + ".gls");
    EXPECT_TRUE(rows.has_value()) << name;
    if (rows) SetStageZeroRows(game.state, *rows);
    StageTextToDef(game);
  }
  GameState& S() { return game.state; }

  test::TempFolder folder;
  HeadlessPlatform platform;
  Game game{platform};
  SimOptions options;
};

// Inputs that change every few ticks, the same on every run: walks, climbs and stones.
struct Inputs {
  uint32_t seed;
  void Next(int16_t& dir, int16_t& act) {
    seed = seed * 1664525u + 1013904223u;
    static constexpr int16_t kDirs[] = {0, VkLeft, VkUp, VkRight, VkDown, VkRight, VkLeft};
    static constexpr int16_t kActs[] = {0, 0, 0, 0, VkZ, VkX};
    dir = kDirs[(seed >> 8) % 7];
    act = kActs[(seed >> 16) % 6];
  }
};

// One tick of play with these keys held, as the solver steps it.
void Step(GameState& s, Game& game, int16_t dir, int16_t act) {
  s.KeyDir = dir;
  s.KeyAct = act;
  HeroTick(game);
}

// The play a demo recording gives (no stone remembered), from setup on.
void StartRecordedPlay(StageRun& run) { ASSERT_TRUE(StartRoutePlay(run.game)); }

// Restoring a snapshot taken at tick k and stepping on gives exactly the straight run, also
// after the game has been played elsewhere in between.
TEST(SolverSnapshot, RestoreThenStepEqualsAStraightRun) {
  constexpr int kTicks = 160;
  for (const char* name : {"crumble_race", "wait_monster", "rock_jewel"}) {
    StageRun straight(name, 40);
    StartRecordedPlay(straight);
    std::vector<PlaySnapshot> trace;
    std::vector<std::pair<int16_t, int16_t>> keys;
    Inputs inputs{7};
    for (int t = 0; t < kTicks && straight.S().GameMode == ModePlay; ++t) {
      int16_t dir = 0, act = 0;
      inputs.Next(dir, act);
      keys.push_back({dir, act});
      Step(straight.S(), straight.game, dir, act);
      trace.push_back(SavePlay(straight.S()));
    }
    for (size_t from : {size_t{0}, size_t{3}, trace.size() / 2, trace.size() - 2}) {
      StageRun other(name, 40);
      StartRecordedPlay(other);
      RestorePlay(other.S(), trace[from]);
      Inputs noise{99};
      for (int t = 0; t < 40 && other.S().GameMode == ModePlay; ++t) {
        int16_t dir = 0, act = 0;
        noise.Next(dir, act);
        Step(other.S(), other.game, dir, act);
      }
      RestorePlay(other.S(), trace[from]);
      for (size_t t = from + 1; t < trace.size(); ++t) {
        Step(other.S(), other.game, keys[t].first, keys[t].second);
        ASSERT_EQ(SavePlay(other.S()), trace[t])
            << name << ": from tick " << from + 1 << " to " << t + 1;
      }
    }
  }
}

// At every point where the heroine is about to choose, the dense form holds the whole
// snapshot, and ReadsInputNext says exactly when the engine reads input (the recorder moves).
TEST(SolverSnapshot, PackedFormAndInputPointsMatchTheEngine) {
  for (const char* name : {"crumble_race", "wait_monster", "rock_jewel", "walled_jewel"}) {
    StageRun run(name, 40);
    StartRecordedPlay(run);
    StageRun scratch(name, 40);
    StartRecordedPlay(scratch);
    GameState& s = run.S();
    const PlayCodec codec(s);
    Inputs inputs{3};
    int choices = 0;
    for (int t = 1; t <= 300 && s.GameMode == ModePlay; ++t) {
      const bool predicted = ReadsInputNext(s);
      if (predicted) {
        s.KeyDir = s.KeyAct = 0;
        std::vector<uint8_t> packed;
        codec.Pack(s, packed);
        ASSERT_EQ(codec.Unpack(packed.data(), scratch.S()), packed.size());
        ASSERT_EQ(SavePlay(scratch.S()), SavePlay(s)) << name << " tick " << t;
        EXPECT_EQ(codec.Fingerprint(scratch.S()), codec.Fingerprint(s));
        ++choices;
      }
      const auto before = std::make_pair(s.DemoPos, s.DemoRun);
      int16_t dir = 0, act = 0;
      inputs.Next(dir, act);
      Step(s, run.game, dir, act);
      const bool read = before != std::make_pair(s.DemoPos, s.DemoRun);
      ASSERT_EQ(predicted, read) << name << " tick " << t;
    }
    EXPECT_GT(choices, 10) << name;
  }
}

// The hash sees what changes play and nothing else.
TEST(SolverSnapshot, HashIgnoresDrawingOnlyFieldsAndTheTurnOfAnEmptyRing) {
  StageRun run("wait_monster");
  StartRecordedPlay(run);
  GameState& s = run.S();
  const PlayCodec codec(s);
  auto PlayHash = [&codec](const GameState& state) { return codec.Fingerprint(state); };
  const uint64_t start = PlayHash(s);
  s.Hero.Frame = I16(1 - s.Hero.Frame);
  s.Hero.Facing = I16(-s.Hero.Facing);
  s.Monsters[0].Frame = I16(1 - s.Monsters[0].Frame);
  s.StoneCount = 5;
  s.RingPos = I16((s.RingPos + 37) % s.BlockLife);  // no stone on a circle: nothing to see
  EXPECT_EQ(PlayHash(s), start);
  s.Monsters[0].Dir = I16(-s.Monsters[0].Dir);
  EXPECT_NE(PlayHash(s), start);
  s.Monsters[0].Dir = I16(-s.Monsters[0].Dir);
  s.Board.Set(5, 5, Rock);
  EXPECT_NE(PlayHash(s), start);
}

// A stone on a circle is seen by its place in the ring, so the same stone at another slot
// with the ring turned alike hashes the same, and a stone nearer its crumbling does not.
TEST(SolverSnapshot, HashSeesRingStonesRelativeToTheRing) {
  StageRun a("crumble_race"), b("crumble_race");
  StartRecordedPlay(a);
  StartRecordedPlay(b);
  GameState& s = b.S();
  const PlayCodec codec(a.S());
  auto PlayHash = [&codec](const GameState& state) { return codec.Fingerprint(state); };
  const int16_t col = s.RingX[0], row = s.RingY[0];
  s.RingX[0] = s.RingY[0] = -1;
  s.RingX[10] = col;
  s.RingY[10] = row;
  s.RingSlot.Set(row, col, 10);
  s.RingPos = I16(s.RingPos + 10);
  EXPECT_EQ(PlayHash(s), PlayHash(a.S()));
  s.RingPos = I16(s.RingPos + 1);
  EXPECT_NE(PlayHash(s), PlayHash(a.S()));
}

struct SolveCase {
  std::string name;
  const char* stage;
  int16_t blockLife;
  SolvePrefer prefer;
  SolveEnd end;
  int maxStones = INT_MAX;
};

class SolverStages : public ::testing::TestWithParam<SolveCase> {};

// Every answer is recorded by the game's recorder into DemoData.dat and played back by the
// game's player in a fresh game; only the player's clear counts.
SimOutcome ReplaySolution(const SolveCase& c, const SolveResult& result, int16_t& stones) {
  StageRun record(c.stage, c.blockLife);
  const SimOutcome recorded =
      RecordSolution(record.game, record.platform.sounds, record.options, result);
  EXPECT_EQ(recorded.end, SimEnd::Clear);
  StageRun replay(c.stage, c.blockLife);
  std::filesystem::copy_file(DemoDataPath(record.S()), DemoDataPath(replay.S()));
  std::ostringstream trace;
  const SimOutcome played =
      PlayBackDemo(replay.game, replay.platform.sounds, replay.options, result.ticks + 50, trace);
  stones = replay.S().StoneCount;
  return played;
}

TEST_P(SolverStages, FindsAnAnswerThatThePlayerClearsOrProvesThereIsNone) {
  const SolveCase& c = GetParam();
  StageRun run(c.stage, c.blockLife);
  SolveOptions options;
  options.prefer = c.prefer;
  options.maxStones = c.maxStones;
  const SolveResult result = SolveStage(run.game, options);
  ASSERT_EQ(result.end, c.end) << SolveEndText(result.end);
  if (c.end != SolveEnd::Solved) return;
  EXPECT_LE(result.stones, c.maxStones);
  int16_t stones = -1;
  const SimOutcome played = ReplaySolution(c, result, stones);
  EXPECT_EQ(played.end, SimEnd::Clear);
  EXPECT_EQ(played.tick, result.ticks);
  EXPECT_EQ(stones, result.stones);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SolverStages,
    ::testing::Values(
        SolveCase{"WaitForMonster", "wait_monster", 100, SolvePrefer::Stones, SolveEnd::Solved},
        SolveCase{"WaitForMonsterFast", "wait_monster", 100, SolvePrefer::Ticks, SolveEnd::Solved},
        SolveCase{"MonsterBreaksRockJewel", "rock_jewel", 100, SolvePrefer::Stones,
                  SolveEnd::Solved},
        SolveCase{"CrossBeforeTheStoneCrumbles", "crumble_race", 40, SolvePrefer::Stones,
                  SolveEnd::Solved},
        SolveCase{"StoneCrumblesTooSoon", "crumble_race", 20, SolvePrefer::Stones,
                  SolveEnd::Unsolvable},
        // The ledge is one rung too high: a stone must be the step.
        SolveCase{"OneStoneIsTheStep", "needs_stone", 100, SolvePrefer::Stones, SolveEnd::Solved,
                  1},
        SolveCase{"OneStoneIsTheStepFast", "needs_stone", 100, SolvePrefer::Ticks, SolveEnd::Solved,
                  1},
        SolveCase{"NoStoneNoStep", "needs_stone", 100, SolvePrefer::Stones, SolveEnd::TooFewStones,
                  0},
        // The bound on the stones still needed must leave these routes in: the second stone
        // can only be made from where the first one leads, and the way to the jewel is a rock
        // that only the monster opens.
        SolveCase{"TheSecondStoneComesAfterTheFirst", "two_stones", 100, SolvePrefer::Stones,
                  SolveEnd::Solved, 2},
        SolveCase{"TwoStonesAreNeeded", "two_stones", 100, SolvePrefer::Stones,
                  SolveEnd::TooFewStones, 1},
        SolveCase{"TheMonsterOpensTheWay", "rock_door", 100, SolvePrefer::Stones, SolveEnd::Solved,
                  0},
        SolveCase{"WalledInJewel", "walled_jewel", 100, SolvePrefer::Stones, SolveEnd::Unsolvable},
        SolveCase{"NoHeroine", "no_heroine", 100, SolvePrefer::Stones, SolveEnd::Refused}),
    test::CaseName());

SolveResult Solve(const char* stage, int16_t blockLife = 100,
                  SolvePrefer prefer = SolvePrefer::Stones) {
  StageRun run(stage, blockLife);
  SolveOptions options;
  options.prefer = prefer;
  return SolveStage(run.game, options);
}

// Walking straight to the jewel meets the monster; the answer stands still first.
TEST(SolverStageDetails, WaitingForTheMonsterIsWhatClears) {
  StageRun run("wait_monster");
  std::ostringstream trace;
  const SimOutcome straight =
      RunSim(run.game, run.platform.sounds, run.options, {{1, true, VkRight}}, trace);
  EXPECT_EQ(straight.end, SimEnd::Miss);
  const SolveResult result = Solve("wait_monster");
  ASSERT_EQ(result.end, SolveEnd::Solved);
  EXPECT_EQ(result.stones, 0);
  int idle = 0;
  for (const SolveInput& in : result.inputs) idle += in.dir == 0 && in.act == 0;
  EXPECT_GT(idle, 0);
}

// The seeded stone at column 3 holds only 40 ticks: the left jewel must be fetched first.
TEST(SolverStageDetails, TheCrumblingStoneSetsTheOrder) {
  const SolveResult result = Solve("crumble_race", 40);
  ASSERT_EQ(result.end, SolveEnd::Solved);
  int16_t firstWalk = 0;
  for (const SolveInput& in : result.inputs) {
    if (in.dir == VkLeft || in.dir == VkRight) {
      firstWalk = in.dir;
      break;
    }
  }
  EXPECT_EQ(firstWalk, VkLeft);
}

// Setup refuses the stage with its own message, shown once.
TEST(SolverStageDetails, RefusedStageShowsTheSetupMessage) {
  StageRun run("no_heroine");
  EXPECT_EQ(SolveStage(run.game, {}).end, SolveEnd::Refused);
  ASSERT_EQ(run.platform.messages.size(), 1u);
  EXPECT_EQ(run.platform.messages[0], kNoHeroMessage);
}

// Crumble_race with 20 ticks of life has no answer; each bound ends the search before it has
// seen every state (about 23,000, a few MiB), and the result names it.
TEST(SolverBounds, EachBoundIsNamedWhenItRunsOut) {
  struct Case {
    const char* name;
    SolveOptions options;
    SolveEnd end;
  };
  std::atomic<bool> stopped{true};
  SolveOptions few, none, small, stop;
  few.maxStates = 20;
  none.maxSeconds = 0;
  small.maxMemoryMiB = 1;
  stop.stop = &stopped;
  const Case cases[] = {{"states", few, SolveEnd::StatesBound},
                        {"seconds", none, SolveEnd::TimeBound},
                        {"memory", small, SolveEnd::MemoryBound},
                        {"stop", stop, SolveEnd::Stopped},
                        {"none", {}, SolveEnd::Unsolvable}};
  for (const Case& c : cases) {
    StageRun run("crumble_race", 20);
    const SolveResult result = SolveStage(run.game, c.options);
    EXPECT_EQ(result.end, c.end) << c.name << ": " << SolveEndText(result.end);
    if (c.end == SolveEnd::MemoryBound) {
      EXPECT_LE(result.peakBytes, size_t{1} << 20) << c.name;
    }
  }
}

// Bounded by states, the search takes the same path on any number of threads: the same answer,
// or the same point where the bound ran out, after the same number of states.
TEST(SolverThreads, TheAnswerDoesNotDependOnTheThreadCount) {
  struct Case {
    int stage;
    uint64_t maxStates;
    SolveEnd end;
  };
  // Main stages 11 (one monster) and 31 (none) are solved within the bound; 61, a crowd, is
  // not.
  const Case cases[] = {{21, 120'000, SolveEnd::Solved},
                        {41, 120'000, SolveEnd::Solved},
                        {71, 40'000, SolveEnd::StatesBound}};
  for (const Case& c : cases) {
    SolveResult results[2];
    const int threads[2] = {1, 4};
    for (int i = 0; i < 2; ++i) {
      test::TempFolder folder;
      HeadlessPlatform platform;
      platform.realText = false;
      Game game(platform);
      PrepareSimGame(game, {});
      ASSERT_FALSE(LoadData1(game.state, std::string(GD_SOURCE_DIR) + "/Dat/data1.dat"));
      game.state.StageNo = static_cast<int16_t>(c.stage);
      StageTextToDef(game);
      game.state.StageNo = 0;
      SolveOptions options;
      options.maxStates = c.maxStates;
      options.maxSeconds = 600;
      options.threads = threads[i];
      results[i] = SolveStage(game, options);
    }
    EXPECT_EQ(results[0].end, c.end) << c.stage << ": " << SolveEndText(results[0].end);
    EXPECT_EQ(results[1].end, results[0].end) << c.stage;
    EXPECT_EQ(results[1].inputs, results[0].inputs) << c.stage;
    EXPECT_EQ(results[1].last.states, results[0].last.states) << c.stage;
    EXPECT_EQ(results[1].fewestProved, results[0].fewestProved) << c.stage;
  }
}

// The quickest answer waits for the monster to the tick, so stepping off a tick early meets
// it; preferring the margin finds a route with room for every slip.
TEST(SolverPreference, MarginTurnsATightAnswerIntoAForgivingOne) {
  StageRun tight("wait_monster"), forgiving("wait_monster"), check("wait_monster");
  const SolveResult fast = SolveStage(tight.game, {});
  SolveOptions options;
  options.prefer = SolvePrefer::Margin;
  const SolveResult safe = SolveStage(forgiving.game, options);
  ASSERT_EQ(fast.end, SolveEnd::Solved);
  ASSERT_EQ(safe.end, SolveEnd::Solved);
  auto routeOf = [](const SolveResult& r) {
    Route route;
    for (const SolveInput& in : r.inputs) route.push_back({in.dir, in.act});
    return route;
  };
  const int cap = RouteTickCap(fast.inputs.size() + 16);
  EXPECT_FALSE(MeasureMargin(check.game, routeOf(fast), cap).Whole());
  const Margin margin = MeasureMargin(check.game, routeOf(safe), cap);
  EXPECT_TRUE(margin.Whole()) << margin.failures.size() << " slips fail";
  EXPECT_EQ(safe.slips, margin.slips);
  EXPECT_EQ(safe.slipsFailing, 0);
  EXPECT_EQ(safe.stones, fast.stones);
  int16_t stones = -1;
  const SimOutcome played = ReplaySolution(
      SolveCase{"margin", "wait_monster", 100, SolvePrefer::Margin, SolveEnd::Solved}, safe,
      stones);
  EXPECT_EQ(played.end, SimEnd::Clear);
}

// Preferring ticks never gives a slower answer, and preferring stones never one with more.
TEST(SolverPreference, TicksAndStonesTradeOff) {
  for (const char* stage : {"wait_monster", "rock_jewel", "crumble_race"}) {
    const SolveResult byStones = Solve(stage, 40), byTicks = Solve(stage, 40, SolvePrefer::Ticks);
    ASSERT_EQ(byStones.end, SolveEnd::Solved);
    ASSERT_EQ(byTicks.end, SolveEnd::Solved);
    EXPECT_LE(byTicks.ticks, byStones.ticks) << stage;
    EXPECT_LE(byStones.stones, byTicks.stones) << stage;
  }
}

TEST(SolverKeys, InputsBecomeKeyChangesAtTheirTicks) {
  const std::vector<SolveInput> inputs = {
      {1, VkRight, 0}, {5, VkRight, 0}, {9, VkRight, VkZ}, {10, 0, VkZ}, {11, 0, 0}};
  const std::vector<SimKeyEvent> expected = {
      {1, true, VkRight}, {9, true, VkZ}, {10, false, VkRight}, {11, false, VkZ}};
  const auto keys = SolutionKeys(inputs);
  ASSERT_EQ(keys.size(), expected.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].tick, expected[i].tick) << i;
    EXPECT_EQ(keys[i].down, expected[i].down) << i;
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
  }
}

}  // namespace
}  // namespace gd
