#include <gtest/gtest.h>

#include "shell/core.h"
#include "shell/layout.h"
#include "state/keys.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

TEST(Layout, SizesTheDrawingAreaAndWindowForEachScale) {
  struct Case {
    int16_t index;
    int pictW, pictH;
  } cases[] = {{0, 480, 384}, {1, 600, 480}, {2, 720, 576}, {3, 840, 672}, {4, 960, 768}};
  DisplayInfo display;
  display.screenW = 1920;
  display.screenH = 1200;
  for (const Case& c : cases) {
    GameState s;
    SetScreenScale(s, c.index);
    for (const bool legend : {false, true}) {
      const WindowLayout l = ComputeLayout(s, display, legend);
      EXPECT_EQ(l.pict.w, c.pictW);
      EXPECT_EQ(l.pict.h, c.pictH);
      EXPECT_EQ(l.clientW, c.pictW + 2);
      EXPECT_EQ(l.clientH, c.pictH + 2 + (legend ? 113 : 0));
      EXPECT_EQ(l.legend.y, c.pictH + 2);  // directly below the drawing area
      EXPECT_EQ(l.legend.w, c.pictW + 2);
      EXPECT_EQ(l.windowX, (1920 - l.clientW) / 2);
      EXPECT_EQ(l.windowY, (1200 - l.clientH) / 2);
    }
  }
}

TEST(Layout, ShrinksTheLegendFontOnDenseScreens) {
  GameState s;
  for (const auto& [dpi, points] : {std::pair{96, 9.0}, {120, 7.0}, {144, 6.0}}) {
    DisplayInfo display;
    display.dpiX = display.dpiY = dpi;
    const WindowLayout l = ComputeLayout(s, display, true);
    EXPECT_EQ(l.legendPoints, points) << dpi;
    EXPECT_EQ(l.legend.h, 113 * dpi / 96) << dpi;
  }
}

TEST(Scale, IndexAndCycleWrapAround) {
  GameState s;
  s.ScreenScale = 1.1f;  // not a listed scale: counts as index 0
  EXPECT_EQ(ScaleIndex(s), 0);
  test::StartedGame g;
  g.s().ScreenScale = 1.1f;
  CycleScreenScale(g.game, true);
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.25f);
  SetScreenScale(g.s(), 4);
  CycleScreenScale(g.game, true);
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.0f);
  CycleScreenScale(g.game, false);
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 2.0f);
  EXPECT_EQ(g.platform.layout.pict.w, 960);
}

TEST(Scale, AScaleChangeRedrawsTheIdleHallWalker) {
  test::StartedGame g;
  g.s().SubState = -1;
  CycleScreenScale(g.game, true);
  EXPECT_EQ(g.s().SubState, 0);
  g.s().SubState = -1;
  g.s().TitleChoice = 1;
  CycleScreenScale(g.game, true);
  EXPECT_EQ(g.s().SubState, -1);
}

TEST(JoystickCapture, WithoutOneTheOptionChangesNothing) {
  test::StartedGame g;
  g.s().OptJoystick = true;
  InitJoystick(g.game);
  EXPECT_FALSE(g.s().JoyActive);
  g.platform.joyPresent = true;
  g.s().OptJoystick = false;
  InitJoystick(g.game);
  EXPECT_FALSE(g.s().JoyActive);
  g.s().OptJoystick = true;
  InitJoystick(g.game);
  EXPECT_TRUE(g.s().JoyActive);
  EXPECT_EQ(g.s().JoyInfo.Size, 52u);
  EXPECT_EQ(g.s().JoyInfo.Flags, 255u);
}

}  // namespace
}  // namespace gd

