#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/files.h"
#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "solver/margin.h"
#include "solver/route.h"
#include "state/keys.h"
#include "support/run_sim.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::kSolverStages;
const std::string kData1 = std::string(GD_SOURCE_DIR) + "/Dat/data1.dat";

std::string SolutionDemo(int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.gld", stage);
  return std::string(GD_SOURCE_DIR) + "/tests/solutions/" + name;
}

constexpr RouteInput kIdle{}, kRight{VkRight, 0}, kZ{0, VkZ}, kLeftX{VkLeft, VkX};

// A key event is an input that differs from the one before it and is not standing still; only
// one that follows standing still can come a tick early.
TEST(MarginSlips, KeyEventsAndWhatEachSlipDoesToTheRoute) {
  const Route route = {kRight, kRight, kIdle, kIdle, kZ, kLeftX, kIdle};
  const std::vector<Slip> slips = HumanSlips(route);
  std::vector<std::tuple<SlipKind, int, int>> got;
  for (const Slip& s : slips) got.emplace_back(s.kind, s.ticks, s.input);
  using K = SlipKind;
  const std::vector<std::tuple<SlipKind, int, int>> want = {
      {K::StartLate, 1, 0},  {K::StartLate, 2, 0}, {K::StartLate, 3, 0}, {K::StartLate, 5, 0},
      {K::StartLate, 10, 0}, {K::KeyLate, 1, 0},   {K::KeyLate, 2, 0},   {K::KeyLate, 3, 0},
      {K::KeyLate, 1, 4},    {K::KeyLate, 2, 4},   {K::KeyLate, 3, 4},   {K::KeyEarly, 1, 4},
      {K::KeyLate, 1, 5},    {K::KeyLate, 2, 5},   {K::KeyLate, 3, 5}};
  EXPECT_EQ(got, want);

  struct Case {
    Slip slip;
    Route result;
  };
  const Case cases[] = {
      {{K::StartLate, 3, 0},
       {kIdle, kIdle, kIdle, kRight, kRight, kIdle, kIdle, kZ, kLeftX, kIdle}},
      {{K::KeyLate, 2, 4}, {kRight, kRight, kIdle, kIdle, kIdle, kIdle, kZ, kLeftX, kIdle}},
      {{K::KeyLate, 1, 5}, {kRight, kRight, kIdle, kIdle, kZ, kIdle, kLeftX, kIdle}},
      {{K::KeyEarly, 1, 4}, {kRight, kRight, kIdle, kZ, kLeftX, kIdle}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplySlip(route, c.slip), c.result) << SlipName(c.slip, route, {});
  }
  EXPECT_EQ(SlipName({K::KeyLate, 2, 5}, route, {1, 5, 9, 10, 11, 12, 16}),
            "input 6 (tick 12, left+X) 2 ticks late");
}

// Every shipped solution demo reads as a route and is written back byte for byte.
TEST(MarginRoutes, ShippedDemosRoundTrip) {
  for (int stage = 1; stage < kStageCount; ++stage) {
    const auto bytes = ReadFileBytes(SolutionDemo(stage), 1 << 20);
    ASSERT_TRUE(bytes.has_value()) << stage;
    const Route route = RouteFromDemo(*bytes);
    EXPECT_FALSE(route.empty()) << stage;
    EXPECT_EQ(DemoFromRoute(route), *bytes) << stage;
  }
}

