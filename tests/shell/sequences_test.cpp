#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gfx/sprites.h"
#include "platform/raster.h"
#include "play/setup.h"
#include "play/stage_text.h"
#include "shell/modes.h"
#include "state/keys.h"
#include "support/drawn_text.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::DrawnText;
using test::DrawnTexts;
using test::StartedGame;

// The shell's own sequences, tick by tick: what each draws, where and in which colours.

// Whether the picture holds exactly what drawing the actor over `before`, after `background`,
// would leave in the actor's cell, so that both the place and the frame are pinned.
bool ShowsActor(Game& game, const Surface& before, const std::function<void()>& background,
                int16_t sheetRow, int16_t x, int16_t y, int16_t pose, int16_t frame) {
  const Surface shown = game.Pict;
  game.Pict = before;
  background();
  DrawActor(game, sheetRow, x, y, pose, frame);
  bool same = true;
  for (int j = -2; j < 34; ++j)
    for (int i = -2; i < 34; ++i) same &= game.Pict.Get(x + i, y + j) == shown.Get(x + i, y + j);
  game.Pict = shown;
  return same;
}

// A stage of the game (not a test play) with a monster on a shelf at the top, well away from
// the heroine, and a jewel beside her.
struct PlayedStage : StartedGame {
  PlayedStage() {
    auto& text = s().StageText[12];
    const std::vector<std::string> rows = {"B             B", "B          E  B", "B         BBB B",
                                           "B             B", "B             B", "B             B",
                                           "B             B", "B             B", "B             B",
                                           "B             B", "B P+          B", "BBBBBBBBBBBBBBB"};
    text[0] = "31005100";
    for (size_t i = 0; i < rows.size(); ++i) text[i + 1] = rows[i];
    s().TitleChoice = 0;
    s().Lives = 3;
    s().StageNo = 12;
    StageTextToDef(game);
    EXPECT_TRUE(SetupStage(game, ModePlay));
  }
  const MonsterRec& Monster() { return s().Monsters[0]; }
};

// The prompt's colour runs from pale blue to white and back in 31 ticks, its outline the
// other way; with a joystick it is longer and two points smaller.
TEST(TitlePrompt, BreathesBetweenPaleBlueAndWhite) {
  for (const bool joystick : {false, true}) {
    StartedGame g;
    g.s().JoyActive = joystick;
    const std::string prompt =
        joystick ? "- Push Zkey or Xkey or 1buton or 2button -" : "- Push Zkey or Xkey -";
    for (int tick = 1; tick <= 62; ++tick) {
      const size_t from = g.platform.textDraws.size();
      g.Ticks(1);
      const std::vector<DrawnText> texts = DrawnTexts(g.platform, from);
      ASSERT_EQ(texts.size(), 1u) << "tick " << tick;
      const DrawnText& t = texts[0];
      const int v = 255 - std::abs(tick % 31 - 15) * 16;
      EXPECT_EQ(t.text, prompt);
      EXPECT_TRUE(t.outlined);
      EXPECT_DOUBLE_EQ(t.points, joystick ? 16 : 18);
      EXPECT_EQ(t.colour, Rgb(v, v, 255)) << "tick " << tick;
      EXPECT_EQ(t.outline, Rgb(255 - v, 255 - v, 255)) << "tick " << tick;
    }
  }
}

// The stage's name fades in and out over 32 ticks; its outline only shows while the name is
// bright, growing to mid grey at the peak.
TEST(Intro, TheNameFadesAndItsOutlineFollowsOnlyNearThePeak) {
  StartedGame g;
  g.s().StageNo = 13;
  StageTextToDef(g.game);
  SetMode(g.game, ModeIntro, 0);
  for (int t = 0; t < 32; ++t) {
    const size_t from = g.platform.textDraws.size();
    g.Ticks(1);
    const std::vector<DrawnText> texts = DrawnTexts(g.platform, from);
    ASSERT_FALSE(texts.empty()) << "tick " << t;
    const DrawnText& name = texts[0];
    const int v = 256 - std::abs(t - 15) * 16;
    const int o = v >= 192 ? (v - 192) * 2 : 0;
    EXPECT_EQ(name.text, "STAGE 3");
    EXPECT_DOUBLE_EQ(name.points, 24);
    EXPECT_EQ(name.colour, Rgb(v, v, v)) << "tick " << t;
    EXPECT_EQ(name.outline, Rgb(o, o, o)) << "tick " << t;
  }
  EXPECT_EQ(g.s().GameMode, ModePlay);
}

// While the heroine falls away the monsters face the player and change frame every second
// tick: 0, 1, 1, 0, 0, 1, ... Each frame is drawn over the last without the cell beneath.
TEST(Miss, TheMonstersGrinInFramesThatChangeEverySecondTick) {
  PlayedStage g;
  g.Press(VkEnter);
  g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeMiss);
  const MonsterRec m = g.Monster();
  auto nothing = [] {};
  for (int tick = 1; tick <= 12; ++tick) {
    const Surface before = g.game.Pict;
    g.Ticks(1);
    ASSERT_EQ(g.s().GameMode, ModeMiss);
    const int16_t frame = static_cast<int16_t>((tick / 2) % 2);
    EXPECT_TRUE(ShowsActor(g.game, before, nothing, kSheetMonster, m.X, m.Y, kPoseFront, frame))
        << "tick " << tick;
    EXPECT_FALSE(ShowsActor(g.game, before, nothing, kSheetMonster, m.X, m.Y, kPoseFront,
                            static_cast<int16_t>(1 - frame)))
        << "tick " << tick;
  }
}

// After a clear the monsters first rise, then fall ever faster, but never more than 16 pixels
// a tick; the sequence waits until the last of them has left the screen.
TEST(Clear, TheMonstersFallNoFasterThanSixteenPixelsATick) {
  PlayedStage g;
  g.Press(VkRight);
  for (int i = 0; i < 10 && g.s().GameMode == ModePlay; ++i) g.Ticks(1);
  ASSERT_EQ(g.s().GameMode, ModeClear);
  std::vector<int> steps;
  for (int tick = 0; tick < 60 && g.Monster().Y < 384; ++tick) {
    const int before = g.Monster().Y;
    g.Ticks(1);
    steps.push_back(g.Monster().Y - before);
    EXPECT_LE(g.s().ModeTick, 32) << "the clear went on with a monster still in sight";
  }
  ASSERT_GT(steps.size(), 28u);
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i], std::min<int>(static_cast<int>(i) - 7, 16)) << "step " << i;
}

// The ending's heroine cheers on the spot, two pixels higher on every other tick, with the
// black box under her wiped first.
TEST(Ending, TheHeroineBobsTwoPixelsEveryOtherTick) {
  StartedGame g;
  SetMode(g.game, ModeEnding, 0);
  auto box = [&g] {
    const int w = g.game.Pict.w / 480;
    FillBox(g.game.Pict, 224 * w, 318 * w, 256 * w - 1, 352 * w - 1, kBlack);
  };
  for (int tick = 1; tick <= 4; ++tick) {
    const Surface before = g.game.Pict;
    g.Ticks(1);
    const int16_t up = static_cast<int16_t>(tick % 2);
    EXPECT_TRUE(ShowsActor(g.game, before, box, kSheetHero, 224, static_cast<int16_t>(320 - 2 * up),
                           kPoseCheer, up))
        << "tick " << tick;
    EXPECT_FALSE(ShowsActor(g.game, before, box, kSheetHero, 224,
                            static_cast<int16_t>(318 + 2 * up), kPoseCheer, up))
        << "tick " << tick;
  }
}

}  // namespace
}  // namespace gd
