#include "platform/raster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gd {
namespace {

// A plain per-pixel copy, written the slow obvious way, to hold the fast one to.
void ReferenceBlit(Surface& dst, double dx, double dy, double dw, double dh, const Surface& src,
                   int sx, int sy, int sw, int sh, RasterOp op) {
  const int x0 = static_cast<int>(std::lround(dx)), y0 = static_cast<int>(std::lround(dy));
  const int x1 = static_cast<int>(std::lround(dx + dw)),
            y1 = static_cast<int>(std::lround(dy + dh));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const int srcX = sx + (x - x0) * sw / (x1 - x0), srcY = sy + (y - y0) * sh / (y1 - y0);
      if (!dst.Contains(x, y) || !src.Contains(srcX, srcY)) continue;
      const Colour s = src.Get(srcX, srcY), d = dst.Get(x, y);
      dst.Set(x, y, op == RasterOp::Copy ? s : op == RasterOp::And ? (d & s) : (d | s));
    }
  }
}

Surface Pattern(int w, int h, uint32_t seed) {
  Surface s(w, h);
  for (auto& p : s.px) p = (seed = seed * 1664525u + 1013904223u) >> 8;
  return s;
}

TEST(Raster, StretchBlitMatchesThePlainCopyEverywhere) {
  struct Case {
    double dx, dy, dw, dh;
    int sx, sy, sw, sh;
  } cases[] = {
      {10, 12, 32, 32, 0, 0, 32, 32},      // same size
      {12.5, 15, 40, 40, 32, 0, 32, 32},   // scale 1.25 with a half-pixel edge
      {20, 20, 64, 64, 0, 32, 32, 32},     // scale 2
      {-10, -28, 64, 64, 16, 16, 32, 32},  // off the top-left edge
      {150, 100, 64, 64, 40, 40, 32, 32},  // off the bottom-right edge, source past its end
      {30, 30, 16, 16, 0, 0, 32, 32},      // shrunk to half
      {5, 5, 52.5, 52.5, -8, -8, 32, 32},  // a source starting outside its picture
  };
  const Surface src = Pattern(64, 64, 7);
  for (const RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or}) {
    for (const Case& c : cases) {
      Surface fast = Pattern(180, 140, 3), slow = fast;
      StretchBlit(fast, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, op);
      ReferenceBlit(slow, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, op);
      EXPECT_EQ(fast.px, slow.px) << c.dx << "," << c.dy << " op " << static_cast<int>(op);
    }
  }
}

TEST(Raster, BoxesAreInclusiveAndClipped) {
  Surface s(10, 10);
  EXPECT_EQ(FillBox(s, 2, 3, 4, 5, kWhite), (Rect{2, 3, 3, 3}));
  EXPECT_EQ(s.Get(4, 5), kWhite);
  EXPECT_EQ(s.Get(5, 5), kBlack);
  EXPECT_EQ(FillBox(s, 8, 8, 20, 20, kWhite), (Rect{8, 8, 2, 2}));
  Surface o(10, 10);
  DrawBoxOutline(o, 1, 1, 8, 8, kWhite);
  EXPECT_EQ(o.Get(1, 5), kWhite);
  EXPECT_EQ(o.Get(8, 8), kWhite);
  EXPECT_EQ(o.Get(4, 4), kBlack);
  EXPECT_TRUE(DrawBoxOutline(o, 20, 20, 30, 30, kWhite).Empty());
}

}  // namespace
}  // namespace gd

