#pragma once
#include <cstdint>

#include "state/game.h"
#include "state/keys.h"

namespace gd {

// The keyboard's keys reach the game here. Outside the editor a key counts by its place: the
// action bound to that place gives the game its own key code (37..40, 90, 88, 8, 13, 114), so
// Z and X sit side by side on every layout, and a key the player chose acts as the one it
// stands for. In the editor and its stage picker every key is what its label says, so the
// letter commands keep their letters. While the key page asks for a key, the key goes there.
// A key's auto-repeat and its release give the game what its press gave.
void KeyboardKeyDown(Game& game, KeyboardKey key, int16_t Shift);
void KeyboardKeyUp(Game& game, KeyboardKey key, int16_t Shift);
// A press or release as a backend's window reports it, with whether Shift and Ctrl are held:
// a key the game knows neither by label nor by place is dropped, and a held F11 switches once.
void KeyboardEvent(Game& game, KeyboardKey key, bool down, bool shift, bool ctrl);

// The key code the game is given for a key in the current state; 0 for none. A label that is
// one of the actions' codes counts only through a binding: Z printed at another place is not Z.
int16_t GameKeyCodeOf(const GameState& s, KeyboardKey key);

}  // namespace gd
