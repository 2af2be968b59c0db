#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "play/stage_text.h"
#include "shell/modes.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::StartedGame;

TEST(StartUp, EntersTheTitleWithItsTickAndMusic) {
  StartedGame g;
  ASSERT_TRUE(g.started);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
  EXPECT_EQ(g.platform.timers[0].interval, 30);
  EXPECT_TRUE(g.platform.timers[0].enabled);
  ASSERT_FALSE(g.platform.captions.empty());
  EXPECT_EQ(g.platform.captions.back(), "Glimmerdeep ティロの冒険");
  EXPECT_EQ(g.s().Board.At(-1, 7), Wall);
  EXPECT_EQ(g.s().HallMap.At(8, 3), 2);
  EXPECT_EQ(g.s().StageText[110][0].size(), 8u);
  EXPECT_EQ(g.platform.midiLog.front(), "open " + g.folder.Dat("M00.mid"));
  EXPECT_GT(g.platform.showCount, 0);  // the title was shown before the first tick
}

// Each mode's interval, and its first tick one full interval after the switch.
TEST(SetMode, SetsEachModesIntervalAndRestartsTheTimer) {
  const int expected[13] = {30, 30, 50, 40, 50, 35, 30, 30, 100, 100, 300, 60, 0};
  for (int16_t mode = 0; mode <= 12; ++mode) {
    StartedGame g;
    g.platform.nowMs = 12345;
    SetMode(g.game, mode, 0);
    const auto& t = g.platform.timers[0];
    EXPECT_EQ(t.interval, expected[mode]) << "mode " << mode;
    EXPECT_EQ(t.enabled, expected[mode] > 0) << "mode " << mode;
    if (expected[mode] > 0) {
      EXPECT_EQ(t.due, 12345 + expected[mode]) << "mode " << mode;
    }
  }
}

TEST(SetMode, RunsItsStepsInOrder) {
  StartedGame g;
  g.Press(VkRight);  // STAGE EDIT
  g.Press(VkZ);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.s().KeyDir = VkLeft;
  g.s().KeyAct = VkX;
  g.s().KeyMask = 3;
  g.s().PlaceMask = 2;
  g.s().ModeTick = 7;
  g.s().JoyDir = VkUp;
  g.platform.log.clear();
  g.game.drawn.clear();
  const int shows = g.platform.showCount;
  SetMode(g.game, ModeHall, 5);
  const std::vector<std::string> expected = {
      "Timer1 off",      // 1: the tick stops first
      "layout 482x386",  // 3: leaving the editor cuts the legend off
      "midi close",      // 7: the old music stops, and its watchdog
      "Timer2 off",
      "Timer2 off",  // 10: the new music stops the watchdog before opening
      "midi open",   // 10: the hall's music starts
      "Timer2 on 100",
      "Timer1 on 30",  // 11: the tick restarts last
  };
  EXPECT_EQ(g.platform.log, expected);
  const GameState& s = g.s();
  EXPECT_EQ(s.GameMode, ModeHall);
  EXPECT_EQ(s.SubState, 5);  // the walker's first action is the argument
  EXPECT_EQ(s.KeyDir, 0);
  EXPECT_EQ(s.KeyAct, 0);
  EXPECT_EQ(s.KeyMask, 0);
  EXPECT_EQ(s.PlaceMask, 0);
  EXPECT_EQ(s.JoyDir, 0);
  EXPECT_EQ(s.ModeTick, 0);
  EXPECT_EQ(g.game.pictFont, "ＭＳ Ｐゴシック");
  // The editor's stage went back into stage 0's text on the way out.
  EXPECT_EQ(s.StageText[0][12], "BBBBBBBBBBBBBBB");
  // One whole repaint, shown at once.
  EXPECT_EQ(g.platform.showCount, shows + 1);
  EXPECT_EQ(g.platform.lastShown, (std::vector<Rect>{{0, 0, 480, 384}}));
}

TEST(SetMode, AFirstTickComesAFullIntervalAfterASwitchInsideATick) {
  StartedGame g;
  g.s().StageNo = 1;
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  g.Ticks(32);  // the 32nd intro tick sets the stage up and switches to play
  ASSERT_EQ(g.s().GameMode, ModePlay);
  const int64_t switchedAt = g.platform.nowMs;
  EXPECT_EQ(g.platform.timers[0].due, switchedAt + 40);
}

TEST(SetMode, EnteringPlayStartsTheClockAndRenewsARunOutQuota) {
  StartedGame g;
  g.s().StageNo = 1;
  g.s().QuotaMode = 2;
  g.s().QuotaTime = 130;
  g.s().StoneCount = 9;
  SetMode(g.game, ModePlay, 0);
  const int64_t now = g.platform.NowSeconds();
  EXPECT_EQ(g.s().StartTime, now);
  EXPECT_EQ(g.s().QuotaMode, 1);
  EXPECT_EQ(g.s().Deadline, now + 90);
  EXPECT_EQ(g.s().StoneCount, 0);

  g.s().QuotaMode = 3;
  g.s().Deadline = 0;
  SetMode(g.game, ModePlay, 0);
  EXPECT_EQ(g.s().QuotaMode, 3);
  EXPECT_EQ(g.s().Deadline, 0);
}

