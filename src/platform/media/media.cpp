#include "platform/media/media.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <list>

namespace gd {
namespace {

Surface FromSdl(SDL_Surface* loaded) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  Surface out;
  if (!rgb) return out;
  out = Surface(rgb->w, rgb->h);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                        y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) out.px[out.Index(x, y)] = row[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return out;
}

// Family names the game asks for, and the free fonts of similar width that stand in for them.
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
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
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
    uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(length);
    if (code >= 0x20 && !TTF_GlyphIsProvided32(font, code)) return false;
  }
  return true;
}

}  // namespace

std::optional<Surface> DecodePngBytes(std::span<const unsigned char> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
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
    for (int x = 0; x < surface.w; ++x) row[x] = 0xFF000000u | surface.px[surface.Index(x, y)];
  }
  SDL_UnlockSurface(s);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Rendered texts are kept in a small cache, so a text drawn every tick (the title prompt)
// is shaped once.
struct FontRenderer::Impl {
  struct Key {
    std::string family;
    int sizeTenths;
    std::string text;
    auto operator<=>(const Key&) const = default;
  };
  // The runs of inked pixels, row by row: a line of text is mostly the gaps between its
  // glyphs, and the title prompt is drawn five times a tick.
  struct Run {
    int y, x0, x1;
  };
  struct Rendered {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::vector<Run> runs;
  };
  static std::vector<Run> InkedRuns(const Rendered& r) {
    std::vector<Run> runs;
    for (int y = 0; y < r.h; ++y) {
      const uint8_t* row = &r.alpha[static_cast<size_t>(y * r.w)];
      for (int x = 0; x < r.w;) {
        if (row[x] == 0) {
          ++x;
          continue;
        }
        const int x0 = x;
        while (x < r.w && row[x] != 0) ++x;
        runs.push_back({y, x0, x});
      }
    }
    return runs;
  }
  // A text with its outline, ready to draw in one pass. Over the box one pixel larger than
  // the text on every side, each pixel some layer inks (the four outline layers in turn, then
  // the face) comes out as the last opaque layer's colour (or the pixel below when none is
  // opaque) blended with each later layer that inks it: the same blends the five layers make
  // drawn one by one, as what lies under an opaque layer never shows. Pixels that end
  // opaque are filled in spans; the others are kept as chains of their blends, grouped by
  // their length so that each group is drawn without a branch per blend.
  enum class Fill : uint8_t { Face, Outline };
  struct Span {
    int y, x0, x1;
    Fill fill;
  };
  struct Chain {
    uint16_t x, y;
    uint8_t start;  // 0: the pixel below, 1: the outline colour, 2: the face colour
    uint8_t face;   // bit k: blend k is the face's
    uint8_t alpha[5];
  };
  struct Outlined {
    std::vector<Span> spans;
    std::vector<Chain> chains[6];  // by number of blends, 1 to 5
  };
  static Outlined Outline(const Rendered& r) {
    Outlined o;
    const int w = r.w + 2, h = r.h + 2;
    if (w > 65535 || h > 65535) return o;
    auto alphaAt = [&r](int x, int y) -> uint8_t {
      return x < 0 || y < 0 || x >= r.w || y >= r.h ? 0 : r.alpha[static_cast<size_t>(y * r.w + x)];
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Layer k of box pixel (x, y) is the text with its top-left at outline offset k; the
        // face is at (1, 1).
        uint8_t alpha[5];
        for (int k = 0; k < 4; ++k) {
          const auto& [ox, oy] = Platform::kOutlineOffsets[k];
          alpha[k] = alphaAt(x - 1 - ox, y - 1 - oy);
        }
        alpha[4] = alphaAt(x - 1, y - 1);
        int from = -1;
        for (int k = 0; k < 5; ++k)
          if (alpha[k] == 255) from = k;
        Chain c{static_cast<uint16_t>(x),
                static_cast<uint16_t>(y),
                static_cast<uint8_t>(from < 0    ? 0
                                     : from == 4 ? 2
                                                 : 1),
                0,
                {}};
        int n = 0;
        for (int k = from + 1; k < 5; ++k) {
          if (!alpha[k]) continue;
          if (k == 4) c.face = static_cast<uint8_t>(c.face | 1 << n);
          c.alpha[n++] = alpha[k];
        }
        if (n > 0) {
          o.chains[n].push_back(c);
        } else if (from >= 0) {
          const Fill fill = from == 4 ? Fill::Face : Fill::Outline;
          if (!o.spans.empty() && o.spans.back().y == y && o.spans.back().x1 == x &&
              o.spans.back().fill == fill)
            ++o.spans.back().x1;
          else
            o.spans.push_back({y, x, x + 1, fill});
        }
      }
    }
    return o;
  }
  template <int N>
  static void DrawChains(Surface& dst, int bx, int by, const std::vector<Chain>& chains,
                         const Colour (&colours)[3]) {
    for (const auto& c : chains) {
      const int x = bx + c.x, y = by + c.y;
      if (x < 0 || y < 0 || x >= dst.w || y >= dst.h) continue;
      Colour& px =
          dst.px[static_cast<size_t>(y) * static_cast<size_t>(dst.w) + static_cast<size_t>(x)];
      Colour v = c.start ? colours[c.start] : px;
      for (int k = 0; k < N; ++k) v = BlendAlpha(v, colours[1 + (c.face >> k & 1)], c.alpha[k]);
      px = v;
    }
  }

  std::map<Key, Outlined> outlined;
  std::list<Key> outlinedOrder;
  // The layers of a text drawn again: a text drawn once (most of the hall's and the
  // options' texts until the screen changes) is drawn layer by layer, and only one drawn
  // twice among the last few (the title's prompt, every tick) has its layers worked out.
  const Outlined* RenderOutlined(const std::string& family, int sizeTenths,
                                 const std::string& text) {
    Key key{family, sizeTenths, text};
    if (auto it = outlined.find(key); it != outlined.end()) return &it->second;
    if (std::find(drawnOnce.begin(), drawnOnce.end(), key) == drawnOnce.end()) {
      if (drawnOnce.size() >= 16) drawnOnce.pop_front();
      drawnOnce.push_back(key);
      return nullptr;
    }
    Outlined o = Outline(Render(family, sizeTenths, text));
    if (outlinedOrder.size() >= 8) {
      outlined.erase(outlinedOrder.front());
      outlinedOrder.pop_front();
    }
    outlinedOrder.push_back(key);
    return &outlined.emplace(key, std::move(o)).first->second;
  }
  std::list<Key> drawnOnce;

  bool ready = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::map<std::string, std::string> files;
  std::map<Key, Rendered> cache;
  std::list<Key> order;

  TTF_Font* Font(const std::string& family, int sizeTenths) {
    auto key = std::make_pair(family, sizeTenths);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& file = File(family);
    if (ready && !file.empty()) {
      // Points at 96 pixels per inch, rounded to whole pixels as a Windows font height is.
      const long pixels = std::lround(sizeTenths / 10.0 * 96.0 / 72.0);
      font = TTF_OpenFont(file.c_str(), static_cast<int>(pixels > 1 ? pixels : 1));
    }
    fonts[key] = font;
    return font;
  }
  const std::string& File(const std::string& family) {
    auto it = files.find(family);
    if (it == files.end()) it = files.emplace(family, FindFontFile(SubstituteFamily(family))).first;
    return it->second;
  }
  const Rendered& Render(const std::string& family, int sizeTenths, const std::string& text) {
    Key key{family, sizeTenths, text};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Rendered r;
    TTF_Font* font = Font(family, sizeTenths);
    // Text the font has no glyphs for (Japanese in a Latin font) is set in the Japanese
    // proportional font instead, as the system does on a Japanese desktop.
    if (font && !ProvidesAll(font, text)) {
      if (TTF_Font* japanese = Font("ＭＳ Ｐゴシック", sizeTenths)) font = japanese;
    }
    if (font && !text.empty()) {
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
          r.runs = InkedRuns(r);
        }
        SDL_FreeSurface(s);
      }
    } else if (font) {
      r.h = TTF_FontHeight(font);
    }
    if (order.size() >= 256) {
      cache.erase(order.front());
      order.pop_front();
    }
    order.push_back(key);
    return cache.emplace(key, std::move(r)).first->second;
  }
};