namespace gd {
namespace {

TEST(Fullscreen, ThePictureIsAWholeMultipleWhereThatFillsWellElseTheBestFit) {
  struct Case {
    int screenW, screenH, w, h;
  } cases[] = {
      {3840, 2160, 2400, 1920},  // 5 times fills 8/9 of the best fit
      {1366, 768, 960, 768},     // exactly 2 times
      {1024, 768, 960, 768},     // 2 times, and the best fit would be no taller
      {1920, 1080, 1350, 1080},  // 2 times would leave a third of the height black
      {1280, 1024, 1280, 1024},  // the best fit fills the screen
      {2560, 1440, 1800, 1440}, {400, 300, 375, 300},  // smaller than the picture: shrunk to fit
  };
  for (const Case& c : cases) {
    const TextSize size = FullscreenPictureSize(c.screenW, c.screenH);
    EXPECT_EQ(size.w, c.w) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(size.h, c.h) << c.screenW << "x" << c.screenH;
  }
}

TEST(Fullscreen, CentresThePictureAndPutsTheLegendUnderIt) {
  GameState s;
  s.Fullscreen = true;
  SetScreenScale(s, 2);
  DisplayInfo display;
  display.screenW = 1920;
  display.screenH = 1080;
  const WindowLayout l = ComputeLayout(s, display, false);
  EXPECT_TRUE(l.fullscreen);
  EXPECT_EQ(l.clientW, 1920);
  EXPECT_EQ(l.clientH, 1080);
  EXPECT_EQ(l.pict.w, 720);  // Pict keeps its size; only its showing is stretched
  EXPECT_EQ(l.shown, (Rect{285, 0, 1350, 1080}));
  const WindowLayout e = ComputeLayout(s, display, true);
  EXPECT_EQ(e.shown.h, 1080 - 113);  // the best fit above the legend
  EXPECT_EQ(e.legend.y, e.shown.y + e.shown.h);
  EXPECT_EQ(e.legend.x, e.shown.x);
  EXPECT_EQ(e.legend.w, e.shown.w);
  EXPECT_EQ(e.shown.y, 1080 - (e.legend.y + e.legend.h));  // the pair is centred
}

TEST(Fullscreen, F11GoesBothWaysKeepsTheDrawingAndIsRemembered) {
  test::StartedGame g;
  g.platform.configFolder = g.folder.Path() + "config/";
  const Surface before = g.game.Pict;
  g.Press(VkF11);
  EXPECT_TRUE(g.s().Fullscreen);
  EXPECT_TRUE(g.platform.layout.fullscreen);
  EXPECT_EQ(g.game.Pict.px, before.px);
  ASSERT_EQ(g.platform.lastShown.size(), 1u);  // shown whole again where it lands now
  EXPECT_EQ(g.platform.lastShown[0], (Rect{0, 0, 480, 384}));
  g.Press(VkF2);  // the scale still steps
  EXPECT_FLOAT_EQ(g.s().ScreenScale, 1.25f);
  EXPECT_TRUE(g.platform.layout.fullscreen);

  test::StartedGame again;
  again.platform.configFolder = g.platform.configFolder;
  ShutDown(again.game);
  again.started = StartUp(again.game);
  EXPECT_TRUE(again.s().Fullscreen);
  EXPECT_TRUE(again.platform.layout.fullscreen);
  g.Press(VkF11);
  EXPECT_FALSE(g.s().Fullscreen);
  EXPECT_EQ(g.platform.layout.clientW, 602);
}

// A window that would not fit on the screen takes the largest scale that does, the options
// show it, and F2 goes round the scales that fit.
TEST(Scale, ATooSmallScreenTakesTheLargestScaleThatFits) {
  test::StartedGame g;
  g.platform.display.screenW = 800;
  g.platform.display.screenH = 600;
  g.platform.display.frameH = 20;  // at 1.5, 578 + 20 still fits; at 1.75, 672 + 20 does not
  SetScreenScale(g.s(), 4);
  LayoutWindow(g.game);
  EXPECT_EQ(ScaleIndex(g.s()), 2);
  EXPECT_EQ(g.platform.layout.pict.w, 720);
  CycleScreenScale(g.game, true);
  EXPECT_EQ(ScaleIndex(g.s()), 0);
  CycleScreenScale(g.game, false);
  EXPECT_EQ(ScaleIndex(g.s()), 2);
  g.platform.display.usableH = 560;  // a panel takes 40 pixels of the height
  LayoutWindow(g.game);
  EXPECT_EQ(ScaleIndex(g.s()), 1);
  EXPECT_EQ(LargestFittingScale(DisplayInfo{}), 4);
}

}  // namespace
}  // namespace gd
