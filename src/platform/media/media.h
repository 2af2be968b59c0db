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

class RenderedTextCache;
class OutlinedTextCache;

// PNG decoding and writing, shared by the backends of a platform: SDL_image on Linux, the
// Windows Imaging Component on Windows.
std::optional<Surface> DecodePngBytes(std::span<const unsigned char> bytes);
bool WritePng(const Surface& surface, const std::string& path);

// Text through FreeType, fonts found by family name with fontconfig (the two Japanese family
// names map to the IPA fonts by name, since fontconfig's own match has no Japanese glyphs); on
// Windows through GDI, each family falling back to installed faces of similar width.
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
  // order of Platform::kOutlineOffsets, then in `colour` at (x, y); for a text drawn again, in
  // one pass from its layers worked out once.
  void DrawOutlined(Surface& dst, const std::string& family, double points, Colour colour,
                    Colour outline, int x, int y, const std::string& text);
  // The font file (on Windows, the face) a family name resolves to (empty when none was found).
  std::string FontFileFor(const std::string& family);
  // The outlined texts kept; the window's present asks it where the last one inked.
  OutlinedTextCache& Outlined();

 private:
  struct Impl;  // the platform's own rendering, and the caches of what it rendered
  std::unique_ptr<Impl> impl_;
  RenderedTextCache& Rendered();
};

}  // namespace gd
