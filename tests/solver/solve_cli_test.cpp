#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_sim.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

const std::string kStages = std::string(GD_SOURCE_DIR) + "/tests/solver/stages/";

using Ran = test::SimRun;

Ran Sim(std::vector<std::string> args) { return test::RunSimTool(std::move(args)); }

// The written demo clears the stage in a separate plain run of the simulator's player.
TEST(SolveCommand, WritesADemoThatThePlainPlayerClears) {
  test::TempFolder folder;
  const std::string demo = folder.Path() + "answer.gld", stage = kStages + "crumble_race.gls";
  const Ran solved = Sim({"--solve", "--block-life", "40", "--demo-out", demo, stage});
  ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
  EXPECT_NE(solved.out.find("solved: "), std::string::npos) << solved.out;
  EXPECT_NE(solved.out.find(" stones"), std::string::npos) << solved.out;
  const Ran played = Sim({"--block-life", "40", "--demo-in", demo, "--expect", "clear", stage});
  EXPECT_EQ(played.status, 0) << played.out.substr(played.out.size() > 200 ? played.out.size() - 200
                                                                           : 0);
  // The same demo with the stone lasting only 20 ticks does not clear.
  EXPECT_EQ(Sim({"--block-life", "20", "--demo-in", demo, "--expect", "clear", stage}).status, 1);
}

struct CliCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string out, err;  // text each must contain
};

class SolveCommandCases : public ::testing::TestWithParam<CliCase> {};

TEST_P(SolveCommandCases, ReportsAndExits) {
  const CliCase& c = GetParam();
  std::vector<std::string> args = c.args;
  for (auto& a : args) {
    if (a.size() > 4 && a.substr(a.size() - 4) == ".gls") a = kStages + a;
  }
  const Ran ran = Sim(args);
  EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
  EXPECT_NE(ran.out.find(c.out), std::string::npos) << ran.out;
  EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveCommandCases,
    ::testing::Values(
        CliCase{"Unsolvable", {"--solve", "walled_jewel.gls"}, 1, "proved unsolvable", ""},
        CliCase{"StatesBound",
                {"--solve", "--block-life", "20", "--max-states", "10", "crumble_race.gls"},
                1,
                "no route found within the bounds: --max-states ran out",
                ""},
        CliCase{"TooFewStones",
                {"--solve", "--max-stones", "0", "needs_stone.gls"},
                1,
                "proved unsolvable with at most --max-stones stones",
                ""},
        CliCase{"StonesOutOfRange",
                {"--solve", "--max-stones", "-1", "needs_stone.gls"},
                2,
                "",
                "--max-stones"},
        CliCase{"Refused", {"--solve", "no_heroine.gls"}, 2, "", "主人公を置いてください"},
        CliCase{"BadPreference",
                {"--solve", "--prefer", "fast", "walled_jewel.gls"},
                2,
                "",
                "--prefer"},
        CliCase{"NoKeyScript", {"--solve", "walled_jewel.gls", "extra.keys"}, 2, "", "too many"},
        CliCase{
            "NoDemoIn", {"--solve", "--demo-in", "x.gld", "walled_jewel.gls"}, 2, "", "--solve"},
        CliCase{"Data1Stage",
                {"--solve", "--data1", GD_SOURCE_DIR "/Dat/data1.dat", "--stage", "1"},
                0,
                "solved: ",
                ""}),
    test::CaseName());

}  // namespace
}  // namespace gd
