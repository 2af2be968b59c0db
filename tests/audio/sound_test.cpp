#include "audio/sound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/core.h"
#include "shell/modes.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::StartedGame;

// Each mode's music: looped pieces are restarted by the watchdog, once pieces are not, and the
// modes without music open nothing.
TEST(Music, FollowsEachModesRule) {
  enum Rule { None, Once, Loop };
  const Rule rules[13] = {Loop, Loop, Once, Loop, Once, Once, None,
                          None, None, Loop, Loop, Loop, Loop};
  for (int16_t mode = 0; mode <= 12; ++mode) {
    if (mode == ModeScene) continue;  // needs its scene; same rule as the other loops
    StartedGame g;
    g.s().StageNo = 1;
    g.platform.midiLog.clear();
    SetMode(g.game, mode, 0);
    const auto& log = g.platform.midiLog;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "close") << mode;
    if (rules[mode] == None) {
      EXPECT_EQ(log.size(), 1u) << mode;
      EXPECT_FALSE(g.platform.timers[1].enabled) << mode;
      continue;
    }
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.mid", mode);
    ASSERT_GE(log.size(), 3u) << mode;
    EXPECT_EQ(log[1], "open " + g.folder.Dat(name));
    EXPECT_EQ(log[2], "play");  // the watchdog ran once at once
    EXPECT_EQ(g.platform.timers[1].enabled, rules[mode] == Loop) << mode;
  }
}

TEST(Music, TheWatchdogRestartsALoopWhenItEndsButNotAOncePiece) {
  test::TempProgramFolder folder;
  for (const char* name : {"M03.mid", "M04.mid"}) std::ofstream(folder.Dat(name)) << "x";
  HeadlessPlatform platform;
  platform.realText = false;
  platform.programFolder = folder.Path();
  Game game(platform);
  ASSERT_TRUE(StartUp(game));
  game.state.StageNo = 1;
  SetMode(game, ModePlay, 0);
  platform.midiPlaying = false;  // the piece reached its end
  platform.midiLog.clear();
  Timer2Tick(game);
  EXPECT_EQ(platform.midiLog, (std::vector<std::string>{"play"}));
  Timer2Tick(game);  // still playing: nothing
  EXPECT_EQ(platform.midiLog.size(), 1u);

  SetMode(game, ModeClear, 0);
  platform.midiPlaying = false;
  platform.midiLog.clear();
  RunFor(game, platform, 1000);
  EXPECT_TRUE(platform.midiLog.empty());  // no watchdog for a once piece
}

TEST(Music, OffOpensNothingAndTheOptionActsAtTheNextModeChange) {
  StartedGame g;
  g.s().OptMusic = false;
  SetMode(g.game, ModeOption, 0);
  g.platform.midiLog.clear();
  g.Press(VkDown);
  g.Press(VkDown);  // BGM
  g.Press(VkRight);
  EXPECT_TRUE(g.s().OptMusic);
  EXPECT_TRUE(g.platform.midiLog.empty());  // nothing until the mode changes
  g.Press(VkZ);
  ASSERT_EQ(g.platform.midiLog.size(), 3u);
  EXPECT_EQ(g.platform.midiLog[1], "open " + g.folder.Dat("M00.mid"));
  g.s().OptMusic = false;
  g.platform.midiLog.clear();
  SetMode(g.game, ModeHall, 5);
  EXPECT_EQ(g.platform.midiLog, (std::vector<std::string>{"close"}));
  EXPECT_FALSE(g.platform.timers[1].enabled);
}

TEST(Sound, PlaysByNumberUnlessSwitchedOff) {
  StartedGame g;
  PlaySfx(g.game, 12);
  PlaySfx(g.game, 1);
  EXPECT_EQ(g.platform.sounds,
            (std::vector<std::string>{g.folder.Dat("W12.wav"), g.folder.Dat("W01.wav")}));
  g.s().OptSound = false;
  PlaySfx(g.game, 3);
  EXPECT_EQ(g.platform.sounds.size(), 2u);
}

}  // namespace
}  // namespace gd
