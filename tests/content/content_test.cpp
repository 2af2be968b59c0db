#include <gtest/gtest.h>
#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "solver/margin.h"
#include "solver/route.h"
#include "state/game.h"
#include "store/demo.h"
#include "support/stage_fixture.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace gd {
namespace {

// The shipped stages: Dat/data1.dat as the game reads it, and one solution demo per stage in
// tests/solutions that must clear it within the quota its header promises.

const std::filesystem::path kSource = GD_SOURCE_DIR;
const std::string kData1 = (kSource / "Dat" / "data1.dat").string();
constexpr const char* kLoadSet = " =-+/*^HIKLJMBEFGNOPQRS";
constexpr const char* kPictures = "0123456789:;<=>?@ABCDEFGHIJKLM";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file split at CR LF; a bare CR or LF anywhere fails the test that uses it.
std::vector<std::string> Data1Lines() {
  const std::string bytes = ReadBytes(kData1);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start != bytes.size()) lines.push_back(bytes.substr(start));  // no CR LF at the end
  return lines;
}

// A game that has read data1.dat, ready for test plays of its stages.
struct Data1Game {
  Data1Game() : g({}) { loadError = LoadData1(g.S(), kData1); }
  // Stage n into StageDef, played as the editor's working stage.
  void Select(int n) {
    g.S().StageNo = static_cast<int16_t>(n);
    StageTextToDef(g.game);
    g.S().StageNo = 0;
  }
  const std::string& Header(int n) { return g.S().StageText[static_cast<size_t>(n)][0]; }
  test::StageGame g;
  std::optional<std::string> loadError;
};

TEST(Data1, IsShiftJisTextOfExactly1467CrLfLines) {
  const std::string bytes = ReadBytes(kData1);
  ASSERT_FALSE(bytes.empty()) << kData1;
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line ends in CR LF";
  const std::vector<std::string> lines = Data1Lines();
  ASSERT_EQ(lines.size(), 1467u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
    const std::string text = Cp932ToUtf8(line);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos)
        << "line " << i + 1 << " is not Shift-JIS";
    EXPECT_EQ(Utf8ToCp932(text), line) << "line " << i + 1;
    if (i < 1443 && i % kStageLines != 0) {  // a header's hint may be Japanese
      for (const char ch : line) {
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "stage line " << i + 1 << " is not plain ASCII";
      }
    }
  }
}

TEST(Data1, StagesAreBorderedRowsOfTheLoadSetWithDigitHeaders) {
  const std::vector<std::string> lines = Data1Lines();
  ASSERT_EQ(lines.size(), 1467u);
  for (int n = 0; n < kStageCount; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    const std::string& header = lines[static_cast<size_t>(13 * n)];
    ASSERT_GE(header.size(), 8u) << header;  // eight digits, then a lesson's hint
    for (size_t i = 2; i < 8; ++i)
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(header[i]))) << header;
    if (n > 0) {
      EXPECT_NE(std::string(kPictures).find(header[0]), std::string::npos) << header;
      EXPECT_NE(std::string(kPictures).find(header[1]), std::string::npos) << header;
      EXPECT_LT(std::stoi(header.substr(2, 3)), 100) << "the HUD shows two digits of stones";
      EXPECT_LT(std::stoi(header.substr(5, 3)) % 100, 60) << "time is minutes x 100 + seconds";
    }
    for (int r = 0; r < 12; ++r) {
      const std::string& row = lines[static_cast<size_t>(13 * n + 1 + r)];
      ASSERT_EQ(row.size(), 15u) << "row " << r;
      EXPECT_EQ(row.find_first_not_of(kLoadSet), std::string::npos) << "row " << r << ": " << row;
      EXPECT_EQ(row.front(), 'B') << "row " << r;
      EXPECT_EQ(row.back(), 'B') << "row " << r;
      if (r == 11) {
        EXPECT_EQ(row, std::string(15, 'B'));
      }
    }
  }
}

