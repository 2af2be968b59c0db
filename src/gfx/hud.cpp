/*
 * Draws a two-row block of 8 by 12 glyphs, the stone count against its quota above and the clock
 * below. DrawQuotaHud refreshes the clock, turns it into text and compares text and count with
 * what it last drew, kept in HudClock and HudStones. The fixed glyphs and the quota are drawn only
 * in a full draw, so a changed quota needs a call with onlyIfChanged false.
 */
#include "gfx/hud.h"

#include "gfx/sprites.h"
#include "gfx/text.h"
#include "state/narrow.h"

namespace gd {

std::string HudClockText(const GameState& s) {
  switch (s.QuotaMode) {
    case 1: return MinutesSeconds(s.Deadline - s.ClockNow, "");
    case 3: return MinutesSeconds(s.ClockNow - s.StartTime, "");
    default: return "0000";
  }
}

// The alert set lies 128 pixels, or 16 glyphs, to the right on the same sheet row: glyph 14 is
// read from x 112, or from 240 in alert.
void DrawHudGlyph(Game& game, int16_t col, int16_t row, int16_t glyph, bool alert) {
  Blit(game, game.pictures.ImgChr, 424 + 8 * col, 356 + 12 * row, 8, 12,
       8 * glyph + (alert ? 128 : 0), 128, 8, 12, RasterOp::Copy);
}

namespace {
void DrawTwoDigits(Game& game, int16_t col, int16_t row, int value, bool dashes, bool alert) {
  DrawHudGlyph(game, col, row, dashes ? kGlyphDash : I16(value / 10), alert);
  DrawHudGlyph(game, I16(col + 1), row, dashes ? kGlyphDash : I16(value % 10), alert);
}
}  // namespace

void DrawQuotaHud(Game& game, bool onlyIfChanged) {
  GameState& s = game.state;
  if (s.QuotaMode == 0) return;
  // Outside play and while paused ClockNow keeps its last value, so the shown time stands still.
  if (s.GameMode == ModePlay && !s.Paused) s.ClockNow = game.platform.NowSeconds();
  const std::string clock = HudClockText(s);
  // Kept on purpose [deadline-second]: one second past the deadline the clock reads 00:01 as it
  // did one second before, so nothing has changed and time runs out a second later.
  if (onlyIfChanged && clock == s.HudClock && s.StoneCount == s.HudStones) return;
  if (s.GameMode == ModePlay && s.QuotaMode == 1 && s.ClockNow > s.Deadline) s.QuotaMode = 2;
  const bool alert = s.TitleChoice == 0 && (s.StoneCount > s.QuotaStones || s.QuotaMode == 2);
  // A flipped alert changes the glyph set, so the letters, separators and quota must be redrawn
  // too.
  const bool full = !onlyIfChanged || alert != s.HudAlert;
  s.HudAlert = alert;
  if (full) {
    DrawHudGlyph(game, 0, 0, kGlyphM, alert);
    DrawHudGlyph(game, 0, 1, kGlyphT, alert);
    DrawHudGlyph(game, 3, 0, kGlyphSlash, alert);
    DrawHudGlyph(game, 3, 1, kGlyphColon, alert);
    DrawTwoDigits(game, 4, 0, s.QuotaStones, s.QuotaMode == 3, alert);
  }
  DrawTwoDigits(game, 1, 0, s.StoneCount, s.StoneCount >= 100, alert);
  for (int16_t i = 0; i < 4; ++i)
    DrawHudGlyph(game, i < 2 ? I16(1 + i) : I16(2 + i), 1, I16(clock[static_cast<size_t>(i)] - '0'),
                 alert);
  s.HudClock = clock;
  s.HudStones = s.StoneCount;
}

}  // namespace gd
