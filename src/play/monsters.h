#pragma once

#include "state/game.h"

namespace gd {

// One tick of all monsters: decisions, then the cells under them restored, then all of them
// moved and drawn. False, with nothing moved or drawn, when one has caught the heroine.
bool MoveMonsters(Game& game);

}  // namespace gd
