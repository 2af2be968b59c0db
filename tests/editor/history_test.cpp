#include "editor/history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "editor/editor.h"
#include "editor_fixture.h"

namespace gd {
namespace {

using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

constexpr int16_t kCtrl = kCtrlBit;

const std::vector<std::string> kStart = Bordered({"", "  P  +", "HHHHH"});
const std::vector<std::string> kOther = Bordered({"+ + +", "", "", "", "P"});

void Undo(EditorGame& g) { g.Tap(VkZ, kCtrl); }
void Redo(EditorGame& g) { g.Tap(VkY, kCtrl); }
void RedoShifted(EditorGame& g) { g.Tap(VkZ, kCtrl | kShift); }

// Holds the keys, moves the cursor right `steps` times with them held, lets go.
void Trail(EditorGame& g, std::vector<int16_t> keys, int steps) {
  for (const int16_t key : keys) g.Press(key);
  g.Ticks(1);
  for (int i = 0; i < steps; ++i) {
    g.Press(VkRight);
    g.Ticks(1);
    g.Release(VkRight);
  }
  for (const int16_t key : keys) g.Release(key);
  g.Ticks(1);
}

struct ChangeCase {
  const char* name;
  std::function<void(EditorGame&)> change;
};

// One of every kind of change, each a single step however many cells it touched.
const ChangeCase kChanges[] = {
    {"one tile", [](EditorGame& g) { g.Tap(Vk4); }},
    {"a trail of a digit pair",
     [](EditorGame& g) {
       Trail(g, {Vk3, Vk2}, 4);
     }},
    {"a trail of Space", [](EditorGame& g) { Trail(g, {VkSpace}, 3); }},
    {"a trail of 1", [](EditorGame& g) { Trail(g, {Vk1}, 5); }},
    {"a rotation", [](EditorGame& g) { g.Tap(VkLeft, kShift); }},
    {"C", [](EditorGame& g) { g.Tap(VkC); }},
    {"O",
     [](EditorGame& g) {
       const std::string path = g.Path("other.gls");
       std::ofstream out(path, std::ios::binary);
       for (const auto& row : kOther) out << row << "\r\n";
       out.close();
       g.Answer(path);
       g.Tap(VkO);
     }},
    {"G and a stage taken",
     [](EditorGame& g) {
       g.Tap(VkG);
       g.Press(VkDown);  // stage 2
       g.Press(VkEnter);
     }},
};

TEST(Undo, EveryKindOfChangeIsOneStepBackAndForth) {
  for (const ChangeCase& c : kChanges) {
    EditorGame g;
    g.Use(kStart);
    g.s().StageFile = "/x/start.gls";
    g.s().CursorX = 3;
    g.s().CursorY = 2;
    const StageGrid before = g.s().StageDef;
    c.change(g);
    ASSERT_EQ(g.s().GameMode, ModeEdit) << c.name;
    const StageGrid after = g.s().StageDef;
    const std::string fileAfter = g.s().StageFile;
    ASSERT_NE(after, before) << c.name;
    Undo(g);
    EXPECT_EQ(g.s().StageDef, before) << c.name;
    EXPECT_EQ(g.s().StageFile, "/x/start.gls") << c.name;
    EXPECT_EQ(g.Caption(), std::string("start.gls - ") + kTitle) << c.name;
    Undo(g);  // nothing older: nothing happens
    EXPECT_EQ(g.s().StageDef, before) << c.name;
    Redo(g);
    EXPECT_EQ(g.s().StageDef, after) << c.name;
    EXPECT_EQ(g.s().StageFile, fileAfter) << c.name;
    Redo(g);
    EXPECT_EQ(g.s().StageDef, after) << c.name;
    Undo(g);
    RedoShifted(g);  // Ctrl+Shift+Z is redo too
    EXPECT_EQ(g.s().StageDef, after) << c.name;
    EXPECT_EQ(g.s().GameMode, ModeEdit) << c.name;
    EXPECT_TRUE(g.Messages().empty()) << c.name;
  }
}

TEST(Undo, TrailsAreSeparateOnceTheKeysWereLetGo) {
  EditorGame g;
  g.Use(Bordered({}));
  const StageGrid blank = g.s().StageDef;
  g.s().CursorX = 1;
  g.s().CursorY = 5;
  Trail(g, {Vk3}, 2);  // columns 1..3
  const StageGrid first = g.s().StageDef;
  Trail(g, {Vk3}, 2);  // the same digit again, from column 3 to 5
  ASSERT_EQ(g.s().StageDef.At(5, 5), Jewel);
  Undo(g);
  EXPECT_EQ(g.s().StageDef, first);
  // A tile placed on the same tile is no change and no step.
  g.s().CursorX = 2;
  g.Tap(Vk3);
  Undo(g);
  EXPECT_EQ(g.s().StageDef, blank);
}

TEST(Undo, KeepsTheNewestStepsUpToItsLimitAndANewChangeDropsTheRedo) {
  static_assert(kUndoSteps >= 64);
  EditorGame g;
  g.Use(Bordered({}));
  g.s().CursorY = 4;
  std::vector<StageGrid> stages{g.s().StageDef};
  const int changes = static_cast<int>(kUndoSteps) + 20;
  for (int i = 0; i < changes; ++i) {
    g.s().CursorX = static_cast<int16_t>(1 + i % 13);
    g.Tap(i % 2 == 0 ? Vk4 : Vk2);
    stages.push_back(g.s().StageDef);
  }
  for (int i = 0; i < changes; ++i) Undo(g);
  EXPECT_EQ(g.s().StageDef, stages[stages.size() - 1 - kUndoSteps]);
  Redo(g);
  Redo(g);
  EXPECT_EQ(g.s().StageDef, stages[stages.size() + 1 - kUndoSteps]);
  g.s().CursorX = 13;
  g.s().CursorY = 9;
  g.Tap(Vk5);
  const StageGrid newest = g.s().StageDef;
  Redo(g);  // the undone steps are gone
  EXPECT_EQ(g.s().StageDef, newest);
  Undo(g);
  EXPECT_EQ(g.s().StageDef, stages[stages.size() + 1 - kUndoSteps]);
}

TEST(Undo, TheStageIsChangedExactlyWhenItDiffersFromTheLastCleanOne) {
  EditorGame g;
  g.Use(kStart);
  g.s().StageDirty = false;
  g.s().CursorX = 8;
  g.s().CursorY = 6;
  g.Tap(Vk4);
  EXPECT_TRUE(g.s().StageDirty);
  Undo(g);  // back to the stage as it came: C asks nothing
  EXPECT_FALSE(g.s().StageDirty);
  Redo(g);
  EXPECT_TRUE(g.s().StageDirty);
  g.Tap(VkC);  // asks; No keeps the stage
  EXPECT_EQ(g.Messages(), std::vector<std::string>{std::string("ask: ") + kClearQuestion});
  EXPECT_EQ(g.s().StageDef.At(6, 8), Rock);

  // Saved, then changed twice: one undo is the saved stage, the next one is not.
  g.Answer(g.Path("saved.gls"));
  g.Tap(VkS);
  EXPECT_FALSE(g.s().StageDirty);
  g.s().CursorX = 9;
  g.Tap(Vk2);
  g.Tap(VkLeft, kShift);  // a rotation alone sets nothing, yet is a step
  Undo(g);
  EXPECT_TRUE(g.s().StageDirty);
  Undo(g);
  EXPECT_FALSE(g.s().StageDirty);
  Undo(g);  // before the save
  EXPECT_TRUE(g.s().StageDirty);
  g.platform.messages.clear();
  g.platform.yesNoAnswers.push_back(true);
  g.Tap(VkC);  // cleared: the blank stage is the clean one now
  Undo(g);
  EXPECT_TRUE(g.s().StageDirty);
  Redo(g);
  EXPECT_FALSE(g.s().StageDirty);
  g.platform.messages.clear();
  g.Tap(VkC);
  EXPECT_TRUE(g.Messages().empty());
}

TEST(Undo, ATestPlayChangesNothingInTheHistory) {
  EditorGame g;
  g.Use(Bordered({"", "", "", "", "", "", "", "", "", "", "    P + +"}));
  g.s().CursorX = 1;
  g.s().CursorY = 10;
  const StageGrid first = g.s().StageDef;
  g.Tap(Vk2);
  const StageGrid second = g.s().StageDef;
  g.s().CursorX = 2;
  g.Tap(Vk2);
  Undo(g);
  g.Press(VkZ);  // plain Z: a test play
  ASSERT_EQ(g.s().GameMode, ModePlay);
  g.Release(VkZ);
  g.Press(VkRight);
  for (int i = 0; i < 400 && g.s().GameMode != ModeClear; ++i) g.Ticks(1);
  g.Release(VkRight);
  ASSERT_EQ(g.s().GameMode, ModeClear);
  g.Ticks(40);
  g.Press(VkZ);  // past the results, back to the editor
  g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().StageDef, second);
  Redo(g);
  EXPECT_EQ(g.s().StageDef.At(10, 2), Ladder);
  Undo(g);
  Undo(g);
  EXPECT_EQ(g.s().StageDef, first);
  Undo(g);
  EXPECT_EQ(g.s().StageDef, first);
}

TEST(Undo, CtrlWithOtherKeysAndPlainZAreTheEditorsOwn) {
  EditorGame g;
  g.Use(kStart);
  g.s().CursorX = 10;
  g.s().CursorY = 5;
  g.Tap(Vk4, kCtrl);  // a digit with Ctrl still places
  EXPECT_EQ(g.s().StageDef.At(5, 10), Rock);
  g.Press(VkX, kCtrl);  // Ctrl+X is X: a test play
  EXPECT_EQ(g.s().GameMode, ModePlay);
}

}  // namespace
}  // namespace gd
