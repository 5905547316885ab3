#pragma once
// The progress display of long operations: a message, a bar from 0 to its maximum and, when the
// operation offers one, a cancel button. The operation polls Cancelled() between items (after
// DoEvents, so that a click on the button is seen); the button also raises Cancel at once.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void ProgressChanged() = 0;  // shown, message, maximum, value or the cancel button
};

class ProgressBar {
 public:
  std::function<void()> Cancel;  // the user asked to cancel

  void SetWindow(ProgressWindow* window) { window_ = window; }

  // Shows the bar at 0 of 100 with the message; a new Show starts again and clears a cancel.
  void Show(std::string message, bool cancellable = false);
  void Hide();
  bool Visible() const { return visible_; }
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message);
  bool Cancellable() const { return cancellable_; }

  int32_t Max() const { return max_; }
  void SetMax(int32_t max);  // at least 1; the value is kept inside it
  int32_t Value() const { return value_; }
  void SetValue(int32_t value);  // clamped into 0 .. Max
  // Moves the bar on by count, unless that would pass the maximum (the value then stays).
  void Increment(int32_t count);

  bool Cancelled() const { return cancelled_; }
  // The cancel button: ignored while hidden or when the operation offers no cancel.
  void UserCancel();

 private:
  void Changed() {
    if (window_) window_->ProgressChanged();
  }
  std::string message_;
  int32_t max_ = 100;
  int32_t value_ = 0;
  bool visible_ = false;
  bool cancellable_ = false;
  bool cancelled_ = false;
  ProgressWindow* window_ = nullptr;
};

}  // namespace platform
