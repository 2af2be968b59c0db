/*
 * Keeps the due times of two timers and picks the earlier one; the caller passes in the clock and
 * does the waiting.
 */
#include "platform/timers.h"

namespace gd {

void TimerPair::Set(TimerId id, int intervalMs, bool enabled, int64_t nowMs) {
  Timer& t = timers_[id == TimerId::Timer1 ? 0 : 1];
  t.interval = intervalMs;
  t.enabled = enabled && intervalMs > 0;
  t.due = nowMs + (intervalMs > 0 ? intervalMs : 0);
}

int TimerPair::NextWait(TimerId& which, int64_t nowMs) const {
  int best = -1;
  for (int i = 0; i < 2; ++i) {
    if (!timers_[i].enabled) continue;
    // On equal due times Timer1 wins.
    if (best < 0 || timers_[i].due < timers_[best].due) best = i;
  }
  if (best < 0) return -1;
  which = best == 0 ? TimerId::Timer1 : TimerId::Timer2;
  return timers_[best].due <= nowMs ? 0 : static_cast<int>(timers_[best].due - nowMs);
}

void TimerPair::Fired(TimerId which, int64_t nowMs) {
  Timer& t = timers_[which == TimerId::Timer1 ? 0 : 1];
  // With interval 100 and due 1000, firing at 1030 gives 1100, keeping the rhythm, while firing at
  // 1250 gives 1350.
  t.due += t.interval;
  if (t.due <= nowMs) t.due = nowMs + t.interval;
}

}  // namespace gd
