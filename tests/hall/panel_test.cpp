/*
 * Checks the text panel of the hall: how a text is split and spaced, which text belongs to each
 * place of the walker, and how standing on a circle selects and loads a stage. PanelLayout and
 * WithDoorRule are tested alone on strings; the other tests put the walker somewhere with Enter
 * and read the lines back through HallPanelLines. Selecting a stage also changes shared state,
 * namely StageNo, StageDef, the board and the quota fields, so those are checked beside the text.
 */
#include <gtest/gtest.h>

#include "hall_fixture.h"
#include "play/stage_text.h"
#include "state/keys.h"

namespace gd {
namespace {

using test::HallGame;
using Lines = std::vector<std::string>;

const char* const kClosed = "この扉は開かないみたいだよ";

struct LayoutCase {
  const char* name;
  std::string text;
  int16_t x;
  std::vector<PanelLine> lines;
};

class PanelLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PanelLayoutTest, CentresTheBlockOnTheBand) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(PanelLayout(c.text, c.x), c.lines);
}

// The line pitch shrinks as lines are added: three lines stand 22 apart around y 96, eight stand
// 17 apart from 36 to 155. A blank line inside the text keeps its place.
INSTANTIATE_TEST_SUITE_P(
    Texts, PanelLayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "", 240, {}}, LayoutCase{"OneLine", "one", 240, {{"one", 240, 96}}},
        LayoutCase{"ThreeLines", "a;b;c", 240, {{"a", 240, 74}, {"b", 240, 96}, {"c", 240, 118}}},
        LayoutCase{
            "BlankLineInside", "a;;c", 120, {{"a", 120, 74}, {"", 120, 96}, {"c", 120, 118}}},
        // The trailing ";" still counts for the spacing, but draws no last line.
        LayoutCase{"TrailingBreak", "a;", 240, {{"a", 240, 84}}},
        LayoutCase{"EightLines",
                   "1;2;;4;5;6;;8",
                   120,
                   {{"1", 120, 36},
                    {"2", 120, 53},
                    {"", 120, 70},
                    {"4", 120, 87},
                    {"5", 120, 104},
                    {"6", 120, 121},
                    {"", 120, 138},
                    {"8", 120, 155}}}),
    test::CaseName());

// The mark counts only as the first character. It is removed, and the rest of the sentence and the
// closing line are appended; a text with the mark elsewhere, or an empty one, comes back
// unchanged.
TEST(DoorRule, MovesTheMarkToAReasonAtTheEnd) {
  EXPECT_EQ(WithDoorRule("扉あと3ステージ;クリア"),
            std::string("あと3ステージ;クリアしないと;") + kClosed);
  EXPECT_EQ(WithDoorRule("no mark 扉"), "no mark 扉");
  EXPECT_EQ(WithDoorRule(""), "");
}

// The panel at each kind of place, as its lines read.
struct TextCase {
  // A hallRow is the map row less 6: 4 and 2 are the lower and upper corridor, 3 and 1 the gates
  // below and above, row 1 also holding the doors of the top floor. A doorCol of 0 is the gate
  // column.
  const char* name;
  int16_t floor, doorCol, hallRow, cleared, quota;
  Lines lines;
  int16_t x;
};

class PanelTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PanelTextTest, ReadsAsItShould) {
  const TextCase& c = GetParam();
  HallGame g;
  g.s().HallText[0] = "floor 0 low;second line";
  // Signs are numbered 2 * floor, plus 1 for the upper corridor, so floor 3 up is 7 and the top
  // floor's sign is 22.
  g.s().HallText[7] = "扉floor 3 up";
  g.Cleared(c.cleared, c.quota);
  g.Enter(c.floor, c.doorCol, c.hallRow);
  const std::vector<PanelLine> lines = HallPanelLines(g.game);
  Lines texts;
  for (const PanelLine& line : lines) {
    texts.push_back(line.text);
    // Not reached when the panel is empty, so the x of TopFloorCorridor is never compared.
    EXPECT_EQ(line.x, c.x) << c.name;
  }
  EXPECT_EQ(texts, c.lines);
}

