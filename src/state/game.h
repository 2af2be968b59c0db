#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "state/edit_history.h"
#include "state/game_state.h"

namespace gd {

// The six embedded pictures, decoded at start-up.
struct Pictures {
  Surface ImgChr, ImgBack, ImgTitle, ImgEnding, ImgFinal, ImgCastle;
};

// Work the editor runs beside the game (its verify command's search), stopped and waited for
// when the game goes.
struct BackgroundWork {
  virtual ~BackgroundWork() = default;
};

// The context every operation takes: the state record, the platform, and run-time data that is
// not part of the record (surfaces, the open demo file, what was drawn since the last show).
struct Game {
  explicit Game(Platform& p) : platform(p) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  GameState state;

  Surface Pict;  // the visible drawing area, device pixels
  Surface PicC{704, 96}, PicC2{512, 64};
  Pictures pictures;
  std::string pictFont = "Comic Sans MS";
  std::vector<Rect> drawn;             // device rectangles drawn since the last show
  bool drawing = true;                 // off: rules run without drawing (simulator, solver)
  bool closing = false;                // the window is closing; no handler does more
  std::optional<RecordFile> demoFile;  // open from the start of a recording or playback to its end
  WindowLayout layout;                 // as last applied to the window
  std::string dialogFileName;          // the file dialog's file name: preset in, chosen path out
  EditHistory history;                 // the editor's undo and redo
  std::unique_ptr<BackgroundWork> verify;  // the editor's verify, once used
  std::string editorNote;                  // what the editor's verify has to say on its status line
  Surface helpUnder;                       // the screen under the open help, shown again as it was
  int16_t keyHeldByHelp = 0;               // the key that opened or closed the help, until let go
  uint32_t padHeldByHelp = 0;              // pad buttons that closed the help, until let go
  bool settingsFailureShown = false;       // the player has been told the settings were not kept
  // Each keyboard place held down: the key code its press gave the game (-1: none), so that its
  // release gives the same whatever has changed meanwhile; 0 while the key is up.
  std::array<int16_t, 256> keyboardHeld{};
};

inline bool InTestPlay(const GameState& s) { return s.TitleChoice != 0; }

}  // namespace gd
