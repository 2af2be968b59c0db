#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/scale.h"

namespace gd {

inline constexpr int kLegendDesignHeight = 113;  // pixels at 96 pixels per inch
inline constexpr int kPictBorder = 1;

// One step up or down with wrap-around, then the window is laid out again and repainted. In a
// window only the scales at which it fits on the screen take part.
void CycleScreenScale(Game& game, bool up);
// Sizes the drawing area for the scale, places the legend below it, sizes and centres the window;
// in fullscreen, stretches the picture over the screen instead. A window that would not fit on
// the screen takes the largest scale that does.
void LayoutWindow(Game& game);
void InitJoystick(Game& game);
// Makes the window taller to show the legend under the drawing area, or shorter to cut it off.
void ShowLegend(Game& game, bool visible);
// Departure [fullscreen]: F11 and Alt+Enter switch between the window and the whole screen; the
// choice goes to the settings file.
void ToggleFullscreen(Game& game);

// The window layout for the current state and display, without applying it.
WindowLayout ComputeLayout(const GameState& s, const DisplayInfo& display, bool legendVisible);
// The largest scale index whose window fits on the display (0 when none does).
int16_t LargestFittingScale(const DisplayInfo& display);
// The size the 480 x 384 picture is shown at in an area of the screen: a whole multiple where
// that fills the area nearly as well as the best fit (7/8 of its width), else the best fit.
TextSize FullscreenPictureSize(int areaW, int areaH);

}  // namespace gd
