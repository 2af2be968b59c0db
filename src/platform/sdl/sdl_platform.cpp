#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/raster.h"

namespace gd {
namespace {

void FillSdl(SDL_Surface* s, const Rect& r, Colour c) {
  SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_FillRect(s, &rect,
               SDL_MapRGB(s->format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                          static_cast<Uint8>(c)));
}

// The offscreen and dummy drivers show nothing; SDL picks them when no display opens.
bool IsScreenlessUnasked(const char* driver) {
  if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0))
    return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked) return true;
  const std::string names = asked;
  for (size_t start = 0; start <= names.size();) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::vector<Rect> ClipRects(std::span<const Rect> rects, int w, int h) {
  std::vector<Rect> clipped;
  for (const Rect& r : rects) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 > x0 && y1 > y0) clipped.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return clipped;
}

int16_t VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int16_t>('0' + (key - SDLK_0));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<int16_t>('1' + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return '0';
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_F2: return 113;
    case SDLK_F3: return 114;
    default: return 0;
  }
}

SdlPlatform::SdlPlatform() {
  // The window surface is a plain shared-memory framebuffer: no GL context, which on a machine
  // without a GPU would mean a software renderer working on every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) != 0) return;
  // Departure [no-display]: SDL falls back to a driver without a screen when no display can be
  // opened, and the game would run on unseen for ever; such a driver serves only when asked
  // for by name.
  if (IsScreenlessUnasked(SDL_GetCurrentVideoDriver())) {
    noDisplay_ = true;
    SDL_Quit();
    return;
  }
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 482, 386,
                             SDL_WINDOW_HIDDEN);
  OpenAudio();
}

SdlPlatform::~SdlPlatform() {
  CloseAudio();
  if (joystick_) SDL_JoystickClose(joystick_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

DisplayInfo SdlPlatform::Display() {
  DisplayInfo d;
  float hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0 && vdpi > 0) {
    d.dpiX = static_cast<int>(hdpi + 0.5f);
    d.dpiY = static_cast<int>(vdpi + 0.5f);
  }
  // Xvfb and many X servers report a nominal resolution; only a plausible one is used.
  if (d.dpiX < 72 || d.dpiX > 400 || d.dpiY < 72 || d.dpiY > 400) d.dpiX = d.dpiY = 96;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    d.screenW = mode.w;
    d.screenH = mode.h;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    d.frameW = left + right;
    d.frameH = top + bottom;
  }
  return d;
}

void SdlPlatform::ApplyLayout(const WindowLayout& layout) {
  if (!window_) return;
  layout_ = layout;
  layoutApplied_ = true;
  SDL_SetWindowSize(window_, layout.clientW, layout.clientH);
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  SDL_SetWindowPosition(window_, layout.windowX + left, layout.windowY + top);
  SDL_ShowWindow(window_);
  DrawFrame();
}

void SdlPlatform::SetCaption(const std::string& caption) {
  if (window_) SDL_SetWindowTitle(window_, caption.c_str());
}

void SdlPlatform::SetLegendText(const std::string& text) {
  legendText_ = text;
  DrawFrame();
}

