/*
 * Supplies the clock in force and the timers that run on it. A started Timer registers with
 * whatever clock() returns: SystemClock drives it with a QTimer, ManualClock lists it and fires it
 * from advance(). Both end in Timer::fire(). Replacing the clock does not move running timers, so
 * install it before enabling them.
 */
#include "Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace platform {

class SystemClock : public Clock {
 public:
  SystemClock() { elapsed_.start(); }
  qint64 nowMs() const override { return elapsed_.elapsed(); }
  QDateTime localNow() const override { return QDateTime::currentDateTime(); }
  void sleepMs(int ms) override { QThread::msleep(ms); }

 protected:
  void timerStarted(Timer* timer) override {
    if (!timer->qtimer_) {
      timer->qtimer_ = new QTimer(timer);
      QObject::connect(timer->qtimer_, &QTimer::timeout, timer, [timer] { timer->fire(); });
    }
    timer->qtimer_->start(timer->interval_);
  }
  void timerStopped(Timer* timer) override {
    if (timer->qtimer_) timer->qtimer_->stop();
  }

 private:
  QElapsedTimer elapsed_;
};

namespace {
SystemClock& systemClock() {
  static SystemClock c;
  return c;
}
Clock*& current() {
  static Clock* c = nullptr;
  return c;
}
}  // namespace

Clock& clock() {
  return current() ? *current() : systemClock();
}

Clock* setClock(Clock* c) {
  Clock* previous = current();
  current() = c;
  return previous;
}

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer() {
  // ManualClock holds plain pointers, so a running timer must leave its list before it dies.
  if (enabled_) clock().timerStopped(this);
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) restart();
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_)
    restart();
  else
    clock().timerStopped(this);
}

void Timer::restart() {
  dueMs_ = clock().nowMs() + interval_;
  clock().timerStarted(this);
}

void Timer::fire() {
  if (enabled_ && onTimer) onTimer();
}

void ManualClock::sleepMs(int ms) {
  if (std::this_thread::get_id() == owner_)
    advance(ms);
  else
    QThread::msleep(1);  // no spinning while the test holds time still
}

void ManualClock::advance(qint64 ms) {
  const qint64 end = now_ + ms;
  for (;;) {
    // The search starts afresh each round because a handler may start or stop timers. Advancing
    // 100 from 0 with timers of 30 and 50 fires at 30, 50, 60, 90 and 100. An interval of 0 is
    // left out, since its due time would never move on.
    Timer* next = nullptr;
    for (Timer* t : timers_)
      if (t->enabled_ && t->interval_ > 0 && t->dueMs_ <= end && (!next || t->dueMs_ < next->dueMs_))
        next = t;
    if (!next) break;
    now_ = next->dueMs_;
    // Set before firing, so that a handler which restarts the timer has the last word.
    next->dueMs_ += next->interval_;
    next->fire();
  }
  now_ = end;
}

void ManualClock::timerStarted(Timer* timer) {
  if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}

void ManualClock::timerStopped(Timer* timer) {
  std::erase(timers_, timer);
}

}  // namespace platform