TEST(SetMode, EnteringClearJudgesTheAttempt) {
  struct Case {
    int16_t titleChoice, quotaMode, stones, quotaStones, result;
  } cases[] = {
      {0, 1, 3, 3, 2},  // within the quota
      {0, 1, 4, 3, 1},  // one stone over
      {0, 2, 0, 3, 1},  // time over
      {0, 0, 0, 3, 1},  // first clear: no quota
      {1, 3, 0, 3, 0},  // a test play enters nothing
  };
  for (const Case& c : cases) {
    StartedGame g;
    g.s().TitleChoice = c.titleChoice;
    g.s().QuotaMode = c.quotaMode;
    g.s().StoneCount = c.stones;
    g.s().QuotaStones = c.quotaStones;
    SetMode(g.game, ModeClear, 0);
    EXPECT_EQ(g.s().StageResult, c.result)
        << c.titleChoice << " " << c.quotaMode << " " << c.stones;
    EXPECT_EQ(g.s().AnimStep, -8);
    EXPECT_EQ(g.s().EndTime, g.platform.NowSeconds());
  }
}

// Where each shell sequence ends, with the argument it hands on.
TEST(Sequences, EndWhereTheyShould) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> prepare;
    int16_t mode;
    int16_t endMode, endSubState, endLives;
  } cases[] = {
      {"first clear", [](GameState& s) { s.StageNo = 3; }, ModeClear, ModeHall, 8, 10},
      {"quota now met",
       [](GameState& s) {
         s.StageNo = 3;
         s.ClearState[3] = 1;
         s.QuotaMode = 1;
         s.QuotaStones = 5;
       },
       ModeClear, ModeHall, 9, 10},
      {"clear again",
       [](GameState& s) {
         s.StageNo = 3;
         s.ClearState[3] = 2;
       },
       ModeClear, ModeHall, 5, 10},
      {"test play clear", [](GameState& s) { s.TitleChoice = 1; }, ModeClear, ModeEdit, -99, 10},
      {"miss with lives", [](GameState& s) { s.Lives = 1; }, ModeMiss, ModeIntro, -99, 0},
      {"miss without", [](GameState& s) { s.Lives = 0; }, ModeMiss, ModeGameOver, -99, -1},
      {"test play miss", [](GameState& s) { s.TitleChoice = 1; }, ModeMiss, ModeEdit, -99, 10},
  };
  for (const Case& c : cases) {
    StartedGame g;
    g.s().Lives = 10;
    g.s().StageNo = 1;
    c.prepare(g.s());
    SetMode(g.game, c.mode, 0);
    if (c.mode == ModeClear) {
      g.Ticks(34);
      EXPECT_EQ(g.s().GameMode, ModeClear) << c.name << ": waits for a key";
      g.Press(VkZ);
      EXPECT_EQ(g.s().ModeTick, 99);
    }
    for (int tick = 0; tick < 40 && g.s().GameMode == c.mode; ++tick) g.Ticks(1);
    EXPECT_EQ(g.s().GameMode, c.endMode) << c.name;
    if (c.endSubState != -99) {
      EXPECT_EQ(g.s().SubState, c.endSubState) << c.name;
    }
    EXPECT_EQ(g.s().Lives, c.endLives) << c.name;
  }
}

TEST(Sequences, ClearFallHoldsWhileAMonsterIsOnScreen) {
  StartedGame g;
  g.s().MonsterLast = 0;
  g.s().Monsters[0].Y = 100;
  SetMode(g.game, ModeClear, 0);
  g.Ticks(33);
  // Rising then falling ever faster from y 100 takes more than 32 ticks to leave.
  EXPECT_EQ(g.s().ModeTick, 32);
  g.Ticks(20);
  EXPECT_EQ(g.s().ModeTick, 34);
  EXPECT_GE(g.s().Monsters[0].Y, 384);
}

TEST(Sequences, GameOverAcceptsContinueOnlyAfterFiveTicks) {
  StartedGame g;
  SetMode(g.game, ModeGameOver, 0);
  g.Ticks(4);
  g.Press(VkZ);
  EXPECT_EQ(g.s().GameMode, ModeGameOver);
  g.Ticks(1);
  g.Press(VkX);
  EXPECT_EQ(g.s().GameMode, ModeHall);
  EXPECT_EQ(g.s().Lives, 10);
  EXPECT_EQ(g.s().SubState, 5);
}

TEST(Sequences, EndingAlternatesFramesEveryTick) {
  StartedGame g;
  SetMode(g.game, ModeEnding, 0);
  g.Ticks(1);
  EXPECT_EQ(g.s().ModeTick, 1);
  g.Ticks(1);
  EXPECT_EQ(g.s().ModeTick, 0);
  EXPECT_EQ(g.platform.timers[0].interval, 300);
}

TEST(Sequences, PickerRepaintsOnceItsDelayIsOver) {
  StartedGame g;
  SetMode(g.game, ModePick, 0);
  g.Ticks(29);
  EXPECT_EQ(g.s().ModeTick, 29);
  g.game.drawn.clear();
  g.Ticks(40);
  EXPECT_EQ(g.s().ModeTick, 30);
}

// A stage that set-up refuses after the intro shows its message once and the walker is back in
// the hall; it used to show the message on every tick, on a black screen.
TEST(Sequences, AnIntroWhoseStageIsRefusedGoesBackToTheHallOnce) {
  StartedGame g;
  g.s().Lives = 10;
  g.s().StageNo = 3;
  for (size_t row = 1; row <= 12; ++row) g.s().StageText[3][row] = "B             B";  // no heroine
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  const size_t before = g.platform.messages.size();
  for (int tick = 0; tick < 60 && g.s().GameMode == ModeIntro; ++tick) g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeHall);
  g.Ticks(20);
  // One from the intro, and the one the hall's panel shows for the stage under the walker.
  EXPECT_LE(g.platform.messages.size(), before + 2);
  EXPECT_GE(g.platform.messages.size(), before + 1);
}

}  // namespace
}  // namespace gd
