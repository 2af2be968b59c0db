#include "editor/editor.h"

namespace gd {

int16_t DigitBit(int16_t KeyCode) {
  //                         2   3  4  5  6   7   8
  constexpr int16_t kBits[] = {16, 8, 4, 2, 1, 32, 64};
  return KeyCode >= 50 && KeyCode <= 56 ? kBits[KeyCode - 50] : 0;
}

// The editor's placement, commands and the picker are not built yet.
void EditorTick(Game&) {}
void EditorKeyDown(Game&, int16_t, int16_t) {}
void PickerKeyDown(Game&, int16_t) {}

}  // namespace gd
