#pragma once
#include <cstdint>
#include <string>

#include "state/game.h"

namespace gd {

// The name of the key at a place as the player's keyboard prints it (the arrows as arrows).
std::string KeyLabel(const Game& game, int16_t place);
// The keys bound to an action, a second one after a middle dot: "Z", "←・A".
std::string ActionKeysLabel(const Game& game, int action);

}  // namespace gd