namespace {
int Tenths(double points) { return static_cast<int>(std::lround(points * 10)); }

}  // namespace

// Each channel (under * (255 - alpha) + over * alpha + 127) / 255, all three at once in
// 16-bit lanes of one 64-bit number: no lane passes 65407, and (v + 1 + v / 256) / 256 is
// v / 255 for every v up to there.
Colour BlendAlpha(Colour under, Colour over, uint8_t alpha) {
  auto spread = [](Colour c) {
    return (uint64_t{c} & 0xFF) | (uint64_t{c} & 0xFF00) << 8 | (uint64_t{c} & 0xFF0000) << 16;
  };
  constexpr uint64_t kLanes = 0x00FF00FF00FF;
  const uint64_t v = spread(under) * (255u - alpha) + spread(over) * alpha + 0x007F007F007F;
  const uint64_t q = (v + 0x000100010001 + (v >> 8 & kLanes)) >> 8 & kLanes;
  return static_cast<Colour>((q & 0xFF) | (q >> 8 & 0xFF00) | (q >> 16 & 0xFF0000));
}

FontRenderer::FontRenderer() : impl_(std::make_unique<Impl>()) {
  impl_->ready = TTF_WasInit() || TTF_Init() == 0;
}

FontRenderer::~FontRenderer() {
  for (auto& [key, font] : impl_->fonts)
    if (font) TTF_CloseFont(font);
}

