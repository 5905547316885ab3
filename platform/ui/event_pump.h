#pragma once
// The event pump that long loops call between items so that waiting window messages (a cancel
// button, a key press) run. Headless, the pump does nothing; tests install a scripted pump.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void DoEvents() = 0;
  // Waits for the user's next input and lets it run, the user's clicks and keys included: a run
  // that stopped for the user inside a loop of its own takes the answer here.
  virtual void WaitForUser() { DoEvents(); }
};

// Does nothing: the headless default.
class NullEventPump final : public EventPump {
 public:
  void DoEvents() override {}
};

// Counts its calls and runs an action at call number `at` (1-based); tests use it to cancel a
// running operation at a chosen point, as a user's key press would.
class ScriptedEventPump final : public EventPump {
 public:
  ScriptedEventPump(int64_t at, std::function<void()> action) : at_(at), action_(std::move(action)) {}
  void DoEvents() override {
    if (++calls_ == at_ && action_) action_();
  }
  int64_t Calls() const { return calls_; }

 private:
  int64_t at_;
  std::function<void()> action_;
  int64_t calls_ = 0;
};

// The process's current pump (the null pump unless one is installed).
EventPump& CurrentEventPump();
void SetEventPump(std::shared_ptr<EventPump> pump);  // null restores the null pump
// Lets waiting events run: shorthand for CurrentEventPump().DoEvents().
inline void DoEvents() { CurrentEventPump().DoEvents(); }

}  // namespace platform
