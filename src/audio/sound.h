#pragma once
#include <cstdint>

#include "state/game.h"

namespace gd {

void PlayModeMusic(Game& game, int16_t n);
void StopMusic(Game& game);
// The watchdog of Timer2: restarts a looped piece that has reached its end.
void MusicWatchdog(Game& game);

// The sound effects, by the number of their file (Wnn.wav). Two of them serve the menus too.
enum SfxNo : int16_t {
  SfxStone = 1,        // a stone is made beside the heroine
  SfxJewel = 2,        // a jewel is taken
  SfxChoose = 2,       // a title menu item is chosen
  SfxBreak = 3,        // a monster breaks a rock or stone
  SfxCursor = 3,       // a menu cursor moves, an option changes, the picker moves on
  SfxRefused = 4,      // no stone can be made there; the last stone is taken back
  SfxCrumble = 5,      // a stone on a small circle crumbles away
  SfxArrive = 10,      // the hall walker comes to rest
  SfxEnterStage = 11,  // the hall walker enters a stage
  SfxSeal = 12,        // a hall circle takes its new colour
  SfxGateOpens = 13,   // a hall gate opens
  SfxGateShut = 14,    // the walker's climb stops at a closed gate or door
};

void PlaySfx(Game& game, int16_t n);

}  // namespace gd
