#include "platform/ui/timer.h"

#include <algorithm>

namespace platform {

TimerClock& Clock() {
  // Never destroyed: timers owned by other statics (a view kept by the program's state) are taken
  // off the clock during exit, after a static clock would already be gone.
  static TimerClock* const clock = new TimerClock;
  return *clock;
}

void TimerClock::Add(Timer* timer) { timers_.push_back(timer); }

void TimerClock::Remove(Timer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void TimerClock::Advance(int64_t milliseconds) {
  const int64_t end = now_ + std::max<int64_t>(0, milliseconds);
  for (;;) {
    // The next timer due within the step; a tick may stop, start or delete timers.
    Timer* next = nullptr;
    for (Timer* t : timers_)
      if (t->enabled_ && t->interval_ > 0 && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
    if (!next) break;
    now_ = next->due_;
    next->due_ = now_ + next->interval_;
    if (next->Tick) next->Tick();
  }
  now_ = end;
}

Timer::Timer(int32_t intervalMs) : interval_(intervalMs) { Clock().Add(this); }

Timer::~Timer() { Clock().Remove(this); }

void Timer::SetInterval(int32_t ms) {
  interval_ = ms;
  due_ = Clock().Now() + ms;
}

void Timer::SetEnabled(bool on) {
  if (on && !enabled_) due_ = Clock().Now() + interval_;
  enabled_ = on;
}

}  // namespace platform