TextSize FontRenderer::Measure(const std::string& family, double points, const std::string& text) {
  const auto& r = impl_->Render(family, Tenths(points), text);
  return {r.w, r.h};
}

void FontRenderer::Draw(Surface& dst, const std::string& family, double points, Colour colour,
                        int x, int y, const std::string& text) {
  const auto& r = impl_->Render(family, Tenths(points), text);
  for (const Impl::Run& run : r.runs) {
    const int row = y + run.y;
    if (row < 0 || row >= dst.h) continue;
    const int from = std::max(run.x0, -x), to = std::min(run.x1, dst.w - x);
    const uint8_t* alpha = &r.alpha[static_cast<size_t>(run.y * r.w)];
    Colour* out = &dst.px[dst.Index(0, row)] + x;
    for (int i = from; i < to; ++i) {
      const uint8_t a = alpha[i];
      out[i] = a == 255 ? colour : BlendAlpha(out[i], colour, a);
    }
  }
}

void FontRenderer::DrawOutlined(Surface& dst, const std::string& family, double points,
                                Colour colour, Colour outline, int x, int y,
                                const std::string& text) {
  const Impl::Outlined* layers = impl_->RenderOutlined(family, Tenths(points), text);
  if (!layers) {
    for (const auto& [ox, oy] : Platform::kOutlineOffsets)
      Draw(dst, family, points, outline, x + ox, y + oy, text);
    Draw(dst, family, points, colour, x, y, text);
    return;
  }
  const Impl::Outlined& o = *layers;
  // The box starts one pixel up and left of the text.
  const int bx = x - 1, by = y - 1;
  for (const Impl::Span& span : o.spans) {
    const int row = by + span.y;
    if (row < 0 || row >= dst.h) continue;
    const int from = std::max(span.x0, -bx), to = std::min(span.x1, dst.w - bx);
    if (from >= to) continue;
    Colour* out = &dst.px[dst.Index(0, row)] + bx;
    std::fill(out + from, out + to, span.fill == Impl::Fill::Face ? colour : outline);
  }
  const Colour colours[3] = {0, outline, colour};
  Impl::DrawChains<1>(dst, bx, by, o.chains[1], colours);
  Impl::DrawChains<2>(dst, bx, by, o.chains[2], colours);
  Impl::DrawChains<3>(dst, bx, by, o.chains[3], colours);
  Impl::DrawChains<4>(dst, bx, by, o.chains[4], colours);
  Impl::DrawChains<5>(dst, bx, by, o.chains[5], colours);
}

std::string FontRenderer::FontFileFor(const std::string& family) { return impl_->File(family); }

}  // namespace gd
