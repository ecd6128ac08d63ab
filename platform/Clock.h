#pragma once
// Time that tests can pass through quickly. Everything that waits, polls or fires later takes
// its time from clock(); tests install a ManualClock and advance it.

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace platform {

class Timer;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a steady scale.
  virtual qint64 nowMs() const = 0;
  // The local date and time, as files that carry their writing date record it.
  virtual QDateTime localNow() const = 0;
  // Blocks the calling thread for `ms` (a manual clock just moves on).
  virtual void sleepMs(int ms) = 0;

 protected:
  friend class Timer;
  virtual void timerStarted(Timer* timer) = 0;
  virtual void timerStopped(Timer* timer) = 0;
};

// The clock in force; the real one unless a test installed another.
Clock& clock();
// Installs `clock` (null restores the real one); returns the one that was in force.
Clock* setClock(Clock* clock);

// A timer like the old platform's: an interval, an enabled flag and a handler. Enabling a
// running timer again keeps it running with its interval and does not restart it.
class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;

  void setInterval(int ms);
  int interval() const { return interval_; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  std::function<void()> onTimer;

 private:
  friend class SystemClock;
  friend class ManualClock;
  void fire();
  void restart();

  int interval_ = 1000;
  bool enabled_ = false;
  qint64 dueMs_ = 0;
  QTimer* qtimer_ = nullptr;  // used by the real clock only
};

// A clock that stands still until advanced; firing the timers that fall due on the way. Its
// local date and time moves with it, from 1 January 2000, 00:00 unless set.
class ManualClock : public Clock {
 public:
  qint64 nowMs() const override { return now_; }
  QDateTime localNow() const override { return localStart_.addMSecs(now_ - localSetAt_); }
  void setLocalNow(const QDateTime& local) {
    localStart_ = local;
    localSetAt_ = now_;
  }
  // A sleep on the clock's own thread moves time on. One on another thread (a worker made by
  // the code under test) leaves time and the timers alone: the test moves time, and the timers
  // fire on the thread that owns them.
  void sleepMs(int ms) override;
  // Moves time on by `ms`, firing each timer as often as it falls due, in time order.
  void advance(qint64 ms);

 protected:
  void timerStarted(Timer* timer) override;
  void timerStopped(Timer* timer) override;

 private:
  std::atomic<qint64> now_{0};
  std::thread::id owner_ = std::this_thread::get_id();
  QDateTime localStart_{QDate(2000, 1, 1), QTime(0, 0)};
  qint64 localSetAt_ = 0;
  std::vector<Timer*> timers_;
};

// Installs a ManualClock for the life of the object.
class ScopedManualClock : public ManualClock {
 public:
  ScopedManualClock() : previous_(setClock(this)) {}
  ~ScopedManualClock() override { setClock(previous_); }

 private:
  Clock* previous_;
};

}  // namespace platform
