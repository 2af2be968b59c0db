#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "support/stage_fixture.h"

extern char** environ;

namespace gd {
namespace {

const std::string kSim = std::string(GD_BUILD_DIR) + "/glimmerdeep-sim";
const std::string kStages = std::string(GD_SOURCE_DIR) + "/tests/solver/stages/";

struct Ran {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The simulator run with an argument vector (no shell), both outputs captured.
Ran Sim(std::vector<std::string> args) {
  test::TempFolder folder;
  const std::string out = folder.Path() + "out", err = folder.Path() + "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  args.insert(args.begin(), kSim);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Ran ran;
  if (posix_spawn(&pid, kSim.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ran.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  ran.out = ReadAll(out);
  ran.err = ReadAll(err);
  return ran;
}

// The written demo clears the stage in a separate plain run of the simulator's player.
TEST(SolveCommand, WritesADemoThatThePlainPlayerClears) {
  test::TempFolder folder;
  const std::string demo = folder.Path() + "answer.gld", stage = kStages + "crumble_race.gls";
  const Ran solved = Sim({"--solve", "--block-life", "40", "--demo-out", demo, stage});
  ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
  EXPECT_NE(solved.out.find("solved: "), std::string::npos) << solved.out;
  EXPECT_NE(solved.out.find(" stones"), std::string::npos) << solved.out;
  const Ran played = Sim({"--block-life", "40", "--demo-in", demo, "--expect", "clear", stage});
  EXPECT_EQ(played.status, 0) << played.out.substr(played.out.size() > 200 ? played.out.size() - 200 : 0);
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
        CliCase{"StatesBound", {"--solve", "--max-states", "10", "walled_jewel.gls"}, 1,
                "no solution found within the bounds: --max-states ran out", ""},
        CliCase{"Refused", {"--solve", "no_heroine.gls"}, 2, "", "主人公を置いてください"},
        CliCase{"BadPreference", {"--solve", "--prefer", "fast", "walled_jewel.gls"}, 2, "", "--prefer"},
        CliCase{"NoKeyScript", {"--solve", "walled_jewel.gls", "extra.keys"}, 2, "", "too many"},
        CliCase{"NoDemoIn", {"--solve", "--demo-in", "x.gld", "walled_jewel.gls"}, 2, "", "--solve"},
        CliCase{"Data1Stage", {"--solve", "--data1", GD_SOURCE_DIR "/Dat/data1.dat", "--stage", "1"}, 0,
                "solved: ", ""}),
    test::CaseName());

}  // namespace
}  // namespace gd
