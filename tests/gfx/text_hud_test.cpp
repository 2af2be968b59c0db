#include <gtest/gtest.h>

#include "gfx/hud.h"
#include "gfx/text.h"
#include "platform/media/rendered_text.h"
#include "platform/raster.h"
#include "shell/layout.h"
#include "state/seam.h"
#include "support/game_fixture.h"

namespace gd {
namespace {

using test::StartedGame;

// The glyph the HUD shows at (col, row), and whether in the alert colours; -1 when none matches.
std::pair<int, bool> HudGlyphAt(const Game& g, int col, int row) {
  const Surface& chr = g.pictures.ImgChr;
  for (int alert = 0; alert < 2; ++alert) {
    for (int glyph = 0; glyph < 15; ++glyph) {
      bool same = true;
      for (int y = 0; y < 12 && same; ++y)
        for (int x = 0; x < 8 && same; ++x)
          same = g.Pict.Get(424 + 8 * col + x, 356 + 12 * row + y) ==
                 chr.Get(8 * glyph + 128 * alert + x, 128 + y);
      if (same) return {glyph, alert == 1};
    }
  }
  return {-1, false};
}

TEST(Hud, ShowsStonesQuotaAndClock) {
  StartedGame g;
  GameState& s = g.s();
  s.GameMode = ModePlay;
  s.QuotaMode = 1;
  s.StoneCount = 7;
  s.QuotaStones = 12;
  s.StartTime = g.platform.NowSeconds();
  s.Deadline = s.StartTime + 90;
  DrawQuotaHud(g.game, false);
  const int expected[2][6] = {{kGlyphM, 0, 7, kGlyphSlash, 1, 2},
                              {kGlyphT, 0, 1, kGlyphColon, 3, 0}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 6; ++col)
      EXPECT_EQ(HudGlyphAt(g.game, col, row), std::make_pair(expected[row][col], false))
          << col << "," << row;
}

TEST(Hud, DashesForAHundredStonesInTheAlertColours) {
  StartedGame g;
  GameState& s = g.s();
  s.GameMode = ModePlay;
  s.QuotaMode = 1;
  s.StoneCount = 100;
  s.QuotaStones = 30;
  s.Deadline = g.platform.NowSeconds() + 60;
  DrawQuotaHud(g.game, false);
  EXPECT_EQ(HudGlyphAt(g.game, 1, 0), std::make_pair(int{kGlyphDash}, true));
  EXPECT_EQ(HudGlyphAt(g.game, 2, 0), std::make_pair(int{kGlyphDash}, true));
  EXPECT_EQ(HudGlyphAt(g.game, 0, 1), std::make_pair(int{kGlyphT}, true));
}

TEST(Hud, TheDeadlinePassingSwitchesToAlertThenReadsZero) {
  StartedGame g;
  GameState& s = g.s();
  s.GameMode = ModePlay;
  s.QuotaMode = 1;
  s.QuotaStones = 30;
  s.Deadline = g.platform.NowSeconds() + 1;
  DrawQuotaHud(g.game, false);
  EXPECT_FALSE(s.HudAlert);
  g.game.drawn.clear();
  DrawQuotaHud(g.game, true);  // nothing changed: nothing drawn
  EXPECT_TRUE(g.game.drawn.empty());
  // One second past the deadline the clock reads 00:01 as it did one second before it, so
  // nothing has changed yet; the second after that turns the quota over.
  g.platform.nowMs += 3000;
  DrawQuotaHud(g.game, true);
  EXPECT_EQ(s.QuotaMode, 2);
  EXPECT_TRUE(s.HudAlert);
  EXPECT_EQ(HudGlyphAt(g.game, 0, 0), std::make_pair(int{kGlyphM}, true));  // a full redraw
  EXPECT_EQ(HudGlyphAt(g.game, 5, 1), std::make_pair(2, true));  // 00:02 past the deadline
  g.platform.nowMs += 1000;
  DrawQuotaHud(g.game, true);
  EXPECT_EQ(s.HudClock, "0000");
}

TEST(Hud, NeverAlertsInATestPlayAndHidesWithoutAQuota) {
  StartedGame g;
  GameState& s = g.s();
  s.GameMode = ModePlay;
  s.TitleChoice = 1;
  s.QuotaMode = 3;
  s.StoneCount = 120;
  s.StartTime = g.platform.NowSeconds() - 75;
  DrawQuotaHud(g.game, false);
  EXPECT_EQ(HudGlyphAt(g.game, 4, 0), std::make_pair(int{kGlyphDash}, false));
  EXPECT_EQ(HudGlyphAt(g.game, 2, 1), std::make_pair(1, false));  // 01:15 counting up
  EXPECT_EQ(HudGlyphAt(g.game, 4, 1), std::make_pair(1, false));
  s.QuotaMode = 0;
  g.game.drawn.clear();
  DrawQuotaHud(g.game, false);
  EXPECT_TRUE(g.game.drawn.empty());
}

TEST(Text, StageTitlesAndStatusLine) {
  GameState s;
  s.StageNo = 10;
  EXPECT_EQ(StageTitle(s, true), "Lesson 10");
  s.StageNo = 11;
  EXPECT_EQ(StageTitle(s, false), "Stage 1");
  EXPECT_EQ(StageTitle(s, true), "STAGE 1");

  StartedGame g;
  g.s().GameMode = ModePlay;
  g.s().StageNo = 22;
  g.s().Lives = 3;
  g.s().QuotaMode = 0;
  DrawStatusLine(g.game);
  ASSERT_FALSE(g.platform.textDraws.empty());
  EXPECT_EQ(g.platform.textDraws.back().text, "Stage 12 / Rest 3");
  g.platform.textDraws.clear();
  g.s().TitleChoice = 1;
  g.s().EnemySpeed = 4;
  g.s().BlockLife = 100;
  DrawStatusLine(g.game);
  EXPECT_TRUE(g.platform.textDraws.empty());  // a normal test play reports nothing
  g.s().EnemySpeed = 2;
  g.s().DemoMode = 2;
  g.s().DemoSpeed = 1;
  DrawStatusLine(g.game);
  EXPECT_EQ(g.platform.textDraws.back().text, "Enemy:Low  DemoPlay (<- Fast)");
}

// The smallest rectangle holding every pixel that is not black.
Rect InkBox(const Surface& s) {
  int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (s.Get(x, y) != kBlack) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(Text, IsScaledWithAOnePixelOutline) {
  StartedGame g(true);
  SetScreenScale(g.s(), 2);  // 1.5
  LayoutWindow(g.game);
  ClearSurface(g.game.Pict);
  g.platform.textDraws.clear();
  DrawOutlinedText(g.game, "MMM", 12, kWhite, 0xFF0000, 40, 20, true);
  ASSERT_EQ(g.platform.textDraws.size(), 5u);  // the outline's four layers and the face
  for (const auto& draw : g.platform.textDraws) EXPECT_DOUBLE_EQ(draw.points, 18.0);
  // The outline widens the text by one device pixel on every side, whatever the scale.
  Surface alone(g.game.Pict.w, g.game.Pict.h);
  const TextSize ts = g.platform.MeasureText(g.game.pictFont, 18, "MMM");
  g.platform.DrawText(alone, g.game.pictFont, 18, kWhite, 30, 60 - ts.h / 2, "MMM");
  const Rect textBox = InkBox(alone), outlinedBox = InkBox(g.game.Pict);
  ASSERT_FALSE(textBox.Empty());
  EXPECT_EQ(outlinedBox, (Rect{textBox.x - 1, textBox.y - 1, textBox.w + 2, textBox.h + 2}));
}

TEST(Text, ZeroMeansTheMiddleOfTheScreen) {
  StartedGame g(true);
  ClearSurface(g.game.Pict);
  const std::string text = "CLEAR";
  DrawOutlinedText(g.game, text, 24, kWhite, kWhite, 0, 0, false);
  const TextSize ts = g.platform.MeasureText(g.game.pictFont, 24, text);
  ASSERT_FALSE(g.game.drawn.empty());
  const Rect r = g.game.drawn.back();
  EXPECT_EQ(r.x + 1, 240 - ts.w / 2);
  EXPECT_EQ(r.y + 1, 192 - ts.h / 2);
}

TEST(Text, BlendsEachChannelRoundedToTheNearest) {
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t b = 0; b < 256; ++b)
      for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        const uint32_t want = (a * (255 - alpha) + b * alpha + 127) / 255;
        // The channel under test in each place in turn, the others at their extremes.
        const Colour got =
            BlendAlpha(a | 0xFF00 | b << 16, b | a << 16, static_cast<uint8_t>(alpha));
        const uint32_t middle = (255 * (255 - alpha) + 127) / 255;
        ASSERT_EQ(got, want | middle << 8 | (b * (255 - alpha) + a * alpha + 127) / 255 << 16)
            << a << " " << b << " " << alpha;
      }
}

// Any background with some of everything: dark, light, saturated, in small blocks.
void Patterned(Surface& s) {
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const uint32_t v = static_cast<uint32_t>(x / 3 * 2654435761u ^ y / 3 * 40503u) * 2246822519u;
      s.Set(x, y, v >> 8 & 0xFFFFFF);
    }
}

