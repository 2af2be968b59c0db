#pragma once
#include <functional>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace gd {

// Copies the source rectangle (sx, sy, sw, sh) of src onto the destination rectangle of dst,
// stretching or shrinking by nearest neighbour. Destination values may be fractional; edges are
// rounded to the nearest device pixel. Pixels outside either surface are skipped. Returns the
// device rectangle touched (clipped to dst), empty when nothing was drawn.
Rect StretchBlit(Surface& dst, double dx, double dy, double dw, double dh, const Surface& src,
                 int sx, int sy, int sw, int sh, RasterOp op);

// A whole picture of sw x sh pixels shown stretched to dw x dh by nearest neighbour: shown pixel
// (x, y) is source pixel (x * sw / dw, y * sh / dh). StretchedCover gives the shown rectangle
// that holds exactly the pixels of the source rectangle r, so that parts stretched one at a time
// meet without a seam; StretchPart gives that rectangle's pixels.
Rect StretchedCover(const Rect& r, int sw, int sh, int dw, int dh);
Surface StretchPart(const Surface& src, const Rect& cover, int dw, int dh);

void ClearSurface(Surface& dst, Colour colour = kBlack);
// Box outline and filled box in device pixels, corners inclusive; both clip to dst.
Rect DrawBoxOutline(Surface& dst, int x1, int y1, int x2, int y2, Colour colour);
Rect FillBox(Surface& dst, int x1, int y1, int x2, int y2, Colour colour);

// Brings the shown picture up to `now` over `area` (clipped to `now`), `shown(y)` giving row y
// of the shown picture at the same columns as `now`, and returns the parts that changed: for
// each band of rows with a change, the columns from its first change to its last. Only what
// differs is written. Empty when nothing changed. With `rows` (one for each row of the area,
// columns from area.x), a row is looked at between those columns only: what was drawn there
// changed nothing else of it.
struct RowSpan {
  int x0, x1;
};
std::vector<Rect> CopyChangedParts(const Surface& now, const Rect& area,
                                   const std::function<Colour*(int y)>& shown,
                                   std::span<const RowSpan> rows = {});

}  // namespace gd
