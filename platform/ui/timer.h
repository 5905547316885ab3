#pragma once
// Timers of the controls. A timer ticks every Interval milliseconds while it is enabled; the
// ticks come from a clock: the desktop program drives the clock from its event loop, headless
// runs (and tests) advance the fake clock by hand.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Timer;

// The clock that fires the ticks of the timers registered with it.
class TimerClock {
 public:
  // Milliseconds since the clock started.
  int64_t Now() const { return now_; }
  // Moves the clock on; every enabled timer ticks once for each full interval that passed since
  // it was started or last ticked (in time order).
  void Advance(int64_t milliseconds);

 private:
  friend class Timer;
  void Add(Timer* timer);
  void Remove(Timer* timer);
  std::vector<Timer*> timers_;
  int64_t now_ = 0;
};

// The process's timer clock (headless: a fake clock advanced by Advance).
TimerClock& Clock();

class Timer {
 public:
  explicit Timer(int32_t intervalMs = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int32_t Interval() const { return interval_; }
  // A new interval restarts the count of a running timer.
  void SetInterval(int32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  void Start() { SetEnabled(true); }
  void Stop() { SetEnabled(false); }

  std::function<void()> Tick;

 private:
  friend class TimerClock;
  int32_t interval_;
  bool enabled_ = false;
  int64_t due_ = 0;
};

}  // namespace platform
