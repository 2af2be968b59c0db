#pragma once
#include "platform/media/window_backend.h"
#include "shell/core.h"

namespace gd {

// One thread: wait for the next event or the next due timer, and run one handler at a time.
// waitAndHandle(ms) waits up to ms milliseconds (-1: without end) for the window's next event
// and hands it to the game, or returns when the time ran out.
template <typename WaitAndHandle>
void RunEventLoop(Game& game, WindowBackend& window, WaitAndHandle waitAndHandle) {
  while (!window.CloseRequested()) {
    TimerId which = TimerId::Timer1;
    const int wait = window.NextTimerWait(which);
    if (wait == 0) {
      window.TimerFired(which);
      if (which == TimerId::Timer1)
        Timer1Tick(game);
      else
        Timer2Tick(game);
      continue;
    }
    waitAndHandle(wait);
  }
}

}  // namespace gd
