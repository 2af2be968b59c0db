#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace gd {

// A line of text rendered once as coverage (0..255 per pixel), kept with the runs of inked
// pixels row by row: a line of text is mostly the gaps between its glyphs, and the title prompt
// is drawn five times a tick.
struct RenderedText {
  struct Run {
    int y, x0, x1;
  };
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  std::vector<Run> runs;

  // Fills runs from alpha.
  void FindRuns();
  // Blends the text in colour onto dst with its top-left at (x, y), clipped to dst.
  void Draw(Surface& dst, Colour colour, int x, int y) const;
};

// The last few hundred rendered texts by family, size in tenths of a point and text, so a text
// drawn every tick is shaped once.
class RenderedTextCache {
 public:
  using Render = std::function<RenderedText(const std::string& family, int sizeTenths,
                                            const std::string& text)>;
  explicit RenderedTextCache(Render render) : render_(std::move(render)) {}
  const RenderedText& Get(const std::string& family, int sizeTenths, const std::string& text);

 private:
  struct Key {
    std::string family;
    int sizeTenths;
    std::string text;
    auto operator<=>(const Key&) const = default;
  };
  Render render_;
  std::map<Key, RenderedText> cache_;
  std::list<Key> order_;
};

// Points in tenths, the key of a font size.
int PointTenths(double points);

}  // namespace gd
