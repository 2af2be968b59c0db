#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gd {
namespace {

int RoundEdge(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

template <RasterOp Op>
void BlitRows(Surface& dst, const Surface& src, const Rect& clip, int y0, int devH, int sy, int sh,
              const int* srcXs) {
  int lastSrcY = -1;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    const int srcY = sy + static_cast<int>(static_cast<int64_t>(y - y0) * sh / devH);
    if (srcY < 0 || srcY >= src.h) continue;
    const Colour* srcRow = &src.px[src.Index(0, srcY)];
    Colour* dstRow = &dst.px[dst.Index(clip.x, y)];
    // An enlarged copy repeats its rows: the row above already holds this one.
    if constexpr (Op == RasterOp::Copy) {
      if (srcY == lastSrcY) {
        std::copy_n(dstRow - dst.w, clip.w, dstRow);
        continue;
      }
      lastSrcY = srcY;
    }
    for (int i = 0; i < clip.w; ++i) {
      if constexpr (Op == RasterOp::Copy) dstRow[i] = srcRow[srcXs[i]];
      if constexpr (Op == RasterOp::And) dstRow[i] &= srcRow[srcXs[i]];
      if constexpr (Op == RasterOp::Or) dstRow[i] |= srcRow[srcXs[i]];
    }
  }
}

Rect StretchBlit(Surface& dst, double dx, double dy, double dw, double dh, const Surface& src,
                 int sx, int sy, int sw, int sh, RasterOp op) {
  const int x0 = RoundEdge(dx), y0 = RoundEdge(dy);
  const int x1 = RoundEdge(dx + dw), y1 = RoundEdge(dy + dh);
  const int devW = x1 - x0, devH = y1 - y0;
  if (devW <= 0 || devH <= 0 || sw <= 0 || sh <= 0) return {};
  const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
  const int cx1 = std::min(x1, dst.w), cy1 = std::min(y1, dst.h);
  if (cx0 >= cx1 || cy0 >= cy1) return {};
  // The source column of every destination column, worked out once for all rows. Columns
  // are monotonic, so those whose source lies outside the picture are trimmed off the ends.
  auto srcXOf = [&](int x) {
    return sx + static_cast<int>(static_cast<int64_t>(x - x0) * sw / devW);
  };
  int left = cx0, right = cx1;
  while (left < right && srcXOf(left) < 0) ++left;
  while (left < right && srcXOf(right - 1) >= src.w) --right;
  if (left >= right) return {};
  const Rect clip{left, cy0, right - left, cy1 - cy0};
  std::vector<int> srcXs(static_cast<size_t>(clip.w));
  for (int i = 0; i < clip.w; ++i) srcXs[static_cast<size_t>(i)] = srcXOf(left + i);
  switch (op) {
    case RasterOp::Copy:
      BlitRows<RasterOp::Copy>(dst, src, clip, y0, devH, sy, sh, srcXs.data());
      break;
    case RasterOp::And:
      BlitRows<RasterOp::And>(dst, src, clip, y0, devH, sy, sh, srcXs.data());
      break;
    case RasterOp::Or:
      BlitRows<RasterOp::Or>(dst, src, clip, y0, devH, sy, sh, srcXs.data());
      break;
  }
  return clip;
}

void ClearSurface(Surface& dst, Colour colour) { std::fill(dst.px.begin(), dst.px.end(), colour); }

Rect FillBox(Surface& dst, int x1, int y1, int x2, int y2, Colour colour) {
  const int cx0 = std::max(std::min(x1, x2), 0), cy0 = std::max(std::min(y1, y2), 0);
  const int cx1 = std::min(std::max(x1, x2), dst.w - 1),
            cy1 = std::min(std::max(y1, y2), dst.h - 1);
  if (cx0 > cx1 || cy0 > cy1) return {};
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x) dst.px[dst.Index(x, y)] = colour;
  return {cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1};
}

Rect DrawBoxOutline(Surface& dst, int x1, int y1, int x2, int y2, Colour colour) {
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
    dst.Set(x, y1, colour);
    dst.Set(x, y2, colour);
  }
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    dst.Set(x1, y, colour);
    dst.Set(x2, y, colour);
  }
  const int cx0 = std::max(std::min(x1, x2), 0), cy0 = std::max(std::min(y1, y2), 0);
  const int cx1 = std::min(std::max(x1, x2), dst.w - 1),
            cy1 = std::min(std::max(y1, y2), dst.h - 1);
  if (cx0 > cx1 || cy0 > cy1) return {};
  return {cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1};
}

