// Pictures through the Windows Imaging Component and text through GDI: the same services the
// Linux build takes from SDL_image, SDL_ttf and fontconfig.
#include "platform/media/media.h"
// Before the COM headers, which take its types.
#include "platform/win32/windows_api.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/media/rendered_text.h"
#include "platform/win32/wide.h"

namespace gd {
namespace {

// A COM pointer released at the end of its scope.
template <typename T>
struct Com {
  // Null until a creating call fills it. The destructor releases one reference, and copying is
  // deleted because two copies would release that same reference twice.
  T* p = nullptr;
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (p) p->Release();
  }
  // Hands out the inner pointer for calls that return an object through T**. A pointer already
  // held is not released first, so use it once, on an empty Com.
  T** operator&() { return &p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// COM for the calling thread for as long as a decode or an encode runs.
struct ComScope {
  // S_FALSE, for a thread that already has COM, counts as success and must be balanced too. When
  // the thread already runs in another threading mode the call fails, and the destructor then
  // leaves that set-up alone.
  bool initialised =
      SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  ~ComScope() {
    if (initialised) CoUninitialize();
  }
};

bool CreateFactory(Com<IWICImagingFactory>& factory) {
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory.p)));
}

}  // namespace

std::optional<Surface> DecodePngBytes(std::span<const unsigned char> bytes) {
  if (bytes.empty()) return std::nullopt;
  // Declared before the COM pointers because destruction runs in reverse: they must all be
  // released before CoUninitialize.
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  // Each step needs the object made by the one before, and || stops at the first failure. The
  // memory stream reads the caller's bytes in place, so they must stay alive until CopyPixels is
  // done.
  if (!CreateFactory(factory) || FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.p, &GUID_ContainerFormatPng,
                                              WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom)))
    return std::nullopt;
  UINT w = 0, h = 0;
  // The limit also keeps the byte counts below within a UINT: 16384 * 16384 * 4 is 2^30.
  if (FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0 || w > 16384 || h > 16384)
    return std::nullopt;
  Surface out(static_cast<int>(w), static_cast<int>(h));
  // A null rectangle means the whole picture. The stride is w * 4 because the surface's rows
  // follow one another without padding.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(out.px.size() * 4),
                                   reinterpret_cast<BYTE*>(out.px.data()))))
    return std::nullopt;
  for (Colour& c : out.px) c &= 0xFFFFFF;  // 0x00RRGGBB is BGRX in memory
  return out;
}

bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.w <= 0 || surface.h <= 0) return false;
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  const std::wstring name = Wide(path);
  if (!CreateFactory(factory) || FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromFilename(name.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)))
    return false;
  const auto w = static_cast<UINT>(surface.w), h = static_cast<UINT>(surface.h);
  // SetPixelFormat writes back the format the encoder will really take, so it is compared
  // afterwards: rows packed as 24-bit BGR would be misread in any other.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(frame->SetSize(w, h)) || FAILED(frame->SetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat24bppBGR)
    return false;
  std::vector<BYTE> rows(static_cast<size_t>(w) * 3 * h);
  // Drops the unused top byte and stores blue first: 0x00112233 becomes the bytes 33 22 11.
  for (size_t i = 0; i < surface.px.size(); ++i) {
    const Colour c = surface.px[i];
    rows[3 * i] = static_cast<BYTE>(c);
    rows[3 * i + 1] = static_cast<BYTE>(c >> 8);
    rows[3 * i + 2] = static_cast<BYTE>(c >> 16);
  }
  // The order matters: pixels, then the frame's commit, then the encoder's, which finishes the
  // file.
  return SUCCEEDED(frame->WritePixels(h, w * 3, static_cast<UINT>(rows.size()), rows.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

namespace {

// The faces tried for each family the game names, best first: the Windows faces, then free
// faces of similar width that a Windows without the Japanese fonts, or wine, may have.
std::vector<std::wstring> FacesFor(const std::string& family) {
  std::vector<std::wstring> proportional = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI",
                                            L"Meiryo UI", L"IPAPGothic"};
  if (family == "ＭＳ Ｐゴシック") return proportional;
  if (family == "ＭＳ ゴシック") {
    std::vector<std::wstring> fixed = {L"ＭＳ ゴシック", L"MS Gothic", L"BIZ UDGothic",
                                       L"IPAGothic"};
    // If no fixed-width face is installed, a proportional Japanese one still shows the text.
    fixed.insert(fixed.end(), proportional.begin(), proportional.end());
    return fixed;
  }
  if (family == "Comic Sans MS") return {L"Comic Sans MS", L"Comic Neue"};
  // Any other family has itself as its only candidate.
  return {Wide(family)};
}

// Compares the exact UTF-8 name. Font picks the character set by it, and Render uses it to skip
// the glyph check for families that are already Japanese.
bool IsJapaneseFamily(const std::string& family) {
  return family == "ＭＳ Ｐゴシック" || family == "ＭＳ ゴシック";
}

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Being called at all means the face exists, and zero ends the enumeration at this first match.
  return 0;
}

bool FaceInstalled(HDC dc, const std::wstring& face) {
  LOGFONTW query{};
  // With DEFAULT_CHARSET the face is matched by name whatever character sets it covers.
  query.lfCharSet = DEFAULT_CHARSET;
  // The name needs room for its terminator, which the zeroed query supplies after the copy.
  if (face.size() >= LF_FACESIZE) return false;
  std::copy(face.begin(), face.end(), query.lfFaceName);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

// The cache's callback holds this, so an Impl must stay at one address; FontRenderer keeps it
// behind a unique_ptr for its whole life.
struct FontRenderer::Impl {
  HDC dc = CreateCompatibleDC(nullptr);
  // Keyed by family and size in tenths of a point. A failed creation is stored as null and is not
  // tried again.
  std::map<std::pair<std::string, int>, HFONT> fonts;
  std::map<std::string, std::wstring> faces;  // the installed face each family resolves to
  OutlinedTextCache outlined;
  RenderedTextCache cache{
      [this](const std::string& family, int sizeTenths, const std::string& text) {
        return Render(family, sizeTenths, text);
      }};

  ~Impl() {
    for (auto& [key, font] : fonts)
      if (font) DeleteObject(font);
    if (dc) DeleteDC(dc);
  }

  // Tries the candidates in order and remembers the outcome, including an empty name when none is
  // installed. The returned reference stays valid as the map grows, since map nodes do not move.
  const std::wstring& Face(const std::string& family) {
    auto it = faces.find(family);
    if (it != faces.end()) return it->second;
    std::wstring chosen;
    for (const std::wstring& face : FacesFor(family)) {
      if (dc && FaceInstalled(dc, face)) {
        chosen = face;
        break;
      }
    }
    return faces.emplace(family, chosen).first->second;
  }

  // Points at 96 pixels per inch, a negative height asking for the character height in pixels.
  HFONT Font(const std::string& family, int sizeTenths) {
    auto key = std::make_pair(family, sizeTenths);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    LOGFONTW lf{};
    // A size of 90 tenths is 9 points, so 9 * 96 / 72 gives 12 pixels and lfHeight -12. The floor
    // of 1 matters because a height of 0 asks GDI for its default size.
    const long pixels = std::lround(sizeTenths / 10.0 * 96.0 / 72.0);
    lf.lfHeight = -static_cast<LONG>(pixels > 1 ? pixels : 1);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = IsJapaneseFamily(family) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;  // grey levels only, never the LCD's colour fringes
    // An empty face leaves the choice to GDI's font mapper, which then goes by the character set
    // and the other fields.
    const std::wstring& face = Face(family);
    std::copy(face.begin(), face.begin() + std::min<size_t>(face.size(), LF_FACESIZE - 1),
              lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    fonts[key] = font;
    return font;
  }

  // Leaves the font selected in dc, so Render selects its final choice again afterwards.
  bool ProvidesAll(HFONT font, const std::wstring& text) {
    if (text.empty()) return true;
    SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    // If the query itself fails, the font is taken as sufficient and no substitution happens.
    if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
      return true;
    // Control characters such as line breaks need no glyph; 0xFFFF marks a character the font
    // lacks.
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] >= 0x20 && glyphs[i] == 0xFFFF) return false;
    return true;
  }

  RenderedText Render(const std::string& family, int sizeTenths, const std::string& utf8) {
    RenderedText r;
    HFONT font = Font(family, sizeTenths);
    if (!dc || !font) return r;
    const std::wstring text = Wide(utf8);
    // Text the font has no glyphs for (Japanese in a Latin font) is set in the Japanese
    // proportional font instead, as the system does on a Japanese desktop.
    if (!IsJapaneseFamily(family) && !ProvidesAll(font, text)) {
      // If the substitute cannot be created, the family's own font stays in use.
      if (HFONT japanese = Font("ＭＳ Ｐゴシック", sizeTenths)) font = japanese;
    }
    SelectObject(dc, font);
    SIZE size{};
    // Empty text has no width and no alpha, but still reports the font's line height.
    if (text.empty()) {
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      r.h = tm.tmHeight;
      return r;
    }
    if (!GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) ||
        size.cx <= 0 || size.cy <= 0)
      return r;
    // The last glyph may reach past the advance width (a negative right side bearing): the
    // rendered box takes it in, as a FreeType render's box does.
    ABC abc{};
    // An abcC of -2 widens the box by 2 pixels. Where the widths cannot be had, as for fonts that
    // are not TrueType, nothing is added.
    const int overhang = GetCharABCWidthsW(dc, text.back(), text.back(), &abc) && abc.abcC < 0
                             ? static_cast<int>(-abc.abcC)
                             : 0;
    const int w = static_cast<int>(size.cx) + overhang, h = static_cast<int>(size.cy);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // The negative height puts the top row first, the order in which alpha is filled below.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return r;
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Transparent text paints only its strokes, so the background must start black for its
    // coverage to read as zero.
    std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    // GDI may batch its drawing; the flush makes sure the text is in the bitmap before its memory
    // is read directly.
    GdiFlush();
    r.w = w;
    r.h = h;
    r.alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto* px = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < r.alpha.size(); ++i) {
      const uint32_t c = px[i];
      // White on black: the coverage is the brightest channel.
      r.alpha[i] = static_cast<uint8_t>(std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}));
    }
    // A bitmap still selected in a device context cannot be deleted, so the old one goes back
    // first. Deleting it also frees bits, which is why alpha was copied out before.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    r.FindRuns();
    return r;
  }
};

FontRenderer::FontRenderer() : impl_(std::make_unique<Impl>()) {}

FontRenderer::~FontRenderer() = default;

// The reference belongs to Impl and ends with the renderer.
RenderedTextCache& FontRenderer::Rendered() { return impl_->cache; }

OutlinedTextCache& FontRenderer::Outlined() { return impl_->outlined; }

// Yields the name of the resolved face in UTF-8, not a path; it is empty when no candidate is
// installed.
std::string FontRenderer::FontFileFor(const std::string& family) {
  return Utf8(impl_->Face(family));
}

}  // namespace gd
