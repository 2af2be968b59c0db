/*
 * Drives a stage game with keys and ticks, then checks the game state and the bytes of the demo
 * file. DemoWriteInput packs equal inputs into runs, collects them in a 32-byte record and passes
 * full records on to the file; DemoReadInput takes them back out. A byte is 80 times the action (0
 * none, 1 Z, 2 X, 3 Enter) plus 16 times the direction plus 0 to 15 repeats, so 178 is Left with X
 * three times. A recording opens and closes with an Enter run. SetupStage comes before each start
 * of a recording or playback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "play/setup.h"
#include "state/keys.h"
#include "store/demo.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::OnFloor;
using test::StageGame;
using Bytes = std::vector<uint8_t>;

// The heroine stands on the floor, so every tick reads (and records) one input.
const std::vector<std::string> kStage = OnFloor("   P       K");

// A file that cannot be read counts as empty, so a missing recording shows up as a failed
// comparison.
Bytes DemoBytes(const StageGame& g) {
  return ReadFileBytes(DemoDataPath(g.game.state), 100000).value_or(Bytes{});
}

// Expected files are given by their leading bytes and filled up to whole 32-byte records, whose
// unused tail is zero. A total below the size of head would cut it short.
Bytes WithZeros(Bytes head, size_t total) {
  head.resize(total, 0);
  return head;
}

// A failed ASSERT leaves only this helper; the calling test runs on.
void StartRecording(StageGame& g) {
  ASSERT_TRUE(SetupStage(g.game, 0));
  StartDemoRecording(g.game);
  ASSERT_EQ(g.S().GameMode, ModePlay);
}

// Lets the miss sequence run back to the editor, which ends the demo.
void BackToEditor(StageGame& g) {
  for (int i = 0; i < 100 && g.S().GameMode != ModeEdit; ++i) g.Tick();
  ASSERT_EQ(g.S().GameMode, ModeEdit);
  EXPECT_EQ(g.S().DemoMode, 0);
}

// Three idle ticks make 0 + 2 repeats, one Z makes 80, and Enter makes 241: the key's own input
// plus the Enter that ends the demo, which is one repeat.
TEST(DemoRecording, IdleZEnterMakesOneRecord) {
  StageGame g(kStage);
  StartRecording(g);
  g.Tick(3);
  g.Down(VkZ);
  g.Tick();
  g.Up(VkZ);
  g.Down(VkEnter);
  g.Tick();
  EXPECT_EQ(g.S().GameMode, ModeMiss);
  BackToEditor(g);
  EXPECT_EQ(DemoBytes(g), WithZeros({240, 2, 80, 241}, 32));
}

// A byte holds at most 16 inputs, so 20 idle ticks split into 15 (16 inputs) and 3 (4 inputs).
TEST(DemoRecording, TwentyEqualInputsTakeTwoBytes) {
  StageGame g(kStage);
  StartRecording(g);
  g.Tick(20);
  g.Down(VkEnter);
  g.Tick();
  BackToEditor(g);
  EXPECT_EQ(DemoBytes(g), WithZeros({240, 15, 3, 241}, 32));
}

TEST(DemoRecording, StopsWithAnEnterRunAfterATimeout) {
  StageGame g(kStage);
  StartRecording(g);
  g.Tick(2);
  StopDemo(g.game);
  EXPECT_EQ(DemoBytes(g), WithZeros({240, 1, 240}, 32));  // the Enter run has no repeat here
}

// A demo byte has no code for Back, so a stone taken away could not be replayed. LastStoneX stays
// 0 and the rock remains.
TEST(DemoRecording, NoLastStoneWhileRecording) {
  StageGame g(kStage);
  StartRecording(g);
  g.Down(VkZ);
  g.Tick();
  EXPECT_EQ(g.Cell(10, 3), Rock);
  EXPECT_EQ(g.S().LastStoneX, 0);
  g.Down(VkBack);
  EXPECT_EQ(g.Cell(10, 3), Rock);
  EXPECT_EQ(g.S().StoneCount, 1);
}

TEST(DemoRecording, ANewRecordingReplacesALongerOne) {
  StageGame g(kStage);
  StartRecording(g);
  // X and Z alternate, so no run grows: 50 bytes plus the opening and closing Enter make 52, which
  // takes two records.
  for (int i = 0; i < 50; ++i) DemoWriteInput(g.game, 0, i % 2 ? VkZ : VkX);
  StopDemo(g.game);
  EXPECT_EQ(DemoBytes(g).size(), 64u);
  // The demo was stopped directly, without the miss sequence that leads back to the editor, so the
  // mode is set by hand.
  g.game.state.GameMode = ModeEdit;
  StartRecording(g);
  StopDemo(g.game);
  EXPECT_EQ(DemoBytes(g), WithZeros({241}, 32));  // only the lead-in Enter run
}

// The test play runs; back in the editor the player is told the recording was not kept, and
// no file is left for P to play.
TEST(DemoRecording, UncreatableOrUnwritableFileStillPlaysAndSaysSo) {
  for (const bool full : {false, true}) {
#ifdef _WIN32
    if (full) continue;  // no device that is always full to link to
#endif
    StageGame g(kStage);
    if (full)
      std::filesystem::create_symlink("/dev/full", DemoDataPath(g.S()));  // a disk that is full
    else
      g.S().DataPath = g.folder.Path() + "missing/folder/";
    StartRecording(g);
    g.Tick(40);
    g.Down(VkEnter);
    g.Tick();
    BackToEditor(g);
    ASSERT_EQ(g.platform.messages.size(), 1u) << full;
    EXPECT_EQ(g.platform.messages[0], "warning: " + (kDemoWriteFailed + DemoDataPath(g.S())))
        << full;
    // symlink_status asks about the link itself, so a link left behind counts whatever it points
    // to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(DemoDataPath(g.S()))));
  }
}

TEST(DemoCoding, LeftWithXIsStoredAs176PlusRepeats) {
  StageGame g(kStage);
  GameState& s = g.S();
  // The state just after the opening Enter: the buffer is still empty (DemoPos -1) and the Enter
  // run is pending without repeats.
  s.DemoMode = 1;
  s.DemoRec = 1;
  s.DemoPos = -1;
  s.DemoRun = 0;
  s.DemoDir = 0;
  s.DemoAct = VkEnter;
  for (int i = 0; i < 3; ++i) DemoWriteInput(g.game, VkLeft, VkX);
  // A different input closes the pending run; until then the byte for Left with X is not in the
  // buffer.
  DemoWriteInput(g.game, 0, 0);
  EXPECT_EQ(s.DemoBuf[0], 240);
  EXPECT_EQ(s.DemoBuf[1], 176 + 2);
  // Stands on byte 0 with no repeats left, so the next read moves on to byte 1.
  s.DemoPos = 0;
  s.DemoRun = 0;
  for (int i = 0; i < 3; ++i) {
    int16_t dir = 0, act = 0;
    DemoReadInput(g.game, dir, act);
    EXPECT_EQ(dir, VkLeft);
    EXPECT_EQ(act, VkX);
  }
}

struct Input {
  int16_t dir, act;
  bool operator==(const Input&) const = default;
};

// Every direction and action but Enter, in runs of 1 to 40, across several records.
std::vector<Input> VariedInputs() {
  const int16_t dirs[] = {0, VkLeft, VkUp, VkRight, VkDown};
  const int16_t acts[] = {0, VkZ, VkX};
  std::vector<Input> inputs;
  // The fixed seed gives the same inputs each time. Neighbouring runs may pick the same input and
  // join, and a run of 40 needs three bytes (16 + 16 + 8).
  uint32_t seed = 7;
  for (int run = 0; run < 120; ++run) {
    seed = seed * 1103515245u + 12345u;
    const Input in{dirs[(seed >> 8) % 5], acts[(seed >> 12) % 3]};
    const int length = 1 + static_cast<int>((seed >> 16) % 40);
    for (int i = 0; i < length; ++i) inputs.push_back(in);
  }
  return inputs;
}

TEST(DemoCoding, RecordsReadBackExactlyThenEnter) {
  StageGame g(kStage);
  StartRecording(g);
  const auto inputs = VariedInputs();
  for (const Input& in : inputs) DemoWriteInput(g.game, in.dir, in.act);
  StopDemo(g.game);
  const Bytes bytes = DemoBytes(g);
  ASSERT_GT(bytes.size(), 64u);
  ASSERT_EQ(bytes.size() % 32, 0u);
  EXPECT_EQ(bytes[0], 240);

  g.S().GameMode = ModeEdit;
  ASSERT_TRUE(SetupStage(g.game, 0));
  StartDemoPlayback(g.game);
  ASSERT_EQ(g.S().DemoMode, 2);
  // The opening Enter is not handed out: the first read already gives the first recorded input.
  for (size_t i = 0; i < inputs.size(); ++i) {
    Input got{};
    DemoReadInput(g.game, got.dir, got.act);
    ASSERT_EQ(got, inputs[i]) << "input " << i;
  }
  Input next{};
  DemoReadInput(g.game, next.dir, next.act);
  EXPECT_EQ(next, (Input{0, VkEnter}));
}

TEST(DemoCoding, The33rdByteStartsRecordTwo) {
  StageGame g(kStage);
  StartRecording(g);
  // The opening Enter and 32 closed runs make 33 bytes, while the last input is still pending.
  // Only record 1 has reached the file.
  for (int i = 0; i < 33; ++i) DemoWriteInput(g.game, 0, i % 2 ? VkZ : 0);
  EXPECT_EQ(g.S().DemoRec, 2);
  EXPECT_EQ(g.S().DemoPos, 0);
  EXPECT_EQ(g.S().DemoBuf[0], 80);  // the 32nd input's run (Z), as byte 0 of record 2
  EXPECT_EQ(DemoBytes(g).size(), 32u);
}

TEST(DemoPlayback, WithoutAFileShowsTheMessage) {
  StageGame g(kStage);
  ASSERT_TRUE(SetupStage(g.game, 0));
  StartDemoPlayback(g.game);
  EXPECT_EQ(g.S().GameMode, ModeEdit);
  EXPECT_EQ(g.S().DemoMode, 0);
  EXPECT_EQ(g.platform.messages, std::vector<std::string>{kNoDemoMessage});
}

void WriteDemo(const StageGame& g, const Bytes& bytes) {
  std::ofstream out(DemoDataPath(g.game.state), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void StartPlayback(StageGame& g, const Bytes& bytes) {
  WriteDemo(g, bytes);
  ASSERT_TRUE(SetupStage(g.game, 0));
  StartDemoPlayback(g.game);
  ASSERT_EQ(g.S().GameMode, ModePlay);
}

TEST(DemoPlayback, KeysStopOrChangeTheSpeed) {
  for (int16_t stop : {VkEnter, VkX, VkZ}) {
    StageGame g(kStage);
    StartPlayback(g, WithZeros({240}, 32));
    g.Down(stop);
    EXPECT_EQ(g.S().GameMode, ModeEdit) << stop;
    EXPECT_EQ(g.S().DemoMode, 0);
  }
  StageGame g(kStage);
  StartPlayback(g, WithZeros({240}, 32));
  // Drops what the start has set, leaving only the settings that the keys cause.
  g.platform.timer1Settings.clear();
  // Left slows to 150 and stays there, Right steps to 40, then 20, and stays; Up and Back set no
  // timer.
  for (int16_t key : {VkLeft, VkLeft, VkRight, VkRight, VkRight, VkUp, VkBack}) g.Down(key);
  EXPECT_EQ(g.platform.timer1Settings, (std::vector<int>{150, 150, 40, 20, 20}));
  EXPECT_EQ(g.S().DemoSpeed, 1);
  EXPECT_EQ(g.S().KeyDir, 0);
  EXPECT_EQ(g.S().GameMode, ModePlay);
}

TEST(DemoPlayback, ReplaysTheRecordedStones) {
  StageGame rec(kStage);
  StartRecording(rec);
  rec.Tick(5);
  rec.Down(VkZ);
  rec.Tick();
  rec.Up(VkZ);
  rec.Down(VkRight);
  rec.Tick(9);
  rec.Up(VkRight);
  rec.Tick(3);
  const ActorRec hero = rec.S().Hero;
  StopDemo(rec.game);
  const Bytes bytes = DemoBytes(rec);

  StageGame play(kStage);
  StartPlayback(play, bytes);
  // 5 idle, 1 Z, 9 right and 3 idle ticks are the 18 recorded inputs.
  play.Tick(18);
  EXPECT_EQ(play.S().Hero, hero);
  EXPECT_EQ(play.Cell(10, 3), Rock);
  play.Tick();  // the closing Enter run gives up
  EXPECT_EQ(play.S().GameMode, ModeMiss);
}

TEST(DemoPlayback, FilesOfAnyLengthAndContentEnd) {
  uint32_t seed = 99;
  // The empty file, and lengths at and around the edges of the 32-byte records.
  for (size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{31}, size_t{32}, size_t{33},
                        size_t{63}, size_t{100}, size_t{257}}) {
    Bytes bytes;
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes.push_back(static_cast<uint8_t>((seed >> 16) % 240));  // no Enter of its own
    }
    StageGame g(kStage);
    StartPlayback(g, bytes);
    // A byte stands for at most 16 inputs, so the allowance grows with 16 times the length; the
    // 100 on top covers the empty file.
    g.Play(20 * static_cast<int>(length) * 16 + 100);
    EXPECT_NE(g.S().GameMode, ModePlay) << length << " bytes";
  }
}

}  // namespace
}  // namespace gd
