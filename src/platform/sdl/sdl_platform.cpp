#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/media/rendered_text.h"
#include "platform/places.h"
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
    case SDLK_TAB: return 9;
    case SDLK_DELETE: return 46;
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
    case SDLK_F1: return 112;
    case SDLK_F2: return 113;
    case SDLK_F3: return 114;
    case SDLK_F11: return 122;
    default: return 0;
  }
}

namespace {

struct ScancodePlace {
  SDL_Scancode scancode;
  int16_t place;
};

// Where each key sits, as the virtual-key number an English layout gives the key there.
constexpr ScancodePlace kScancodePlaces[] = {
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_ESCAPE, 27},       {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, 189},       {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},     {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_LALT, 164},        {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_RSHIFT, 161},      {SDL_SCANCODE_RALT, 165},
};

int16_t PlaceOfScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<int16_t>('A' + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<int16_t>('1' + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return '0';
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<int16_t>(112 + (code - SDL_SCANCODE_F1));
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<int16_t>(97 + (code - SDL_SCANCODE_KP_1));
  for (const ScancodePlace& p : kScancodePlaces)
    if (p.scancode == code) return p.place;
  return 0;
}

SDL_Scancode ScancodeOfPlace(int16_t place) {
  for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code)
    if (PlaceOfScancode(static_cast<SDL_Scancode>(code)) == place)
      return static_cast<SDL_Scancode>(code);
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

KeyboardKey KeyboardKeyOf(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  const bool repeat = event.repeat != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  if (enter && (key.mod & KMOD_ALT) != 0) return {122, 122, repeat};  // fullscreen, never Enter
  return {VirtualKeyOf(key.sym), PlaceOfScancode(key.scancode), repeat};
}

SdlPlatform::SdlPlatform() {
  // The window surface is a plain shared-memory framebuffer: no GL context, which on a machine
  // without a GPU would mean a software renderer working on every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads SDL_GAMECONTROLLERCONFIG itself; its mappings win over the player's file.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) return;
  // Departure [no-display]: SDL falls back to a driver without a screen when no display can be
  // opened, and the game would run on unseen for ever; such a driver serves only when asked
  // for by name.
  if (IsScreenlessUnasked(SDL_GetCurrentVideoDriver())) {
    noDisplay_ = true;
    SDL_Quit();
    return;
  }
  if (const std::string folder = ConfigFolder(); !folder.empty()) {
    const std::string mappings = folder + kPadMappingsFile;
    if (FileExists(mappings)) SDL_GameControllerAddMappingsFromFile(mappings.c_str());
  }
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 482, 386,
                             SDL_WINDOW_HIDDEN);
  OpenAudio();
}

SdlPlatform::~SdlPlatform() {
  CloseAudio();
  ClosePad();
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
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    d.screenW = mode.w;
    d.screenH = mode.h;
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    d.usableW = usable.w;
    d.usableH = usable.h;
  }
  // A fullscreen window has no decorations; the window's own come back with it.
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool full = layoutApplied_ && layout_.fullscreen;
  if (window_ && !full && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    frameW_ = left + right;
    frameH_ = top + bottom;
  }
  d.frameW = frameW_;
  d.frameH = frameH_;
  return d;
}

void SdlPlatform::ApplyLayout(const WindowLayout& layout) {
  comparedSurface_ = nullptr;  // the window is laid anew: all of the next picture goes
  if (!window_) return;
  const bool wasFull = layoutApplied_ && layout_.fullscreen;
  layout_ = layout;
  layoutApplied_ = true;
  if (layout.fullscreen) {
    // The desktop's own mode: no mode switch, the picture is stretched onto the screen.
    if (!wasFull) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    if (wasFull) SDL_SetWindowFullscreen(window_, 0);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SetWindowSize(window_, layout.clientW, layout.clientH);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    SDL_SetWindowPosition(window_, layout.windowX + left, layout.windowY + top);
  }
  SDL_ShowWindow(window_);
  DrawFrame();
  // A window is shown whole again when it is resized; the fullscreen one is not resized when
  // only its legend comes or goes.
  if (layout.fullscreen && wasFull) SDL_UpdateWindowSurface(window_);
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
  if (layout_.fullscreen) {
    FillSdl(s, {0, 0, s->w, s->h}, kBlack);
    if (layout_.legendVisible) DrawLegend();
    return;
  }
  for (const Rect& r : PictBorderRects(layout_)) FillSdl(s, r, kBorderColour);
  if (layout_.legendVisible) DrawLegend();
}

