#include "platform/media/window_frame.h"

#include <algorithm>
#include <vector>

#include "platform/raster.h"

namespace gd {

Surface DrawLegendLabel(FontRenderer& fonts, int w, int h, double points, const std::string& text) {
  Surface label(w, h, kLegendBack);
  DrawBoxOutline(label, 0, 0, w - 1, h - 1, kBorderColour);
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  const std::string font = "ＭＳ ゴシック";
  // Departure [legend-fit]: a stand-in face taller than the designed one has its lines drawn
  // closer, so that all nine fit.
  const int count = static_cast<int>(lines.size());
  const int lineH = std::min(fonts.Measure(font, points, "ＭＳ").h, std::max(1, h / count));
  int y = (h - lineH * count) / 2;
  for (const auto& line : lines) {
    const TextSize ts = fonts.Measure(font, points, line);
    fonts.Draw(label, font, points, kBlack, (w - ts.w) / 2, y, line);
    y += lineH;
  }
  return label;
}

}  // namespace gd