// The number shown is what is still missing: the upper gate of floor 2 needs 24 stages, so 17
// leaves 7, and the second scene door needs 50 in quota, so 30 leaves 20. Signs and doors are
// centred at 240, a stage panel at 120 to leave the right half for the preview.
INSTANTIATE_TEST_SUITE_P(
    Places, PanelTextTest,
    ::testing::Values(
        TextCase{"LowerSign", 0, 0, 4, 0, 0, {"floor 0 low", "second line"}, 240},
        TextCase{"UpperSignWithMark",
                 3,
                 0,
                 2,
                 30,
                 0,
                 {"floor 3 up" + std::string("しないと"), kClosed},
                 240},
        TextCase{"TopFloorSign", 11, 0, 4, 110, 0, {"sign 22"}, 240},
        TextCase{
            "LowerGateFresh", 0, 0, 3, 0, 0, {"あと4ステージ", "クリアしないと", kClosed}, 240},
        TextCase{
            "UpperGateFloor2", 2, 0, 1, 17, 0, {"あと7ステージ", "クリアしないと", kClosed}, 240},
        TextCase{
            "TopCorridorGate", 11, 0, 3, 109, 0, {"全ステージ", "クリアしないと", kClosed}, 240},
        TextCase{"SecondSceneDoor",
                 11,
                 2,
                 1,
                 110,
                 30,
                 {"あと20ステージ", "ノルマを達成しないと", kClosed},
                 240},
        TextCase{
            "FinalDoor", 11, 5, 1, 110, 100, {"全ステージ", "ノルマを達成しないと", kClosed}, 240},
        // Before a door or gate already open the sign says so (it once read "あと-80ステージ").
        TextCase{"OpenSceneDoor", 11, 1, 1, 110, 110, {"この扉は開いているよ"}, 240},
        TextCase{"OpenUpperGate", 2, 0, 1, 40, 0, {"この扉は開いているよ"}, 240},
        TextCase{"TopFloorCorridor", 11, 3, 2, 110, 30, {}, 240},
        TextCase{"FirstUpperCircleFloor2",
                 2,
                 1,
                 2,
                 0,
                 0,
                 {"ステージ 16", "未クリア", "", "ZキーかXキーを押してね"},
                 120}),
    test::CaseName());

// The stage is 10 * floor + doorCol, plus 5 in the upper corridor: floor 2, circle 1, row 2 gives
// 26. Titles count the ten practice stages apart, so 26 is shown as 16.
TEST(StagePanel, SelectsTheStageOfEachCircle) {
  struct Case {
    int16_t floor, doorCol, hallRow, stage;
    const char* title;
  } cases[] = {
      {2, 1, 2, 26, "ステージ 16"},     {2, 5, 4, 25, "ステージ 15"},
      {0, 1, 4, 1, "練習用ステージ 1"}, {0, 5, 4, 5, "練習用ステージ 5"},
      {0, 1, 2, 6, "練習用ステージ 6"}, {0, 5, 2, 10, "練習用ステージ 10"},
      {1, 1, 4, 11, "ステージ 1"},      {10, 5, 2, 110, "ステージ 100"},
  };
  // One game serves all cases, so each also checks that the previous selection is replaced.
  HallGame g;
  for (const Case& c : cases) {
    g.Enter(c.floor, c.doorCol, c.hallRow);
    EXPECT_EQ(g.s().StageNo, c.stage);
    ASSERT_FALSE(g.PanelTexts().empty());
    EXPECT_EQ(g.PanelTexts()[0], c.title);
    // StageDef holds that stage, as StageTextToDef reads it.
    const StageGrid shown = g.s().StageDef;
    StageTextToDef(g.game);
    EXPECT_EQ(g.s().StageDef, shown) << "stage " << c.stage;
  }
}

TEST(StagePanel, AReplayGetsItsQuotaFromTheHeader) {
  HallGame g;
  // Characters 2 to 4 of the header are the stones and 5 to 7 the time, here 012 and 130.
  g.s().StageText[26][0] = "31012130";
  g.s().ClearState[26] = 2;
  g.Enter(2, 1, 2);
  EXPECT_EQ(g.PanelTexts(), (Lines{"ステージ 16", "ノルマ達成済み", "", "- ノルマ -", "MP: 12",
                                   "Time 01:30", "", "ZキーかXキーを押してね"}));
  EXPECT_EQ(g.s().QuotaMode, 1);
  EXPECT_EQ(g.s().QuotaStones, 12);
  // The time stays as written, minutes then two digits of seconds: 130 means 01:30, not 130
  // seconds.
  EXPECT_EQ(g.s().QuotaTime, 130);
  const std::vector<PanelLine> lines = HallPanelLines(g.game);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines.front().y, 36);
  EXPECT_EQ(lines.back().y, 155);

  g.s().ClearState[26] = 1;
  // Fields may be padded with spaces. The panel reads the header and the clear state afresh, so
  // the new values show without entering the hall again.
  g.s().StageText[26][0] = "31 7 905";
  EXPECT_EQ(g.PanelTexts()[1], "クリア済み");
  EXPECT_EQ(g.PanelTexts()[4], "MP: 7");
  EXPECT_EQ(g.PanelTexts()[5], "Time 09:05");
}

