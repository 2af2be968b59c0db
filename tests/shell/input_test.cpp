#include <gtest/gtest.h>

#include "play/stage_text.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::StartedGame;

std::string Sound(const StartedGame& g, int n) {
  return g.folder.Dat((n < 10 ? "W0" : "W") + std::to_string(n) + ".wav");
}

TEST(TitleMenu, WrapsBothWaysWithTheCursorSound) {
  StartedGame g;
  g.Press(VkUp);
  EXPECT_EQ(g.s().TitleChoice, 3);  // START up to EXIT
  g.Press(VkDown);
  EXPECT_EQ(g.s().TitleChoice, 0);  // EXIT down to START
  g.Press(VkLeft);
  g.Press(VkRight);
  g.Press(VkRight);
  EXPECT_EQ(g.s().TitleChoice, 1);
  ASSERT_EQ(g.platform.sounds.size(), 5u);
  for (const auto& sound : g.platform.sounds) EXPECT_EQ(sound, Sound(g, 3));
  g.Press(VkEnter);  // Enter chooses nothing on the title
  EXPECT_EQ(g.s().GameMode, ModeTitle);
}

TEST(TitleMenu, ChoosingAnItemPlaysTheChoiceSoundAndResetsTheTestSettings) {
  StartedGame g;
  g.s().EnemySpeed = 2;
  g.s().BlockLife = 200;
  g.Press(VkRight);
  g.Press(VkRight);  // OPTION
  g.Press(VkX);
  EXPECT_EQ(g.s().GameMode, ModeOption);
  EXPECT_EQ(g.s().SubState, 0);
  EXPECT_EQ(g.s().EnemySpeed, 4);
  EXPECT_EQ(g.s().BlockLife, 100);
  EXPECT_EQ(g.platform.sounds.back(), Sound(g, 2));
}

TEST(TitleMenu, StageEditPreparesTheEditor) {
  StartedGame g;
  g.Press(VkDown);
  g.Press(VkZ);
  EXPECT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().StageNo, 0);
  EXPECT_EQ(g.s().PickStage, 1);
  EXPECT_EQ(g.s().QuotaMode, 3);
  EXPECT_EQ(g.s().StageDef.At(11, 0), Wall);
  EXPECT_TRUE(g.platform.layout.legendVisible);
  EXPECT_EQ(g.platform.layout.clientH, 386 + 113);
}

TEST(TitleMenu, ExitAndEscCloseTheProgramAndSave) {
  for (const int16_t key : {VkZ, VkEsc}) {
    StartedGame g;
    g.Press(VkUp);  // EXIT, for Z; Esc closes whatever is selected
    if (key == VkEsc) g.Press(VkDown);
    g.Press(key);
    EXPECT_TRUE(g.platform.closeRequested);
    EXPECT_TRUE(g.game.closing);
    EXPECT_TRUE(FileExists(g.folder.Dat("Glimdeep.dat")));
  }
}

// Esc in every mode but the title: to the title, or back to the hall in the real game.
TEST(EscKey, LeavesEachModeAsItShould) {
  struct Case {
    int16_t mode, titleChoice, endMode;
  } cases[] = {
      {ModeHall, 0, ModeTitle},   {ModeIntro, 0, ModeHall},   {ModePlay, 0, ModeHall},
      {ModeMiss, 0, ModeHall},    {ModeIntro, 1, ModeTitle},  {ModePlay, 1, ModeTitle},
      {ModeMiss, 1, ModeTitle},   {ModeClear, 1, ModeTitle},  {ModeEdit, 1, ModeTitle},
      {ModePick, 1, ModeTitle},   {ModeOption, 2, ModeTitle}, {ModeGameOver, 0, ModeTitle},
      {ModeEnding, 0, ModeTitle}, {ModeScene, 0, ModeTitle},  {ModeFinal, 0, ModeTitle},
  };
  for (const Case& c : cases) {
    StartedGame g;
    g.s().TitleChoice = c.titleChoice;
    g.s().StageNo = 1;
    SetMode(g.game, c.mode, 0);
    g.Press(VkEsc);
    EXPECT_EQ(g.s().GameMode, c.endMode) << "mode " << c.mode << " choice " << c.titleChoice;
    EXPECT_FALSE(g.platform.closeRequested);
  }
}