namespace gd {
namespace {

// Fullscreen shows the drawn parts of Pict one at a time: the parts must give exactly the
// picture stretched whole, whatever the factor.
TEST(Stretch, PartsMeetWithoutASeam) {
  Surface src(480, 384);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) src.Set(x, y, static_cast<Colour>(x * 977 + y * 131));
  for (const auto& [dw, dh] : {std::pair{1350, 1080}, {960, 768}, {1280, 1024}, {375, 300}}) {
    const Surface whole = StretchPart(src, {0, 0, dw, dh}, dw, dh);
    ASSERT_EQ(whole.w, dw);
    for (int y = 0; y < dh; y += 7)
      for (int x = 0; x < dw; x += 5)
        ASSERT_EQ(whole.Get(x, y), src.Get(x * 480 / dw, y * 384 / dh));
    Surface assembled(dw, dh, 0xABCDEF);
    for (const Rect& r : {Rect{0, 0, 17, 384}, Rect{17, 0, 463, 101}, Rect{17, 101, 300, 283},
                          Rect{317, 101, 163, 283}}) {
      const Rect cover = StretchedCover(r, 480, 384, dw, dh);
      const Surface part = StretchPart(src, cover, dw, dh);
      for (int y = 0; y < cover.h; ++y)
        for (int x = 0; x < cover.w; ++x) assembled.Set(cover.x + x, cover.y + y, part.Get(x, y));
    }
    EXPECT_EQ(assembled.px, whole.px) << dw << "x" << dh;
  }
}

// The present compares what is drawn with what the window shows a block of pixels at a time:
// changes on either side of a block's edge, in the columns left over past the last block and
// in rows far apart come out as the bands of rows that changed, each from its first changed
// column to its last, and afterwards the window holds the picture over the area and nothing
// else was written.
TEST(Present, CopyChangedPartsGivesTheChangedBandsAndCopiesThem) {
  struct Case {
    const char* what;
    Rect area;
    std::vector<std::pair<int, int>> changed;
    std::vector<Rect> parts;
  };
  const Case cases[] = {
      {"nothing changed", {0, 0, 45, 12}, {}, {}},
      {"one pixel", {0, 0, 45, 12}, {{9, 3}}, {{9, 3, 1, 1}}},
      {"both sides of a block's edge", {0, 0, 45, 12}, {{7, 2}, {8, 2}}, {{7, 2, 2, 1}}},
      {"the last block's last pixel and the tail",
       {0, 0, 45, 12},
       {{39, 5}, {44, 6}},
       {{39, 5, 6, 2}}},
      {"the tail only", {0, 0, 45, 12}, {{41, 0}}, {{41, 0, 1, 1}}},
      {"two bands", {0, 0, 45, 12}, {{1, 1}, {30, 2}, {20, 11}}, {{1, 1, 30, 2}, {20, 11, 1, 1}}},
      {"inside the area only",
       {5, 2, 20, 4},
       {{4, 3}, {5, 3}, {24, 4}, {25, 4}, {10, 6}},
       {{5, 3, 20, 2}}},
      {"area past the edges",
       {-3, -2, 60, 30},
       {{0, 0}, {44, 1}, {3, 11}},
       {{0, 0, 45, 2}, {3, 11, 1, 1}}},
  };
  for (const Case& c : cases) {
    const Surface before = Pattern(45, 12, 7);
    Surface now = before, shown = before;
    for (const auto& [x, y] : c.changed) now.Set(x, y, now.Get(x, y) ^ 0x010000);
    const auto parts =
        CopyChangedParts(now, c.area, [&](int y) { return &shown.px[shown.Index(0, y)]; });
    EXPECT_EQ(parts, c.parts) << c.what;
    for (int y = 0; y < now.h; ++y)
      for (int x = 0; x < now.w; ++x) {
        const bool inside =
            x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y && y < c.area.y + c.area.h;
        ASSERT_EQ(shown.Get(x, y), inside ? now.Get(x, y) : before.Get(x, y))
            << c.what << " at " << x << ", " << y;
      }
  }
  // Given the columns each row was drawn in, it looks there only.
  const Surface before = Pattern(45, 12, 9);
  Surface now = before, shown = before;
  for (const auto& [x, y] : {std::pair{3, 2}, {12, 2}, {30, 3}, {20, 4}})
    now.Set(x, y, now.Get(x, y) ^ 0x000100);
  const RowSpan rows[] = {{0, 0}, {10, 28}, {10, 28}, {15, 25}};  // rows 1 to 4, from column 2
  const auto parts = CopyChangedParts(
      now, {2, 1, 40, 4}, [&](int y) { return &shown.px[shown.Index(0, y)]; }, rows);
  EXPECT_EQ(parts, (std::vector<Rect>{{12, 2, 1, 1}, {20, 4, 1, 1}}));
  for (const auto& [x, y] : {std::pair{3, 2}, {30, 3}})
    EXPECT_EQ(shown.Get(x, y), before.Get(x, y));
  EXPECT_EQ(shown.Get(12, 2), now.Get(12, 2));
}

}  // namespace
}  // namespace gd
