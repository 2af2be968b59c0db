#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/platform.h"

namespace gd {

// The test backend: no window, a virtual clock stepped by the test, scripted answers for
// dialogs, and a record of everything the game asked of the platform.
class HeadlessPlatform : public Platform {
 public:
  // One DrawText call. An outlined text of the game is five: its outline at the four diagonal
  // offsets, then the text itself.
  struct TextDraw {
    std::string font;
    double points = 0;
    Colour colour = 0;
    int x = 0, y = 0;  // top-left in device pixels
    std::string text;
  };

  struct TimerState {
    int interval = 0;
    bool enabled = false;
    int64_t due = 0;  // virtual time of the next tick
  };

  // Virtual clock and timers.
  int64_t nowMs = 0;
  int64_t epochSeconds = 1'800'000'000;
  TimerState timers[2];

  // What the game did.
  std::vector<std::string> captions, messages, sounds, midiLog;
  std::vector<std::string> log;     // timers, layouts and the music device, in call order
  std::vector<TextDraw> textDraws;  // every text drawn, in order
  std::vector<Rect> textRects;      // where each draw went: its top-left and measured size
  bool outlineInOnePass = true;     // off: an outlined text is drawn as five texts
  std::vector<FileDialogRequest> fileRequests;
  std::vector<int> timer1Settings;  // every interval Timer1 was started with
  WindowLayout layout;
  int layoutCount = 0;
  int showCount = 0;
  std::vector<Rect> lastShown;
  bool closeRequested = false;
  std::string legendText;

  // What the test scripts.
  DisplayInfo display;
  std::deque<bool> yesNoAnswers;                       // empty: answers No
  std::deque<std::optional<std::string>> fileAnswers;  // empty: cancelled
  bool joyPresent = false, joyPollOk = true;
  uint32_t joyX = 32768, joyY = 32768, joyButtons = 0;
  bool midiOpen = false, midiPlaying = false;
  bool realText = true;  // off: text is measured as 6 x 12 boxes and not drawn (fast)
  std::string programFolder = "./";
  std::string writeFolder;   // empty: the data folder, Dat/ beside programFolder
  std::string configFolder;  // empty: no settings are read or kept

  DisplayInfo Display() override { return display; }
  void ApplyLayout(const WindowLayout& l) override;
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void SetLegendText(const std::string& text) override { legendText = text; }
  void ShowPict(const Surface& pict, std::span<const Rect> rects) override;
  void RequestClose() override { closeRequested = true; }
  std::optional<Surface> DecodePng(std::span<const unsigned char> bytes) override;
  TextSize MeasureText(const std::string& font, double points, const std::string& text) override;
  void DrawText(Surface& dst, const std::string& font, double points, Colour colour, int x, int y,
                const std::string& text) override;
  void DrawOutlinedText(Surface& dst, const std::string& font, double points, Colour colour,
                        Colour outline, int x, int y, const std::string& text) override;
  void SetTimer(TimerId id, int intervalMs, bool enabled) override;
  int64_t NowSeconds() override { return epochSeconds + nowMs / 1000; }
  bool JoyCapture() override { return joyPresent; }
  bool JoyPoll(uint32_t& x, uint32_t& y, uint32_t& buttons) override;
  void MessageBox(const std::string& text, MessageKind kind) override;
  bool AskYesNo(const std::string& text) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  bool MidiOpen(const std::string& path) override;
  bool MidiStopped() override { return midiOpen && !midiPlaying; }
  void MidiPlayFromStart() override;
  void MidiClose() override;
  void PlaySound(const std::string& path) override { sounds.push_back(path); }
  std::string ProgramFolder() override { return programFolder; }
  std::string WriteFolder() override { return writeFolder.empty() ? DataFolder() : writeFolder; }
  std::string ConfigFolder() override { return configFolder; }

 private:
  std::optional<FontRenderer> fonts_;
  FontRenderer& Fonts();
};

}  // namespace gd
