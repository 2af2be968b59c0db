/*
 * Decides who gets a key. PictKeyDown offers it to the help, then to an open key page, then to the
 * handler of the current mode, and whoever takes it ends its way; otherwise Esc, F2 and F11 get
 * their general meaning last. PictKeyUp clears what held keys left in KeyDir, KeyAct and KeyMask.
 * Both finish with PresentDrawn, so whatever the handlers drew is shown before they return.
 */
#include <cstdlib>

#include "audio/sound.h"
#include "editor/editor.h"
#include "editor/test_play.h"
#include "gfx/sprites.h"
#include "hall/hall.h"
#include "play/hero.h"
#include "play/stage_text.h"
#include "shell/core.h"
#include "shell/help.h"
#include "shell/key_page.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "state/hall_codes.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"

namespace gd {
namespace {

// Returns false when the program is closing and the handler must stop.
bool TitleKey(Game& game, int16_t key) {
  GameState& s = game.state;
  if (key == VkLeft || key == VkUp || key == VkRight || key == VkDown) {
    // Adding 3 is one step back modulo 4 without going negative: from choice 0, (0 + 3) % 4 gives
    // 3.
    const int step = key == VkLeft || key == VkUp ? 3 : 1;
    s.TitleChoice = I16((s.TitleChoice + step) % 4);
    PlaySfx(game, SfxCursor);
    Paint(game);
    return true;
  }
  if (key != VkX && key != VkZ) return true;
  PlaySfx(game, SfxChoose);
  EnterStageEdit(s, 4, 100);  // every choice of the title resets the editor's speeds
  switch (s.TitleChoice) {
    case 0:
      s.Lives = 10;
      SetMode(game, ModeHall, WalkHop);
      break;
    case 1:
      SetBackdrop(game, "31");
      // TitleChoice is 1 here, so characters outside the load set become Wall and not Blank.
      StageTextToDef(game);
      SetMode(game, ModeEdit, 0);
      break;
    case 2:
      s.SubState = 0;
      SetMode(game, ModeOption, 0);
      break;
    // The false result keeps PictKeyDown from acting on the key any further.
    default: CloseWindow(game); return false;
  }
  return true;
}

void OptionKey(Game& game, int16_t key) {
  GameState& s = game.state;
  if (key == VkLeft || key == VkRight) {
    switch (s.SubState) {
      // Right steps in the same direction as F2, left in the other.
      case 0: CycleScreenScale(game, key == VkRight); break;
      case 1:
        s.OptJoystick = !s.OptJoystick;
        // Run after the flip, so it works with the new setting.
        InitJoystick(game);
        break;
      case 2: s.OptMusic = !s.OptMusic; break;
      default: s.OptSound = !s.OptSound; break;
    }
  } else if (key == VkUp || key == VkDown) {
    s.SubState = I16((s.SubState + (key == VkUp ? 3 : 1)) % 4);
  } else if (key == VkTab) {
    // OpenKeyPage plays its sound and paints by itself, hence the return past the shared lines at
    // the end.
    OpenKeyPage(game);
    return;
  } else {
    if (key == VkX || key == VkZ) SetMode(game, ModeTitle, 0);
    return;
  }
  PlaySfx(game, SfxCursor);
  Paint(game);
}

bool IsSkipKey(int16_t key) { return key == VkEnter || key == VkR || key == VkX || key == VkZ; }

// Returns false when the key is used up: the program is closing, or the editor's Esc stopped
// its verify.
bool ModeKey(Game& game, int16_t key, int16_t shift) {
  GameState& s = game.state;
  switch (s.GameMode) {
    case ModeTitle: return TitleKey(game, key);
    case ModeHall: HallKey(game, key); break;
    case ModeIntro:
    case ModeMiss:
      // Skipping moves the tick count ahead and leaves the mode as it is; no mode is switched
      // here.
      if (IsSkipKey(key)) s.ModeTick = 31;
      break;
    case ModeClear:
      if (IsSkipKey(key)) s.ModeTick = 99;
      break;
    case ModePlay: PlayKeyDown(game, key); break;
    case ModeEdit: return EditorKeyDown(game, key, shift);
    case ModePick: PickerKeyDown(game, key); break;
    case ModeOption: OptionKey(game, key); break;
    case ModeGameOver:
      // The key counts just while ModeTick is 5; pressed at another moment it does nothing.
      if ((key == VkX || key == VkZ) && s.ModeTick == 5) {
        s.Lives = 10;
        SetMode(game, ModeHall, WalkHop);
      }
      break;
    default: break;
  }
  return true;
}

void EscKey(Game& game) {
  GameState& s = game.state;
  switch (s.GameMode) {
    case ModeTitle: CloseWindow(game); break;
    case ModeIntro:
    case ModePlay:
    case ModeMiss:
      // A test play was started from the editor and not from the hall, so leaving it goes to the
      // title.
      if (InTestPlay(s))
        SetMode(game, ModeTitle, 0);
      else
        SetMode(game, ModeHall, WalkHop);
      break;
    case ModeClear:
      if (InTestPlay(s))
        SetMode(game, ModeTitle, 0);
      else
        s.ModeTick = 99;  // the clear still counts, through the hall
      break;
    default: SetMode(game, ModeTitle, 0); break;
  }
}

}  // namespace

void PictKeyDown(Game& game, int16_t KeyCode, int16_t Shift) {
  if (game.closing) return;
  const bool taken =
      HelpKeyDown(game, KeyCode) || (KeyPageOpen(game.state) && KeyPageKeyDown(game, KeyCode));
  // ModeKey runs before the general keys, so EscKey sees the mode as ModeKey left it. F2 and F11
  // pass through an open key page, and OptionKey does nothing with them, so they still work there.
  if (!taken && ModeKey(game, KeyCode, Shift)) {
    if (KeyCode == VkEsc) EscKey(game);
    if (KeyCode == VkF2) CycleScreenScale(game, true);
    if (KeyCode == VkF11) ToggleFullscreen(game);
  }
  PresentDrawn(game);
}

void PictKeyUp(Game& game, int16_t KeyCode, int16_t Shift) {
  GameState& s = game.state;
  if (game.closing) return;
  HelpKeyUp(game, KeyCode);
  // A slot is cleared just when it holds the released key, so letting go of an earlier key does
  // not cancel a later one.
  if (s.KeyDir == KeyCode)
    s.KeyDir = 0;
  else if (s.KeyAct == KeyCode)
    s.KeyAct = 0;
  // Codes 50 to 56 are the digit keys 2 to 8. Releasing one removes its bit, and PlaceMask is
  // cleared once the last of them is up: with 2 and 3 held, releasing 2 leaves PlaceMask as it is.
  if (s.GameMode == ModeEdit && KeyCode >= 50 && KeyCode <= 56) {
    s.KeyMask = I16(s.KeyMask & ~DigitBit(KeyCode));
    if (s.KeyMask == 0) s.PlaceMask = 0;
  }
  // Checked on the release of whichever key, so scrolling ends at the first key up that comes
  // without Shift. KeyDir is cleared too, even if an arrow is still down.
  if ((Shift & kShiftBit) == 0 && s.ScrollMode) {
    s.ScrollMode = false;
    s.KeyDir = 0;
  }
  PresentDrawn(game);
}

}  // namespace gd
