#include <gtest/gtest.h>

#include "gfx/help.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "state/keys.h"
#include "state/scale.h"
#include "state/seam.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::EnterPlay;
using test::StartedGame;

// F1 opens the help over the screen; F1, Esc or any other key closes it, goes no further, and
// the screen comes back exactly as it was.
TEST(Help, AnyKeyClosesItAndTheScreenComesBackAsItWas) {
  for (const int16_t key : {VkF1, VkEsc, VkZ, VkRight, VkEnter, VkF2, VkF11}) {
    StartedGame g;
    g.s().TitleChoice = 1;
    Paint(g.game);
    const Surface before = g.game.Pict;
    const size_t sounds = g.platform.sounds.size();
    g.Press(VkF1);
    g.Release(VkF1);
    ASSERT_TRUE(g.s().HelpOpen);
    EXPECT_NE(g.game.Pict.px, before.px);
    g.Press(key);
    EXPECT_FALSE(g.s().HelpOpen) << key;
    EXPECT_EQ(g.game.Pict.px, before.px) << key;
    EXPECT_EQ(g.s().GameMode, ModeTitle) << key;
    EXPECT_EQ(g.s().TitleChoice, 1) << key;
    EXPECT_FALSE(g.platform.closeRequested) << key;
    EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.0f) << key;
    EXPECT_FALSE(g.s().Fullscreen) << key;
    EXPECT_EQ(g.platform.sounds.size(), sounds) << key;
  }
}

// A held key repeats: the repeat of the key that opened or closed the help is not taken for a
// new press until the key has been let go.
TEST(Help, TheKeysAutoRepeatGoesNoFurther) {
  StartedGame g;
  SetMode(g.game, ModeOption, 0);
  g.Press(VkF1);
  g.Press(VkF1);  // the repeat of the opening key does not close it
  EXPECT_TRUE(g.s().HelpOpen);
  g.Release(VkF1);
  g.Press(VkEsc);
  EXPECT_FALSE(g.s().HelpOpen);
  g.Press(VkEsc);  // the repeat of the closing key does not reach the options screen
  EXPECT_EQ(g.s().GameMode, ModeOption);
  g.Release(VkEsc);
  g.Press(VkEsc);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
}

