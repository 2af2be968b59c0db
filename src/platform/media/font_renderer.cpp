// What the font services of both platforms do alike: every text is rendered once into the
// caches, by FreeType on Linux or GDI on Windows, and drawn from there.
#include "platform/media/media.h"
#include "platform/media/rendered_text.h"

namespace gd {

TextSize FontRenderer::Measure(const std::string& family, double points, const std::string& text) {
  const RenderedText& r = Rendered().Get(family, PointTenths(points), text);
  return {r.w, r.h};
}

void FontRenderer::Draw(Surface& dst, const std::string& family, double points, Colour colour,
                        int x, int y, const std::string& text) {
  Rendered().Get(family, PointTenths(points), text).Draw(dst, colour, x, y);
}

void FontRenderer::DrawOutlined(Surface& dst, const std::string& family, double points,
                                Colour colour, Colour outline, int x, int y,
                                const std::string& text) {
  const int tenths = PointTenths(points);
  const RenderedText& r = Rendered().Get(family, tenths, text);
  if (Outlined().Draw(family, tenths, text, r, dst, colour, outline, x, y)) return;
  for (const auto& [ox, oy] : Platform::kOutlineOffsets) r.Draw(dst, outline, x + ox, y + oy);
  r.Draw(dst, colour, x, y);
}

}  // namespace gd
