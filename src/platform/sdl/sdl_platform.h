#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/media/media.h"
#include "platform/platform.h"

namespace gd {

// The real backend: an SDL window with a software surface, SDL_mixer for music and sound,
// zenity for dialogs.
class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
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
  // Shows the whole window again: border, legend and the last Pict.
  void ShowAll(const Surface& pict);
  SDL_Window* Window() { return window_; }
  // Runs the game from another folder than the program's own (tests).
  void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

 private:
  struct Timer {
    int interval = 0;
    bool enabled = false;
    uint64_t due = 0;
  };
  void DrawFrame();
  void DrawLegend();
  SDL_Surface* WindowSurface();
  void OpenAudio();

  SDL_Window* window_ = nullptr;
  WindowLayout layout_;
  bool layoutApplied_ = false;
  std::string legendText_;
  bool closeRequested_ = false;
  Timer timers_[2];
  FontRenderer fonts_;
  SDL_Joystick* joystick_ = nullptr;
  bool audioOpen_ = false;
  Mix_Music* music_ = nullptr;                 // the open piece, one of pieces_
  std::map<std::string, Mix_Music*> pieces_;
  std::map<std::string, Mix_Chunk*> sounds_;
  std::string programFolder_;
};

// Maps an SDL key to the game's virtual-key number, 0 for keys the game does not use.
int16_t VirtualKeyOf(SDL_Keycode key);

}  // namespace gd
