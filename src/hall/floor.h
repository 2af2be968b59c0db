#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "state/game_state.h"

namespace gd {

// Stages cleared within quota that open the top floor's doors 1..5: four scenes, then the
// final picture.
inline constexpr std::array<int, 5> kDoorQuota = {30, 50, 70, 90, 110};

// ClearState of a stage. Departure [clear-state-range]: 0 for a number outside 1..110, so no
// layout reads past the table.
int16_t ClearStateOf(const GameState& s, int stage);

// Lays HallMap out for the current Floor. walkerState is the action about to start: an
// arrival from below on the top floor keeps the ending door shut so that it opens in view.
// The odd columns of row 8 are left as start-up laid them: every floor has a ledge there.
void LayOutFloor(GameState& s, int16_t walkerState);

// The status line under the castle band: floor name, main stages cleared and lives left,
// centred at (x, y) in logical pixels.
struct HallStatus {
  std::string text;
  int16_t x = 0, y = 0;
};
HallStatus HallStatusLine(const GameState& s);

}  // namespace gd
