#pragma once
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "state/game.h"

namespace gd {

// Draws text centred vertically on y, centred on x unless leftAligned, with a one-pixel
// outline. A given 0 for x or y means the middle of the screen on that axis.
void DrawOutlinedText(Game& game, const std::string& text, double size, Colour colour,
                      Colour outlineColour, double y, double x, bool leftAligned);

std::string StageTitle(const GameState& s, bool upper);
void DrawOptionItem(Game& game, const std::string& text, bool highlighted, int gridRow,
                    int gridCol);
void DrawStatusLine(Game& game);
void DrawClearResults(Game& game, int16_t level);

// The last two decimal digits of v, with a leading zero.
std::string TwoDigits(int64_t v);
// "mm:ss" of a span of seconds: minutes within the hour.
std::string MinutesSeconds(int64_t seconds, const char* separator);

}  // namespace gd
