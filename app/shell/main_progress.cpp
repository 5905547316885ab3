#include "app/shell/main_progress.h"

namespace qx {

void MainProgress::ShowProgressBar(const std::string& message, bool show) {
  // Each step on its own: the display must never end the operation that reports through it.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  if (show) {
    step([&] { bar_.Hide(); });
    step([&] {
      if (WidenStatus) WidenStatus();
    });
    step([&] {
      if (PaintPump) PaintPump();
    });
    step([&] { Status().ShowSimple(message); });
    step([&] { bar_.Show(message); });
    return;
  }
  step([&] { bar_.Hide(); });
  step([&] { Status().ShowPanels(); });
  step([&] {
    if (Relayout) Relayout();
  });
}

void MainProgress::IncrementProgress(int32_t count) { bar_.Increment(count); }

}  // namespace qx