// Two stages that differ in only a few cells, as they stand or mirrored, are one stage twice.
TEST(Data1, EveryStageHasALayoutOfItsOwn) {
  constexpr int kFewestDifferingCells = 30;
  const std::vector<std::string> lines = Data1Lines();
  ASSERT_EQ(lines.size(), 1467u);
  auto cell = [&lines](int n, int r, int c) {
    return lines[static_cast<size_t>(13 * n + 1 + r)][static_cast<size_t>(c)];
  };
  for (int a = 1; a < kStageCount; ++a) {
    for (int b = a + 1; b < kStageCount; ++b) {
      int same = 0, mirrored = 0;
      for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 15; ++c) {
          same += cell(a, r, c) != cell(b, r, c);
          mirrored += cell(a, r, c) != cell(b, r, 14 - c);
        }
      }
      EXPECT_GE(std::min(same, mirrored), kFewestDifferingCells) << "stages " << a << " and " << b;
    }
  }
}

TEST(Data1, SetupAcceptsEveryStage) {
  Data1Game d;
  ASSERT_FALSE(d.loadError) << *d.loadError;
  for (int n = 0; n < kStageCount; ++n) {
    d.Select(n);
    d.g.platform.messages.clear();
    EXPECT_TRUE(SetupStage(d.g.game, 0)) << "stage " << n;
    EXPECT_TRUE(d.g.platform.messages.empty()) << "stage " << n;
    EXPECT_GT(d.g.S().JewelsLeft, 0) << "stage " << n;
  }
}

// The signs are drawn centred at x 240 in the hall's font at size 11, one line per ";"-piece,
// with the gate text appended to a text that starts with the gate mark.
TEST(Data1, HallTextsFitThePanel) {
  Data1Game d;
  ASSERT_FALSE(d.loadError) << *d.loadError;
  HeadlessPlatform measure;
  measure.realText = true;
  const std::string gate = "扉";
  for (size_t i = 0; i < d.g.S().HallText.size(); ++i) {
    std::string text = d.g.S().HallText[i];
    SCOPED_TRACE("hall text " + std::to_string(i) + ": " + text);
    ASSERT_FALSE(text.empty());
    if (text.rfind(gate, 0) == 0)
      text = text.substr(gate.size()) + "しないと;この扉は開かないみたいだよ";
    std::vector<std::string> pieces;
    std::stringstream split(text);
    for (std::string piece; std::getline(split, piece, ';');) pieces.push_back(piece);
    EXPECT_GE(pieces.size(), 1u);
    EXPECT_LE(pieces.size(), 6u) << "more lines than the band above the floor holds";
    for (const std::string& piece : pieces) {
      const TextSize size = measure.MeasureText("ＭＳ Ｐゴシック", 11, piece);
      EXPECT_GT(size.w, 0) << piece;
      EXPECT_LE(size.w, 440) << piece;
    }
  }
}

// Each lesson names the keys it teaches in a hint under its name on the hall's panel, drawn
// centred at x 120 on the left half of the band in the hall's font at size 11.
TEST(Data1, EveryLessonHasAHintThatFitsItsPanel) {
  Data1Game d;
  ASSERT_FALSE(d.loadError) << *d.loadError;
  HeadlessPlatform measure;
  measure.realText = true;
  for (int n = 1; n <= 10; ++n) {
    const std::string& header = d.g.S().StageText[static_cast<size_t>(n)][0];
    SCOPED_TRACE("lesson " + std::to_string(n) + ": " + header);
    ASSERT_GT(header.size(), 8u) << "no hint";
    std::vector<std::string> pieces;
    std::stringstream split(header.substr(8));
    for (std::string piece; std::getline(split, piece, ';');) pieces.push_back(piece);
    EXPECT_LE(pieces.size(), 2u) << "a cleared lesson's panel would leave the band";
    for (const std::string& piece : pieces)
      EXPECT_LE(measure.MeasureText("ＭＳ Ｐゴシック", 11, piece).w, 232) << piece;
  }
}

