/*
 * Checks the mode, opened with G, in which the player browses the game's stages and takes one into
 * the editor. The tests send keys and ticks, then look at the mode, the stage number, the grids,
 * and the drawing and sounds recorded by the platform. Stage 0 is the editor's own: opening the
 * picker keeps its text there, and Esc leaves it for the next visit. PickStage is the stage the
 * picker opens on and ClearedCount decides how far it can browse, so tests that need other values
 * set them before opening.
 */
#include "editor/picker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "editor/editor.h"
#include "editor_fixture.h"
#include "gfx/text.h"
#include "play/setup.h"
#include "support/drawn_text.h"

namespace gd {
namespace {

using test::Bordered;
using test::EditorGame;
using namespace test;  // key codes

TEST(PickLimit, FiveMoreForEveryFourCleared) {
  // The limit is 5 + 5 * (cleared / 4) in whole division, held to 110: 83 gives 5 + 5 * 20 = 105,
  // 84 gives 110, and 110 would give 140 but stays at 110.
  const struct {
    int16_t cleared, limit;
  } cases[] = {{0, 5}, {3, 5}, {4, 10}, {7, 10}, {8, 15}, {83, 105}, {84, 110}, {110, 110}};
  for (const auto& c : cases) EXPECT_EQ(PickLimit(c.cleared), c.limit) << c.cleared;
}

const std::vector<std::string> kMine = Bordered({"", "  P  +", "HHHHH"});

// In the editor with a stage of its own, then G with nothing changed.
void OpenPicker(EditorGame& g) {
  g.Use(kMine);
  // G asks before leaving a changed stage, and a question with no scripted answer counts as No, so
  // a stage marked as changed would keep the picker shut.
  g.s().StageDirty = false;
  g.Tap(VkG);
}

TEST(Picker, OpensOnPickStageWithoutTheLegendAndKeepsTheEditorsStage) {
  EditorGame g;
  g.s().StageFile = "/x/a.gls";
  OpenPicker(g);
  ASSERT_EQ(g.s().GameMode, ModePick);
  EXPECT_EQ(g.s().StageNo, 1);
  EXPECT_TRUE(g.Messages().empty());  // nothing changed: no question
  EXPECT_FALSE(g.platform.layout.legendVisible);
  EXPECT_EQ(g.s().StageFile, "");
  EXPECT_EQ(g.Caption(), kTitle);
  EXPECT_EQ(g.s().StageText[0][3], kMine[2]);
  // The shown stage is set up as in play.
  EXPECT_EQ(g.s().Hero.Y, 320);
  EXPECT_EQ(g.s().Board.At(10, 1), Blank);
}

TEST(Picker, BrowsesWithinTheLimitAndWrapsBothWays) {
  const struct { int16_t cleared, limit; } cases[] = {{0, 5}, {3, 5}, {4, 10}, {84, 110}};
  for (const auto& c : cases) {
    EditorGame g;
    g.s().ClearedCount = c.cleared;
    OpenPicker(g);
    const size_t soundsBefore = g.platform.sounds.size();
    // Goes past the thirty ticks of the large title, so that the zero below shows that browsing
    // starts the count again.
    g.Ticks(35);
    g.Press(VkUp);
    // From stage 1 Up wraps to the limit, and Right wraps back. With 4 cleared the five presses go
    // 1, 10, 1, 10, 1, 2, and each plays one sound.
    EXPECT_EQ(g.s().StageNo, c.limit) << c.cleared;
    EXPECT_EQ(g.s().ModeTick, 0) << c.cleared;  // the large title again
    g.Press(VkRight);
    EXPECT_EQ(g.s().StageNo, 1) << c.cleared;
    g.Press(VkLeft);
    g.Press(VkDown);
    g.Press(VkDown);
    EXPECT_EQ(g.s().StageNo, 2) << c.cleared;
    ASSERT_EQ(g.platform.sounds.size(), soundsBefore + 5) << c.cleared;
    for (size_t i = soundsBefore; i < g.platform.sounds.size(); ++i)
      EXPECT_TRUE(g.platform.sounds[i].ends_with("W03.wav")) << g.platform.sounds[i];
  }
}

TEST(Picker, ShowsTheStageBrowsedToWithItsTitle) {
  EditorGame g;
  g.s().ClearedCount = 84;
  OpenPicker(g);
  g.Press(VkUp);
  ASSERT_EQ(g.s().StageNo, 110);
  // The number in the title is not StageNo: stage 110 is called Stage 100.
  EXPECT_EQ(StageTitle(g.s(), false), "Stage 100");
  // A second game loads stage 110 directly, without browsing, to give the grid, board and heroine
  // to compare with.
  EditorGame fresh;
  fresh.s().StageNo = 110;
  StageTextToDef(fresh.game);
  EXPECT_EQ(g.s().StageDef, fresh.s().StageDef);
  ASSERT_TRUE(SetupStage(fresh.game, 0));
  EXPECT_EQ(g.s().Board, fresh.s().Board);
  EXPECT_EQ(g.s().Hero, fresh.s().Hero);
}

TEST(Picker, TheLargeTitleGivesWayAfterThirtyTicks) {
  EditorGame g;
  OpenPicker(g);
  const std::string title = StageTitle(g.s(), false);
  const test::DrawnText large = test::LastDrawn(g.platform, title);
  EXPECT_DOUBLE_EQ(large.points, 20);  // in the middle of the screen
  EXPECT_EQ(large.colour, 0xFFFF60u);
  g.Ticks(29);
  EXPECT_EQ(g.s().ModeTick, 29);
  // Taken one tick before the change, so the texts read from here on are those of the thirtieth
  // tick.
  const size_t texts = g.platform.textDraws.size();
  const int shows = g.platform.showCount;
  g.Ticks(1);
  EXPECT_EQ(g.s().ModeTick, 30);
  // Repainted whole: the board shown again, the title small in the status line's place.
  ASSERT_GT(g.platform.showCount, shows);
  EXPECT_EQ(g.platform.lastShown, std::vector<Rect>({{0, 0, g.game.Pict.w, g.game.Pict.h}}));
  const std::vector<test::DrawnText> drawn = test::DrawnTexts(g.platform, texts);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, title);
  EXPECT_DOUBLE_EQ(drawn[0].points, 12);
  EXPECT_EQ(drawn[0].colour, 0xFFFF60u);
  EXPECT_EQ(drawn[0].outline, kBlack);
  EXPECT_EQ(drawn[0].x, 16);
  g.Ticks(10);
  EXPECT_EQ(g.s().ModeTick, 30);
  // The single text accounts for the five draws, so ten more ticks added none.
  EXPECT_EQ(g.platform.textDraws.size(), texts + 5);  // nothing more
}

TEST(Picker, TakingAStageBringsItIntoTheEditor) {
  for (const int16_t key : std::initializer_list<int16_t>{VkEnter, VkZ, VkX}) {
    EditorGame g;
    g.s().ClearedCount = 4;
    g.s().CursorX = 7;
    g.s().CursorY = 5;
    const int editorHeight = g.platform.layout.clientH;
    OpenPicker(g);
    EXPECT_EQ(g.platform.layout.clientH, editorHeight - 113) << key;  // the legend's height
    // 4 cleared stages allow 10, so two presses of Up go from 1 to 10 and then to 9.
    g.Press(VkUp);
    g.Press(VkUp);  // stage 9
    const StageGrid shown = g.s().StageDef;
    g.Press(key);
    ASSERT_EQ(g.s().GameMode, ModeEdit) << key;
    EXPECT_EQ(g.s().PickStage, 9) << key;
    EXPECT_EQ(g.s().StageNo, 0) << key;
    EXPECT_EQ(g.s().StageDef, shown) << key;
    EXPECT_FALSE(g.s().StageDirty) << key;
    EXPECT_EQ(g.s().CursorX, 7) << key;
    EXPECT_EQ(g.s().CursorY, 5) << key;
    EXPECT_TRUE(g.platform.layout.legendVisible) << key;
    EXPECT_EQ(g.platform.layout.clientH, editorHeight) << key;
    EXPECT_EQ(g.Caption(), kTitle) << key;
    // Nothing changed yet: C clears without a question.
    g.Tap(VkC);
    EXPECT_TRUE(g.Messages().empty()) << key;
    EXPECT_EQ(g.s().StageDef.At(10, 1), Blank) << key;
    // The next G opens on the stage taken.
    g.Tap(VkG);
    EXPECT_EQ(g.s().GameMode, ModePick) << key;
    EXPECT_EQ(g.s().StageNo, 9) << key;
  }
}

TEST(Picker, TakingAsksAboutAChangedStageAndNoStaysInTheEditor) {
  EditorGame g;
  g.Use(kMine);
  g.s().StageFile = "/x/mine.gls";
  g.Tap(Vk3);
  const StageGrid mine = g.s().StageDef;
  g.Tap(VkG);  // no scripted answer: No
  EXPECT_EQ(g.Messages(), std::vector<std::string>{std::string("ask: ") + kTakeQuestion});
  EXPECT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().StageDef, mine);
  EXPECT_EQ(g.s().StageFile, "/x/mine.gls");
  g.platform.yesNoAnswers.push_back(true);
  g.Tap(VkG);
  EXPECT_EQ(g.s().GameMode, ModePick);
  // The jewel placed in column 1 of the top row is the + after the border, so the changed grid was
  // written back to text although the picker now shows another stage.
  EXPECT_EQ(g.s().StageText[0][1],
            std::string("B+            B"));  // the change kept in stage 0
}

