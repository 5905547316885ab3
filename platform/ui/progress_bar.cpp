#include "platform/ui/progress_bar.h"

#include <algorithm>

namespace platform {

void ProgressBar::Show(std::string message, bool cancellable) {
  message_ = std::move(message);
  max_ = 100;
  value_ = 0;
  visible_ = true;
  cancellable_ = cancellable;
  cancelled_ = false;
  Changed();
}

void ProgressBar::Hide() {
  visible_ = false;
  Changed();
}

void ProgressBar::SetMessage(std::string message) {
  message_ = std::move(message);
  Changed();
}

void ProgressBar::SetMax(int32_t max) {
  max_ = std::max(1, max);
  value_ = std::min(value_, max_);
  Changed();
}

void ProgressBar::SetValue(int32_t value) {
  value_ = std::clamp(value, 0, max_);
  Changed();
}

void ProgressBar::Increment(int32_t count) {
  const int64_t next = static_cast<int64_t>(value_) + count;
  if (next > max_ || next < 0) return;
  value_ = static_cast<int32_t>(next);
  Changed();
}

void ProgressBar::UserCancel() {
  if (!visible_ || !cancellable_ || cancelled_) return;
  cancelled_ = true;
  Changed();
  if (Cancel) Cancel();
}

}  // namespace platform
