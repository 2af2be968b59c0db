#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "state/game.h"

namespace gd {

inline constexpr const char* kSaveFileName = "Glimdeep.dat";
// A damaged save file is kept beside it under this ending.
inline constexpr const char* kDamagedSaveSuffix = ".bad";

// When the game writes elsewhere than the Dat/ beside the program, a save file and recording
// left there (by a copy that ran from its own folder) are copied to the new place, unless one
// is there already. The old files stay; a copy that fails is reported and changes nothing.
void TakeOverOldFiles(Game& game);
// Progress, hall position and options from the save file (defaults when there is none). A file
// whose check bytes fail is moved aside and the returned text tells the player so; the caller
// shows it once the window is up.
std::optional<std::string> LoadProgress(Game& game);
void LoadLegacySave(Game& game, std::span<const uint8_t> bytes);
// Writes the save file; on failure the player is told, and false is returned.
bool SaveProgress(Game& game);

// The hall position kept for the walker: where her move ends when she is in the middle of
// one. Through the bottom exit (HallRow 5) that is the floor below's upper corridor, through
// an upper gate (HallRow 0) the floor above's lower corridor, through a top-floor door the
// landing; every other position is one she can stand on.
struct HallPlace {
  int16_t Floor = 0, DoorCol = 0, HallRow = 4;
  bool operator==(const HallPlace&) const = default;
};
HallPlace SettledHallPlace(int16_t floor, int16_t doorCol, int16_t hallRow);
void SettleHallPosition(GameState& s);

// The 32-byte form of the current state, and its two check bytes.
std::array<uint8_t, 32> ProgressBytes(const GameState& s);
std::array<uint8_t, 2> CheckBytes(int sum);
std::array<uint8_t, 2> LegacyCheckBytes(uint8_t value);

}  // namespace gd
