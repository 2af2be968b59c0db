#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "state/game.h"

namespace gd {

inline constexpr const char* kSaveFileName = "Glimdeep.dat";

// When the game writes elsewhere than the Dat/ beside the program, a save file and recording
// left there (by a copy that ran from its own folder) are copied to the new place, unless one
// is there already. The old files stay; a copy that fails is reported and changes nothing.
void TakeOverOldFiles(Game& game);
// Progress, hall position and options from the save file (defaults when there is none).
void LoadProgress(Game& game);
void LoadLegacySave(Game& game, std::span<const uint8_t> bytes);
// Writes the save file; on failure the player is told, and false is returned.
bool SaveProgress(Game& game);

// The 32-byte form of the current state, and its two check bytes.
std::array<uint8_t, 32> ProgressBytes(const GameState& s);
std::array<uint8_t, 2> CheckBytes(int sum);
std::array<uint8_t, 2> LegacyCheckBytes(uint8_t value);

}  // namespace gd
