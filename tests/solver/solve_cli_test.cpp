/*
 * Runs the simulator's command line with --solve and judges it from outside, by exit status,
 * standard output and standard error. Status 0 means a route was found, 1 that none was found,
 * whether by proof or because a bound ran out, and 2 that the arguments or the stage were refused.
 * The answer itself is tested by handing the written demo to a second run that does not solve.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_sim.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::kSolverStages;

using Ran = test::SimRun;

Ran Sim(std::vector<std::string> args) { return test::RunSimTool(std::move(args)); }

// The written demo clears the stage in a separate plain run of the simulator's player.
TEST(SolveCommand, WritesADemoThatThePlainPlayerClears) {
  test::TempFolder folder;
  const std::string demo = folder.Path() + "answer.gld", stage = kSolverStages + "crumble_race.gls";
  const Ran solved = Sim({"--solve", "--block-life", "40", "--demo-out", demo, stage});
  ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
  EXPECT_NE(solved.out.find("solved: "), std::string::npos) << solved.out;
  EXPECT_NE(solved.out.find(" stones"), std::string::npos) << solved.out;
  // The block life has to be given again: the demo does not impose it, as the 20-tick run below
  // shows by failing with the same file.
  const Ran played = Sim({"--block-life", "40", "--demo-in", demo, "--expect", "clear", stage});
  // Shows only the last 200 characters on failure. The size test keeps the unsigned subtraction
  // from wrapping: 1000 characters start at 800, 150 start at 0.
  EXPECT_EQ(played.status, 0) << played.out.substr(played.out.size() > 200 ? played.out.size() - 200
                                                                           : 0);
  // The same demo with the stone lasting only 20 ticks does not clear.
  EXPECT_EQ(Sim({"--block-life", "20", "--demo-in", demo, "--expect", "clear", stage}).status, 1);
}

// Standard error is a file here, not a terminal: no progress line unless --progress asks for
// one, and the summary line in either case.
TEST(SolveCommand, ProgressOnlyWhenAskedOffATerminalAndASummaryAlways) {
  const std::string data1 = std::string(GD_SOURCE_DIR) + "/Dat/data1.dat";
  // The exit status of this search is left unchecked, so the test holds whether or not 3 seconds
  // are enough for stage 110.
  const std::vector<std::string> longSearch = {
      "--solve", "--threads", "2", "--max-seconds", "3", "--data1", data1, "--stage", "110"};
  const Ran quiet = Sim(longSearch);
  EXPECT_EQ(quiet.err.find('\r'), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.rfind("solve: ", 0), 0u) << quiet.err;
  // The first newline must also be the last character. Empty text would give npos on both sides,
  // but the prefix check above already fails on it.
  EXPECT_EQ(quiet.err.find('\n'), quiet.err.size() - 1) << quiet.err;  // one line
  EXPECT_NE(quiet.err.find(" states in "), std::string::npos) << quiet.err;
  EXPECT_NE(quiet.err.find("2 threads"), std::string::npos) << quiet.err;

  std::vector<std::string> asked = longSearch;
  asked.push_back("--progress");
  const Ran shown = Sim(asked);
  // The carriage return before the text is what tells a progress line from the summary, which
  // starts without one.
  EXPECT_NE(shown.err.find("\rsolve: "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find(" states, "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("/s, "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find(" MiB, "), std::string::npos) << shown.err;
  EXPECT_EQ(shown.err.back(), '\n');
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
  // Only stage files get the folder put before them; options, extra.keys and x.gld pass unchanged.
  // The length test comes first because size() - 4 would wrap on shorter arguments such as "1".
  for (auto& a : args) {
    if (a.size() > 4 && a.substr(a.size() - 4) == ".gls") a = kSolverStages + a;
  }
  const Ran ran = Sim(args);
  EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
  // Searching for an empty text succeeds at position 0, so a case that leaves out or err empty
  // demands nothing of that stream.
  EXPECT_NE(ran.out.find(c.out), std::string::npos) << ran.out;
  EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
}

// Several cases share status 1, so the text must tell a proof from a bound that ran out. The two
// bound cases use crumble_race with 20 ticks of block life, where no route exists that could end
// the search early with success.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveCommandCases,
    ::testing::Values(
        CliCase{"Unsolvable", {"--solve", "walled_jewel.gls"}, 1, "proved unsolvable", ""},
        CliCase{"StatesBound",
                {"--solve", "--block-life", "20", "--max-states", "10", "crumble_race.gls"},
                1,
                "no route found within the bounds: --max-states ran out",
                ""},
        CliCase{"MemoryBound",
                {"--solve", "--block-life", "20", "--max-memory", "1", "crumble_race.gls"},
                1,
                "no route found within the bounds: --max-memory ran out",
                "--max-memory ran out"},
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