SDL_Surface* SdlPlatform::WindowSurface() {
  return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlPlatform::DrawFrame() {
  SDL_Surface* s = WindowSurface();
  if (!s || !layoutApplied_) return;
  const Rect& p = layout_.pict;
  const int b = layout_.pictBorder;
  FillSdl(s, {p.x - b, p.y - b, p.w + 2 * b, b}, kBorderColour);
  FillSdl(s, {p.x - b, p.y + p.h, p.w + 2 * b, b}, kBorderColour);
  FillSdl(s, {p.x - b, p.y, b, p.h}, kBorderColour);
  FillSdl(s, {p.x + p.w, p.y, b, p.h}, kBorderColour);
  if (layout_.legendVisible) DrawLegend();
}

// The legend label: centred lines on a light face with a thin border.
void SdlPlatform::DrawLegend() {
  SDL_Surface* s = WindowSurface();
  const Rect& r = layout_.legend;
  if (!s || r.Empty()) return;
  const Surface label = DrawLegendLabel(fonts_, r.w, r.h, layout_.legendPoints, legendText_);
  CopyToSdl(s, label, r.x, r.y);
}

void CopyToSdl(SDL_Surface* s, const Surface& picture, int x, int y) {
  SDL_LockSurface(s);
  for (int j = 0; j < picture.h; ++j) {
    if (y + j < 0 || y + j >= s->h) continue;
    auto* row = reinterpret_cast<uint8_t*>(s->pixels) + (y + j) * s->pitch;
    for (int i = 0; i < picture.w; ++i) {
      if (x + i < 0 || x + i >= s->w) continue;
      const Colour c = picture.px[picture.Index(i, j)];
      const Uint32 v = SDL_MapRGB(s->format, static_cast<Uint8>(c >> 16),
                                  static_cast<Uint8>(c >> 8), static_cast<Uint8>(c));
      std::memcpy(row + (x + i) * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
    }
  }
  SDL_UnlockSurface(s);
}

// Only what changed goes to the window: a tick that redraws a standing heroine sends nothing,
// and a line of text goes as the box of its changed pixels. Each trip to the display costs
// more than the comparing.
void SdlPlatform::ShowPict(const Surface& pict, std::span<const Rect> rects) {
  SDL_Surface* s = WindowSurface();
  if (!s) return;
  // Departure [clip-present]: what a handler drew may reach past the window's edge (a scene's
  // text at y 999); the X server refuses such a rectangle and the game would die of it. Every
  // rectangle is cut to Pict and to the window before it is shown.
  const int w = std::min(pict.w, s->w - layout_.pict.x),
            h = std::min(pict.h, s->h - layout_.pict.y);
  const int ox = layout_.pict.x, oy = layout_.pict.y;
  std::vector<SDL_Rect> shown;
  // A new window surface (after a resize) holds nothing shown yet: it all goes once.
  const bool fresh = s != comparedSurface_ || s->w != comparedW_ || s->h != comparedH_;
  comparedSurface_ = s;
  comparedW_ = s->w;
  comparedH_ = s->h;
  if (!fresh && s->format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(s)) {
    auto* base = static_cast<uint8_t*>(s->pixels);
    // The window's row y of Pict, at Pict's columns.
    auto row = [&](int y) { return reinterpret_cast<Colour*>(base + (y + oy) * s->pitch) + ox; };
    for (const Rect& r : ClipRects(rects, w, h)) {
      for (const Rect& part : ChangedParts(pict, r, row)) {
        for (int y = part.y; y < part.y + part.h; ++y)
          std::memcpy(row(y) + part.x, &pict.px[pict.Index(part.x, y)],
                      static_cast<size_t>(part.w) * sizeof(Colour));
        shown.push_back({part.x + ox, part.y + oy, part.w, part.h});
      }
    }
  } else {
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(pict.px.data()), pict.w, pict.h, 32,
                                           pict.w * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!src) return;
    for (const Rect& r : ClipRects(rects, w, h)) {
      SDL_Rect from{r.x, r.y, r.w, r.h};
      SDL_Rect to{r.x + ox, r.y + oy, r.w, r.h};
      SDL_BlitSurface(src, &from, s, &to);
      shown.push_back({r.x + ox, r.y + oy, r.w, r.h});
    }
    SDL_FreeSurface(src);
  }
  lastShown_.clear();
  for (const SDL_Rect& r : shown) lastShown_.push_back({r.x, r.y, r.w, r.h});
  if (!shown.empty())
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void SdlPlatform::ShowAll(const Surface& pict) {
  DrawFrame();
  const Rect whole{0, 0, pict.w, pict.h};
  ShowPict(pict, {&whole, 1});
  SDL_UpdateWindowSurface(window_);
}

std::optional<Surface> SdlPlatform::DecodePng(std::span<const unsigned char> bytes) {
  return DecodePngBytes(bytes);
}

TextSize SdlPlatform::MeasureText(const std::string& font, double points, const std::string& text) {
  return fonts_.Measure(font, points, text);
}

void SdlPlatform::DrawText(Surface& dst, const std::string& font, double points, Colour colour,
                           int x, int y, const std::string& text) {
  fonts_.Draw(dst, font, points, colour, x, y, text);
}

void SdlPlatform::DrawOutlinedText(Surface& dst, const std::string& font, double points,
                                   Colour colour, Colour outline, int x, int y,
                                   const std::string& text) {
  fonts_.DrawOutlined(dst, font, points, colour, outline, x, y, text);
}

void SdlPlatform::SetTimer(TimerId id, int intervalMs, bool enabled) {
  timers_.Set(id, intervalMs, enabled, static_cast<int64_t>(SDL_GetTicks64()));
}

int SdlPlatform::NextTimerWait(TimerId& which) {
  return timers_.NextWait(which, static_cast<int64_t>(SDL_GetTicks64()));
}

void SdlPlatform::TimerFired(TimerId which) {
  timers_.Fired(which, static_cast<int64_t>(SDL_GetTicks64()));
}

int64_t SdlPlatform::NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool SdlPlatform::JoyCapture() {
  if (joystick_) return true;
  if (SDL_NumJoysticks() < 1) return false;
  joystick_ = SDL_JoystickOpen(0);
  return joystick_ != nullptr;
}

bool SdlPlatform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  if (!joystick_ || !SDL_JoystickGetAttached(joystick_)) return false;
  SDL_JoystickUpdate();
  x = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick_, 0) + 32768);
  y = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick_, 1) + 32768);
  buttons = (SDL_JoystickGetButton(joystick_, 0) ? 1u : 0u) |
            (SDL_JoystickGetButton(joystick_, 1) ? 2u : 0u);
  return true;
}

std::string SdlPlatform::ProgramFolder() {
  if (!programFolder_.empty()) return programFolder_;
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

std::string SdlPlatform::DataFolder() {
  return folders_.data.empty() ? Platform::DataFolder() : folders_.data;
}

std::string SdlPlatform::WriteFolder() {
  return folders_.write.empty() ? DataFolder() : folders_.write;
}

}  // namespace gd
