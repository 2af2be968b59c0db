/*
 * Holds the colour, rectangle and in-memory picture types that drawing code shares. Pixels lie row
 * by row in one vector, and Get and Set check bounds before they use Index.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gd {

using Colour = uint32_t;  // 0xRRGGBB

// Each channel is clamped to 0..255 first, so Rgb(300, -5, 16) gives 0xFF0010.
constexpr Colour Rgb(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<Colour>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kKeyColour = 0x181818;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// A picture of 32-bit pixels held in memory; the game's Pict, PicC, PicC2 and the six
// embedded pictures are all surfaces.
struct Surface {
  int w = 0, h = 0;
  std::vector<Colour> px;

  Surface() = default;
  // Neither size may be negative: the cast to size_t would turn it into a huge count.
  Surface(int width, int height, Colour fill = kBlack)
      : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Colour Get(int x, int y) const { return Contains(x, y) ? px[Index(x, y)] : kBlack; }
  void Set(int x, int y, Colour c) {
    if (Contains(x, y)) px[Index(x, y)] = c;
  }
  // Does no bounds check; with w = 10, (3, 2) is 2 * 10 + 3 = 23.
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
  }
};

enum class RasterOp { Copy, And, Or };

}  // namespace gd
