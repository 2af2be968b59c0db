#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/timers.h"
#include "platform/win32/windows_api.h"

namespace gd {

// What the window tells the event loop, in the order it happened.
struct WindowEvent {
  enum class Kind { KeyDown, KeyUp, Exposed, Close } kind;
  int16_t key = 0;     // the game's virtual-key number
  bool shift = false;  // Shift held
  bool ctrl = false;   // Ctrl held
};

// The Windows backend: a window whose client area shows the game's surface by DIB blits, GDI
// text, WIC pictures, winmm's MCI sequencer, PlaySoundW and joystick, the common dialogs.
class Win32Platform : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  bool Ready() const { return window_ != nullptr; }

  DisplayInfo Display() override;
  void ApplyLayout(const WindowLayout& layout) override;
  void SetCaption(const std::string& caption) override;
  void SetLegendText(const std::string& text) override;
  void ShowPict(const Surface& pict, std::span<const Rect> rects) override;
  void RequestClose() override { closeRequested_ = true; }
  std::optional<Surface> DecodePng(std::span<const unsigned char> bytes) override;
  TextSize MeasureText(const std::string& font, double points, const std::string& text) override;
  void DrawText(Surface& dst, const std::string& font, double points, Colour colour, int x, int y,
                const std::string& text) override;
  void SetTimer(TimerId id, int intervalMs, bool enabled) override;
  int64_t NowSeconds() override;
  bool JoyCapture() override;
  bool JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) override;
  void MessageBox(const std::string& text, MessageKind kind) override;
  bool AskYesNo(const std::string& text) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  bool MidiOpen(const std::string& path) override;
  bool MidiStopped() override;
  void MidiPlayFromStart() override;
  void MidiClose() override;
  void PlaySound(const std::string& path) override;
  std::string ProgramFolder() override;

  // The event loop's view of the timers and the window.
  bool CloseRequested() const { return closeRequested_; }
  // Milliseconds until the next timer is due (-1: none runs), and which one.
  int NextTimerWait(TimerId& which);
  void TimerFired(TimerId which);
  // Waits up to waitMs (-1: without end) for the window's next event; nothing when the time ran
  // out. Messages are dispatched meanwhile, so the window stays responsive.
  std::optional<WindowEvent> WaitEvent(int waitMs);
  // Shows the whole window again: border, legend and the given Pict.
  void ShowAll(const Surface& pict);
  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Blit(HDC dc, const Surface& pict, const Rect& r);
  void DrawFrame(HDC dc);
  void DrawLegend(HDC dc);
  int64_t NowMs() const;
  void DropKeysPressed();

  HWND window_ = nullptr;
  WindowLayout layout_;
  bool layoutApplied_ = false;
  std::string legendText_;
  bool closeRequested_ = false;
  const Surface* lastPict_ = nullptr;  // the game's surface, for a repaint inside a dialog
  TimerPair timers_;
  FontRenderer fonts_;
  std::deque<WindowEvent> events_;
  std::array<bool, 256> held_{};  // the game keys down now
  bool joyCaptured_ = false;
  bool midiOpen_ = false;
};

// The folder of the running program, ending in a separator.
std::string ModuleFolder();

// Maps a Windows virtual key to the game's number, 0 for keys the game does not use.
int16_t GameKeyOf(WPARAM vk);

// The common dialogs' filter text ("description\0patterns\0...\0\0") and flags for a request:
// a save dialog asks before overwriting, an open dialog wants an existing file and hides the
// read-only box.
std::wstring FileDialogFilter(const FileDialogRequest& request);
DWORD FileDialogFlags(const FileDialogRequest& request);

}  // namespace gd
