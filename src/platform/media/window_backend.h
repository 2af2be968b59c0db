#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/timers.h"

namespace gd {

// What the two real backends (SDL on Linux, Win32 on Windows) have in common: the layout last
// applied and the legend's text, the fonts, pictures and text through the platform's media
// services, the two timers on the backend's clock, and the close the game asked for.
class WindowBackend : public Platform {
 public:
  void RequestClose() override { closeRequested_ = true; }
  std::optional<Surface> DecodePng(std::span<const unsigned char> bytes) override;
  TextSize MeasureText(const std::string& font, double points, const std::string& text) override;
  void DrawText(Surface& dst, const std::string& font, double points, Colour colour, int x, int y,
                const std::string& text) override;
  void DrawOutlinedText(Surface& dst, const std::string& font, double points, Colour colour,
                        Colour outline, int x, int y, const std::string& text) override;
  void SetTimer(TimerId id, int intervalMs, bool enabled) override;
  int64_t NowSeconds() override;

  // The event loop's view of the timers and the window.
  bool CloseRequested() const { return closeRequested_; }
  // Milliseconds until the next timer is due (-1: none runs), and which one.
  int NextTimerWait(TimerId& which);
  void TimerFired(TimerId which);
  // Shows the whole window again: border, legend and the given Pict.
  virtual void ShowAll(const Surface& pict) = 0;

 protected:
  // The backend's clock in milliseconds, which the timers run on.
  virtual int64_t NowMs() const = 0;

  WindowLayout layout_;
  bool layoutApplied_ = false;
  std::string legendText_;
  FontRenderer fonts_;

 private:
  bool closeRequested_ = false;
  TimerPair timers_;
};

// The thin border around the drawing area of a window's layout: top, bottom, left, right.
std::array<Rect, 4> PictBorderRects(const WindowLayout& layout);

}  // namespace gd
