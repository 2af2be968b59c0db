#include "shell/layout.h"

#include <cmath>

#include "state/hall_codes.h"
#include "state/seam.h"

namespace gd {
namespace {
int UnitSize(int dpi) { return static_cast<int>(std::lround(1440.0 / (dpi > 0 ? dpi : 96))); }
}  // namespace

void CycleScreenScale(Game& game, bool up) {
  GameState& s = game.state;
  const int16_t index =
      static_cast<int16_t>((ScaleIndex(s) + (up ? 1 : kScaleCount - 1)) % kScaleCount);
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
  l.pictBorder = kPictBorder;
  l.pict = {kPictBorder, kPictBorder, pictW, pictH};
  const int outerW = pictW + 2 * kPictBorder, outerH = pictH + 2 * kPictBorder;
  const int legendH = kLegendDesignHeight * (display.dpiY > 0 ? display.dpiY : 96) / 96;
  l.legend = {0, outerH, outerW, legendH};
  l.legendVisible = legendVisible;
  l.clientW = outerW;
  l.clientH = outerH + (l.legendVisible ? legendH : 0);
  l.windowX = (display.screenW - (l.clientW + display.frameW)) / 2;
  l.windowY = (display.screenH - (l.clientH + display.frameH)) / 2;
  l.legendPoints = unitX < 15 ? (unitX + 1) / 2 + 1 : 9;
  return l;
}

void LayoutWindow(Game& game) {
  const WindowLayout l =
      ComputeLayout(game.state, game.platform.Display(), game.state.GameMode == ModeEdit);
  if (game.Pict.w != l.pict.w || game.Pict.h != l.pict.h) game.Pict = Surface(l.pict.w, l.pict.h);
  game.layout = l;
  game.platform.ApplyLayout(l);
}

void ShowLegend(Game& game, bool visible) {
  WindowLayout& l = game.layout;
  if (l.legendVisible == visible) return;
  l.legendVisible = visible;
  l.clientH += visible ? l.legend.h : -l.legend.h;
  game.platform.ApplyLayout(l);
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