TEST(EscKey, DuringTheRealGamesClearItStillCounts) {
  StartedGame g;
  g.s().StageNo = 4;
  SetMode(g.game, ModeClear, 0);
  g.Press(VkEsc);
  EXPECT_EQ(g.s().ModeTick, 99);
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeHall);
  EXPECT_EQ(g.s().SubState, 8);
}

TEST(SkipKeys, EndTheIntroAndTheSequencesOnTheNextTick) {
  for (const int16_t key : {VkEnter, VkR, VkX, VkZ}) {
    StartedGame g;
    g.s().StageNo = 1;
    StageTextToDef(g.game);
    SetMode(g.game, ModeIntro, 0);
    g.Press(key);
    EXPECT_EQ(g.s().ModeTick, 31);
    g.Ticks(1);
    EXPECT_EQ(g.s().GameMode, ModePlay) << key;
  }
}

TEST(F2Key, StepsTheScaleInEveryMode) {
  for (int16_t mode = 0; mode <= 12; ++mode) {
    StartedGame g;
    g.s().TitleChoice = mode == ModeTitle ? 0 : 1;
    SetMode(g.game, mode, 0);
    g.Press(VkF2);
    EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.25f) << "mode " << mode;
    EXPECT_EQ(g.game.Pict.w, 600) << "mode " << mode;
  }
}

TEST(OptionScreen, MovesItsCursorAndChangesOptions) {
  StartedGame g;
  SetMode(g.game, ModeOption, 0);
  g.Press(VkLeft);  // SCREEN: 1 down wraps to 2
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 2.0f);
  g.Press(VkRight);
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.0f);
  g.Press(VkUp);  // SOUND
  EXPECT_EQ(g.s().SubState, 3);
  g.Press(VkRight);
  EXPECT_FALSE(g.s().OptSound);
  const size_t sounds = g.platform.sounds.size();
  g.Press(VkUp);  // BGM; no sound now
  EXPECT_EQ(g.platform.sounds.size(), sounds);
  g.Press(VkLeft);
  EXPECT_FALSE(g.s().OptMusic);
  g.Press(VkDown);
  g.Press(VkRight);  // switching sound on plays the cursor sound at once
  EXPECT_TRUE(g.s().OptSound);
  EXPECT_EQ(g.platform.sounds.size(), sounds + 1);
  g.Press(VkZ);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
}

TEST(KeyUp, ReleasesOnlyTheLatchedKey) {
  StartedGame g;
  g.s().KeyDir = VkRight;
  g.s().KeyAct = VkZ;
  g.Release(VkLeft);
  EXPECT_EQ(g.s().KeyDir, VkRight);
  g.Release(VkZ);
  EXPECT_EQ(g.s().KeyAct, 0);
  EXPECT_EQ(g.s().KeyDir, VkRight);
  g.Release(VkRight);
  EXPECT_EQ(g.s().KeyDir, 0);
}

TEST(KeyUp, EndsTheEditorsDigitsAndScrolling) {
  StartedGame g;
  g.Press(VkDown);
  g.Press(VkZ);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.s().KeyMask = 16 | 8;  // 2 and 3 held
  g.s().PlaceMask = 24;
  g.Release(50);
  EXPECT_EQ(g.s().KeyMask, 8);
  EXPECT_EQ(g.s().PlaceMask, 24);
  g.Release(51);
  EXPECT_EQ(g.s().KeyMask, 0);
  EXPECT_EQ(g.s().PlaceMask, 0);
  g.s().ScrollMode = true;
  g.s().KeyDir = VkLeft;
  g.Release(VkUp, 1);  // Shift still held
  EXPECT_TRUE(g.s().ScrollMode);
  g.Release(16, 0);
  EXPECT_FALSE(g.s().ScrollMode);
  EXPECT_EQ(g.s().KeyDir, 0);
}

