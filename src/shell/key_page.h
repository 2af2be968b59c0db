#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

// Departure [key-page]: the options' key page, reached with Tab: the play keys, a first and a
// second for each action, and a last line that restores the original keys. Every change goes to the
// settings file.
inline constexpr int16_t kKeyPageDefaultsRow = 9;

inline bool KeyPageOpen(const GameState& s) {
  return s.GameMode == ModeOption && s.KeyPageRow >= 0;
}
void OpenKeyPage(Game& game);
void CloseKeyPage(Game& game);

// A key code on the open page: the arrows choose, Enter, Z or X asks for a key (or restores
// the defaults on the last line), Delete or Backspace clears a second key, Esc goes back to the
// options. True when the page took the key (all but F2 and F11).
bool KeyPageKeyDown(Game& game, int16_t KeyCode);
// While the page asks: the key at that place becomes the chosen key and the next action is
// asked for, unless the key is Esc (the question ends), one of the game's own, or already
// bound (the page says to what).
void KeyPageTakeKey(Game& game, int16_t place);

}  // namespace gd
