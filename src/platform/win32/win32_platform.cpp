#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <chrono>

#include "platform/media/window_frame.h"
#include "platform/win32/wide.h"

namespace gd {
namespace {

constexpr wchar_t kWindowClass[] = L"GlimmerdeepForm1";
// A fixed border and no maximise button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;

BITMAPINFO DibOf(int w, int h) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down, as the surface's rows are
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;  // 0x00RRGGBB is the DIB's BGRX
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// Copies the rectangle r of a surface to (x, y) of the device context.
void BlitSurface(HDC dc, const Surface& s, const Rect& r, int x, int y) {
  const int rx = std::max(r.x, 0), ry = std::max(r.y, 0);
  const int rw = std::min(r.x + r.w, s.w) - rx, rh = std::min(r.y + r.h, s.h) - ry;
  if (rw <= 0 || rh <= 0) return;
  // The rows of the rectangle as a DIB of their own: the source's vertical origin is then
  // unambiguous, whichever way up the device counts.
  const BITMAPINFO bi = DibOf(s.w, rh);
  StretchDIBits(dc, x + (rx - r.x), y + (ry - r.y), rw, rh, rx, 0, rw, rh, &s.px[s.Index(0, ry)],
                &bi, DIB_RGB_COLORS, SRCCOPY);
}

void FillRectColour(HDC dc, const Rect& r, Colour c) {
  const RECT rect{r.x, r.y, r.x + r.w, r.y + r.h};
  HBRUSH brush = CreateSolidBrush(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

int16_t GameKeyOf(WPARAM vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int16_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int16_t>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_BACK:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_F2:
    case VK_F3: return static_cast<int16_t>(vk);
    default: return 0;
  }
}

Win32Platform::Win32Platform() {
  // Real pixels at any display resolution: the layout reads the resolution and sizes the
  // legend for it, so the system must not stretch the window as a bitmap.
  SetProcessDPIAware();
  // Waits end within a millisecond of their time, so the ticks keep their intervals.
  timeBeginPeriod(1);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's own icon (resource 1); a build without it shows the system's.
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  window_ = CreateWindowExW(kExStyle, kWindowClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 482,
                            386, nullptr, nullptr, instance, this);
}

Win32Platform::~Win32Platform() {
  MidiClose();
  PlaySoundW(nullptr, nullptr, 0);
  if (window_) DestroyWindow(window_);
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  timeEndPeriod(1);
}

LRESULT CALLBACK Win32Platform::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || self->window_ != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

// Messages become events for the loop; none runs a handler of the game here, since a message
// also arrives while a dialog of a handler is open.
LRESULT Win32Platform::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool alt = (lParam & (1 << 29)) != 0;
      const int16_t key = GameKeyOf(wParam);
      if (alt || key == 0) {
        if (wParam == VK_F10) return 0;  // no menu to enter
        break;
      }
      const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      events_.push_back({down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, key,
                         GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0});
      held_[static_cast<size_t>(key) & 0xFF] = down;
      return 0;
    }
    case WM_KILLFOCUS:
      // Departure [focus-keys]: keys held while the window loses the keyboard are let go, as no
      // key-up will come; the heroine no longer walks on alone behind another window.
      for (size_t k = 0; k < held_.size(); ++k) {
        if (!held_[k]) continue;
        held_[k] = false;
        events_.push_back({WindowEvent::Kind::KeyUp, static_cast<int16_t>(k)});
      }
      break;
    case WM_ERASEBKGND: return 1;  // every pixel is painted
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      DrawFrame(dc);
      if (lastPict_) Blit(dc, *lastPict_, {0, 0, lastPict_->w, lastPict_->h});
      EndPaint(window_, &ps);
      if (events_.empty() || events_.back().kind != WindowEvent::Kind::Exposed)
        events_.push_back({WindowEvent::Kind::Exposed});
      return 0;
    }
    case WM_CLOSE: events_.push_back({WindowEvent::Kind::Close}); return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<WindowEvent> Win32Platform::WaitEvent(int waitMs) {
  const int64_t end = NowMs() + waitMs;
  for (;;) {
    MSG msg;
    while (events_.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        events_.push_back({WindowEvent::Kind::Close});
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!events_.empty()) {
      const WindowEvent e = events_.front();
      events_.pop_front();
      return e;
    }
    DWORD timeout = INFINITE;
    if (waitMs >= 0) {
      const int64_t left = end - NowMs();
      if (left <= 0) return std::nullopt;
      timeout = static_cast<DWORD>(left);
    }
    if (MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_TIMEOUT)
      return std::nullopt;
  }
}

DisplayInfo Win32Platform::Display() {
  DisplayInfo d;
  if (HDC screen = GetDC(nullptr)) {
    d.dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    d.dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  if (d.dpiX < 72 || d.dpiX > 400 || d.dpiY < 72 || d.dpiY > 400) d.dpiX = d.dpiY = 96;
  d.screenW = GetSystemMetrics(SM_CXSCREEN);
  d.screenH = GetSystemMetrics(SM_CYSCREEN);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  d.frameW = static_cast<int>(frame.right - frame.left);
  d.frameH = static_cast<int>(frame.bottom - frame.top);
  return d;
}

void Win32Platform::ApplyLayout(const WindowLayout& layout) {
  if (!window_) return;
  layout_ = layout;
  layoutApplied_ = true;
  RECT outer{0, 0, layout.clientW, layout.clientH};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  SetWindowPos(window_, nullptr, layout.windowX, layout.windowY, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsWindowVisible(window_)) {
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
  }
  if (HDC dc = GetDC(window_)) {
    DrawFrame(dc);
    ReleaseDC(window_, dc);
  }
}

void Win32Platform::SetCaption(const std::string& caption) {
  if (window_) SetWindowTextW(window_, Wide(caption).c_str());
}

void Win32Platform::SetLegendText(const std::string& text) {
  legendText_ = text;
  if (!window_ || !layoutApplied_ || !layout_.legendVisible) return;
  if (HDC dc = GetDC(window_)) {
    DrawLegend(dc);
    ReleaseDC(window_, dc);
  }
}

void Win32Platform::DrawFrame(HDC dc) {
  if (!layoutApplied_) return;
  const Rect& p = layout_.pict;
  const int b = layout_.pictBorder;
  FillRectColour(dc, {p.x - b, p.y - b, p.w + 2 * b, b}, kBorderColour);
  FillRectColour(dc, {p.x - b, p.y + p.h, p.w + 2 * b, b}, kBorderColour);
  FillRectColour(dc, {p.x - b, p.y, b, p.h}, kBorderColour);
  FillRectColour(dc, {p.x + p.w, p.y, b, p.h}, kBorderColour);
  if (layout_.legendVisible) DrawLegend(dc);
}

void Win32Platform::DrawLegend(HDC dc) {
  const Rect& r = layout_.legend;
  if (r.Empty()) return;
  const Surface label = DrawLegendLabel(fonts_, r.w, r.h, layout_.legendPoints, legendText_);
  BlitSurface(dc, label, {0, 0, r.w, r.h}, r.x, r.y);
}

void Win32Platform::Blit(HDC dc, const Surface& pict, const Rect& r) {
  BlitSurface(dc, pict, r, layout_.pict.x + r.x, layout_.pict.y + r.y);
}

void Win32Platform::ShowPict(const Surface& pict, std::span<const Rect> rects) {
  lastPict_ = &pict;
  if (!window_) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  for (const Rect& r : rects) Blit(dc, pict, r);
  ReleaseDC(window_, dc);
}

void Win32Platform::ShowAll(const Surface& pict) {
  lastPict_ = &pict;
  if (!window_) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  DrawFrame(dc);
  Blit(dc, pict, {0, 0, pict.w, pict.h});
  ReleaseDC(window_, dc);
}

std::optional<Surface> Win32Platform::DecodePng(std::span<const unsigned char> bytes) {
  return DecodePngBytes(bytes);
}

TextSize Win32Platform::MeasureText(const std::string& font, double points,
                                    const std::string& text) {
  return fonts_.Measure(font, points, text);
}

void Win32Platform::DrawText(Surface& dst, const std::string& font, double points, Colour colour,
                             int x, int y, const std::string& text) {
  fonts_.Draw(dst, font, points, colour, x, y, text);
}

int64_t Win32Platform::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Win32Platform::SetTimer(TimerId id, int intervalMs, bool enabled) {
  timers_.Set(id, intervalMs, enabled, NowMs());
}

int Win32Platform::NextTimerWait(TimerId& which) { return timers_.NextWait(which, NowMs()); }

void Win32Platform::TimerFired(TimerId which) { timers_.Fired(which, NowMs()); }

int64_t Win32Platform::NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The capture is only the test that joystick 0 is there; the tick polls it.
bool Win32Platform::JoyCapture() {
  if (joyCaptured_) return true;
  if (!window_ || joySetCapture(window_, JOYSTICKID1, 1, FALSE) != JOYERR_NOERROR) return false;
  joyReleaseCapture(JOYSTICKID1);
  joyCaptured_ = true;
  return true;
}

bool Win32Platform::JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) {
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return false;
  x = info.dwXpos;
  y = info.dwYpos;
  buttons = info.dwButtons;
  return true;
}

std::string Win32Platform::ProgramFolder() { return ModuleFolder(); }

std::string ModuleFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".\\";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return Utf8(slash == std::wstring::npos ? L".\\" : path.substr(0, slash + 1));
}

}  // namespace gd
