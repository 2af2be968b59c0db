#pragma once
#include <optional>
#include <string>

#include "state/game.h"

namespace gd {

// Decodes the six embedded pictures into game.pictures; an error text when one is unusable.
std::optional<std::string> LoadPictures(Game& game);

}  // namespace gd