namespace {
// The first shown pixel whose source pixel is at a or beyond.
int FirstShown(int a, int source, int shown) {
  return static_cast<int>((static_cast<int64_t>(a) * shown + source - 1) / source);
}
}  // namespace

Rect StretchedCover(const Rect& r, int sw, int sh, int dw, int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
  const int x0 = std::clamp(r.x, 0, sw), x1 = std::clamp(r.x + r.w, 0, sw);
  const int y0 = std::clamp(r.y, 0, sh), y1 = std::clamp(r.y + r.h, 0, sh);
  const int left = FirstShown(x0, sw, dw), top = FirstShown(y0, sh, dh);
  return {left, top, FirstShown(x1, sw, dw) - left, FirstShown(y1, sh, dh) - top};
}

Surface StretchPart(const Surface& src, const Rect& cover, int dw, int dh) {
  if (cover.Empty() || dw <= 0 || dh <= 0) return Surface();
  Surface out(cover.w, cover.h);
  std::vector<int> srcXs(static_cast<size_t>(cover.w));
  for (int i = 0; i < cover.w; ++i)
    srcXs[static_cast<size_t>(i)] =
        static_cast<int>(static_cast<int64_t>(cover.x + i) * src.w / dw);
  for (int j = 0; j < cover.h; ++j) {
    const int srcY = static_cast<int>(static_cast<int64_t>(cover.y + j) * src.h / dh);
    for (int i = 0; i < cover.w; ++i)
      out.px[out.Index(i, j)] = src.Get(srcXs[static_cast<size_t>(i)], srcY);
  }
  return out;
}

namespace {

constexpr int kBlock = 8;  // pixels compared at once
constexpr int kAhead = 2;

bool SameBlock(const Colour* a, const Colour* b) {
  uint64_t differ = 0;
  for (int i = 0; i < kBlock; i += 2) {
    uint64_t u, v;
    std::memcpy(&u, a + i, sizeof u);
    std::memcpy(&v, b + i, sizeof v);
    differ |= u ^ v;
  }
  return differ == 0;
}

}  // namespace

std::vector<Rect> CopyChangedParts(const Surface& now, const Rect& area,
                                   const std::function<Colour*(int y)>& shown,
                                   std::span<const RowSpan> rows) {
  std::vector<Rect> parts;
  const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, now.w);
  const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, now.h);
  if (x0 >= x1 || y0 >= y1) return parts;
  if (rows.size() < static_cast<size_t>(area.h)) rows = {};
  // The columns of row y to look at.
  auto columns = [&](int y) -> RowSpan {
    if (rows.empty()) return {x0, x1};
    const RowSpan& span = rows[static_cast<size_t>(y - area.y)];
    return {std::max(x0, area.x + span.x0), std::min(x1, area.x + span.x1)};
  };
  int top = -1, left = x1, right = x0;
  for (int y = y0; y <= y1; ++y) {
    // The row's first and last change are looked for from either end, a block of pixels at a
    // time and then pixel by pixel inside the block, and what lies between is copied whole:
    // most of a line of text's box between its first and last change has changed.
    int first = x1, last = x0;
    if (y < y1) {
      const Colour* a = &now.px[now.Index(0, y)];
      Colour* b = shown(y);
      // The rows lie far apart and are seldom still in the caches: the ones a little
      // further down are asked for while this one is compared.
      if (y + kAhead < y1) {
        const Colour* na = &now.px[now.Index(0, y + kAhead)];
        const Colour* nb = shown(y + kAhead);
        const RowSpan ahead = columns(y + kAhead);
        for (int x = ahead.x0; x < ahead.x1; x += 16) {
          __builtin_prefetch(na + x);
          __builtin_prefetch(nb + x, 1);
        }
      }
      const auto [from, to] = columns(y);
      first = from;
      while (first + kBlock <= to && SameBlock(a + first, b + first)) first += kBlock;
      while (first < to && a[first] == b[first]) ++first;
      if (first >= to) {
        first = x1;
      } else {
        last = to;
        while (last - kBlock > first && SameBlock(a + last - kBlock, b + last - kBlock))
          last -= kBlock;
        while (a[last - 1] == b[last - 1]) --last;
        std::memcpy(b + first, a + first, static_cast<size_t>(last - first) * sizeof(Colour));
      }
    }
    if (first < last) {
      if (top < 0) top = y;
      left = std::min(left, first);
      right = std::max(right, last);
    } else if (top >= 0) {
      parts.push_back({left, top, right - left, y - top});
      top = -1;
      left = x1;
      right = x0;
    }
  }
  return parts;
}

}  // namespace gd
