/*
 * Starts the game, serves its two timers and repaints, and shuts it down. Drawing collects in
 * game.drawn as rectangles, which PresentDrawn passes to the platform together with Pict and then
 * clears. Once ShutDown has set game.closing, the timer and repaint handlers return without doing
 * anything.
 */
#include "shell/core.h"

#include "audio/sound.h"
#include "editor/caption.h"
#include "editor/test_play.h"
#include "gfx/pictures.h"
#include "gfx/sprites.h"
#include "play/results.h"
#include "play/stage_text.h"
#include "shell/layout.h"
#include "shell/tick.h"
#include "state/scale.h"
#include "state/seam.h"
#include "store/demo.h"
#include "store/save.h"
#include "store/settings.h"

namespace gd {

bool StartUp(Game& game, const StartOptions& options) {
  GameState& s = game.state;
  // The paths are set first because later steps build on them. File names are appended to DataPath
  // as they are, so the folder text has to end in a separator.
  s.DataPath = game.platform.DataFolder();
  s.WritePath = game.platform.WriteFolder();
  InitEditorState(s);
  TakeOverOldFiles(game);
  const auto saveNotice = LoadProgress(game);
  LoadSettings(game);
  // Comes after both loads, so that a saved scale cannot replace the one from the command line,
  // and before the window is laid out.
  if (options.scaleIndex) SetScreenScale(s, *options.scaleIndex);
  LayoutWindow(game);
  game.PicC = Surface(704, 96);
  game.PicC2 = Surface(512, 64);
  s.HallMap.Fill(0);
  for (int col = 3; col <= 12; ++col) s.HallMap.Set(8, col, 2);
  // Departure [data1-missing]: without a whole data1.dat the game says why and exits.
  if (auto error = LoadData1(s, s.DataPath + "data1.dat")) {
    game.platform.MessageBox(*error, MessageKind::Warning);
    return false;
  }
  if (auto error = LoadPictures(game)) {
    game.platform.MessageBox(*error, MessageKind::Warning);
    return false;
  }
  BuildSurfaces(game);
  s.TitleChoice = 0;
  InitJoystick(game);
  UpdateCaption(game, CaptionReset);
  game.platform.SetLegendText(EditorLegendText());
  s.GameMode = ModeTitle;
  Paint(game);
  PresentDrawn(game);  // the title shows before its music has loaded
  // Kept back from LoadProgress until now, so that the title is already on the screen behind the
  // message.
  if (saveNotice) game.platform.MessageBox(*saveNotice, MessageKind::Warning);
  game.platform.SetTimer(TimerId::Timer1, 30, true);
  PlayModeMusic(game, ModeTitle);
  return true;
}

void ShutDown(Game& game) {
  // A second call returns here, so the stage result is recorded and the progress saved once. The
  // demo, the result and the save come in that order, which puts the recorded result in place
  // before SaveProgress runs.
  if (game.closing) return;
  game.closing = true;
  StopDemo(game);
  StopMusic(game);
  RecordStageResult(game.state, 0);
  SaveProgress(game);
  game.platform.SetTimer(TimerId::Timer1, 0, false);
  game.platform.SetTimer(TimerId::Timer2, 100, false);
}

void CloseWindow(Game& game) { game.platform.RequestClose(); }

void Timer1Tick(Game& game) {
  if (game.closing) return;
  RunTick(game);
  PresentDrawn(game);
}

void Timer2Tick(Game& game) {
  if (game.closing) return;
  MusicWatchdog(game);
}

void Repaint(Game& game) {
  if (game.closing) return;
  if (game.state.HelpOpen)
    MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});  // the help as it stands, over the screen
  else
    Paint(game);
  PresentDrawn(game);
}

void PresentDrawn(Game& game) {
  // Handlers call this whether or not they drew, so an empty list means there is nothing to show.
  if (game.drawn.empty()) return;
  game.platform.ShowPict(game.Pict, game.drawn);
  game.drawn.clear();
}

}  // namespace gd
