/*
 * Decodes and writes PNG images through SDL_image, and turns text into coverage masks through
 * SDL_ttf with font files found by fontconfig. For text, a family name is mapped to a substitute,
 * then to a file, then to a font opened at one size, and the rendered mask goes into a cache from
 * which it is drawn in whatever colour is asked. Impl holds the lookups made on the way, so files
 * and fonts are resolved once and stay until the renderer is destroyed. Failures along that path
 * leave an empty text rather than raising an error.
 */
#include "platform/media/media.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/media/rendered_text.h"

namespace gd {
namespace {

// Converts to one 32-bit layout first, so the copy loop need not know the source format; alpha is
// discarded. The caller keeps ownership of loaded. A failed conversion returns a surface of width
// 0, which DecodePngBytes takes as failure.
Surface FromSdl(SDL_Surface* loaded) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  Surface out;
  if (!rgb) return out;
  out = Surface(rgb->w, rgb->h);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    // pitch is in bytes and may include padding after the pixels, so rows are stepped on a byte
    // pointer before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                        y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) out.px[out.Index(x, y)] = row[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return out;
}

// Departure [fonts]: family names the game asks for, and the free fonts of similar width that
// stand in for them.
std::string SubstituteFamily(const std::string& family) {
  if (family == "ＭＳ Ｐゴシック") return "IPAPGothic";
  if (family == "ＭＳ ゴシック") return "IPAGothic";
  return family;
}

std::string FindFontFile(const std::string& family) {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns its closest match, so a family that is not installed usually still yields
  // some file.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to match and has to be copied into path before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// True when the font has a glyph for every character of the UTF-8 text.
bool ProvidesAll(TTF_Font* font, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte, and each following byte adds six more. For
    // E3 81 82 the length is 3 and the mask 0x0F, giving 3, then 0xC1, then 0x3042.
    uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(length);
    // Control characters such as a line break are not looked up, so they never force the fallback
    // font.
    if (code >= 0x20 && !TTF_GlyphIsProvided32(font, code)) return false;
  }
  return true;
}

}  // namespace

std::optional<Surface> DecodePngBytes(std::span<const unsigned char> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  // Neither loading nor closing takes over the memory: SDL reads the caller's bytes in place, and
  // this frees only the wrapper around them.
  SDL_RWclose(rw);
  if (!loaded) return std::nullopt;
  Surface out = FromSdl(loaded);
  SDL_FreeSurface(loaded);
  if (out.w == 0) return std::nullopt;
  return out;
}

bool WritePng(const Surface& surface, const std::string& path) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!s) return false;
  SDL_LockSurface(s);
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    // Surface pixels keep the top byte clear, and it is set here to fill the unused byte of the
    // format.
    for (int x = 0; x < surface.w; ++x) row[x] = 0xFF000000u | surface.px[surface.Index(x, y)];
  }
  SDL_UnlockSurface(s);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The cache's callback captures this, so an Impl must stay at one address; the renderer holds it
// through a unique_ptr and cannot be copied.
struct FontRenderer::Impl {
  bool ready = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::map<std::string, std::string> files;
  OutlinedTextCache outlined;
  RenderedTextCache cache{
      [this](const std::string& family, int sizeTenths, const std::string& text) {
        return Render(family, sizeTenths, text);
      }};

  // Returns the font for a family and size, or null. Failures are stored as null too, so a missing
  // font is not searched for and opened again for each text. The pointers stay owned by the map.
  TTF_Font* Font(const std::string& family, int sizeTenths) {
    auto key = std::make_pair(family, sizeTenths);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& file = File(family);
    if (ready && !file.empty()) {
      // Points at 96 pixels per inch, rounded to whole pixels as a Windows font height is.
      const long pixels = std::lround(sizeTenths / 10.0 * 96.0 / 72.0);
      // SDL_ttf's size is at 72 per inch, so passing pixels gives that pixel size: 90 tenths, or 9
      // points, opens at 12. Sizes that round below 1 open at 1.
      font = TTF_OpenFont(file.c_str(), static_cast<int>(pixels > 1 ? pixels : 1));
    }
    fonts[key] = font;
    return font;
  }
  // The reference stays valid while further families are added, because std::map does not move its
  // entries.
  const std::string& File(const std::string& family) {
    auto it = files.find(family);
    if (it == files.end()) it = files.emplace(family, FindFontFile(SubstituteFamily(family))).first;
    return it->second;
  }
  RenderedText Render(const std::string& family, int sizeTenths, const std::string& text) {
    RenderedText r;
    TTF_Font* font = Font(family, sizeTenths);
    // Text the font has no glyphs for (Japanese in a Latin font) is set in the Japanese
    // proportional font instead, as the system does on a Japanese desktop.
    if (font && !ProvidesAll(font, text)) {
      // The substitute serves the whole text, not just the missing characters. If it cannot be
      // opened, the original font is kept.
      if (TTF_Font* japanese = Font("ＭＳ Ｐゴシック", sizeTenths)) font = japanese;
    }
    if (font && !text.empty()) {
      // Rendered in white because only the alpha is kept; the colour is applied at drawing time,
      // so one mask serves every colour.
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (c) {
          r.w = c->w;
          r.h = c->h;
          r.alpha.resize(static_cast<size_t>(r.w * r.h));
          for (int y = 0; y < r.h; ++y) {
            auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < r.w; ++x)
              r.alpha[static_cast<size_t>(y * r.w + x)] = static_cast<uint8_t>(row[x] >> 24);
          }
          SDL_FreeSurface(c);
          // Called only once the size and the whole mask are in place.
          r.FindRuns();
        }
        SDL_FreeSurface(s);
      }
    } else if (font) {
      // An empty text gets no mask but still has the height of a line, so layout that measures it
      // keeps its spacing.
      r.h = TTF_FontHeight(font);
    }
    return r;
  }
};

FontRenderer::FontRenderer() : impl_(std::make_unique<Impl>()) {
  // Initializes SDL_ttf only if nobody has yet. If that fails, ready stays false, Font returns
  // null and texts come out empty.
  impl_->ready = TTF_WasInit() || TTF_Init() == 0;
}

FontRenderer::~FontRenderer() {
  // Each font is closed once, since the map is its only owner; the null entries of failed opens
  // are skipped.
  for (auto& [key, font] : impl_->fonts)
    if (font) TTF_CloseFont(font);
}

RenderedTextCache& FontRenderer::Rendered() { return impl_->cache; }

OutlinedTextCache& FontRenderer::Outlined() { return impl_->outlined; }

std::string FontRenderer::FontFileFor(const std::string& family) { return impl_->File(family); }

}  // namespace gd