// An outlined text is drawn in one pass from its layers worked out once; the pixels must be
// those of its five layers drawn in turn, over any background, over itself in changing
// colours as the title's prompt is, at every scale, clipped at every edge.
TEST(Text, AnOutlinedTextInOnePassIsItsFiveLayersDrawnInTurn) {
  StartedGame one(true), five(true);
  five.platform.outlineInOnePass = false;
  struct Case {
    const char* font;
    const char* text;
    double size, y, x;
    bool left;
  };
  const Case cases[] = {
      {"Comic Sans MS", "- Push Zkey or Xkey -", 18, 344, 0, false},
      {"Comic Sans MS", "STAGE 12 CLEAR !!", 24, 136, 0, false},
      {"Comic Sans MS", "Stage 1 / Rest 10", 12, 368, 16, true},
      {"Comic Sans MS", "Pause...", 22, 0, 0, false},
      {"ＭＳ Ｐゴシック", "練習用ステージ / クリア 000/100", 12, 8, 470, true},  // off the right
      {"ＭＳ Ｐゴシック", "歩く・登る・落ちる", 12, 2, 10, true},                // off the top
      {"Comic Sans MS", "Enemy:Low  Block:Low", 18, 383, 2, true},               // off the bottom
  };
  for (int scale = 0; scale <= 4; ++scale) {
    for (StartedGame* g : {&one, &five}) {
      SetScreenScale(g->s(), static_cast<int16_t>(scale));
      LayoutWindow(g->game);
      Patterned(g->game.Pict);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(scale) + " " + c.text);
      for (int tick = 0; tick < 31; tick += 3) {
        const int v = 255 - std::abs(tick - 15) * 16;
        for (StartedGame* g : {&one, &five}) {
          g->game.pictFont = c.font;
          DrawOutlinedText(g->game, c.text, c.size, Rgb(v, v, 255), Rgb(255 - v, 255 - v, 255), c.y,
                           c.x, c.left);
        }
        ASSERT_TRUE(one.game.Pict.px == five.game.Pict.px) << "tick " << tick;
      }
    }
  }
  // The title as it runs, prompt and all.
  for (StartedGame* g : {&one, &five}) {
    g->game.pictFont = "Comic Sans MS";
    SetScreenScale(g->s(), 4);
    LayoutWindow(g->game);
    Paint(g->game);
    g->Ticks(40);
  }
  EXPECT_TRUE(one.game.Pict.px == five.game.Pict.px);
}

