#pragma once
#include <cstdint>
#include <string>

#include "state/game.h"

namespace gd {

inline constexpr const char* kGameTitle = "Glimmerdeep ティロの冒険";

// Sets the window caption. Kind 0 also forgets the file names; 3 and 4 take the dialog's file
// name as the stage or demo file; 2, 3 and 4 name the stage file before the title.
void UpdateCaption(Game& game, int16_t kind);

// The editor's key legend, nine lines of four columns, shown under the drawing area.
std::string EditorLegendText();

}  // namespace gd
