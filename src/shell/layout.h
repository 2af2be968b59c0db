#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/scale.h"

namespace gd {

inline constexpr int kLegendDesignHeight = 113;  // pixels at 96 pixels per inch
inline constexpr int kPictBorder = 1;

// One step up or down with wrap-around, then the window is laid out again and repainted.
void CycleScreenScale(Game& game, bool up);
// Sizes the drawing area for the scale, places the legend below it, sizes and centres the window.
void LayoutWindow(Game& game);
void InitJoystick(Game& game);
// Makes the window taller to show the legend under the drawing area, or shorter to cut it off.
void ShowLegend(Game& game, bool visible);

// The window layout for the current state and display, without applying it.
WindowLayout ComputeLayout(const GameState& s, const DisplayInfo& display, bool legendVisible);

}  // namespace gd
