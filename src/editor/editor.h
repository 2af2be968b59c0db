#pragma once
#include <cstdint>

#include "shell/game.h"

namespace gd {

// The placement bit of a held digit key 2..8 (codes 50..56), 0 for any other key.
int16_t DigitBit(int16_t KeyCode);

void EditorTick(Game& game);
void EditorKeyDown(Game& game, int16_t KeyCode, int16_t Shift);
void PickerKeyDown(Game& game, int16_t KeyCode);

}  // namespace gd