// The margin measured on the rules (as the solver does) names the same failing slips as the
// command, which plays each slip through the game's own demo player.
TEST(MarginRoutes, RulesAndPlayerAgreeOnShippedStages) {
  for (int stage : {60, 105, 110}) {
    test::TempFolder folder;
    HeadlessPlatform platform;
    platform.realText = false;
    platform.programFolder = folder.Path();
    Game game(platform);
    PrepareSimGame(game, {});
    game.state.DataPath = folder.Path();
    ASSERT_FALSE(LoadData1(game.state, kData1).has_value());
    game.state.StageNo = static_cast<int16_t>(stage);
    StageTextToDef(game);
    game.state.StageNo = 0;
    const Route route = RouteFromDemo(*ReadFileBytes(SolutionDemo(stage), 1 << 20));
    const int cap = RouteTickCap(route.size() + 16);
    ASSERT_TRUE(StartRoutePlay(game));
    const RoutePlay straight = PlayRoute(game, route, cap);
    ASSERT_EQ(straight.end, RouteEnd::Clear) << stage;
    const Margin margin = MeasureMargin(game, route, cap);
    std::set<std::string> onRules;
    for (const SlipFailure& f : margin.failures) {
      onRules.insert(SlipName(f.slip, route, straight.readTicks));
    }

    const test::SimRun ran =
        test::RunSimTool({"--margin", "--demo-in", SolutionDemo(stage), "--data1", kData1,
                          "--stage", std::to_string(stage)});
    EXPECT_EQ(ran.status, margin.Whole() ? 0 : 1) << ran.out << ran.err;
    std::set<std::string> byPlayer;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("slip: ", 0) == 0) byPlayer.insert(line.substr(6, line.find(": ", 6) - 6));
    }
    EXPECT_EQ(onRules, byPlayer) << stage;
    EXPECT_NE(ran.out.find(std::to_string(margin.slips - static_cast<int>(margin.failures.size())) +
                           " of " + std::to_string(margin.slips) + " slips still clear"),
              std::string::npos)
        << ran.out;
  }
}

struct MarginCase {
  std::string name;
  std::string blockLife;
  int status;
  std::string summary;
};

class MarginCommand : public ::testing::TestWithParam<MarginCase> {};

// On crumble_race the heroine must fetch the left jewel and be back over the seeded stone
// before it crumbles. With 29 ticks of life the fastest route passes it on the last tick it
// holds, so any slip strands her in its hole; with 100 there is time to spare.
TEST_P(MarginCommand, AnExactRouteFailsAndAForgivingOnePasses) {
  const MarginCase& c = GetParam();
  test::TempFolder folder;
  const std::string demo = folder.Path() + "route.gld", stage = kSolverStages + "crumble_race.gls";
  const test::SimRun solved =
      test::RunSimTool({"--solve", "--block-life", c.blockLife, "--demo-out", demo, stage});
  ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
  const test::SimRun ran =
      test::RunSimTool({"--margin", "--block-life", c.blockLife, "--demo-in", demo, stage});
  EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
  EXPECT_NE(ran.out.find(c.summary), std::string::npos) << ran.out;
  if (c.status != 0) {
    EXPECT_NE(ran.out.find("slip: start 1 tick late: gives up at tick"), std::string::npos)
        << ran.out;
  } else {
    EXPECT_EQ(ran.out.find("slip: "), std::string::npos) << ran.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarginCommand,
    ::testing::Values(MarginCase{"ExactToTheTick", "29", 1, "margin: not whole, 0 of 11 slips"},
                      MarginCase{"Forgiving", "100", 0, "margin: whole, 11 of 11 slips"}),
    test::CaseName());

TEST(MarginCommandErrors, UnusableArgumentsAndADemoThatDoesNotClear) {
  const std::string stage = kSolverStages + "crumble_race.gls";
  const test::SimRun noDemo = test::RunSimTool({"--margin", stage});
  EXPECT_EQ(noDemo.status, 2);
  EXPECT_NE(noDemo.err.find("--margin needs --demo-in"), std::string::npos) << noDemo.err;
  // Stage 11's solution played on stage 12.
  const test::SimRun other = test::RunSimTool(
      {"--margin", "--demo-in", SolutionDemo(11), "--data1", kData1, "--stage", "12"});
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.out.find("margin: the demo itself does not clear the stage"), std::string::npos)
      << other.out;
}

}  // namespace
}  // namespace gd
