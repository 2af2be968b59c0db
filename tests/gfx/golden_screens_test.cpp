#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/sprites.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "state/hall_codes.h"
#include "state/key_map.h"
#include "state/keys.h"
#include "state/scale.h"
#include "support/drawn_text.h"
#include "support/game_fixture.h"
#include "support/golden.h"
#include "support/stage_fixture.h"

namespace gd {
namespace {

using test::Crop;
using test::MatchesGolden;

// The fixed screens, drawn whole on the headless backend with the real fonts and compared
// with tests/golden/*.png (GD_UPDATE_GOLDEN=1 rewrites them). Where two pictures of a screen
// differ only in one band, the second keeps only that band. Every stage on them is this
// test's own, so that no picture depends on the shipped stages.

// A shelf with a pacing monster over a floor with two jewels: holding Right clears it.
const std::vector<std::string> kBoard = {
    "B             B", "B             B", "B     = - I   B", "B  E      H   B",
    "BBBBBBBBBBBBBBB", "B     H       B", "B     H  I    B", "B     H  B  J B",
    "B     H     H B", "B     H     L B", "B P  +H +  =I B", "BBBBBBBBBBBBBBB",
};

// Every start and every combination the editor shows as an icon.
const std::vector<std::string> kEditorStage = {
    "B             B", "B E F G N O   B", "B             B", "B P Q R S     B",
    "B             B", "B / * ^ K L J B", "B             B", "B = - + H I M B",
    "B             B", "B             B", "B             B", "BBBBBBBBBBBBBBB",
};

struct ScreenGame : test::StartedGame {
  explicit ScreenGame(int16_t scaleIndex = 0) : StartedGame(true) {
    SetScreenScale(s(), scaleIndex);
    LayoutWindow(game);
    Repaint(game);
  }
  // Stage n's text: a header with backdrop "31" and a quota of 5 stones in 1:00, then rows.
  void Plant(int n, const std::vector<std::string>& rows) {
    auto& text = s().StageText[static_cast<size_t>(n)];
    text[0] = "31005100";
    for (size_t i = 0; i < rows.size(); ++i) text[i + 1] = rows[i];
  }
  // Stage n played (in the game or as a test play, as set before), held Right until it is
  // cleared, and the clear's sequence run to its end.
  void Clear(int16_t n, int16_t quotaMode) {
    Plant(n, kBoard);
    s().StageNo = n;
    StageTextToDef(game);
    s().QuotaMode = quotaMode;
    s().QuotaStones = 5;
    s().QuotaTime = 100;
    ASSERT_TRUE(SetupStage(game, ModePlay));
    Press(VkRight);
    for (int i = 0; i < 200 && s().GameMode == ModePlay; ++i) Ticks(1);
    ASSERT_EQ(s().GameMode, ModeClear);
    Release(VkRight);
    for (int i = 0; i < 60 && s().ModeTick < 34; ++i) Ticks(1);
    platform.textDraws.clear();
    Repaint(game);
  }
  void InTheGame() {
    s().TitleChoice = 0;
    s().Lives = 3;
  }
  void InATestPlay() {
    s().TitleChoice = 1;
    SetBackdrop(game, "31");  // as the title's STAGE EDIT does
    s().EnemySpeed = 2;
    s().BlockLife = 100;
  }
  const Surface& Pict() const { return game.Pict; }
  // A part of the screen given in logical pixels, at the current scale.
  Surface Part(int x, int y, int w, int h) const {
    auto device = [this](int v) {
      return static_cast<int>(std::lround(v * static_cast<double>(game.state.ScreenScale)));
    };
    return Crop(game.Pict, {device(x), device(y), device(w), device(h)});
  }
  Surface Band(int y, int h) const { return Part(0, y, 480, h); }
};

// The menu's four lines, from START at y 232 to EXIT at y 304.
constexpr int kMenuTop = 216, kMenuHeight = 104;

TEST(GoldenScreen, TheTitleWithEachItemChosen) {
  static constexpr const char* kNames[] = {"start", "stage-edit", "option", "exit"};
  ScreenGame g;
  EXPECT_TRUE(MatchesGolden(g.Pict(), "title-start-1"));
  for (int choice = 1; choice < 4; ++choice) {
    g.Press(VkDown);
    ASSERT_EQ(g.s().TitleChoice, choice);
    EXPECT_TRUE(MatchesGolden(g.Band(kMenuTop, kMenuHeight),
                              std::string("title-menu-") + kNames[choice] + "-1"));
  }
  ScreenGame big(4);
  EXPECT_TRUE(MatchesGolden(big.Band(kMenuTop, kMenuHeight), "title-menu-start-2"));
}

TEST(GoldenScreen, TheOptions) {
  for (const int16_t scale : {int16_t{0}, int16_t{4}}) {
    ScreenGame g(scale);
    g.Press(VkDown);
    g.Press(VkDown);
    g.Press(VkZ);
    ASSERT_EQ(g.s().GameMode, ModeOption);
    g.Press(VkDown);  // JOYSTICK chosen
    if (scale == 0)
      EXPECT_TRUE(MatchesGolden(g.Pict(), "options-1"));
    else
      EXPECT_TRUE(MatchesGolden(g.Band(104, 152), "options-items-2"));  // SCREEN to SOUND
  }
}

// The help over the title, and over a play at scale 2; the key page with a second key chosen
// and a key asked for.
TEST(GoldenScreen, TheHelpAndTheKeyPage) {
  ScreenGame g;
  g.Press(VkF1);
  EXPECT_TRUE(MatchesGolden(g.Pict(), "help-title-1"));
  g.Release(VkF1);
  g.Press(VkF1);
  g.Release(VkF1);
  g.s().TitleChoice = 2;
  g.Press(VkZ);
  g.s().KeyMap[ActLeft][1] = 65;  // A beside the arrow
  g.Press(VkTab);
  g.Press(VkDown);
  g.Press(VkEnter);  // UP's first key asked for
  EXPECT_TRUE(MatchesGolden(g.Pict(), "keys-1"));

  ScreenGame big(4);
  big.Plant(1, kBoard);
  big.s().StageNo = 1;
  StageTextToDef(big.game);
  ASSERT_TRUE(SetupStage(big.game, ModePlay));
  big.Press(VkF1);
  EXPECT_TRUE(MatchesGolden(big.Pict(), "help-play-2"));
}

TEST(GoldenScreen, TheClearOfAStageOfTheGame) {
  ScreenGame g;
  g.InTheGame();
  g.Clear(12, 0);
  EXPECT_TRUE(MatchesGolden(g.Pict(), "clear-stage-1"));
  ScreenGame big(4);
  big.InTheGame();
  big.Clear(12, 0);
  EXPECT_TRUE(
      MatchesGolden(big.Part(96, 112, 288, 152), "clear-results-stage-2"));  // banner to time
}

// The other clears differ from a stage's in the banner and the status line: the banner by
// picture, the status line and the HUD by what was drawn where.
struct ClearCase {
  const char* name;
  const char* picture;
  int16_t stage, quotaMode;
  bool testPlay;
  const char* status;
  Colour statusColour;
};

class GoldenClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(GoldenClear, TheBannerAndTheStatusLine) {
  const ClearCase& c = GetParam();
  ScreenGame g;
  if (c.testPlay)
    g.InATestPlay();
  else
    g.InTheGame();
  g.Clear(c.stage, c.quotaMode);
  EXPECT_TRUE(MatchesGolden(g.Band(120, 32), c.picture));
  const test::DrawnText status = test::LastDrawn(g.platform, c.status);
  EXPECT_TRUE(status.outlined) << "no status line \"" << c.status << "\"";
  EXPECT_EQ(status.colour, c.statusColour);
  EXPECT_EQ(status.outline, kBlack);
  EXPECT_EQ(status.x, 16);
  EXPECT_DOUBLE_EQ(status.points, 12);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenClear,
                         ::testing::Values(ClearCase{"Lesson", "clear-banner-lesson-1", 3, 0, false,
                                                     "Lesson 3 / Rest 3", 0xFF8080},
                                           ClearCase{"Perfect", "clear-banner-perfect-1", 12, 1,
                                                     false, "Stage 2 / Rest 3", 0xFF8080},
                                           ClearCase{"TestPlay", "clear-banner-test-play-1", 0, 3,
                                                     true, "Enemy:Low  ", 0x60FF60}),
                         test::CaseName());

TEST(GoldenScreen, TheMiss) {
  ScreenGame g;
  g.InTheGame();
  g.Plant(12, kBoard);
  g.s().StageNo = 12;
  StageTextToDef(g.game);
  ASSERT_TRUE(SetupStage(g.game, ModePlay));
  g.Ticks(3);
  g.Press(VkEnter);  // gives up
  g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeMiss);
  Repaint(g.game);
  EXPECT_TRUE(MatchesGolden(g.Pict(), "miss-1"));
}

TEST(GoldenScreen, TheGameOver) {
  for (const int16_t scale : {int16_t{0}, int16_t{4}}) {
    ScreenGame g(scale);
    SetMode(g.game, ModeGameOver, 0);
    EXPECT_TRUE(MatchesGolden(g.Pict(), "game-over-" + std::to_string(scale / 4 + 1)));
  }
}

// Practice circle 1, cleared before: the panel with its quota and the stage at half size,
// the walker on the circle.
TEST(GoldenScreen, AHallPanel) {
  for (const int16_t scale : {int16_t{0}, int16_t{4}}) {
    ScreenGame g(scale);
    g.Plant(1, kBoard);
    g.s().ClearState[1] = 1;
    g.s().ClearedCount = g.s().LessonCount = 1;
    g.s().Lives = 10;
    g.s().Floor = 0;
    g.s().DoorCol = 1;
    g.s().HallRow = 4;
    SetMode(g.game, ModeHall, WalkIdle);
    g.Ticks(1);  // the walker
    if (scale == 0)
      EXPECT_TRUE(MatchesGolden(g.Pict(), "hall-panel-1"));
    else
      EXPECT_TRUE(MatchesGolden(g.Part(0, 0, 240, 192), "hall-panel-text-2"));
  }
}

TEST(GoldenScreen, TheEditorWithItsIcons) {
  for (const int16_t scale : {int16_t{0}, int16_t{4}}) {
    ScreenGame g(scale);
    g.Plant(0, kEditorStage);
    g.Press(VkRight);  // STAGE EDIT
    g.Press(VkZ);
    ASSERT_EQ(g.s().GameMode, ModeEdit);
    g.Press(VkDown);  // the cursor one row down
    g.Ticks(1);
    if (scale == 0)
      EXPECT_TRUE(MatchesGolden(g.Pict(), "editor-1"));
    else
      EXPECT_TRUE(MatchesGolden(g.Band(0, 256), "editor-icons-2"));  // the rows with icons
  }
}

}  // namespace
}  // namespace gd
