/*
 * Stands in for an event loop on the headless backend: it moves a simulated clock from one due
 * timer to the next and passes keys to the game's handlers. After each timer or key it carries out
 * a close the game asked for, and once the game is closing nothing more is run.
 */
#include "sim/driver.h"

#include "shell/core.h"

namespace gd {

bool FinishCloseIfAsked(Game& game, HeadlessPlatform& platform) {
  if (!platform.closeRequested || game.closing) return false;
  ShutDown(game);
  return true;
}

bool RunNextTimer(Game& game, HeadlessPlatform& platform) {
  int next = -1;
  for (int i = 0; i < 2; ++i) {
    const auto& t = platform.timers[i];
    if (!t.enabled || t.interval <= 0) continue;
    if (next < 0 || t.due < platform.timers[next].due) next = i;
  }
  if (next < 0 || game.closing) return false;
  auto& t = platform.timers[next];
  if (t.due > platform.nowMs) platform.nowMs = t.due;
  // Set before the handler runs, because a handler that changes the mode sets Timer1 anew and that
  // must stand.
  t.due = platform.nowMs + t.interval;
  if (next == 0)
    Timer1Tick(game);
  else
    Timer2Tick(game);
  FinishCloseIfAsked(game, platform);
  return true;
}

void RunFor(Game& game, HeadlessPlatform& platform, int64_t ms) {
  const int64_t end = platform.nowMs + ms;
  for (;;) {
    int64_t due = -1;
    for (const auto& t : platform.timers)
      if (t.enabled && t.interval > 0 && (due < 0 || t.due < due)) due = t.due;
    if (due < 0 || due > end || game.closing) break;
    RunNextTimer(game, platform);
  }
  // Reached after an early stop too, so the clock moves the full time even when no timer runs.
  platform.nowMs = end;
}

void RunTicks(Game& game, HeadlessPlatform& platform, int n) {
  for (int done = 0; done < n;) {
    // Worked out beforehand, since RunNextTimer moves the due times; a tie counts as Timer1, as it
    // does there.
    const bool timer1Next =
        platform.timers[0].enabled && platform.timers[0].interval > 0 &&
        (!platform.timers[1].enabled || platform.timers[0].due <= platform.timers[1].due);
    if (!RunNextTimer(game, platform)) return;
    if (timer1Next) ++done;
  }
}

void PressKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift) {
  if (game.closing) return;
  PictKeyDown(game, key, shift);
  FinishCloseIfAsked(game, platform);
}

void ReleaseKey(Game& game, HeadlessPlatform& platform, int16_t key, int16_t shift) {
  if (game.closing) return;
  PictKeyUp(game, key, shift);
  FinishCloseIfAsked(game, platform);
}

}  // namespace gd
