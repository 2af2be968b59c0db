#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace gd {

// The two timers of a real backend, on the backend's clock in milliseconds: the event loop
// waits for the next one due, runs its handler, and tells it that it fired.
class TimerPair {
 public:
  // Every call restarts the timer's period, so the first tick comes one full interval later.
  void Set(TimerId id, int intervalMs, bool enabled, int64_t nowMs);
  // Milliseconds until the next timer is due (-1: none runs), and which one.
  int NextWait(TimerId& which, int64_t nowMs) const;
  // A late tick is not caught up in a burst: the next one comes a full interval after now.
  void Fired(TimerId which, int64_t nowMs);

 private:
  struct Timer {
    int interval = 0;
    bool enabled = false;
    int64_t due = 0;
  };
  Timer timers_[2];
};

}  // namespace gd
