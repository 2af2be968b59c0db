/*
 * Turns key places and actions into display text. Arrows are matched first, so the platform is
 * never asked for them; other places take the platform's name, then PlaceName's, then "?".
 */
#include "gfx/key_names.h"

#include "state/key_map.h"
#include "state/keys.h"

namespace gd {

std::string KeyLabel(const Game& game, int16_t place) {
  switch (place) {
    case VkLeft: return "←";
    case VkUp: return "↑";
    case VkRight: return "→";
    case VkDown: return "↓";
    default: break;
  }
  std::string name = game.platform.KeyName(place);
  if (name.empty()) name = PlaceName(place);
  return name.empty() ? "?" : name;
}

std::string ActionKeysLabel(const Game& game, int action) {
  if (action < 0 || action >= kActionCount) return "";
  const auto& keys = game.state.KeyMap[static_cast<size_t>(action)];
  std::string label = KeyLabel(game, keys[0]);
  // Place 0 means no second key.
  if (keys[1] != 0) label += "・" + KeyLabel(game, keys[1]);
  return label;
}

}  // namespace gd
