/*
 * Switches the game from one mode to another. SetMode stops Timer1, clears the input state, runs
 * the old mode's exit and the new one's entry, and then sets GameMode, paints, starts the music
 * and restarts the timer. Exit and entry both run while GameMode still holds the old mode.
 */
#include "shell/modes.h"

#include "audio/sound.h"
#include "editor/caption.h"
#include "editor/verify.h"
#include "gfx/scene.h"
#include "hall/hall.h"
#include "play/results.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/key_page.h"
#include "shell/layout.h"
#include "state/seam.h"
#include "store/demo.h"
#include "store/save.h"

namespace gd {
namespace {

constexpr int kIntervals[13] = {30, 30, 50, 40, 50, 35, 30, 30, 100, 100, 300, 60, 0};
constexpr const char* kHallFont = "ＭＳ Ｐゴシック";
constexpr const char* kGameFont = "Comic Sans MS";

void ExitAction(Game& game, int16_t NewMode) {
  GameState& s = game.state;
  switch (s.GameMode) {
    case ModeHall:
      game.pictFont = kGameFont;
      RecordStageResult(s, 0);
      SettleHallPosition(s);  // Esc in the middle of a move: she is where it ends
      break;
    case ModeEdit:
      ShowLegend(game, false);
      // Going to the stage picker does not write the stage definition back to its text.
      if (NewMode != ModePick) StageDefToText(game);
      break;
    case ModeOption: CloseKeyPage(game); break;
    default: break;
  }
}

// Returns false when the switch must stop here (a scene file that could not be used).
bool EntryAction(Game& game, int16_t NewMode, int16_t Arg) {
  GameState& s = game.state;
  switch (NewMode) {
    case ModeTitle:
      StopVerify(game);  // the stage it was proving is put away
      UpdateCaption(game, CaptionTitle);
      break;
    case ModeHall:
      game.pictFont = kHallFont;
      EnterFloor(game, Arg);
      break;
    case ModePlay:
      s.StartTime = game.platform.NowSeconds();
      s.StoneCount = 0;
      if (s.QuotaMode == 1 || s.QuotaMode == 2) {
        s.QuotaMode = 1;
        // QuotaTime holds minutes and seconds as decimal digits: 130 is 1 * 60 + 30 = 90 seconds
        // after the start.
        s.Deadline = s.StartTime + (s.QuotaTime / 100) * 60 + s.QuotaTime % 100;
      }
      break;
    case ModeClear:
      s.EndTime = game.platform.NowSeconds();
      // ClearStep adds one before each move, so the monsters rise by 7, 6, 5 and so on, then fall.
      // SetMode zeroes AnimStep before the entry runs, so this value survives.
      s.AnimStep = -8;
      s.StageResult = JudgeStageResult(s);
      break;
    case ModeMiss: s.AnimStep = -8; break;
    case ModeEdit:
      ShowLegend(game, true);
      UpdateCaption(game, CaptionEditor);
      break;
    case ModeScene: return LoadScene(game, Arg);
    default: break;
  }
  return true;
}

}  // namespace

int TickInterval(int16_t mode) { return mode >= 0 && mode <= 12 ? kIntervals[mode] : 0; }

void SetMode(Game& game, int16_t NewMode, int16_t Arg) {
  GameState& s = game.state;
  game.platform.SetTimer(TimerId::Timer1, TickInterval(s.GameMode), false);
  s.ModeTick = s.AnimStep = s.KeyDir = s.KeyAct = s.KeyMask = s.PlaceMask = 0;
  s.JoyDir = s.JoyAct = 0;
  ExitAction(game, NewMode);
  // A refused entry skips all that follows, the new GameMode and the timer's restart included.
  if (!EntryAction(game, NewMode, Arg)) return;
  if (NewMode != ModePlay && NewMode != ModeClear && NewMode != ModeMiss) StopDemo(game);
  // Must come before Paint and the music, which go by GameMode.
  s.GameMode = NewMode;
  StopMusic(game);
  Paint(game);
  PresentDrawn(game);  // Departure [screen-before-music]: shown before its music has loaded
  const int interval = TickInterval(s.GameMode);
  PlayModeMusic(game, s.GameMode);
  game.platform.SetTimer(TimerId::Timer1, interval, interval > 0);
}

}  // namespace gd
