#pragma once
#include "platform/platform.h"

namespace gd {

// The platform of a game that has no window, as a search's own games and the editor's verify
// play them: the rules ask it for timers, the clock and the music device on every mode switch,
// and nothing of it is seen, played or asked. One per worker thread, so no worker ever touches
// the caller's platform.
class QuietPlatform : public Platform {
 public:
  DisplayInfo Display() override { return {}; }
  void ApplyLayout(const WindowLayout&) override {}
  void SetCaption(const std::string&) override {}
  void SetLegendText(const std::string&) override {}
  void ShowPict(const Surface&, std::span<const Rect>) override {}
  void RequestClose() override {}
  std::optional<Surface> DecodePng(std::span<const unsigned char>) override { return {}; }
  TextSize MeasureText(const std::string&, double, const std::string&) override { return {}; }
  void DrawText(Surface&, const std::string&, double, Colour, int, int,
                const std::string&) override {}
  void SetTimer(TimerId, int, bool) override {}
  int64_t NowSeconds() override { return 0; }
  bool JoyCapture() override { return false; }
  bool JoyPoll(uint32_t&, uint32_t&, uint32_t&) override { return false; }
  void MessageBox(const std::string&, MessageKind) override {}
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
  bool MidiOpen(const std::string&) override { return false; }
  bool MidiStopped() override { return false; }
  void MidiPlayFromStart() override {}
  void MidiClose() override {}
  void PlaySound(const std::string&) override {}
  std::string ProgramFolder() override { return "./"; }
};

}  // namespace gd
