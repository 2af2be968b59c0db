#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/window_backend.h"
#include "platform/win32/windows_api.h"

namespace gd {

// What the window tells the event loop, in the order it happened.
struct WindowEvent {
  enum class Kind { KeyDown, KeyUp, Exposed, Close } kind;
  KeyboardKey key{};   // its label's and its place's virtual-key numbers
  bool shift = false;  // Shift held
  bool ctrl = false;   // Ctrl held
};

// The Windows backend: a window whose client area shows the game's surface by DIB blits, GDI
// text, WIC pictures, winmm's MCI sequencer, PlaySoundW and joystick, the common dialogs; in
// fullscreen a borderless window over the monitor with the picture stretched onto it.
class Win32Platform : public WindowBackend {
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
  // The player's roaming application data folder (%APPDATA%) with a Glimmerdeep folder in it.
  std::string ConfigFolder() override;
  std::string KeyName(int16_t place) override;

  // Waits up to waitMs (-1: without end) for the window's next event; nothing when the time ran
  // out. Messages are dispatched meanwhile, so the window stays responsive.
  std::optional<WindowEvent> WaitEvent(int waitMs);
  void ShowAll(const Surface& pict) override;
  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // A key message as an event for the loop; false when it is not the game's.
  bool TakeKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The rectangles of pict to where the window shows them: in place, or stretched in fullscreen.
  void Present(HDC dc, const Surface& pict, std::span<const Rect> rects);
  void DrawFrame(HDC dc);
  void DrawLegend(HDC dc);
  int64_t NowMs() const override;
  void DropKeysPressed();

  HWND window_ = nullptr;
  const Surface* lastPict_ = nullptr;  // the game's surface, for a repaint inside a dialog
  std::deque<WindowEvent> events_;
  std::vector<KeyboardKey> held_;  // the keys down now, as they were reported
  // The pad in use: an XInput pad when one is connected, else joystick 0 of winmm read as the
  // original read its joystick.
  using XInputGetStateCall = DWORD(WINAPI*)(DWORD, void*);
  XInputGetStateCall xinputGetState_ = nullptr;
  bool xinputLooked_ = false;
  int64_t searchedMs_ = 0;    // when pads were last looked for in vain
  bool padCaptured_ = false;  // the game has taken up pads: one plugged in later is used
  bool midiOpen_ = false;
};

// The folder of the running program, ending in a separator.
std::string ModuleFolder();

// Maps a Windows virtual key to the game's number, 0 for keys the game does not use.
int16_t GameKeyOf(WPARAM vk);
// Where a key sits, from its scan code (set 1, as bits 16..23 of a key message's lParam give it)
// and the extended-key flag (bit 24): the virtual-key number an English layout gives the key
// there, so the place of Z is 90 on every layout. 0 for a key the game names no place for.
int16_t PlaceOfScanCode(unsigned scanCode, bool extended);
// The scan code and extended flag of the key at a place; nothing for a place of no key.
std::optional<std::pair<unsigned, bool>> ScanCodeOfPlace(int16_t place);
// A key message's key as the game takes it. Alt+Enter is the fullscreen key F11, never Enter.
KeyboardKey KeyboardKeyOf(WPARAM vk, LPARAM lParam);

// An XInput pad's state as a joystick poll: the d-pad and the left stick as the stick (0..65535,
// down growing), A and B as buttons 1 and 2, and Start, Back and Y.
struct PadReading {
  uint32_t x = 32768, y = 32768, buttons = 0;
};
PadReading ReadXInputPad(WORD buttons, SHORT thumbLX, SHORT thumbLY);

// The common dialogs' filter text ("description\0patterns\0...\0\0") and flags for a request:
// a save dialog asks before overwriting, an open dialog wants an existing file and hides the
// read-only box.
std::wstring FileDialogFilter(const FileDialogRequest& request);
DWORD FileDialogFlags(const FileDialogRequest& request);

}  // namespace gd
