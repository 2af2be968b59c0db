#include <gtest/gtest.h>

#include "shell/layout.h"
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
