#include "platform/raster.h"

#include <algorithm>
#include <cmath>

namespace gd {
namespace {

int RoundEdge(double v) { return static_cast<int>(std::lround(v)); }

Colour Combine(Colour dst, Colour src, RasterOp op) {
  switch (op) {
    case RasterOp::And: return dst & src;
    case RasterOp::Or: return dst | src;
    case RasterOp::Copy: break;
  }
  return src;
}

}  // namespace

Rect StretchBlit(Surface& dst, double dx, double dy, double dw, double dh, const Surface& src,
                 int sx, int sy, int sw, int sh, RasterOp op) {
  const int x0 = RoundEdge(dx), y0 = RoundEdge(dy);
  const int x1 = RoundEdge(dx + dw), y1 = RoundEdge(dy + dh);
  const int devW = x1 - x0, devH = y1 - y0;
  if (devW <= 0 || devH <= 0 || sw <= 0 || sh <= 0) return {};
  const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
  const int cx1 = std::min(x1, dst.w), cy1 = std::min(y1, dst.h);
  if (cx0 >= cx1 || cy0 >= cy1) return {};
  for (int y = cy0; y < cy1; ++y) {
    const int srcY = sy + static_cast<int>(static_cast<int64_t>(y - y0) * sh / devH);
    if (srcY < 0 || srcY >= src.h) continue;
    const Colour* srcRow = &src.px[src.Index(0, srcY)];
    Colour* dstRow = &dst.px[dst.Index(0, y)];
    for (int x = cx0; x < cx1; ++x) {
      const int srcX = sx + static_cast<int>(static_cast<int64_t>(x - x0) * sw / devW);
      if (srcX < 0 || srcX >= src.w) continue;
      dstRow[x] = Combine(dstRow[x], srcRow[srcX], op);
    }
  }
  return {cx0, cy0, cx1 - cx0, cy1 - cy0};
}

void ClearSurface(Surface& dst, Colour colour) { std::fill(dst.px.begin(), dst.px.end(), colour); }

Rect FillBox(Surface& dst, int x1, int y1, int x2, int y2, Colour colour) {
  const int cx0 = std::max(std::min(x1, x2), 0), cy0 = std::max(std::min(y1, y2), 0);
  const int cx1 = std::min(std::max(x1, x2), dst.w - 1), cy1 = std::min(std::max(y1, y2), dst.h - 1);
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
  const int cx1 = std::min(std::max(x1, x2), dst.w - 1), cy1 = std::min(std::max(y1, y2), dst.h - 1);
  if (cx0 > cx1 || cy0 > cy1) return {};
  return {cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1};
}

}  // namespace gd