// The characters after the header's eight digits are the stage's hint, under its name; the
// quota digits read as before.
TEST(StagePanel, AHintAfterTheHeaderDigitsStandsUnderTheName) {
  HallGame g;
  // The last segment is a lone space, which must not become a line of its own.
  g.s().StageText[26][0] = "31012130←→で歩こう;宝石を全部取ろう; ";
  g.s().ClearState[26] = 2;
  g.Enter(2, 1, 2);
  EXPECT_EQ(g.PanelTexts(),
            (Lines{"ステージ 16", "←→で歩こう", "宝石を全部取ろう", "ノルマ達成済み", "",
                   "- ノルマ -", "MP: 12", "Time 01:30", "", "ZキーかXキーを押してね"}));
  EXPECT_EQ(g.s().QuotaStones, 12);
  EXPECT_EQ(g.s().QuotaTime, 130);
  for (const PanelLine& line : HallPanelLines(g.game)) {
    EXPECT_GE(line.y, 12) << line.text;  // the whole block stays on the band
    EXPECT_LE(line.y, 180) << line.text;
  }
  // Without a clear the hint stays but the quota lines go.
  g.s().ClearState[26] = 0;
  EXPECT_EQ(g.PanelTexts(), (Lines{"ステージ 16", "←→で歩こう", "宝石を全部取ろう", "未クリア", "",
                                   "ZキーかXキーを押してね"}));
}

TEST(StagePanel, AStageNeverClearedIsPlayedWithoutQuota) {
  HallGame g;
  // Set beforehand, so that the 0 below proves the selection resets it.
  g.s().QuotaMode = 1;
  g.s().StageText[3][0] = "22000000";
  g.Enter(0, 3, 4);
  EXPECT_EQ(g.PanelTexts()[1], "未クリア");
  EXPECT_EQ(g.s().QuotaMode, 0);
}

// StageDef is read again only for another stage; the board is built from it every time.
TEST(StagePanel, RebuildsTheBoardButLoadsTheStageOnlyWhenItChanges) {
  HallGame g;
  g.Enter(0, 1, 4);
  ASSERT_EQ(g.s().StageNo, 1);
  const int16_t heroX = g.s().Hero.X;
  StageGrid moved = g.s().StageDef;
  // Hero positions are in pixels, 32 to a cell.
  const int row = g.s().Hero.Y / 32, col = heroX / 32;
  const int16_t start = moved.At(row, col);
  // Makes sure the cell really holds her start tile; otherwise moving it would prove nothing.
  ASSERT_GE(start, HeroTile);
  moved.Set(row, col, Blank);
  moved.Set(row, col + 1, start);
  g.s().StageDef = moved;
  // Her new position shows the board was rebuilt from StageDef, and the unchanged StageDef shows
  // the stage text was not read over it.
  DrawHall(g.game);
  EXPECT_EQ(g.s().Hero.X, heroX + 32);
  EXPECT_EQ(g.s().StageDef, moved);
  g.s().DoorCol = 2;
  DrawHall(g.game);
  EXPECT_EQ(g.s().StageNo, 2);
  EXPECT_NE(g.s().StageDef, moved);
}

TEST(StagePanel, AnUnplayableStageShowsItsMessageAtEveryDrawing) {
  HallGame g;
  // Row 0 is the header and stays; the twelve board rows lose everything but their two ends.
  for (size_t row = 1; row <= 12; ++row) g.s().StageText[3][row] = "B             B";
  g.Enter(0, 3, 4);
  // Entering may show the message more than once, so only the increase from here is exact.
  const size_t shown = g.platform.messages.size();
  EXPECT_GE(shown, 1u);
  DrawHall(g.game);
  EXPECT_EQ(g.platform.messages.size(), shown + 1);
  EXPECT_EQ(g.s().GameMode, ModeHall);
}

// While the walker climbs or walks the band shows no panel, and drawing the hall then
// selects nothing.
TEST(Panel, NoneWhileTheWalkerMoves) {
  HallGame g;
  g.Enter(0, 1, 4);
  ASSERT_EQ(g.s().StageNo, 1);
  g.Press(VkRight);
  DrawHall(g.game);
  EXPECT_EQ(g.s().StageNo, 1);
  // Runs until the walker is idle again; only then is the circle she reached selected.
  g.TicksUntilIdle();
  EXPECT_EQ(g.s().StageNo, 2);
}

}  // namespace
}  // namespace gd
