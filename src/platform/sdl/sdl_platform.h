#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/window_backend.h"
#include "platform/media/window_frame.h"
#include "platform/places.h"
#include "platform/platform.h"
#include "platform/sdl/music_player.h"

namespace gd {

// The real backend: an SDL window with a software surface, SDL_mixer for music and sound,
// zenity for dialogs.
class SdlPlatform : public WindowBackend {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  bool Ready() const { return window_ != nullptr; }
  // SDL found no display and would have run without a screen.
  bool NoDisplay() const { return noDisplay_; }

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
  std::string DataFolder() override;
  std::string WriteFolder() override;
  std::string ConfigFolder() override;
  std::string KeyName(int16_t place) override;

  void ShowAll(const Surface& pict) override;
  // The pad's mappings file in the player's config folder, read at start.
  static constexpr const char* kPadMappingsFile = "gamecontrollerdb.txt";
  SDL_Window* Window() { return window_; }
  // Runs the game from another folder than the program's own (tests).
  void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
  // The folders chosen for an installed game (Dat/ beside the program when not set).
  void SetFolders(GameFolders folders);
  // The window rectangles the last ShowPict handed to the window (tests).
  const std::vector<Rect>& LastShown() const { return lastShown_; }

 private:
  int64_t NowMs() const override;
  void DrawFrame();
  void DrawLegend();
  // While a dialog of another program is open: the window answers its repaints, and keys
  // pressed meanwhile are dropped. After a dialog: the keys pressed before it closed dropped.
  void KeepWindowAlive();
  void DropKeysPressed();
  // The game's own message box over its window; true for OK or Yes.
  bool OwnMessageBox(const std::string& text, bool question);
  void ShowStretched(const Surface& pict, std::span<const Rect> rects);
  SDL_Surface* WindowSurface();
  void OpenAudio();
  void CloseAudio();

  SDL_Window* window_ = nullptr;
  bool noDisplay_ = false;
  std::vector<Rect> lastShown_;
  // The window surface ShowPict last compared with, to know a new one.
  SDL_Surface* comparedSurface_ = nullptr;
  int comparedW_ = 0, comparedH_ = 0;
  // The pad in use: a game controller when SDL knows its layout, else a plain joystick read as
  // the original read its joystick.
  bool OpenFirstPad();
  void ClosePad();
  void ReadController(uint32_t& x, uint32_t& y, uint32_t& buttons);
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // the controller's own, or the plain joystick
  bool padCaptured_ = false;          // the game has taken up pads: one plugged in later is used
  int frameW_ = 0, frameH_ = 0;       // the window's decorations, as last seen in a window
  bool audioOpen_ = false;
  std::unique_ptr<MusicPlayer> music_;
  std::map<std::string, Mix_Chunk*> sounds_;
  std::string programFolder_;
  GameFolders folders_;
};

// Copies a picture onto an SDL surface at (x, y), cut to the surface.
void CopyToSdl(SDL_Surface* s, const Surface& picture, int x, int y);

// The parts of rects inside (0, 0, w, h); empty ones dropped.
std::vector<Rect> ClipRects(std::span<const Rect> rects, int w, int h);

// Maps an SDL key to the game's virtual-key number, 0 for keys the game does not use.
int16_t VirtualKeyOf(SDL_Keycode key);
// A key event's key as the game takes it: its label's and its place's virtual-key numbers.
// Alt+Enter is the fullscreen key F11, never Enter.
KeyboardKey KeyboardKeyOf(const SDL_KeyboardEvent& event);

}  // namespace gd
