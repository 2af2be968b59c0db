#pragma once
#include <string>

#include "platform/media/media.h"
#include "platform/surface.h"

namespace gd {

// What a real backend draws around the game's picture: the thin border of the drawing area and
// the legend label below it.
inline constexpr Colour kBorderColour = 0x808080;
inline constexpr Colour kLegendBack = 0xECE9D8;  // the face colour of a dialog-like label

// The legend label of the given size: its lines (separated by CR LF) centred in "ＭＳ ゴシック"
// on a light face inside a thin border.
Surface DrawLegendLabel(FontRenderer& fonts, int w, int h, double points, const std::string& text);

}  // namespace gd
