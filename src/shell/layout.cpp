/*
 * Works out where the picture, the legend and the window go, and hands the result to the platform.
 * ComputeLayout does the arithmetic without changing the game; LayoutWindow lowers a scale that is
 * too large, stores the layout and replaces the drawing surface when its size changes. A replaced
 * surface has lost its drawing, so CycleScreenScale and ToggleFullscreen paint after it.
 */
#include "shell/layout.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprites.h"
#include "state/hall_codes.h"
#include "state/narrow.h"
#include "state/seam.h"
#include "store/settings.h"

namespace gd {
namespace {

constexpr int kLogicalW = 480, kLogicalH = 384;

// 1440 over the pixels per inch: 15 at 96, 12 at 120. A dpi of zero or less counts as 96, so the
// division cannot fail.
int UnitSize(int dpi) { return static_cast<int>(std::lround(1440.0 / (dpi > 0 ? dpi : 96))); }
int LegendHeight(const DisplayInfo& d) {
  return kLegendDesignHeight * (d.dpiY > 0 ? d.dpiY : 96) / 96;
}
int UsableW(const DisplayInfo& d) { return d.usableW > 0 ? d.usableW : d.screenW; }
int UsableH(const DisplayInfo& d) { return d.usableH > 0 ? d.usableH : d.screenH; }

void FullscreenLayout(WindowLayout& l, const DisplayInfo& display, int legendH) {
  l.fullscreen = true;
  l.pictBorder = 0;
  l.clientW = display.screenW;
  l.clientH = display.screenH;
  l.windowX = l.windowY = 0;
  // The legend's height is taken off first, then picture and legend are centred as one block. The
  // caller must have set legendVisible already.
  const int belowH = l.legendVisible ? legendH : 0;
  const TextSize size = FullscreenPictureSize(display.screenW, display.screenH - belowH);
  l.shown = {(display.screenW - size.w) / 2, (display.screenH - size.h - belowH) / 2, size.w,
             size.h};
  l.legend = {l.shown.x, l.shown.y + l.shown.h, l.shown.w, legendH};
}

}  // namespace

int16_t LargestFittingScale(const DisplayInfo& display) {
  for (int16_t i = kScaleCount - 1; i > 0; --i) {
    const int outerW = static_cast<int>(std::lround(kLogicalW * ScaleOfIndex(i))) + 2 * kPictBorder;
    const int outerH = static_cast<int>(std::lround(kLogicalH * ScaleOfIndex(i))) + 2 * kPictBorder;
    if (outerW + display.frameW <= UsableW(display) && outerH + display.frameH <= UsableH(display))
      return i;
  }
  // Index 0 is never tested, so the caller gets a usable scale even on a tiny screen.
  return 0;
}

TextSize FullscreenPictureSize(int areaW, int areaH) {
  areaW = std::max(areaW, 1);
  areaH = std::max(areaH, 1);
  TextSize best;
  if (areaW * kLogicalH <= areaH * kLogicalW) {
    best = {areaW, areaW * kLogicalH / kLogicalW};
  } else {
    best = {areaH * kLogicalW / kLogicalH, areaH};
  }
  // On 1280 x 800 the best fit is 1000 x 800 and the whole multiple 960 x 768: 7680 reaches 7000,
  // so the multiple wins. On 1920 x 1080 it is 960 against 1350: 7680 falls short of 9450, so the
  // best fit stays.
  const int whole = std::min(areaW / kLogicalW, areaH / kLogicalH);
  if (whole >= 1 && 8 * whole * kLogicalW >= 7 * best.w)
    return {whole * kLogicalW, whole * kLogicalH};
  return best;
}

void CycleScreenScale(Game& game, bool up) {
  GameState& s = game.state;
  const int16_t count =
      s.Fullscreen ? kScaleCount : I16(LargestFittingScale(game.platform.Display()) + 1);
  // Adding count - 1 steps down without going negative: with 5 scales, index 0 goes to 4 % 5 = 4.
  const int16_t index = static_cast<int16_t>((ScaleIndex(s) + (up ? 1 : count - 1)) % count);
  SetScreenScale(s, index);
  // The hall draws its walker again.
  if (s.TitleChoice == 0 && s.SubState == WalkIdleDrawn) s.SubState = WalkIdle;
  LayoutWindow(game);
  Paint(game);
}

WindowLayout ComputeLayout(const GameState& s, const DisplayInfo& display, bool legendVisible) {
  WindowLayout l;
  const int unitX = UnitSize(display.dpiX);
  const int pictW = static_cast<int>(std::lround(480.0 * s.ScreenScale));
  const int pictH = static_cast<int>(std::lround(384.0 * s.ScreenScale));
  const int legendH = LegendHeight(display);
  l.legendVisible = legendVisible;
  l.legendPoints = unitX < 15 ? (unitX + 1) / 2 + 1 : 9;
  if (s.Fullscreen) {
    l.pict = {0, 0, pictW, pictH};
    FullscreenLayout(l, display, legendH);
    return l;
  }
  l.pictBorder = kPictBorder;
  l.pict = {kPictBorder, kPictBorder, pictW, pictH};
  l.shown = l.pict;
  const int outerW = pictW + 2 * kPictBorder, outerH = pictH + 2 * kPictBorder;
  // Filled in even while the legend is hidden, because ShowLegend later adds this height to the
  // window.
  l.legend = {0, outerH, outerW, legendH};
  l.clientW = outerW;
  l.clientH = outerH + (l.legendVisible ? legendH : 0);
  l.windowX = (display.screenW - (l.clientW + display.frameW)) / 2;
  l.windowY = (display.screenH - (l.clientH + display.frameH)) / 2;
  return l;
}

void LayoutWindow(Game& game) {
  GameState& s = game.state;
  const DisplayInfo display = game.platform.Display();
  // Departure [scale-fits]: a window too large for the screen takes the largest scale that fits.
  if (!s.Fullscreen) {
    const int16_t fitting = LargestFittingScale(display);
    if (ScaleIndex(s) > fitting) SetScreenScale(s, fitting);
  }
  const WindowLayout l = ComputeLayout(s, display, s.GameMode == ModeEdit);
  // A surface of the same size is kept with its pixels, which lets ToggleFullscreen show it again
  // without repainting.
  if (game.Pict.w != l.pict.w || game.Pict.h != l.pict.h) game.Pict = Surface(l.pict.w, l.pict.h);
  game.layout = l;
  game.platform.ApplyLayout(l);
}

void ShowLegend(Game& game, bool visible) {
  WindowLayout& l = game.layout;
  if (l.legendVisible == visible) return;
  // In fullscreen the legend takes room from the picture, so everything is placed anew. In a
  // window just the height changes, and the early return above keeps it from being added twice.
  if (l.fullscreen) {
    l = ComputeLayout(game.state, game.platform.Display(), visible);
  } else {
    l.legendVisible = visible;
    l.clientH += visible ? l.legend.h : -l.legend.h;
  }
  game.platform.ApplyLayout(l);
}

void ToggleFullscreen(Game& game) {
  GameState& s = game.state;
  s.Fullscreen = !s.Fullscreen;
  SaveSettings(game);
  const int w = game.Pict.w, h = game.Pict.h;
  LayoutWindow(game);
  // The picture lands elsewhere: shown whole again, or drawn again when leaving fullscreen
  // took a smaller scale for a screen the window would not fit on.
  if (game.Pict.w != w || game.Pict.h != h)
    Paint(game);
  else
    MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});
}

void InitJoystick(Game& game) {
  GameState& s = game.state;
  if (s.JoyActive || !s.OptJoystick) return;
  if (!game.platform.JoyCapture()) return;
  s.JoyActive = true;
  s.JoyInfo.Size = 52;
  s.JoyInfo.Flags = 255;
}

}  // namespace gd
