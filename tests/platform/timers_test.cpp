#include "platform/timers.h"

#include <gtest/gtest.h>

namespace gd {
namespace {

TEST(TimerPair, TheFirstTickComesAFullIntervalAfterEachStart) {
  TimerPair timers;
  TimerId which = TimerId::Timer2;
  EXPECT_EQ(timers.NextWait(which, 0), -1);  // none runs
  timers.Set(TimerId::Timer1, 30, true, 1000);
  EXPECT_EQ(timers.NextWait(which, 1000), 30);
  EXPECT_EQ(which, TimerId::Timer1);
  timers.Set(TimerId::Timer1, 30, true, 1020);  // restarted: the period starts again
  EXPECT_EQ(timers.NextWait(which, 1030), 20);
  timers.Set(TimerId::Timer1, 0, true, 1030);  // an interval of 0 means no ticks
  EXPECT_EQ(timers.NextWait(which, 5000), -1);
}

TEST(TimerPair, TheEarlierTimerIsNextAndTimer1WinsATie) {
  TimerPair timers;
  TimerId which = TimerId::Timer2;
  timers.Set(TimerId::Timer2, 100, true, 0);
  timers.Set(TimerId::Timer1, 40, true, 60);
  EXPECT_EQ(timers.NextWait(which, 60), 40);
  EXPECT_EQ(which, TimerId::Timer1);
  timers.Set(TimerId::Timer1, 40, false, 60);
  EXPECT_EQ(timers.NextWait(which, 60), 40);
  EXPECT_EQ(which, TimerId::Timer2);
  timers.Set(TimerId::Timer1, 50, true, 50);
  EXPECT_EQ(timers.NextWait(which, 100), 0);
  EXPECT_EQ(which, TimerId::Timer1);
}

TEST(TimerPair, ALateTickIsNotCaughtUpInABurst) {
  TimerPair timers;
  TimerId which = TimerId::Timer2;
  timers.Set(TimerId::Timer1, 30, true, 0);
  timers.Fired(TimerId::Timer1, 31);  // on time, nearly: the rhythm is kept
  EXPECT_EQ(timers.NextWait(which, 31), 29);
  timers.Fired(TimerId::Timer1, 200);  // four periods late: one tick, then a full interval
  EXPECT_EQ(timers.NextWait(which, 200), 30);
}

}  // namespace
}  // namespace gd
