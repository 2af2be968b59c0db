/*
 * Runs the page on which the player chooses the play keys. KeyPageRow is the chosen line, or -1
 * when the page is closed, KeyPageSlot picks the first or second key, and KeyPageAsking tells that
 * a key is awaited. KeyPageKeyDown takes key codes to move about and start a question;
 * KeyPageTakeKey answers it with the place of a key. Each change to the bindings is saved at once
 * through Changed.
 */
#include "shell/key_page.h"

#include "audio/sound.h"
#include "state/key_map.h"
#include "state/keys.h"
#include "state/narrow.h"
#include "state/seam.h"
#include "store/settings.h"

namespace gd {
namespace {

// Rows 0 to 8 are the actions and row 9 restores the defaults, which makes 10.
constexpr int16_t kRowCount = kKeyPageDefaultsRow + 1;

void Changed(Game& game) {
  SaveSettings(game);
  PlaySfx(game, SfxChoose);
}

}  // namespace

void OpenKeyPage(Game& game) {
  GameState& s = game.state;
  s.KeyPageRow = 0;
  s.KeyPageSlot = 0;
  s.KeyPageAsking = false;
  s.KeyPageNote = 0;
  PlaySfx(game, SfxCursor);
  Paint(game);
}

// Does not paint; the Esc case of KeyPageKeyDown does so after calling it.
void CloseKeyPage(Game& game) {
  GameState& s = game.state;
  s.KeyPageRow = -1;
  s.KeyPageAsking = false;
  s.KeyPageNote = 0;
}

bool KeyPageKeyDown(Game& game, int16_t KeyCode) {
  GameState& s = game.state;
  if (KeyCode == VkF2 || KeyCode == VkF11) return false;
  if (s.KeyPageAsking) {
    // Only Esc answers from anything but the keyboard (a pad's Back): the question ends.
    if (KeyCode != VkEsc) return true;
    s.KeyPageAsking = false;
    s.KeyPageNote = 0;
    Paint(game);
    return true;
  }
  const bool onKeys = s.KeyPageRow < kKeyPageDefaultsRow;
  switch (KeyCode) {
    case VkUp:
    case VkDown:
      // Up adds 9 instead of taking 1 away, so the remainder is never negative: from row 0, (0 +
      // 9) % 10 gives 9, the last line.
      s.KeyPageRow = I16((s.KeyPageRow + (KeyCode == VkUp ? kRowCount - 1 : 1)) % kRowCount);
      PlaySfx(game, SfxCursor);
      break;
    case VkLeft:
    case VkRight:
      if (!onKeys) return true;
      // With two slots, left and right both just swap 0 and 1.
      s.KeyPageSlot = I16(1 - s.KeyPageSlot);
      PlaySfx(game, SfxCursor);
      break;
    case VkEnter:
    case VkZ:
    case VkX:
      if (onKeys) {
        s.KeyPageAsking = true;
        PlaySfx(game, SfxCursor);
      } else {
        s.KeyMap = DefaultKeyMap();
        Changed(game);
      }
      break;
    case VkDelete:
    case VkBack:
      if (!onKeys || s.KeyPageSlot != 1) return true;  // every action keeps its first key
      s.KeyMap[static_cast<size_t>(s.KeyPageRow)][1] = 0;
      Changed(game);
      break;
    case VkEsc:
      CloseKeyPage(game);
      PlaySfx(game, SfxCursor);
      break;
    default: return true;
  }
  // Keys that did something end up here and wipe the old note. Ignored keys have returned earlier
  // and leave the note and the picture alone.
  s.KeyPageNote = 0;
  Paint(game);
  return true;
}

void KeyPageTakeKey(Game& game, int16_t place) {
  GameState& s = game.state;
  if (place == 0 || !s.KeyPageAsking) return;
  if (place == VkEsc) {
    s.KeyPageAsking = false;
    s.KeyPageNote = 0;
    Paint(game);
    return;
  }
  int takenBy = -1;
  // After either refusal KeyPageAsking stays true, so the player can simply press another key.
  switch (BindKey(s.KeyMap, s.KeyPageRow, s.KeyPageSlot, place, takenBy)) {
    case BindResult::Reserved:
      s.KeyPageNote = 1;
      PlaySfx(game, SfxRefused);
      break;
    case BindResult::Taken:
      // The note is 0 for none, 1 for a reserved key, and from 2 up it names the action that has
      // the key: takenBy 3 is stored as 5.
      s.KeyPageNote = I16(2 + takenBy);
      PlaySfx(game, SfxRefused);
      break;
    case BindResult::Bound:
      s.KeyPageNote = 0;
      // The slot stays the same while the row moves on, so a run of answers fills one column.
      // After row 8 the question ends instead of reaching the defaults line.
      Changed(game);
      // Each action in turn, down to the last.
      if (s.KeyPageRow + 1 < kKeyPageDefaultsRow)
        ++s.KeyPageRow;
      else
        s.KeyPageAsking = false;
      break;
  }
  Paint(game);
}

}  // namespace gd
