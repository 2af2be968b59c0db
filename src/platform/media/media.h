#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "platform/platform.h"
#include "platform/surface.h"

namespace gd {

// PNG decoding and writing, shared by both backends.
std::optional<Surface> DecodePngBytes(std::span<const unsigned char> bytes);
bool WritePng(const Surface& surface, const std::string& path);

// `over` laid on `under` with the given opacity, each channel rounded to the nearest.
Colour BlendAlpha(Colour under, Colour over, uint8_t alpha);

// Text through FreeType: fonts are found by family name with fontconfig. The two Japanese
// family names map to the IPA fonts by name, since fontconfig's own match has no Japanese glyphs.
class FontRenderer {
 public:
  FontRenderer();
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  TextSize Measure(const std::string& family, double points, const std::string& text);
  void Draw(Surface& dst, const std::string& family, double points, Colour colour, int x, int y,
            const std::string& text);
  // The same pixels as Draw in `outline` at the four diagonal neighbours of (x, y), in the
  // order of Platform::kOutlineOffsets, then in `colour` at (x, y); in one pass, from the
  // text's five layers worked out once and kept.
  void DrawOutlined(Surface& dst, const std::string& family, double points, Colour colour,
                    Colour outline, int x, int y, const std::string& text);
  // The font file a family name resolves to (empty when none was found).
  std::string FontFileFor(const std::string& family);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gd