// Start-up ran without a joystick; the options screen's capture finds it present now.
class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    g.platform.joyPresent = true;
    InitJoystick(g.game);
  }
  void Hold(uint32_t x, uint32_t y, uint32_t buttons) {
    g.platform.joyX = x;
    g.platform.joyY = y;
    g.platform.joyButtons = buttons;
  }
  StartedGame g;
};

TEST_F(Joystick, ADiagonalSendsTheHorizontalArrow) {
  ASSERT_TRUE(g.s().JoyActive);
  Hold(0, 0, 0);  // up and left
  g.Ticks(1);
  EXPECT_EQ(g.s().TitleChoice, 3);
  Hold(32768, 32768, 0);
  g.Ticks(1);
  Hold(65535, 65535, 0);  // down and right
  g.Ticks(1);
  EXPECT_EQ(g.s().TitleChoice, 0);
}

TEST_F(Joystick, AHeldDirectionRepeatsAfterTenTicksThenEveryTick) {
  Hold(65535, 32768, 0);
  int moves[13] = {};
  for (int tick = 1; tick <= 12; ++tick) {
    const int16_t before = g.s().TitleChoice;
    g.Ticks(1);
    moves[tick] = g.s().TitleChoice != before;
  }
  EXPECT_EQ(moves[1], 1);
  for (int tick = 2; tick <= 10; ++tick) EXPECT_EQ(moves[tick], 0) << tick;
  EXPECT_EQ(moves[11], 1);
  EXPECT_EQ(moves[12], 1);
}

TEST_F(Joystick, AHeldButtonSendsOneKey) {
  g.s().TitleChoice = 2;
  Hold(32768, 32768, 1);
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeOption);
  g.Ticks(3);  // still held: the options screen sees no second Z
  EXPECT_EQ(g.s().GameMode, ModeOption);
  Hold(32768, 32768, 0);
  g.Ticks(1);
  Hold(32768, 32768, 2);
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
}

TEST_F(Joystick, ExitByButtonEndsTheTick) {
  g.s().TitleChoice = 3;
  Hold(65535, 32768, 1);  // a direction is held too; it must not be sent
  g.Ticks(1);
  EXPECT_TRUE(g.platform.closeRequested);
  EXPECT_EQ(g.s().TitleChoice, 3);
}

TEST_F(Joystick, InPlayItOnlySetsTheLatches) {
  g.s().StageNo = 1;
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  g.Ticks(32);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  Hold(0, 32768, 2);
  g.Ticks(1);
  EXPECT_EQ(g.s().JoyDir, VkLeft);
  EXPECT_EQ(g.s().JoyAct, VkX);
}

// A stage of the heroine's own on stage 0's text: she stands on the floor with room both ways.
void PlantOpenFloor(StartedGame& g) {
  auto& text = g.s().StageText[0];
  for (int row = 1; row <= 12; ++row) text[static_cast<size_t>(row)] = "B             B";
  text[11] = "B     P     + B";
  text[12] = "BBBBBBBBBBBBBBB";
}

// With both buttons down the second one counts: the stone goes to her right.
TEST_F(Joystick, BothButtonsDownCountAsTheSecond) {
  g.Press(VkRight);  // STAGE EDIT
  g.Press(VkZ);
  PlantOpenFloor(g);
  StageTextToDef(g.game);
  g.Press(VkZ);  // a test play
  ASSERT_EQ(g.s().GameMode, ModePlay);
  Hold(32768, 32768, 3);
  g.Ticks(1);
  EXPECT_EQ(g.s().JoyAct, VkX);
  EXPECT_EQ(g.s().Board.At(10, 7), Rock);
  EXPECT_EQ(g.s().Board.At(10, 5), Blank);
}

