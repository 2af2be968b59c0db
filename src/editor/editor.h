#pragma once
#include <cstdint>
#include <string_view>

#include "editor/picker.h"
#include "state/game.h"

namespace gd {

// Position p of this list holds the digit-key mask that places tile p; the empty entries are the
// crumbling stones and the wall, which no combination of digits places.
inline constexpr std::string_view kPlacementList =
    "2,1,8,10,9,24,16,4,12,20,5,6,,,,,,32,48,40,34,33,64,80,66,65";

inline constexpr const char* kClearQuestion = "作成中のステージを消去します。よろしいですか?";
inline constexpr const char* kTakeQuestion =
    "作成中のステージを破棄し、ステージを取得します。よろしいですか?";

// The placement bit of a held digit key 2..8 (codes 50..56), 0 for any other key.
int16_t DigitBit(int16_t KeyCode);

// The 1-based position of the first comma-separated entry whose leading number is n (an empty entry
// counts as 0), or 0 when no entry matches.
int16_t ListIndexOf(int16_t n, std::string_view list);

// Turns the interior (rows 0..10, columns 1..13) by one cell toward the arrow, wrapping round; the
// frame stays.
void RotateInterior(StageGrid& def, int16_t KeyCode);

// Consumes the latches: moves the cursor or turns the stage, places the held combination, then runs
// a latched command key. May switch modes (G) and show dialogs; repaints unless a command failed.
void EditorTick(Game& game);
// Latches arrows, digits and commands; Enter, Z, X, P and R start a test play at once; Ctrl+Z
// undoes and Ctrl+Y (or Ctrl+Shift+Z) redoes. False when the key is used up here: Esc that
// stopped a verify goes no further.
bool EditorKeyDown(Game& game, int16_t KeyCode, int16_t Shift);

}  // namespace gd
