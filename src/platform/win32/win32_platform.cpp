#include "platform/win32/win32_platform.h"

#include <shlobj.h>

#include <algorithm>
#include <chrono>

#include "platform/media/window_frame.h"
#include "platform/raster.h"
#include "platform/win32/wide.h"

namespace gd {
namespace {

constexpr wchar_t kWindowClass[] = L"GlimmerdeepForm1";
// A fixed border and no maximise button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;
// Fullscreen: no border and no caption, the window over the whole monitor.
constexpr DWORD kFullscreenStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;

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

// The monitor the window is on (the primary one before it has a place): all of it, and the
// part that the taskbar leaves.
MONITORINFO MonitorOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) {
    info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.rcWork = info.rcMonitor;
  }
  return info;
}

}  // namespace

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
    case WM_SYSKEYUP:
      if (TakeKeyMessage(message, wParam, lParam)) return 0;
      break;
    case WM_KILLFOCUS:
      // Departure [focus-keys]: keys held while the window loses the keyboard are let go, as no
      // key-up will come; the heroine no longer walks on alone behind another window.
      for (const KeyboardKey& key : held_) events_.push_back({WindowEvent::Kind::KeyUp, key});
      held_.clear();
      break;
    case WM_SETCURSOR:
      // No pointer over the picture in fullscreen.
      if (layoutApplied_ && layout_.fullscreen && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND: return 1;  // every pixel is painted
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      DrawFrame(dc);
      if (lastPict_) {
        const Rect whole{0, 0, lastPict_->w, lastPict_->h};
        Present(dc, *lastPict_, {&whole, 1});
      }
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

// Departure [alt-key] (Windows): with Alt held only Alt+Enter is the game's (and Alt itself,
// whose release would enter the window menu); Alt+F4 and Alt+Space stay the system's. F10
// enters no menu either.
bool Win32Platform::TakeKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool alt = (lParam & (1 << 29)) != 0;
  if (alt && wParam != VK_RETURN && wParam != VK_MENU) return false;
  const KeyboardKey key = KeyboardKeyOf(wParam, lParam);
  if (key.label == 0 && key.place == 0) return wParam == VK_F10 || wParam == VK_MENU;
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  events_.push_back({down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, key,
                     GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0});
  const auto same = [&key](const KeyboardKey& k) {
    return k.place == key.place && k.label == key.label;
  };
  std::erase_if(held_, same);
  if (down) held_.push_back({key.label, key.place, false});
  return true;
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
  const MONITORINFO monitor = MonitorOf(window_);
  d.screenW = static_cast<int>(monitor.rcMonitor.right - monitor.rcMonitor.left);
  d.screenH = static_cast<int>(monitor.rcMonitor.bottom - monitor.rcMonitor.top);
  d.usableW = static_cast<int>(monitor.rcWork.right - monitor.rcWork.left);
  d.usableH = static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top);
  // The decorations of the window, also while in fullscreen: it comes back with them.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  d.frameW = static_cast<int>(frame.right - frame.left);
  d.frameH = static_cast<int>(frame.bottom - frame.top);
  return d;
}

void Win32Platform::ApplyLayout(const WindowLayout& layout) {
  if (!window_) return;
  const bool wasFull = layoutApplied_ && layout_.fullscreen;
  layout_ = layout;
  layoutApplied_ = true;
  const DWORD visible = IsWindowVisible(window_) ? WS_VISIBLE : 0;
  const UINT restyled = wasFull != layout.fullscreen ? SWP_FRAMECHANGED : 0;
  if (wasFull != layout.fullscreen)
    SetWindowLongPtrW(
        window_, GWL_STYLE,
        static_cast<LONG_PTR>((layout.fullscreen ? kFullscreenStyle : kStyle) | visible));
  if (layout.fullscreen) {
    // Departure [fullscreen]: a borderless window over the monitor, no change of display mode;
    // the picture is stretched onto it.
    const RECT m = MonitorOf(window_).rcMonitor;
    SetWindowPos(window_, HWND_TOP, m.left, m.top, layout.clientW, layout.clientH,
                 SWP_NOACTIVATE | restyled);
  } else {
    RECT outer{0, 0, layout.clientW, layout.clientH};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    const RECT m = MonitorOf(window_).rcMonitor;
    SetWindowPos(window_, nullptr, m.left + layout.windowX, m.top + layout.windowY,
                 outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | restyled);
  }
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
  if (layout_.fullscreen) {
    FillRectColour(dc, {0, 0, layout_.clientW, layout_.clientH}, kBlack);
  } else {
    for (const Rect& r : PictBorderRects(layout_)) FillRectColour(dc, r, kBorderColour);
  }
  if (layout_.legendVisible) DrawLegend(dc);
}

void Win32Platform::DrawLegend(HDC dc) {
  const Rect& r = layout_.legend;
  if (r.Empty()) return;
  const Surface label = DrawLegendLabel(fonts_, r.w, r.h, layout_.legendPoints, legendText_);
  BlitSurface(dc, label, {0, 0, r.w, r.h}, r.x, r.y);
}

void Win32Platform::Present(HDC dc, const Surface& pict, std::span<const Rect> rects) {
  if (!layout_.fullscreen) {
    for (const Rect& r : rects)
      BlitSurface(dc, pict, r, layout_.pict.x + r.x, layout_.pict.y + r.y);
    return;
  }
  // Each drawn rectangle stretched onto its own part of the screen, as on Linux.
  const Rect& shown = layout_.shown;
  for (const Rect& r : rects) {
    const Rect cover = StretchedCover(r, pict.w, pict.h, shown.w, shown.h);
    const Surface part = StretchPart(pict, cover, shown.w, shown.h);
    if (part.px.empty()) continue;
    BlitSurface(dc, part, {0, 0, part.w, part.h}, shown.x + cover.x, shown.y + cover.y);
  }
}

void Win32Platform::ShowPict(const Surface& pict, std::span<const Rect> rects) {
  lastPict_ = &pict;
  if (!window_) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  Present(dc, pict, rects);
  ReleaseDC(window_, dc);
}

void Win32Platform::ShowAll(const Surface& pict) {
  lastPict_ = &pict;
  if (!window_) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  DrawFrame(dc);
  const Rect whole{0, 0, pict.w, pict.h};
  Present(dc, pict, {&whole, 1});
  ReleaseDC(window_, dc);
}

int64_t Win32Platform::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string Win32Platform::ProgramFolder() { return ModuleFolder(); }

std::string Win32Platform::ConfigFolder() {
  std::wstring base;
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)) && known)
    base = known;
  CoTaskMemFree(known);
  if (base.empty()) {
    std::wstring value(32768, L'\0');
    const DWORD n =
        GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
    if (n > 0 && n < value.size()) base = value.substr(0, n);
  }
  if (base.empty()) return "";
  if (base.back() != L'\\' && base.back() != L'/') base += L'\\';
  return Utf8(base + L"Glimmerdeep\\");
}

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
