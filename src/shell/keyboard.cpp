#include "shell/keyboard.h"

#include "shell/core.h"
#include "shell/key_page.h"
#include "state/key_map.h"

namespace gd {
namespace {

bool IsActionCode(int16_t code) {
  for (int a = 0; a < kActionCount; ++a)
    if (ActionCode(a) == code) return true;
  return false;
}

int16_t* HeldSlot(Game& game, int16_t place) {
  if (place <= 0 || place >= static_cast<int16_t>(game.keyboardHeld.size())) return nullptr;
  return &game.keyboardHeld[static_cast<size_t>(place)];
}

}  // namespace

// Departure [key-places]: outside the editor a key counts by its place, through the player's
// bindings (Departure [key-page]).
int16_t GameKeyCodeOf(const GameState& s, KeyboardKey key) {
  if (s.GameMode == ModeEdit || s.GameMode == ModePick) return key.label;
  // The page's own keys stay in their places, whatever the player has bound.
  if (KeyPageOpen(s)) {
    switch (key.place) {
      case VkLeft:
      case VkUp:
      case VkRight:
      case VkDown:
      case VkEnter:
      case VkBack:
      case VkDelete: return key.place;
      default: break;
    }
  }
  if (const int action = ActionOfPlace(s.KeyMap, key.place); action >= 0) return ActionCode(action);
  return IsActionCode(key.label) ? 0 : key.label;
}

void KeyboardKeyDown(Game& game, KeyboardKey key, int16_t Shift) {
  GameState& s = game.state;
  if (game.closing) return;
  int16_t* held = HeldSlot(game, key.place);
  if (s.KeyPageAsking && KeyPageOpen(s) && !s.HelpOpen) {
    // The auto-repeat of a key held from before the question, or of the answer, is no answer.
    if (!key.repeat) KeyPageTakeKey(game, key.place);
    if (held && !key.repeat) *held = -1;
    PresentDrawn(game);
    return;
  }
  // The auto-repeat gives what the press gave: nothing after an answer to the key page.
  int16_t code = 0;
  if (key.repeat && held && *held != 0) {
    code = *held;
  } else {
    code = GameKeyCodeOf(s, key);
    if (held) *held = code != 0 ? code : -1;
  }
  if (code > 0) PictKeyDown(game, code, Shift);
}

void KeyboardKeyUp(Game& game, KeyboardKey key, int16_t Shift) {
  if (game.closing) return;
  int16_t* held = HeldSlot(game, key.place);
  int16_t code = held && *held != 0 ? *held : GameKeyCodeOf(game.state, key);
  if (held) *held = 0;
  if (code < 0) code = 0;
  if (code != 0) PictKeyUp(game, code, Shift);
}

void KeyboardEvent(Game& game, KeyboardKey key, bool down, bool shift, bool ctrl) {
  if (key.label == 0 && key.place == 0) return;
  if (key.label == VkF11 && key.repeat) return;
  const auto bits = static_cast<int16_t>((shift ? kShiftBit : 0) | (ctrl ? kCtrlBit : 0));
  if (down)
    KeyboardKeyDown(game, key, bits);
  else
    KeyboardKeyUp(game, key, bits);
}

}  // namespace gd
