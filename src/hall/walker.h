#pragma once
#include <cstdint>

#include "state/game_state.h"

namespace gd {

// The walker's resting place for DoorCol and HallRow, in logical pixels.
struct WalkerSpot {
  int16_t X = 0, Y = 0;
  bool operator==(const WalkerSpot&) const = default;
};
WalkerSpot WalkerBase(const GameState& s);

// Where the walker is drawn this tick and with which pose, from SubState and the AnimStep
// already counted down; shown is false while a seal blinks in her place.
struct WalkerPicture {
  int16_t X = 0, Y = 0, pose = 0;
  bool shown = true;
};
WalkerPicture WalkerPlacement(const GameState& s);

// Starts walker action `action`, to run `steps` ticks.
inline void StartAction(GameState& s, int16_t action, int16_t steps) {
  s.SubState = action;
  s.AnimStep = steps;
}

// Whether an idle walker takes this key here (arrows, Z and X; all else is refused).
bool HallKeyAccepted(const GameState& s, int16_t key);

}  // namespace gd