// A text drawn again and again in colours that come round keeps the finished pixels of its
// opaque layers for each pair of colours, and what its other pixels were drawn over; what it
// draws must stay that of its five layers drawn in turn over whatever lies under it, at the
// edges of the surface too and where something else was drawn over it, and what it keeps must
// stay bounded however many colours it is drawn in.
TEST(Text, AFinishedTextDrawnAgainIsItsFiveLayersDrawnInTurn) {
  RenderedText r;
  r.w = 7;
  r.h = 5;
  r.alpha = {0,   40,  255, 255, 128, 0,   0,    //
             90,  255, 255, 255, 255, 200, 0,    //
             0,   255, 17,  0,   255, 255, 60,   //
             255, 255, 0,   0,   0,   255, 255,  //
             3,   128, 255, 255, 255, 128, 0};
  r.FindRuns();
  const OutlinedText layers(r);
  FinishedFrames frames(layers);
  Surface drawn(40, 20), turns(40, 20);
  Patterned(drawn);
  Patterned(turns);
  // The pixels no layer covers opaquely, blended over what lies under them.
  size_t blended = 0;
  for (const auto& chains : layers.chains)
    for (const OutlinedText::Chain& c : chains) blended += c.start == 0;
  ASSERT_GT(blended, 0u);
  // Inside, then over each edge, then back inside where the last draws left their pixels.
  const std::pair<int, int> places[] = {{10, 6}, {0, 0}, {35, 17}, {-2, 8}, {20, -3}, {10, 6}};
  for (const auto& [x, y] : places) {
    for (int tick = 0; tick < 70; ++tick) {
      const int v = 255 - std::abs(tick % 31 - 15) * 16;
      const Colour colour = Rgb(v, v, 255), outline = Rgb(255 - v, 255 - v, 255);
      if (tick == 50) {
        // Something else drawn across the text, in the middle of its round: what the text
        // remembers of the pixels under it no longer holds there.
        for (int j = 0; j < drawn.h; ++j)
          for (int i = 12; i < 15; ++i)
            drawn.px[drawn.Index(i, j)] = turns.px[turns.Index(i, j)] = Rgb(40 * j, 0, 7 * i);
      }
      frames.Draw(drawn, colour, outline, x, y);
      for (const auto& [ox, oy] : Platform::kOutlineOffsets) r.Draw(turns, outline, x + ox, y + oy);
      r.Draw(turns, colour, x, y);
      ASSERT_TRUE(drawn.px == turns.px) << "at " << x << ", " << y << " tick " << tick;
    }
  }
  // Drawn over itself round after round, each pixel settles into the round (a blend only
  // moves a channel towards its layer's colour): from then on each is found as it was left.
  size_t rounds = 0, remembered = 0;
  while (remembered != 31 * blended && rounds++ < 300) {
    const size_t before = frames.Remembered();
    for (int tick = 0; tick < 31; ++tick) {
      const int v = 255 - std::abs(tick - 15) * 16;
      const Colour colour = Rgb(v, v, 255), outline = Rgb(255 - v, 255 - v, 255);
      frames.Draw(drawn, colour, outline, 10, 6);
      for (const auto& [ox, oy] : Platform::kOutlineOffsets)
        r.Draw(turns, outline, 10 + ox, 6 + oy);
      r.Draw(turns, colour, 10, 6);
    }
    ASSERT_TRUE(drawn.px == turns.px) << "round " << rounds;
    remembered = frames.Remembered() - before;
  }
  EXPECT_EQ(remembered, 31 * blended) << "after " << rounds << " rounds";
  EXPECT_GT(frames.Reused(), 300u);
  const size_t round = frames.KeptBytes();
  for (int v = 0; v < 256; ++v) frames.Draw(drawn, Rgb(v, 0, 0), Rgb(0, v, 0), 10, 6);
  EXPECT_GT(frames.KeptBytes(), round);
  EXPECT_LE(frames.KeptBytes(), 2 * round);  // at most 32 pairs against the round's 16

  // Kept for the text drawn over itself only: any other text drawn lets them go, so the
  // title's pixels do not stay through the hall and the play.
  OutlinedTextCache cache;
  for (int tick = 0; tick < 40; ++tick)
    EXPECT_EQ(cache.Draw("f", 180, "prompt", r, drawn, Rgb(tick % 31, 0, 255), 0xFF, 10, 6),
              tick > 0);
  EXPECT_GT(cache.FrameBytes(), 0u);
  EXPECT_FALSE(cache.Draw("f", 110, "a hall text", r, drawn, 0xFFFFFF, 0xFF, 2, 2));
  EXPECT_EQ(cache.FrameBytes(), 0u);
}

}  // namespace
}  // namespace gd
