#include "platform/media/rendered_text.h"

#include <algorithm>
#include <cmath>

namespace gd {
namespace {

constexpr size_t kCachedTexts = 256;

Colour Mix(Colour under, Colour over, uint8_t alpha) {
  auto channel = [&](int shift) {
    const int a = static_cast<int>((under >> shift) & 0xFF),
              b = static_cast<int>((over >> shift) & 0xFF);
    return static_cast<Colour>((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

void RenderedText::FindRuns() {
  runs.clear();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &alpha[static_cast<size_t>(y * w)];
    for (int x = 0; x < w;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < w && row[x] != 0) ++x;
      runs.push_back({y, x0, x});
    }
  }
}

void RenderedText::Draw(Surface& dst, Colour colour, int x, int y) const {
  for (const Run& run : runs) {
    const int row = y + run.y;
    if (row < 0 || row >= dst.h) continue;
    const int from = std::max(run.x0, -x), to = std::min(run.x1, dst.w - x);
    const uint8_t* a = &alpha[static_cast<size_t>(run.y * w)];
    Colour* out = &dst.px[dst.Index(0, row)] + x;
    for (int i = from; i < to; ++i) out[i] = a[i] == 255 ? colour : Mix(out[i], colour, a[i]);
  }
}

const RenderedText& RenderedTextCache::Get(const std::string& family, int sizeTenths,
                                           const std::string& text) {
  Key key{family, sizeTenths, text};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  RenderedText r = render_(family, sizeTenths, text);
  if (order_.size() >= kCachedTexts) {
    cache_.erase(order_.front());
    order_.pop_front();
  }
  order_.push_back(key);
  return cache_.emplace(std::move(key), std::move(r)).first->second;
}

int PointTenths(double points) { return static_cast<int>(std::lround(points * 10)); }

}  // namespace gd
