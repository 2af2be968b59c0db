#pragma once
#include "state/game.h"

namespace gd {

// The options' key page, drawn whole: each action with its first and second key, the line that
// restores the defaults, what the page is asking or why it refused a key, and its keys.
void PaintKeyPage(Game& game);

}  // namespace gd
