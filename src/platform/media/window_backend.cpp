/*
 * Passes the platform calls that need no windowing system on to the PNG decoder, the font renderer
 * and the timer pair, and works out the strips of Pict's border.
 */
#include "platform/media/window_backend.h"

#include <chrono>

namespace gd {

std::optional<Surface> WindowBackend::DecodePng(std::span<const unsigned char> bytes) {
  return DecodePngBytes(bytes);
}

TextSize WindowBackend::MeasureText(const std::string& font, double points,
                                    const std::string& text) {
  return fonts_.Measure(font, points, text);
}

void WindowBackend::DrawText(Surface& dst, const std::string& font, double points, Colour colour,
                             int x, int y, const std::string& text) {
  fonts_.Draw(dst, font, points, colour, x, y, text);
}

void WindowBackend::DrawOutlinedText(Surface& dst, const std::string& font, double points,
                                     Colour colour, Colour outline, int x, int y,
                                     const std::string& text) {
  fonts_.DrawOutlined(dst, font, points, colour, outline, x, y, text);
}

void WindowBackend::SetTimer(TimerId id, int intervalMs, bool enabled) {
  // The start is taken from NowMs, the clock NextTimerWait and TimerFired also use; mixing in
  // another clock would make the waits wrong.
  timers_.Set(id, intervalMs, enabled, NowMs());
}

int WindowBackend::NextTimerWait(TimerId& which) { return timers_.NextWait(which, NowMs()); }

void WindowBackend::TimerFired(TimerId which) { timers_.Fired(which, NowMs()); }

int64_t WindowBackend::NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::array<Rect, 4> PictBorderRects(const WindowLayout& layout) {
  const Rect& p = layout.pict;
  const int b = layout.pictBorder;
  // The top and bottom strips take in the corners and the side strips span only p.h, so none
  // overlap: Pict (10, 10, 100, 50) with b = 1 gives top (9, 9, 102, 1) and left (9, 10, 1, 50).
  return {Rect{p.x - b, p.y - b, p.w + 2 * b, b}, Rect{p.x - b, p.y + p.h, p.w + 2 * b, b},
          Rect{p.x - b, p.y, b, p.h}, Rect{p.x + p.w, p.y, b, p.h}};
}

}  // namespace gd
