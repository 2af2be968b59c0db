/*
 * Lays the help over the picture and takes it away again. OpenHelp keeps a copy of Pict and the
 * time; CloseHelp puts the copy back and shifts the clock of a running play. The key handlers
 * share keyHeldByHelp, which is 0 while no key is being held back.
 */
#include "shell/help.h"

#include "gfx/help.h"
#include "gfx/sprites.h"
#include "state/keys.h"

namespace gd {

void OpenHelp(Game& game) {
  GameState& s = game.state;
  if (s.HelpOpen) return;
  s.HelpOpen = true;
  s.HelpMark = game.platform.NowSeconds();
  game.helpUnder = game.Pict;
  DrawHelp(game);
}

void CloseHelp(Game& game) {
  GameState& s = game.state;
  if (!s.HelpOpen) return;
  s.HelpOpen = false;
  // A pause counts its own time, the help included.
  if (s.GameMode == ModePlay && !s.Paused) {
    // Both ends move by the same amount: opened at 50 and closed at 70, a deadline of 100 becomes
    // 120 and the time left is unchanged.
    const DateTime open = game.platform.NowSeconds() - s.HelpMark;
    s.StartTime += open;
    s.Deadline += open;
  }
  // A copy whose size no longer matches Pict is dropped instead of put back.
  if (game.helpUnder.w == game.Pict.w && game.helpUnder.h == game.Pict.h)
    game.Pict = std::move(game.helpUnder);
  game.helpUnder = Surface();
  MarkDrawn(game, {0, 0, game.Pict.w, game.Pict.h});
}

bool HelpKeyDown(Game& game, int16_t KeyCode) {
  // Another key ends the hold, so a key up that never arrived cannot block more than its own key.
  if (game.keyHeldByHelp != 0) {
    if (KeyCode == game.keyHeldByHelp) return true;
    game.keyHeldByHelp = 0;
  }
  if (game.state.HelpOpen) {
    CloseHelp(game);
  } else if (KeyCode == VkF1) {
    OpenHelp(game);
  } else {
    return false;
  }
  game.keyHeldByHelp = KeyCode;
  return true;
}

void HelpKeyUp(Game& game, int16_t KeyCode) {
  if (KeyCode == game.keyHeldByHelp) game.keyHeldByHelp = 0;
}

}  // namespace gd
