/*
 * Turns game state into the strings shown on screen and paints them on Pict. Every string drawn
 * here ends in DrawOutlinedText, which scales logical coordinates by ScreenScale, places the text
 * by its measured size and marks the area it touched. DrawStatusLine chooses what to show from
 * GameMode, and DrawClearResults puts its banner and totals around that same line.
 */
#include "gfx/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gfx/hud.h"
#include "gfx/sprites.h"

namespace gd {
namespace {

// Halves go to the even neighbour, as the game's rounding does.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

std::string TwoDigits(int64_t v) {
  char buf[8];
  // The remainder keeps the text within buf whatever v is: 107 gives "07". A negative v would keep
  // its sign, so MinutesSeconds passes magnitudes.
  std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v % 100));
  return buf;
}

void DrawOutlinedText(Game& game, const std::string& text, double size, Colour colour,
                      Colour outlineColour, double y, double x, bool leftAligned) {
  if (!game.drawing) return;
  const double s = game.state.ScreenScale;
  const double points = size * s;
  int X = RoundEven(x * s), Y = RoundEven(y * s);
  // The test for 0 comes after scaling and rounding, so a coordinate that rounds to pixel 0 also
  // lands in the middle: 0.4 at scale 1 does.
  if (X == 0) X = game.Pict.w / 2;
  if (Y == 0) Y = game.Pict.h / 2;
  const TextSize ts = game.platform.MeasureText(game.pictFont, points, text);
  if (!leftAligned) X -= ts.w / 2;
  const int T = Y - ts.h / 2;
  game.platform.DrawOutlinedText(game.Pict, game.pictFont, points, colour, outlineColour, X, T,
                                 text);
  // The outline reaches one pixel past the measured text on each side, so a 40-pixel width is
  // marked as 42.
  MarkDrawn(game, {X - 1, T - 1, ts.w + 2, ts.h + 2});
}

std::string StageTitle(const GameState& s, bool upper) {
  // The first ten stage numbers are lessons, so StageNo 11 reads "Stage 1". The upper flag does
  // not change a lesson's title.
  if (s.StageNo > 10) return (upper ? "STAGE " : "Stage ") + std::to_string(s.StageNo - 10);
  return "Lesson " + std::to_string(s.StageNo);
}

void DrawOptionItem(Game& game, const std::string& text, bool highlighted, int gridRow,
                    int gridCol) {
  // A grid step is 8 logical pixels down and 16 across: row 20, column 5 starts at x 80, centred
  // on y 160. Row or column 0 would mean the middle of the screen.
  DrawOutlinedText(game, text, 18, highlighted ? 0xFFFFFF : 0x6060FF,
                   highlighted ? 0x6060FF : 0x404080, 8 * gridRow, 16 * gridCol, true);
}

namespace {
std::string TestPlayFlags(const GameState& s) {
  std::string text;
  if (s.EnemySpeed != 4) text += "Enemy:Low  ";
  if (s.BlockLife != 100) text += "Block:Low  ";
  if (s.DemoMode == 1) text += "DemoRecording";
  if (s.DemoMode == 2) {
    static constexpr const char* kSpeeds[] = {"(<- Fast)", "(<- Normal ->)", "(Slow ->)"};
    // A DemoSpeed outside 1..3 is shown as 2, which keeps the index into kSpeeds within 0..2.
    const int speed = s.DemoSpeed >= 1 && s.DemoSpeed <= 3 ? s.DemoSpeed : 2;
    text += std::string("DemoPlay ") + kSpeeds[speed - 1];
  }
  return text;
}
}  // namespace

void DrawStatusLine(Game& game) {
  const GameState& s = game.state;
  const int16_t mode = s.GameMode;
  if (mode == ModePlay || mode == ModeClear || mode == ModeMiss || mode == ModeEdit) {
    std::string text;
    Colour colour;
    if (InTestPlay(s)) {
      text = TestPlayFlags(s);
      if (mode == ModeEdit) text += game.editorNote;
      colour = 0x60FF60;
    } else {
      text = StageTitle(s, false) + " / Rest " + std::to_string(s.Lives);
      colour = 0xFF8080;
    }
    if (!text.empty()) DrawOutlinedText(game, text, 12, colour, kBlack, 368, 16, true);
    if (mode == ModePlay && s.Paused)
      DrawOutlinedText(game, "Pause...", 22, 0xFFFF60, kBlack, 0, 0, false);
    if (mode != ModeEdit) DrawQuotaHud(game, false);
  } else if (mode == ModePick) {
    // While ModeTick is below 30 the title stands large in mid-screen; after that it moves to the
    // status line's place.
    if (s.ModeTick < 30)
      DrawOutlinedText(game, StageTitle(s, false), 20, 0xFFFF60, kBlack, 0, 0, false);
    else
      DrawOutlinedText(game, StageTitle(s, false), 12, 0xFFFF60, kBlack, 368, 16, true);
  }
}

std::string MinutesSeconds(int64_t seconds, const char* separator) {
  const int64_t magnitude = std::llabs(seconds);
  // Hours are dropped: 3725 seconds is 62 minutes and 5 seconds and gives "02:05".
  return TwoDigits((magnitude / 60) % 60) + separator + TwoDigits(magnitude % 60);
}

void DrawClearResults(Game& game, int16_t level) {
  const GameState& s = game.state;
  const std::string banner = (InTestPlay(s) ? std::string() : StageTitle(s, true)) +
                             (s.StageResult == 2 ? " Perfect !!" : " CLEAR !!");
  DrawOutlinedText(game, banner, 24, kWhite, Rgb(level, level, 255), 136, 0, false);
  DrawActor(game, kSheetMonster, s.Hero.X, s.Hero.Y, 3, s.ModeTick < 16 ? 0 : 1);
  DrawStatusLine(game);
  char stones[16];
  std::snprintf(stones, sizeof stones, "%03d", static_cast<int>(s.StoneCount));
  DrawOutlinedText(game, std::string("STONE MAKE : ") + stones, 12, 0xFFFF80, 0x808020, 224, 0,
                   false);
  DrawOutlinedText(game, "CLEAR TIME : " + MinutesSeconds(s.EndTime - s.StartTime, ":"), 12,
                   0xFFFF80, 0x808020, 248, 0, false);
}

}  // namespace gd
