/*
 * Runs the sim tool with lists of arguments and judges it by exit status, printed trace and error
 * text. Stages, keys and demos come from tests/replays or are written into a temporary folder
 * first. In these tests status 0 means the run went through, 1 that --expect was not met, and 2
 * that the input was refused. The trace closes with an END line giving the outcome and a tick
 * count, which many tests check instead of the whole trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "support/run_sim.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Built from the source folder, so the working directory does not matter and an update rewrites
// the traces in the source tree itself.
const fs::path kReplays = fs::path(GD_SOURCE_DIR) / "tests" / "replays";

using RunResult = test::SimRun;
using test::ReadAll;

RunResult RunSim(const std::vector<std::string>& args) { return test::RunSimTool(args); }

// A closing newline adds no empty line: "a\nb\n" and "a\nb" both give two. Comparisons made
// through this therefore cannot see a missing final newline.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The empty check matters, as back() on an empty vector is undefined.
std::string LastLine(const std::string& text) {
  const auto lines = SplitLines(text);
  return lines.empty() ? "" : lines.back();
}

// Binary keeps junk bytes and newlines exactly as given; truncating lets one test reuse a file
// name.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Ten open rows. Each test adds the heroine's row and a floor to reach the twelve rows of a stage.
const std::string kRoom =
    "B             B\nB             B\nB             B\nB             B\nB             B\n"
    "B             B\nB             B\nB             B\nB             B\nB             B\n";

// Every tests/replays/<name>.gls runs with <name>.keys (and the options in <name>.args, one a
// line); its trace must equal <name>.trace. GD_UPDATE_REPLAYS=1 rewrites the traces.
TEST(Replays, TracesMatchTheExpectedText) {
  // Only the variable's presence counts, so even GD_UPDATE_REPLAYS=0 rewrites the traces.
  const bool update = std::getenv("GD_UPDATE_REPLAYS") != nullptr;
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    if (entry.path().extension() != ".gls") continue;
    ++cases;
    fs::path base = entry.path();
    base.replace_extension();
    std::vector<std::string> args;
    // Lines are not split at spaces, so an option and its value need a line each.
    if (fs::exists(base.string() + ".args")) args = SplitLines(ReadAll(base.string() + ".args"));
    args.push_back(entry.path().string());
    if (fs::exists(base.string() + ".keys")) args.push_back(base.string() + ".keys");
    const RunResult run = RunSim(args);
    EXPECT_EQ(run.status, 0) << base << '\n' << run.err;
    // Written before the expected text is read back, so the comparison passes in update mode; a
    // nonzero status still fails the test.
    if (update) WriteFile(base.string() + ".trace", run.out);
    const auto want = SplitLines(ReadAll(base.string() + ".trace"));
    const auto got = SplitLines(run.out);
    // Runs to the longer of the two, so a trace that stops early or runs on is caught too. Only
    // the first difference is reported.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
      const std::string w = i < want.size() ? want[i] : "(nothing)";
      const std::string g = i < got.size() ? got[i] : "(nothing)";
      if (w != g) {
        ADD_FAILURE() << base.filename() << " line " << i + 1 << "\nwant: " << w << "\ngot:  " << g;
        break;
      }
    }
  }
  // Without this, a folder with no .gls files would pass having tested nothing.
  EXPECT_GE(cases, 1);
}

// The stage has a jewel but no P. Set-up refuses it before any tick, so END is the sole line of
// output.
TEST(SimTool, RefusedStagePrintsEndAndTheMessage) {
  TempFolder folder;
  WriteFile(folder.Path() + "s.gls", kRoom + "B  +          B\nBBBBBBBBBBBBBBB\n");
  const RunResult run = RunSim({folder.Path() + "s.gls"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "END refused 0\n");
  EXPECT_NE(run.err.find("主人公を置いてください"), std::string::npos) << run.err;
}

// One stage gives three endings. Enter (13) on tick 1 is a miss at once, Right (39) walks onto the
// jewel and clears on tick 5, and with no keys the run stops at the tick limit. A miss gives
// status 1 only because --expect asked for a clear.
TEST(SimTool, ExpectClearFailsOnAMissAndPassesOnAClear) {
  TempFolder folder;
  WriteFile(folder.Path() + "s.gls", kRoom + "BP+ E         B\nBBBBBBBBBBBBBBB\n");
  WriteFile(folder.Path() + "enter.keys", "1 down 13\n");
  // The comment and the blank line check that the key reader skips both.
  WriteFile(folder.Path() + "right.keys", "# walk\n\n1 down 39\n");
  const RunResult miss =
      RunSim({"--expect", "clear", folder.Path() + "s.gls", folder.Path() + "enter.keys"});
  EXPECT_EQ(miss.status, 1);
  EXPECT_EQ(LastLine(miss.out), "END miss 1");
  const RunResult clear =
      RunSim({"--expect", "clear", folder.Path() + "s.gls", folder.Path() + "right.keys"});
  EXPECT_EQ(clear.status, 0);
  EXPECT_EQ(LastLine(clear.out), "END clear 5");
  const RunResult timeout = RunSim({"--max-ticks", "7", folder.Path() + "s.gls"});
  EXPECT_EQ(timeout.status, 0);
  EXPECT_EQ(LastLine(timeout.out), "END timeout 7");
  // Seven ticks of one line each, plus END.
  EXPECT_EQ(SplitLines(timeout.out).size(), 8u);
}

TEST(SimTool, UnusableArgumentsAndFilesExitWith2) {
  TempFolder folder;
  // A playable stage, so that in the cases using it as the stage the fault lies in the other
  // arguments.
  WriteFile(folder.Path() + "s.gls", kRoom + "BP+           B\nBBBBBBBBBBBBBBB\n");
  WriteFile(folder.Path() + "bad.keys", "1 sideways 39\n");
  WriteFile(folder.Path() + "short.gls", "BBBB\n");
  const std::string stage = folder.Path() + "s.gls";
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--enemy-speed", "0", stage},
      {"--enemy-speed", "3", stage},
      {"--block-life", "201", stage},
      {"--max-ticks", "x", stage},
      {"--frobnicate", stage},
      {stage, folder.Path() + "bad.keys"},
      {stage, folder.Path() + "missing.keys"},
      {folder.Path() + "short.gls"},
      {folder.Path() + "missing.gls"},
      {"--demo-in", folder.Path() + "missing.gld", stage},
      {"--data1", folder.Path() + "missing.dat", "--stage", "3"},
      {"--data1", stage},
  };
  for (const auto& args : cases) {
    const RunResult run = RunSim(args);
    std::string shown;
    for (const auto& a : args) shown += a + ' ';
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_FALSE(run.err.empty()) << shown;
  }
}

// A stage file that cannot be read is said to be so, not "not a stage file".
TEST(SimTool, AnUnreadableStageFileIsNotCalledNotAStageFile) {
  TempFolder folder;
  // A directory with a stage file's extension: the path exists but cannot be read as a file.
  std::filesystem::create_directory(folder.Path() + "folder.gls");
  WriteFile(folder.Path() + "short.gls", "BBBB\n");
  struct Case {
    std::string path, says;
  } cases[] = {{folder.Path() + "missing.gls", "cannot read the stage file (no such file)"},
               {folder.Path() + "folder.gls", "cannot read the stage file (a folder)"},
               {folder.Path() + "short.gls", "not a stage file"}};
  for (const Case& c : cases) {
    const RunResult run = RunSim({c.path});
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(SimTool, AnyBytesAsStageOrDemoNeverCrash) {
  TempFolder folder;
  // The fixed seed makes the same junk on every run, so a failure can be repeated. It carries on
  // between calls, giving each length different bytes.
  uint32_t seed = 4242;
  auto junk = [&seed](size_t length, bool lines) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes.push_back(static_cast<char>(seed >> 16));
      // A newline at every sixteenth byte makes rows of 15, the width of a stage row, so 192 bytes
      // give exactly twelve rows and junk can get past the shape check.
      if (lines && i % 16 == 15) bytes.back() = '\n';
    }
    return bytes;
  };
  WriteFile(folder.Path() + "s.gls", kRoom + "BP+ E         B\nBBBBBBBBBBBBBBB\n");
  for (size_t length : {size_t{0}, size_t{5}, size_t{192}, size_t{300}, size_t{2000}}) {
    WriteFile(folder.Path() + "junk.gls", junk(length, true));
    const RunResult stage = RunSim({"--max-ticks", "200", folder.Path() + "junk.gls"});
    // Junk may happen to form a playable stage, so both a run and a refusal are accepted.
    EXPECT_TRUE(stage.status == 0 || stage.status == 2) << length << ": " << stage.status;
    WriteFile(folder.Path() + "junk.gld", junk(length, false));
    const RunResult demo =
        RunSim({"--demo-in", folder.Path() + "junk.gld", folder.Path() + "s.gls"});
    EXPECT_EQ(demo.status, 0) << length;
    // rfind from position 0 tests for a prefix. With no tick limit given here, even an empty demo
    // has to reach an END line.
    EXPECT_EQ(LastLine(demo.out).rfind("END ", 0), 0u) << LastLine(demo.out);
  }
}

TEST(SimTool, ARecordedDemoPlaysBackTheSameTrace) {
  TempFolder folder;
  const std::string stage = (kReplays / "catch_fall.gls").string();
  const std::string demo = folder.Path() + "run.gld";
  const RunResult rec =
      RunSim({"--demo-out", demo, stage, (kReplays / "catch_fall.keys").string()});
  ASSERT_EQ(rec.status, 0) << rec.err;
  const auto bytes = ReadFileBytes(demo, 100000);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 32, 0u);
  EXPECT_EQ((*bytes)[0], 240);
  // No .keys file is passed, so the input can come only from the demo, and the whole trace must
  // match.
  const RunResult play = RunSim({"--demo-in", demo, stage});
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.out, rec.out);
}

TEST(SimTool, Data1StageRunsAsTheGameReadsIt) {
  TempFolder folder;
  std::vector<std::string> lines(1467, "");
  const auto rows = SplitLines(kRoom + "BP+           B\nBBBBBBBBBBBBBBB\n");
  // Each stage takes 13 lines, its first line followed by twelve rows. Stage 9 starts at index
  // 117, so its rows fill 118 to 129; stage 8, at 104 to 116, stays blank and is refused below.
  for (size_t r = 0; r < 12; ++r) lines[13 * 9 + 1 + r] = rows[r];
  ASSERT_TRUE(WriteTextLines(folder.Path() + "data1.dat", lines));
  WriteFile(folder.Path() + "right.keys", "1 down 39\n");
  // With the stage picked by --data1 and --stage, the one plain argument is the keys file.
  const RunResult run = RunSim(
      {"--data1", folder.Path() + "data1.dat", "--stage", "9", folder.Path() + "right.keys"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LastLine(run.out), "END clear 5");
  const RunResult empty = RunSim({"--data1", folder.Path() + "data1.dat", "--stage", "8"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.out, "END refused 0\n");
}

}  // namespace
}  // namespace gd