// While a demo plays back the joystick is not the heroine's: its direction and buttons are
// the keys of the playback, slower and back to the editor.
TEST_F(Joystick, DuringDemoPlaybackItWorksThePlaybackKeys) {
  g.Press(VkRight);  // STAGE EDIT
  g.Press(VkZ);
  PlantOpenFloor(g);
  StageTextToDef(g.game);
  g.Press(VkR);  // record a test play: five ticks standing, then give up
  ASSERT_EQ(g.s().DemoMode, 1);
  g.Ticks(5);
  g.Press(VkEnter);
  for (int i = 0; i < 100 && g.s().GameMode != ModeEdit; ++i) g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeEdit);
  g.Release(VkEnter);
  g.Press(static_cast<int16_t>('P'));
  ASSERT_EQ(g.s().DemoMode, 2);
  ASSERT_EQ(g.s().DemoSpeed, 2);
  Hold(0, 32768, 0);  // left: slower
  g.Ticks(1);
  EXPECT_EQ(g.s().DemoSpeed, 3);
  EXPECT_EQ(g.platform.timer1Settings.back(), 150);
  EXPECT_EQ(g.s().JoyDir, 0);
  EXPECT_EQ(g.s().Hero.X, 192);  // she stands as recorded
  Hold(32768, 32768, 1);
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeEdit);
  EXPECT_EQ(g.s().DemoMode, 0);
}

// A pad's Start, Back and Y act once per press, as keys, in every mode.
TEST_F(Joystick, StartBackAndYAreKeys) {
  g.s().TitleChoice = 2;
  Hold(32768, 32768, kPadStart);  // Z on the title: OPTION
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeOption);
  g.Ticks(3);  // held: no second Z to leave the options
  EXPECT_EQ(g.s().GameMode, ModeOption);
  Hold(32768, 32768, kPadStart | kPadBack);  // Back is Esc
  g.Ticks(1);
  EXPECT_EQ(g.s().GameMode, ModeTitle);
  Hold(32768, 32768, 0);
  g.Ticks(1);
  g.s().StageNo = 1;
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  g.Ticks(32);
  ASSERT_EQ(g.s().GameMode, ModePlay);
  Hold(32768, 32768, kPadStart);  // F3 in play
  g.Ticks(1);
  EXPECT_TRUE(g.s().Paused);
  Hold(32768, 32768, 0);
  g.Ticks(1);
  Hold(32768, 32768, kPadStart);
  g.Ticks(1);
  EXPECT_FALSE(g.s().Paused);
  Hold(32768, 32768, kJoyButton2);  // a stone to her right
  g.Ticks(2);
  Hold(32768, 32768, 0);
  g.Ticks(1);
  ASSERT_EQ(g.s().StoneCount, 1);
  Hold(32768, 32768, kPadY);  // Backspace takes it back
  g.Ticks(1);
  EXPECT_EQ(g.s().StoneCount, 0);
}

TEST(JoystickPlug, APadPluggedInLaterIsTakenUpOnTheNextTick) {
  StartedGame g;
  ASSERT_FALSE(g.s().JoyActive);
  g.Ticks(1);
  EXPECT_FALSE(g.s().JoyActive);
  g.platform.joyPresent = true;
  g.s().OptJoystick = false;  // the option off: left alone
  g.Ticks(1);
  EXPECT_FALSE(g.s().JoyActive);
  g.s().OptJoystick = true;
  g.Ticks(1);
  EXPECT_TRUE(g.s().JoyActive);
}

TEST_F(Joystick, AFailedPollChangesNothing) {
  Hold(65535, 32768, 0);
  g.Ticks(1);
  g.platform.joyPollOk = false;
  const int16_t repeat = g.s().JoyRepeat;
  g.Ticks(15);
  EXPECT_EQ(g.s().JoyRepeat, repeat);
  EXPECT_EQ(g.s().TitleChoice, 1);
}

}  // namespace
}  // namespace gd