// Nothing underneath runs while the help is open, and the play's clock leaves the time out.
TEST(Help, InPlayTheClockAndTheBoardStandStill) {
  StartedGame g;
  g.s().QuotaMode = 1;
  g.s().QuotaTime = 130;  // 1:30
  EnterPlay(g);
  const DateTime start = g.s().StartTime, deadline = g.s().Deadline;
  g.Press(VkRight);
  g.Ticks(2);
  const ActorRec hero = g.s().Hero;
  g.Press(VkF1);
  g.Release(VkF1);
  RunFor(g.game, g.platform, 10'000);
  EXPECT_EQ(g.s().Hero, hero);
  g.Press(VkX);  // closes the help and makes no stone
  g.Release(VkX);
  g.Release(VkRight);
  EXPECT_EQ(g.s().KeyAct, 0);
  EXPECT_EQ(g.s().StartTime, start + 10);
  EXPECT_EQ(g.s().Deadline, deadline + 10);
  g.Ticks(8);
  EXPECT_EQ(g.s().StoneCount, 0);
}

// A pause counts its own time: a help opened during it shifts the clock once, not twice.
TEST(Help, DuringAPauseThePauseCountsTheTime) {
  StartedGame g;
  EnterPlay(g);
  const DateTime start = g.s().StartTime;
  g.Press(VkF3);
  g.Release(VkF3);
  g.Press(VkF1);
  g.Release(VkF1);
  RunFor(g.game, g.platform, 5'000);
  g.Press(VkF1);
  g.Release(VkF1);
  RunFor(g.game, g.platform, 2'000);
  g.Press(VkF3);
  EXPECT_FALSE(g.s().Paused);
  EXPECT_EQ(g.s().StartTime, start + 7);
}

// The pad closes the help too, and the button that did stays without effect until let go.
TEST(Help, APadButtonClosesItAndGoesNoFurther) {
  StartedGame g;
  g.platform.joyPresent = true;
  EnterPlay(g);
  ASSERT_TRUE(g.s().JoyActive);
  g.Press(VkF1);
  g.Release(VkF1);
  g.platform.joyButtons = kJoyButton2;
  g.Ticks(1);
  EXPECT_FALSE(g.s().HelpOpen);
  g.Ticks(8);  // still held: no stone
  EXPECT_EQ(g.s().JoyAct, 0);
  EXPECT_EQ(g.s().StoneCount, 0);
  g.platform.joyButtons = 0;
  g.Ticks(1);
  g.platform.joyButtons = kJoyButton2;
  g.Ticks(8);
  EXPECT_EQ(g.s().StoneCount, 1);
}

TEST(Help, AnExposeShowsTheHelpAgainNotTheScreenUnderIt) {
  StartedGame g;
  g.Press(VkF1);
  const Surface help = g.game.Pict;
  Repaint(g.game);
  EXPECT_TRUE(g.s().HelpOpen);
  EXPECT_EQ(g.game.Pict.px, help.px);
}

// Each screen's help names the keys that work there.
TEST(Help, EachScreenNamesItsOwnKeys) {
  struct Case {
    int16_t mode, titleChoice, demoMode;
    const char* keys;
    const char* screen;
  } cases[] = {
      {ModeTitle, 0, 0, "Z / X", "タイトル"},
      {ModeHall, 0, 0, "Z / X", "城の広間"},
      {ModePlay, 0, 0, "Backspace", "プレイ"},
      {ModePlay, 1, 0, "F3", "テストプレイ"},
      {ModePlay, 1, 2, "→", "デモ再生"},
      {ModeEdit, 1, 0, "S / O", "エディタ"},
      {ModePick, 1, 0, "Enter / Z / X", "ステージ選び"},
      {ModeOption, 2, 0, "← →", "オプション"},
      {ModeGameOver, 0, 0, "Z / X", "ゲームオーバー"},
      {ModeScene, 0, 0, "Esc", "物語"},
  };
  for (const Case& c : cases) {
    StartedGame g;
    g.s().GameMode = c.mode;
    g.s().TitleChoice = c.titleChoice;
    g.s().DemoMode = c.demoMode;
    const HelpPage page = HelpFor(g.game);
    EXPECT_EQ(page.screen, c.screen);
    bool found = false, f1 = false;
    for (const HelpRow& row : page.rows) {
      found = found || row.keys == c.keys;
      f1 = f1 || row.keys == "F1";
    }
    EXPECT_TRUE(found) << c.screen << " lacks " << c.keys;
    EXPECT_TRUE(f1) << c.screen;
  }
}

// The longest page, the editor's, at every scale: its text grows with the scale and never gets
// smaller than 8 points at scale 1.
TEST(Help, IsDrawnLargeEnoughAtEveryScale) {
  for (int16_t index = 0; index < 5; ++index) {
    StartedGame g(true);
    SetScreenScale(g.s(), index);
    SetMode(g.game, ModeEdit, 0);
    g.platform.textDraws.clear();
    g.Press(VkF1);
    const double scale = g.s().ScreenScale;
    int rows = 0;
    for (const HeadlessPlatform::TextDraw& draw : g.platform.textDraws) {
      EXPECT_GE(draw.points, 8 * scale - 1e-9) << draw.text << " at scale " << scale;
      ++rows;
    }
    EXPECT_GE(rows, 2 * 15) << "scale " << scale;  // every row's keys and meaning
  }
}

TEST(Help, TheTitleSaysWhereItIs) {
  StartedGame g;
  bool hint = false;
  for (const auto& draw : g.platform.textDraws) hint = hint || draw.text == "F1: ヘルプ";
  EXPECT_TRUE(hint);
}

}  // namespace
}  // namespace gd
