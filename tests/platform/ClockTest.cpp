/*
 * Drives timers and the platform clock by hand, so that hours pass without waiting. Each test
 * creates a ScopedManualClock first, before any Timer; advance then moves the time and runs the
 * timer handlers that fall due, while counters show how often they ran.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Clock.h"

using platform::ScopedManualClock;
using platform::Timer;

TEST(Clock, ManualTimerFiresAsOftenAsItFallsDue) {
  ScopedManualClock clock;
  Timer t;
  int fired = 0;
  t.onTimer = [&] { ++fired; };
  t.setInterval(100);
  t.setEnabled(true);
  clock.advance(99);
  EXPECT_EQ(fired, 0);
  clock.advance(1);
  EXPECT_EQ(fired, 1);
  // Time goes from 100 to 350, passing the due times 200 and 300, so one advance fires twice.
  clock.advance(250);
  EXPECT_EQ(fired, 3);
  t.setEnabled(false);
  clock.advance(1000);
  EXPECT_EQ(fired, 3);
}

TEST(Clock, EnablingARunningTimerKeepsItsScheduleAndNewIntervalRestartsIt) {
  ScopedManualClock clock;
  Timer t;
  int fired = 0;
  t.onTimer = [&] { ++fired; };
  t.setInterval(60000);
  t.setEnabled(true);
  clock.advance(30000);
  t.setEnabled(true);  // no restart
  clock.advance(30000);
  EXPECT_EQ(fired, 1);

  // A handler that changes the interval, as a first-check-then-periodic timer does.
  t.onTimer = [&] {
    ++fired;
    t.setInterval(7200000);
  };
  // At 120000 the handler runs and sets the new interval, which counts from there: the next call
  // is due at 7320000, not a millisecond earlier.
  clock.advance(60000);
  EXPECT_EQ(fired, 2);
  clock.advance(7199999);
  EXPECT_EQ(fired, 2);
  clock.advance(1);
  EXPECT_EQ(fired, 3);
}

TEST(Clock, SleepMovesManualTimeOn) {
  ScopedManualClock clock;
  const qint64 start = platform::clock().nowMs();
  platform::clock().sleepMs(150000);
  EXPECT_EQ(platform::clock().nowMs() - start, 150000);
}

TEST(Clock, ASleepOnAnotherThreadLeavesManualTimeAndTimersAlone) {
  ScopedManualClock clock;
  Timer t;
  int fired = 0;
  t.onTimer = [&] { ++fired; };
  t.setInterval(10);
  t.setEnabled(true);
  std::thread worker([] { platform::clock().sleepMs(1000); });
  worker.join();
  // Manual time starts at 0, and the join means the sleep is over before it is read.
  EXPECT_EQ(platform::clock().nowMs(), 0);
  EXPECT_EQ(fired, 0);
}

TEST(Clock, ManualLocalTimeIsSetAndMovesWithTheClock) {
  ScopedManualClock clock;
  EXPECT_EQ(platform::clock().localNow(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  clock.setLocalNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
  clock.advance(45000);
  EXPECT_EQ(platform::clock().localNow(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 15)));
}
