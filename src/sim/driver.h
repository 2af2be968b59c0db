#pragma once
#include <cstdint>

#include "platform/headless/headless_platform.h"
#include "state/game.h"

namespace gd {

// Driving a game on the headless backend, as an event loop would.
// Runs the handler of the timer due first (Timer1 before Timer2 at the same moment), after
// moving the clock there. Returns false when no timer is running.
bool RunNextTimer(Game& game, HeadlessPlatform& platform);
// Runs every timer due within the next ms milliseconds, then moves the clock to the end.
void RunFor(Game& game, HeadlessPlatform& platform, int64_t ms);
// Runs timers until Timer1 has ticked n times (or no timer runs).
void RunTicks(Game& game, HeadlessPlatform& platform, int n);
// A key press through the key-down handler (and the close that it may ask for).
void PressKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift = 0);
void ReleaseKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift = 0);
// Runs the shutdown once when the game has asked to close; true when it did.
bool FinishCloseIfAsked(Game& game, HeadlessPlatform& platform);

}  // namespace gd
