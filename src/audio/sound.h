#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

void PlayModeMusic(Game& game, int16_t n);
void StopMusic(Game& game);
// The watchdog of Timer2: restarts a looped piece that has reached its end.
void MusicWatchdog(Game& game);
void PlaySfx(Game& game, int16_t n);

}  // namespace gd