TEST(Picker, EscLeavesTheEditorsStageForTheNextVisit) {
  EditorGame g;
  g.s().PickStage = 3;
  OpenPicker(g);
  // Browses on to stage 4, yet PickStage stays 3 because no stage was taken.
  g.Press(VkDown);
  g.Press(VkEsc);
  ASSERT_EQ(g.s().GameMode, ModeTitle);
  EXPECT_EQ(g.s().PickStage, 3);
  g.Press(VkZ);  // STAGE EDIT is still chosen
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().StageDef.At(2, 3), Ladder);
  EXPECT_EQ(g.s().StageDef.At(1, 3), 23);
}

TEST(Picker, AStageThatFailsItsChecksSaysSoAndStaysShown) {
  EditorGame g;
  g.s().StageText[2] = {"31000000"};
  for (int line = 1; line <= 12; ++line)
    g.s().StageText[2][static_cast<size_t>(line)] = "B  +          B";
  OpenPicker(g);
  g.Press(VkDown);
  EXPECT_EQ(g.s().GameMode, ModePick);
  EXPECT_EQ(g.s().StageNo, 2);
  EXPECT_EQ(g.Messages(), std::vector<std::string>{kNoHeroMessage});
  g.Press(VkDown);
  EXPECT_EQ(g.s().StageNo, 3);
}

