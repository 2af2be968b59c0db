#include <gtest/gtest.h>

#include <fstream>

#include "editor/file_commands.h"
#include "editor_fixture.h"
#include "platform/files.h"
#include "store/demo.h"

namespace gd {
namespace {

using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

// The heroine on the floor with two jewels to her right and a monster far off to the left.
const std::vector<std::string> kWalkRight =
    Bordered({"", "", "", "", "", "", "", "", "", "", "E    P + +"});

void RunUntil(EditorGame& g, int16_t mode, int limit = 2000) {
  for (int i = 0; i < limit && g.s().GameMode != mode; ++i) g.Ticks(1);
}

TEST(TestPlay, AClearReturnsToTheEditorWithTheStageUntouched) {
  EditorGame g;
  g.Use(kWalkRight);
  g.s().CursorX = 4;
  g.s().CursorY = 7;
  const StageGrid before = g.s().StageDef;
  g.Press(VkEnter);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  EXPECT_FALSE(g.platform.layout.legendVisible);
  g.Press(VkRight);
  RunUntil(g, ModeClear);
  ASSERT_EQ(g.s().GameMode, ModeClear);
  g.Release(VkRight);
  g.Ticks(40);
  g.Press(VkZ);  // past the results
  RunUntil(g, ModeEdit, 100);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().StageDef, before);
  EXPECT_EQ(g.s().StageText[0][11], kWalkRight[10]);
  EXPECT_EQ(g.s().CursorX, 4);
  EXPECT_EQ(g.s().CursorY, 7);
  EXPECT_TRUE(g.platform.layout.legendVisible);
}

TEST(TestPlay, AMissReturnsToTheEditorWithTheStageUntouched) {
  for (const int16_t start : std::initializer_list<int16_t>{VkZ, VkX}) {
    EditorGame g;
    g.Use(kWalkRight);
    const StageGrid before = g.s().StageDef;
    g.Press(start);
    ASSERT_EQ(g.s().GameMode, ModePlay);
    g.Press(VkLeft);  // into the monster's arms
    RunUntil(g, ModeMiss);
    ASSERT_EQ(g.s().GameMode, ModeMiss);
    g.Release(VkLeft);
    RunUntil(g, ModeEdit, 200);
    ASSERT_EQ(g.s().GameMode, ModeEdit);
    EXPECT_EQ(g.s().StageDef, before);
    EXPECT_EQ(g.Caption(), kTitle);
  }
}

struct Frame {
  int16_t mode, heroX, heroY, monsterX, monsterY, jewels;
  bool operator==(const Frame&) const = default;
};

Frame Snapshot(const GameState& s) {
  return {s.GameMode, s.Hero.X, s.Hero.Y, s.Monsters[0].X, s.Monsters[0].Y, s.JewelsLeft};
}

// Every tick of play until it ends in a clear or a miss; keys pressed (or, negative, let go) at
// given ticks.
std::vector<Frame> Attempt(EditorGame& g, const std::vector<std::pair<int, int16_t>>& keys) {
  std::vector<Frame> frames;
  for (int tick = 0; tick < 3000 && g.s().GameMode == ModePlay; ++tick) {
    for (const auto& [at, key] : keys) {
      if (at != tick) continue;
      if (key > 0) g.Press(key);
      if (key < 0) g.Release(static_cast<int16_t>(-key));
    }
    frames.push_back(Snapshot(g.s()));
    g.Ticks(1);
  }
  return frames;
}

TEST(Demo, RecordThenPlayBackReplaysTheSameAttempt) {
  EditorGame g;
  g.Use(kWalkRight);
  g.Press(VkR);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  ASSERT_EQ(g.s().DemoMode, 1);
  // Wait, make a stone against the monster, take one step, wait, then walk to the jewels.
  const auto recorded =
      Attempt(g, {{6, VkZ}, {7, -VkZ}, {12, VkRight}, {13, -VkRight}, {30, VkRight}});
  ASSERT_EQ(g.s().GameMode, ModeClear);  // waiting on the results
  g.Release(VkRight);
  g.Press(VkZ);
  RunUntil(g, ModeEdit, 100);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().DemoMode, 0);
  const auto bytes = ReadFileBytes(DemoDataPath(g.s()), 1 << 16);
  ASSERT_TRUE(bytes && !bytes->empty());
  EXPECT_EQ(bytes->size() % 32, 0u);

  g.Press(VkP);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  ASSERT_EQ(g.s().DemoMode, 2);
  const auto replayed = Attempt(g, {});
  EXPECT_GT(recorded.size(), 40u);
  EXPECT_EQ(replayed, recorded);
}

TEST(Demo, PlayBackWithoutARecordingStaysInTheEditor) {
  EditorGame g;
  g.Use(kWalkRight);
  g.Press(VkP);
  EXPECT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.Messages(), std::vector<std::string>{kNoDemoMessage});
}

TEST(Demo, ALoadedDemoFileIsWhatPlaysBack) {
  EditorGame g;
  g.Use(kWalkRight);
  g.Press(VkR);
  Attempt(g, {{3, VkRight}});
  g.Release(VkRight);
  g.Press(VkZ);
  RunUntil(g, ModeEdit, 100);
  const std::string saved = g.Path("walk.gld");
  g.Answer(saved);
  g.Tap(VkD);
  // A give-up recording replaces DemoData.dat; loading the saved walk brings it back.
  g.Press(VkR);
  Attempt(g, {{2, VkEnter}});
  RunUntil(g, ModeEdit, 100);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.Answer(saved);
  g.Tap(VkL);
  ASSERT_TRUE(g.Messages().empty());
  g.Press(VkP);
  const auto replayed = Attempt(g, {});
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(g.s().GameMode, ModeClear);  // the walk, not the give-up
}

}  // namespace
}  // namespace gd