// The legend label: centred lines on a light face with a thin border. Departure [legend]: the
// backend draws it under Pict, its height scaled by the display's pixels per inch.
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
  // The text drawn last from its finished frames (the title's prompt, every tick) changed
  // its box only where it inked.
  const OutlinedTextCache::Inked inked = fonts_.Outlined().TakeInked();
  SDL_Surface* s = WindowSurface();
  if (!s) return;
  if (layout_.fullscreen) {
    comparedSurface_ = nullptr;  // the screen holds Pict stretched: nothing to compare with
    ShowStretched(pict, rects);
    return;
  }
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
    const std::vector<Rect> clipped = ClipRects(rects, w, h);
    // When its box is one of the rectangles, only those columns are looked at there: what
    // else was drawn in the box is compared whole in its own rectangle.
    const Rect* textBox = nullptr;
    if (inked.dst == &pict)
      for (const Rect& r : clipped)
        if (r == inked.box) {
          textBox = &r;
          break;
        }
    for (const Rect& r : clipped)
      for (const Rect& part :
           CopyChangedParts(pict, r, row, &r == textBox ? inked.rows : std::span<const RowSpan>()))
        shown.push_back({part.x + ox, part.y + oy, part.w, part.h});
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

// Fullscreen: each drawn rectangle of Pict is stretched onto its own part of the screen.
void SdlPlatform::ShowStretched(const Surface& pict, std::span<const Rect> rects) {
  SDL_Surface* s = WindowSurface();
  const Rect& shown = layout_.shown;
  std::vector<SDL_Rect> updated;
  for (const Rect& r : rects) {
    const Rect cover = StretchedCover(r, pict.w, pict.h, shown.w, shown.h);
    Surface part = StretchPart(pict, cover, shown.w, shown.h);
    if (part.px.empty()) continue;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(part.px.data(), part.w, part.h, 32,
                                                          part.w * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!src) continue;
    SDL_Rect to{shown.x + cover.x, shown.y + cover.y, cover.w, cover.h};
    SDL_BlitSurface(src, nullptr, s, &to);
    SDL_FreeSurface(src);
    updated.push_back({shown.x + cover.x, shown.y + cover.y, cover.w, cover.h});
  }
  if (!updated.empty())
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
}

void SdlPlatform::ShowAll(const Surface& pict) {
  DrawFrame();
  const Rect whole{0, 0, pict.w, pict.h};
  ShowPict(pict, {&whole, 1});
  SDL_UpdateWindowSurface(window_);
}

int64_t SdlPlatform::NowMs() const { return static_cast<int64_t>(SDL_GetTicks64()); }

bool SdlPlatform::OpenFirstPad() {
  for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) {
    if (SDL_IsGameController(i)) {
      controller_ = SDL_GameControllerOpen(i);
      joystick_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
    } else {
      joystick_ = SDL_JoystickOpen(i);
    }
  }
  return joystick_ != nullptr;
}

void SdlPlatform::ClosePad() {
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
}

bool SdlPlatform::JoyCapture() {
  if (joystick_ && SDL_JoystickGetAttached(joystick_)) return true;
  ClosePad();
  padCaptured_ = OpenFirstPad() || padCaptured_;
  return joystick_ != nullptr;
}

// Departure [pads]: a game controller's d-pad and left stick are the stick, A and B the two
// buttons; Start, Back and Y have bits of their own.
void SdlPlatform::ReadController(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  auto down = [this](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(controller_, b) != 0;
  };
  x = static_cast<uint32_t>(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX) +
                            32768);
  y = static_cast<uint32_t>(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY) +
                            32768);
  if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = 0;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 65535;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_UP)) y = 0;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = 65535;
  buttons = (down(SDL_CONTROLLER_BUTTON_A) ? kJoyButton1 : 0u) |
            (down(SDL_CONTROLLER_BUTTON_B) ? kJoyButton2 : 0u) |
            (down(SDL_CONTROLLER_BUTTON_START) ? kPadStart : 0u) |
            (down(SDL_CONTROLLER_BUTTON_BACK) ? kPadBack : 0u) |
            (down(SDL_CONTROLLER_BUTTON_Y) ? kPadY : 0u);
}

bool SdlPlatform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  if (!padCaptured_) return false;
  SDL_JoystickUpdate();
  // Departure [pad-unplug]: a pad pulled out holds nothing down (a failed poll would keep her
  // walking); the next one plugged in takes its place.
  if (joystick_ && !SDL_JoystickGetAttached(joystick_)) ClosePad();
  if (!joystick_) OpenFirstPad();
  x = y = 32768;
  buttons = 0;
  if (!joystick_) return true;
  if (controller_) {
    ReadController(x, y, buttons);
    return true;
  }
  x = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick_, 0) + 32768);
  y = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick_, 1) + 32768);
  buttons = (SDL_JoystickGetButton(joystick_, 0) ? kJoyButton1 : 0u) |
            (SDL_JoystickGetButton(joystick_, 1) ? kJoyButton2 : 0u);
  return true;
}

// A key that prints a character takes its name from the layout (the place of Z is "Y" on a
// German keyboard); the others keep the game's own names.
std::string SdlPlatform::KeyName(int16_t place) {
  const SDL_Scancode code = ScancodeOfPlace(place);
  if (code == SDL_SCANCODE_UNKNOWN) return "";
  const SDL_Keycode key = SDL_GetKeyFromScancode(code);
  if (key <= ' ' || key == SDLK_DELETE || (key & SDLK_SCANCODE_MASK) != 0) return "";
  return SDL_GetKeyName(key);
}

std::string SdlPlatform::ConfigFolder() { return UserFolder(UserFolderKind::Config); }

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