TEST(Picker, AnUnplayablePickStageKeepsTheEditorOnItsOwnStageNumber) {
  EditorGame g;
  g.s().StageText[1] = {"31000000"};
  for (int line = 1; line <= 12; ++line)
    g.s().StageText[1][static_cast<size_t>(line)] = "B  +          B";
  OpenPicker(g);  // not opened after all
  EXPECT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.Messages(), std::vector<std::string>{kNoHeroMessage});
  EXPECT_EQ(g.s().StageNo, 0);
  // So a stage file opened now is what the editor shows, not stage 1 again.
  const std::string path = g.Path("mine.gls");
  std::string text;
  for (const auto& row : kMine) text += row + "\r\n";
  std::ofstream(path, std::ios::binary) << text;
  g.Answer(path);
  g.Tap(VkO);
  EXPECT_EQ(g.s().StageDef.At(1, 3), 23);
}

TEST(Picker, OtherKeysDoNothing) {
  EditorGame g;
  OpenPicker(g);
  // S would open a dialog in the editor; the empty list of requests at the end shows that it did
  // not get there.
  for (const int16_t key : std::initializer_list<int16_t>{VkSpace, VkC, VkS, Vk3, VkBack})
    g.Press(key);
  g.Ticks(3);
  EXPECT_EQ(g.s().GameMode, ModePick);
  EXPECT_EQ(g.s().StageNo, 1);
  EXPECT_TRUE(g.platform.fileRequests.empty());
}

}  // namespace
}  // namespace gd
