#pragma once
#include <cstdint>
#include <string>

#include "state/game.h"

namespace gd {

// HUD glyph numbers of the sprite sheet: digits 0..9, then these.
inline constexpr int16_t kGlyphM = 10, kGlyphT = 11, kGlyphSlash = 12, kGlyphColon = 13,
                         kGlyphDash = 14;

// The stones and clock block in the board's bottom-right corner. With onlyIfChanged it draws
// nothing while the clock text and stone count stand still, and marks a running time quota
// as over once the deadline has passed.
void DrawQuotaHud(Game& game, bool onlyIfChanged);
void DrawHudGlyph(Game& game, int16_t col, int16_t row, int16_t glyph, bool alert);
// The four clock digits "mmss" the HUD shows for the state as it is.
std::string HudClockText(const GameState& s);

}  // namespace gd
