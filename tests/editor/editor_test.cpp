/*
 * Drives the stage editor by key presses and ticks on a headless game, then reads back the state
 * it leaves: the tile grid, cursor, dirty flag, file names, caption and messages. A case usually
 * builds an EditorGame, loads a small stage with Use, presses keys and lets ticks run so that held
 * keys act on the cell under the cursor. Grid calls take the row first, so the cell at CursorX 5,
 * CursorY 3 is At(3, 5). Tables hold the combinations, each row giving the input and the state
 * expected after it.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <optional>

#include "editor/caption.h"
#include "editor_fixture.h"
#include "play/setup.h"

namespace gd {
namespace {

using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

// Positions count from 1: in "7x,3" the entry for 7 comes first and gives 1. That leaves 0 to mean
// that no entry has the number, as for 4 in an empty list.
TEST(ListIndexOf, FindsTheFirstEntryWithTheNumber) {
  EXPECT_EQ(ListIndexOf(2, kPlacementList), 1);
  EXPECT_EQ(ListIndexOf(6, kPlacementList), 12);
  EXPECT_EQ(ListIndexOf(0, kPlacementList), 13);  // the first empty entry
  EXPECT_EQ(ListIndexOf(32, kPlacementList), 18);
  EXPECT_EQ(ListIndexOf(65, kPlacementList), 26);
  EXPECT_EQ(ListIndexOf(3, kPlacementList), 0);
  EXPECT_EQ(ListIndexOf(7, "7x,3"), 1);  // the entry's leading number counts
  EXPECT_EQ(ListIndexOf(4, ""), 0);
}

struct PlaceCase {
  // Key codes pressed in this order, all of them down before the tick runs.
  std::vector<int16_t> digits;
  int16_t tile;  // -1: nothing placed
};

// Every combination of the legend, and the ones that place nothing.
const PlaceCase kPlaceCases[] = {
    {{Vk5}, CircleS},
    {{Vk6}, CircleL},
    {{Vk3}, Jewel},
    {{Vk3, Vk5}, JewelCircleS},
    {{Vk3, Vk6}, JewelCircleL},
    {{Vk3, Vk2}, JewelLadder},
    {{Vk2}, Ladder},
    {{Vk4}, Rock},
    {{Vk4, Vk3}, RockJewel},
    {{Vk4, Vk2}, RockLadder},
    {{Vk4, Vk6}, RockCircleL},
    {{Vk4, Vk5}, RockCircleS},
    {{Vk7}, 18},
    {{Vk7, Vk2}, 19},
    {{Vk7, Vk3}, 20},
    {{Vk7, Vk5}, 21},
    {{Vk7, Vk6}, 22},
    {{Vk8}, 23},
    {{Vk8, Vk2}, 24},
    {{Vk8, Vk5}, 25},
    {{Vk8, Vk6}, 26},
    {{Vk2, Vk3}, JewelLadder},  // the order of the keys does not matter
    {{Vk5, Vk6}, -1},
    {{Vk7, Vk8}, -1},
    {{Vk3, Vk2, Vk5}, -1},
    {{Vk4, Vk3, Vk2}, -1},
    {{Vk8, Vk7, Vk2}, -1},
    {{Vk2, Vk4, Vk6, Vk8}, -1},
};

// One game serves all the cases, so each must end with no key held, or its digits would join the
// next combination.
TEST(Placement, EveryCombinationPlacesItsTileAndOthersNothing) {
  EditorGame g;
  g.s().CursorX = 5;
  g.s().CursorY = 3;
  for (const PlaceCase& c : kPlaceCases) {
    // A combination that places nothing must leave this Wall standing, so blanking the cell fails
    // the case just as a wrong tile does.
    g.s().StageDef.Set(3, 5, Wall);
    g.s().StageDirty = false;
    // No tick may run between these presses: with {5, 6} a tick after the 5 would already place
    // CircleS, though the pair itself places nothing.
    for (const int16_t key : c.digits) g.Press(key);
    g.Ticks(1);
    for (const int16_t key : c.digits) g.Release(key);
    const int16_t want = c.tile < 0 ? int16_t{Wall} : c.tile;
    EXPECT_EQ(g.s().StageDef.At(3, 5), want)
        << "digits " << c.digits.size() << " first " << c.digits[0];
    EXPECT_EQ(g.s().StageDirty, c.tile >= 0);
    // Both masks are back at 0 as soon as the last digit is released, without waiting for another
    // tick.
    EXPECT_EQ(g.s().KeyMask, 0);
    EXPECT_EQ(g.s().PlaceMask, 0);
  }
}

// The digits are taken at a key press and not at a release, so letting go of one key of a pair a
// moment early does not spoil the tile.
TEST(Placement, HeldDigitsPaintATrailAndKeepTheirPairUntilTheNextPress) {
  EditorGame g;
  g.Use(Bordered({}));
  g.s().CursorX = 2;
  g.s().CursorY = 4;
  g.Press(Vk3);
  g.Press(Vk2);
  g.Ticks(1);
  for (int i = 0; i < 4; ++i) {
    g.Press(VkRight);  // the arrow's key repeat, digits still held
    g.Ticks(1);
  }
  g.Release(VkRight);
  // The cursor starts at column 2 and four presses take it to 6; each tick paints the cell it then
  // stands on, and column 7 is never reached.
  for (int col = 2; col <= 6; ++col) EXPECT_EQ(g.s().StageDef.At(4, col), JewelLadder) << col;
  EXPECT_EQ(g.s().StageDef.At(4, 7), Blank);
  // 2 let go: the pair is still placed until the next key press.
  g.Release(Vk2);
  // The cursor is moved by hand because an arrow press would take the digits afresh and place a
  // Jewel from the 3 alone.
  g.s().CursorX = 8;
  g.Ticks(1);
  EXPECT_EQ(g.s().StageDef.At(4, 8), JewelLadder);
  g.Press(VkRight);  // any key press takes the digits now held
  g.Ticks(1);
  EXPECT_EQ(g.s().StageDef.At(4, 9), Jewel);
  g.Release(VkRight);
  g.Press(Vk3);  // the key repeat of 3
  g.Ticks(1);
  EXPECT_EQ(g.s().StageDef.At(4, 9), Jewel);
  g.Release(Vk3);
  // With every digit released, ticks over a new cell place nothing.
  g.s().CursorX = 11;
  g.Ticks(3);
  EXPECT_EQ(g.s().StageDef.At(4, 11), Blank);
}

TEST(Placement, SpaceAndOneEraseOrWallAlongThePathWhileHeld) {
  EditorGame g;
  g.Use(Bordered({"", "+++++"}));
  g.s().CursorX = 1;
  g.s().CursorY = 1;
  g.Press(VkSpace);
  g.Ticks(1);
  for (int i = 0; i < 3; ++i) {
    g.Press(VkRight);
    g.Ticks(1);
  }
  g.Release(VkRight);
  g.Release(VkSpace);
  g.Ticks(2);
  for (int col = 1; col <= 4; ++col) EXPECT_EQ(g.s().StageDef.At(1, col), Blank) << col;
  EXPECT_EQ(g.s().StageDef.At(1, 5), Jewel);
  EXPECT_TRUE(g.s().StageDirty);
  // The column is still 4 from the walk above, so the walls go to rows 5 and 6 of column 4.
  g.s().CursorY = 5;
  g.Press(Vk1);
  g.Ticks(1);
  g.Press(VkDown);
  g.Ticks(1);
  g.Release(VkDown);
  g.Release(Vk1);
  EXPECT_EQ(g.s().StageDef.At(5, 4), Wall);
  EXPECT_EQ(g.s().StageDef.At(6, 4), Wall);
  EXPECT_EQ(g.s().KeyAct, 0);
}

TEST(Cursor, StaysInsideTheInterior) {
  EditorGame g;
  g.s().CursorX = 1;
  g.s().CursorY = 0;
  g.Tap(VkLeft);
  g.Tap(VkUp);
  EXPECT_EQ(g.s().CursorX, 1);
  EXPECT_EQ(g.s().CursorY, 0);
  // Twenty steps are more than the 13 columns and 11 rows, so both limits are hit. Row 0 belongs
  // to the interior; only the sides and row 11 are frame.
  for (int i = 0; i < 20; ++i) {
    g.Tap(VkRight);
    g.Tap(VkDown);
  }
  EXPECT_EQ(g.s().CursorX, 13);
  EXPECT_EQ(g.s().CursorY, 10);
}

// A stage where every interior cell differs from its neighbours, so any slip shows.
std::vector<std::string> Numbered() {
  static const std::string kChars = " =-+/*^HIKLJMBEFGNOPQRS";
  std::vector<std::string> interior;
  for (int r = 0; r < 11; ++r) {
    std::string row;
    // Steps of 7 along a row and 5 down a column, modulo the 23 characters, repeat no character
    // within a row or a column: row 0 takes indices 0, 7, 14, 21, 5 and so on. Changing the length
    // of the set can break this.
    for (int c = 0; c < 13; ++c)
      row += kChars[static_cast<size_t>((r * 5 + c * 7) % kChars.size())];
    interior.push_back(row);
  }
  return Bordered(interior);
}

TEST(Rotation, ThirteenShiftLeftsGiveTheStageBack) {
  EditorGame g;
  g.Use(Numbered());
  const StageGrid before = g.s().StageDef;
  g.s().CursorX = 6;
  g.s().CursorY = 2;
  g.s().StageDirty = false;
  g.Tap(VkLeft, kShift);
  // One step: column 2 moved to column 1, column 1 went round to column 13; the frame stayed.
  for (int row = 0; row < 11; ++row) {
    EXPECT_EQ(g.s().StageDef.At(row, 1), before.At(row, 2)) << row;
    EXPECT_EQ(g.s().StageDef.At(row, 13), before.At(row, 1)) << row;
    EXPECT_EQ(g.s().StageDef.At(row, 0), Wall);
    EXPECT_EQ(g.s().StageDef.At(row, 14), Wall);
  }
  // Starts at 1 because one shift is already done; thirteen in all bring each of the 13 interior
  // columns home.
  for (int i = 1; i < 13; ++i) g.Tap(VkLeft, kShift);
  EXPECT_EQ(g.s().StageDef, before);
  EXPECT_EQ(g.s().CursorX, 6);
  EXPECT_EQ(g.s().CursorY, 2);
  // Rotating does not mark the stage as changed.
  EXPECT_FALSE(g.s().StageDirty);
}

TEST(Rotation, EachDirectionWrapsAndUndoesTheOther) {
  const struct {
    int16_t key, back;
    int steps;
  } cases[] = {{VkRight, VkLeft, 13}, {VkUp, VkDown, 11}, {VkDown, VkUp, 11}};
  for (const auto& c : cases) {
    EditorGame g;
    g.Use(Numbered());
    const StageGrid before = g.s().StageDef;
    g.Tap(c.key, kShift);
    // Without this check, a key that did nothing would pass the two comparisons that follow.
    EXPECT_NE(g.s().StageDef, before) << c.key;
    g.Tap(c.back, kShift);
    EXPECT_EQ(g.s().StageDef, before) << c.key;
    for (int i = 0; i < c.steps; ++i) g.Tap(c.key, kShift);
    EXPECT_EQ(g.s().StageDef, before) << c.key;
  }
  EditorGame g;
  g.Use(Numbered());
  const StageGrid before = g.s().StageDef;
  g.Tap(VkDown, kShift);
  // Row 10 went round to row 0; row 11 is the frame and stays.
  for (int col = 1; col <= 13; ++col) EXPECT_EQ(g.s().StageDef.At(0, col), before.At(10, col));
  for (int col = 0; col < 15; ++col) EXPECT_EQ(g.s().StageDef.At(11, col), Wall);
}

struct ClearCase {
  const char* name;
  bool placeFirst;
  std::optional<bool> answer;  // nothing: no question expected
  bool cleared;
};

TEST(ClearCommand, AsksOnlyAboutAChangedStage) {
  const ClearCase cases[] = {
      {"unchanged", false, std::nullopt, true},
      {"changed, Yes", true, true, true},
      {"changed, No", true, false, false},
  };
  for (const ClearCase& c : cases) {
    EditorGame g;
    g.Use(Bordered({"+ + +", "", "P"}));
    g.s().StageFile = "/stages/a.gls";
    g.s().DemoFile = "/demos/a.gld";
    g.s().StageDirty = false;
    if (c.placeFirst) {
      // The placed tile is what marks the stage as changed, and so brings up the question.
      g.s().CursorX = 10;
      g.Tap(Vk4);
    }
    // Taken after the tile is placed, so a No must keep that tile too.
    const StageGrid before = g.s().StageDef;
    // Queued before the key, since the question is asked and answered while the tap runs.
    if (c.answer) g.platform.yesNoAnswers.push_back(*c.answer);
    g.platform.messages.clear();
    g.Tap(VkC);
    if (c.answer) {
      EXPECT_EQ(g.Messages(), std::vector<std::string>{std::string("ask: ") + kClearQuestion})
          << c.name;
    } else {
      EXPECT_TRUE(g.Messages().empty()) << c.name;
    }
    if (c.cleared) {
      for (int row = 0; row < 11; ++row)
        for (int col = 1; col <= 13; ++col) EXPECT_EQ(g.s().StageDef.At(row, col), Blank) << c.name;
      EXPECT_EQ(g.s().StageDef.At(11, 3), Wall) << c.name;
      EXPECT_EQ(g.Caption(), kTitle) << c.name;
      EXPECT_EQ(g.s().StageFile, "") << c.name;
      EXPECT_EQ(g.s().DemoFile, "") << c.name;
      EXPECT_FALSE(g.s().StageDirty) << c.name;
    } else {
      EXPECT_EQ(g.s().StageDef, before) << c.name;
      EXPECT_EQ(g.s().StageFile, "/stages/a.gls") << c.name;
      EXPECT_EQ(g.s().DemoFile, "/demos/a.gld") << c.name;
      EXPECT_TRUE(g.s().StageDirty) << c.name;
    }
  }
}

TEST(Toggles, MonsterSpeedAndStoneLifeSwitchAndStayForTestPlay) {
  EditorGame g;
  g.Tap(VkE);
  g.Tap(VkB);
  EXPECT_EQ(g.s().EnemySpeed, 2);
  EXPECT_EQ(g.s().BlockLife, 200);
  g.Tap(VkB);
  EXPECT_EQ(g.s().BlockLife, 100);
  // The third switch leaves 200, so a test play that put the value back to 100 would be noticed.
  g.Tap(VkB);
  g.Press(VkEnter);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  EXPECT_EQ(g.s().EnemySpeed, 2);
  EXPECT_EQ(g.s().BlockLife, 200);
  EXPECT_FALSE(g.s().StageDirty);  // toggles are not changes of the stage
}

TEST(TestPlay, AStageThatFailsItsChecksKeepsTheEditor) {
  const struct {
    const char* name;
    std::vector<std::string> interior;
    const char* message;
  } cases[] = {
      {"no heroine", {"+"}, kNoHeroMessage},
      {"two heroines", {"P P +"}, kTwoHeroesMessage},
      {"no jewel", {"P"}, kNoJewelMessage},
      {"six monsters", {"P + EEEEEE"}, kTooManyMonstersMessage},
  };
  for (const auto& c : cases) {
    for (const int16_t key : std::initializer_list<int16_t>{VkEnter, VkZ, VkX, VkP, VkR}) {
      EditorGame g;
      g.Use(Bordered(c.interior));
      // A refused test play must not alter the stage being edited.
      const StageGrid before = g.s().StageDef;
      g.Press(key);
      EXPECT_EQ(g.s().GameMode, ModeEdit) << c.name << " " << key;
      EXPECT_EQ(g.Messages(), std::vector<std::string>{c.message}) << c.name << " " << key;
      EXPECT_EQ(g.s().StageDef, before) << c.name;
      // The refusal must last: no later tick may start the play after all.
      g.Ticks(2);
      EXPECT_EQ(g.s().GameMode, ModeEdit) << c.name;
    }
  }
}

// Kind 0 forgets both file names and kind 1 keeps them, both under the bare title. Kind 2 shows
// the stage file, kind 3 first takes the dialog's name as the stage file, and kind 4 takes it as
// the demo file. The caption uses the part after the last slash or backslash, so "C:\st\win.gls"
// shows as "win.gls"; with no stage file the bare title stays.
TEST(UpdateCaption, NamesTheStageFileForKindsTwoToFour) {
  const struct {
    int16_t kind;
    const char* stageBefore;
    const char* dialog;
    const char* caption;
    const char* stageAfter;
    const char* demoAfter;
  } cases[] = {
      {0, "/s/a.gls", "/d/x.gld", kTitle, "", ""},
      {1, "/s/a.gls", "/d/x.gld", kTitle, "/s/a.gls", "/d/b.gld"},
      {2, "/s/a.gls", "/d/x.gld", "a.gls - Glimmerdeep ティロの冒険", "/s/a.gls", "/d/b.gld"},
      {2, "", "/d/x.gld", kTitle, "", "/d/b.gld"},
      {3, "", "C:\\st\\win.gls", "win.gls - Glimmerdeep ティロの冒険", "C:\\st\\win.gls",
       "/d/b.gld"},
      {3, "/s/a.gls", "plain", "plain - Glimmerdeep ティロの冒険", "plain", "/d/b.gld"},
      {4, "/s/a.gls", "/d/x.gld", "a.gls - Glimmerdeep ティロの冒険", "/s/a.gls", "/d/x.gld"},
      {4, "", "/d/x.gld", kTitle, "", "/d/x.gld"},
  };
  for (const auto& c : cases) {
    EditorGame g;
    g.s().StageFile = c.stageBefore;
    g.s().DemoFile = "/d/b.gld";
    g.game.dialogFileName = c.dialog;
    UpdateCaption(g.game, c.kind);
    EXPECT_EQ(g.Caption(), c.caption) << c.kind << " " << c.dialog;
    EXPECT_EQ(g.s().StageFile, c.stageAfter) << c.kind;
    EXPECT_EQ(g.s().DemoFile, c.demoAfter) << c.kind;
  }
}

}  // namespace
}  // namespace gd
