#pragma once
// One step of a pop-up or menu command whose failure is passed over without a message: the
// command goes on with its next step (its redraw, counts, changed mark and displays).
#include <utility>

namespace qx {

// Runs the step; false when it failed.
template <class Step>
bool gfQuietStep(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace qx