struct Quota {
  int stones = 0, seconds = 0;
};

Quota QuotaOf(const std::string& header) {
  const int time = std::stoi(header.substr(5, 3));
  return {std::stoi(header.substr(2, 3)), time / 100 * 60 + time % 100};
}

// Every stage 1..110 is cleared by its solution demo, within the stones and the time of its
// quota (a tick of play is 40 ms).
TEST(Solutions, EveryStageIsClearedWithinItsQuota) {
  for (int n = 1; n < kStageCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.gld", n);
    const std::string demo = (kSource / "tests" / "solutions" / name).string();
    SCOPED_TRACE(demo);
    Data1Game d;
    ASSERT_FALSE(d.loadError) << *d.loadError;
    ASSERT_TRUE(CopyFileOver(demo, DemoDataPath(d.g.S()))) << "no solution demo";
    d.Select(n);
    SimOptions options;
    options.start = SimStart::Playback;
    options.maxTicks = 20000;
    std::ostringstream trace;
    const SimOutcome outcome = RunSim(d.g.game, d.g.platform.sounds, options, {}, trace);
    StopDemo(d.g.game);
    EXPECT_EQ(outcome.end, SimEnd::Clear) << "ended at tick " << outcome.tick;
    const Quota quota = QuotaOf(d.Header(n));
    EXPECT_LE(d.g.S().StoneCount, quota.stones);
    EXPECT_LE(outcome.tick * 40, quota.seconds * 1000) << outcome.tick << " ticks";
  }
}

// Every solution survives the slips a person makes: started up to ten ticks late, any one key
// pressed one to three ticks late, or one tick early after standing still. One case a stage,
// so that a failure names the stage and the slip.
class HumanMargin : public ::testing::TestWithParam<int> {};

TEST_P(HumanMargin, TheSolutionStillClearsWithEverySlip) {
  const int n = GetParam();
  char name[16];
  std::snprintf(name, sizeof name, "%03d.gld", n);
  const std::string bytes = ReadBytes((kSource / "tests" / "solutions" / name).string());
  ASSERT_FALSE(bytes.empty()) << "no solution demo " << name;
  const Route route =
      RouteFromDemo(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  Data1Game d;
  ASSERT_FALSE(d.loadError) << *d.loadError;
  d.Select(n);
  const int maxTicks = RouteTickCap(route.size() + 16);
  ASSERT_TRUE(StartRoutePlay(d.g.game));
  const RoutePlay asMade = PlayRoute(d.g.game, route, maxTicks);
  ASSERT_EQ(asMade.end, RouteEnd::Clear) << "the solution itself does not clear";
  const Margin margin = MeasureMargin(d.g.game, route, maxTicks);
  for (const SlipFailure& failure : margin.failures)
    ADD_FAILURE() << "stage " << n << ": " << SlipName(failure.slip, route, asMade.readTicks)
                  << " no longer clears (ends at tick " << failure.play.ticks << ")";
}

INSTANTIATE_TEST_SUITE_P(Stages, HumanMargin, ::testing::Range(1, kStageCount),
                         [](const ::testing::TestParamInfo<int>& stage) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Stage%03d", stage.param);
                           return std::string(name);
                         });

#ifndef _WIN32  // a check of the sources, run by the Linux build
// The committed data file and stage table are what the stage sources build.
TEST(Sources, BuildTheCommittedDataFile) {
  const std::string python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python;
  const std::string script = (kSource / "tools" / "stages" / "build_data1.py").string();
  std::array<std::string, 3> args = {python, script, "--check"};
  std::array<char*, 4> argv = {args[0].data(), args[1].data(), args[2].data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "Dat/data1.dat or tools/stages/TABLE.md is out of date: run tools/stages/build_data1.py";
}
#endif

}  // namespace
}  // namespace gd
