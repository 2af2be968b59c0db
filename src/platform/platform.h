#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace gd {

// What the window looks like: the drawing area Pict at the top-left of the client area inside
// a thin border, the legend label below it, the whole window centred on the screen.
struct WindowLayout {
  int clientW = 0, clientH = 0;  // client area of the window
  int windowX = 0, windowY = 0;  // outer top-left on the screen
  Rect pict;                     // inner rectangle of Pict, in client coordinates
  bool fullscreen = false;       // the client area is the whole screen, black around Pict
  Rect shown;                    // where Pict appears: pict in the window, stretched in fullscreen
  int pictBorder = 1;            // width of the thin border around Pict
  Rect legend;                   // the legend label, in client coordinates
  bool legendVisible = false;    // the window is tall enough to show it
  double legendPoints = 9;       // its font size
};

struct DisplayInfo {
  int dpiX = 96, dpiY = 96;
  int screenW = 1920, screenH = 1080;
  int frameW = 0, frameH = 0;    // outer minus client size of a window (decorations)
  int usableW = 0, usableH = 0;  // the screen less its panels; 0: the whole screen
};

struct TextSize {
  int w = 0, h = 0;
};

enum class MessageKind { Ok, Warning };

struct FileDialogRequest {
  bool save = false;  // save form (confirms overwriting) or open form (file must exist)
  std::string title;
  std::vector<std::pair<std::string, std::string>>
      filters;  // description, patterns ("*.gls;*.dat")
  std::string initialName;
};

enum class TimerId { Timer1, Timer2 };

// A key of the keyboard as a backend reports it: the virtual-key number of what its label says
// on the player's layout, and that of its place, the number an English layout gives the key
// there (so the place of Z is 90 on every layout). 0 where the game knows no such key.
struct KeyboardKey {
  int16_t label = 0, place = 0;
  bool repeat = false;  // the keyboard's auto-repeat of a key held down
};

// The one door between the game and a windowing system. Game code reaches the platform only
// through this interface; no toolkit type crosses it.
class Platform {
 public:
  virtual ~Platform() = default;

  // Window and drawing area.
  virtual DisplayInfo Display() = 0;
  virtual void ApplyLayout(const WindowLayout& layout) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetLegendText(const std::string& text) = 0;
  // Shows the given device rectangles of pict in the window (only what a handler drew).
  virtual void ShowPict(const Surface& pict, std::span<const Rect> rects) = 0;
  virtual void RequestClose() = 0;

  // Pictures and text.
  virtual std::optional<Surface> DecodePng(std::span<const unsigned char> bytes) = 0;
  virtual TextSize MeasureText(const std::string& font, double points, const std::string& text) = 0;
  // Draws text with a transparent background, its top-left at (x, y) in device pixels.
  virtual void DrawText(Surface& dst, const std::string& font, double points, Colour colour, int x,
                        int y, const std::string& text) = 0;
  // The text in `colour` over a one-pixel outline in `outline`: the text in the outline's
  // colour with its top-left at the four diagonal neighbours of (x, y), in the order
  // (-1, -1), (-1, +1), (+1, -1), (+1, +1), then in `colour` at (x, y). A backend may draw
  // the five at once, to the same pixels.
  virtual void DrawOutlinedText(Surface& dst, const std::string& font, double points, Colour colour,
                                Colour outline, int x, int y, const std::string& text) {
    for (const auto& [ox, oy] : kOutlineOffsets)
      DrawText(dst, font, points, outline, x + ox, y + oy, text);
    DrawText(dst, font, points, colour, x, y, text);
  }
  static constexpr std::pair<int, int> kOutlineOffsets[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

  // Timers: an interval of 0 means no ticks. Every call restarts the timer's period, so the first
  // tick comes one full interval later.
  virtual void SetTimer(TimerId id, int intervalMs, bool enabled) = 0;
  virtual int64_t NowSeconds() = 0;

  // Joystick 0: capture tests that it is present; a poll fills the positions (0..65535) and the
  // button bits, or reports failure. A pad that has been unplugged reads as centred with no
  // button down. Capturing again picks up one plugged in since.
  virtual bool JoyCapture() = 0;
  virtual bool JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) = 0;

  // Modal dialogs.
  virtual void MessageBox(const std::string& text, MessageKind kind) = 0;
  virtual bool AskYesNo(const std::string& text) = 0;
  // The chosen path, or nothing when the user cancelled or no dialog is available.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;

  // The MIDI sequencer: one piece open at a time, played from its start, asked whether stopped.
  virtual bool MidiOpen(const std::string& path) = 0;
  virtual bool MidiStopped() = 0;
  virtual void MidiPlayFromStart() = 0;
  virtual void MidiClose() = 0;
  // One sound at a time, started without waiting; a new one replaces one still playing.
  virtual void PlaySound(const std::string& path) = 0;

  // The folder of the running program, ending in a separator.
  virtual std::string ProgramFolder() = 0;
  // Where the game reads its data files, and where it writes its save file and recording; both
  // end in a separator. Dat/ beside the program unless the backend chose other folders.
  virtual std::string DataFolder() { return ProgramFolder() + "Dat/"; }
  virtual std::string WriteFolder() { return DataFolder(); }
  // The player's folder for the game's settings, ending in a separator; empty when there is
  // none (then nothing is read or kept).
  virtual std::string ConfigFolder() { return ""; }
  // What the player's keyboard prints on the key at a place (the virtual-key number an English
  // layout gives that key): "Y" for the place of Z on a German layout. Empty: the game's own
  // name of the place is used.
  virtual std::string KeyName(int16_t /*place*/) { return ""; }
};

// Bits of a joystick poll's buttons word: buttons 1 and 2 (a pad's A and B), and the three
// buttons that only a pad of a known layout reports.
inline constexpr uint32_t kJoyButton1 = 1, kJoyButton2 = 2;
inline constexpr uint32_t kPadStart = 0x100, kPadBack = 0x200, kPadY = 0x400;

}  // namespace gd
