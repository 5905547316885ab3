#pragma once
// What every count of the design-for-test analysis shares while it runs: the pad rules' masked
// option switched on for the count only (off again on every path), and the run over the nets with
// the hourglass, the progress bar and the window's events between nets.
#include <cstdint>

#include "app/base/busy_pointer.h"
#include "app/model/dft_pads.h"

namespace qx {

class clsMyCircuitBoard;

// One guarded step of a run or a count: a failure of any kind is passed over without a word, so
// the steps after it still run. True when the step went through.
template <typename F>
bool DftRunStep(F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    return false;
  }
}

// Gives every net of the board that lacks them its pad lists of both outer layers, in one walk of
// each layer.
void gsLoadDftNetPads(clsMyCircuitBoard& my);

// Gives the pad rules the analysis's masked option for the scope's life; switches it off at the
// end, also when the count fails.
class MaskedOptionScope {
 public:
  MaskedOptionScope(clsDFTPads* rules, bool value) : rules_(rules) {
    if (rules_) rules_->SetIncludeMaskedICTAccessPads(value);
  }
  ~MaskedOptionScope() {
    if (rules_) rules_->SetIncludeMaskedICTAccessPads(false);
  }
  MaskedOptionScope(const MaskedOptionScope&) = delete;
  MaskedOptionScope& operator=(const MaskedOptionScope&) = delete;

 private:
  clsDFTPads* rules_;
};

// One pass over the nets: the hourglass pointer for its life, the main window's progress bar
// moved on by one after every `step` nets (never with step 0 or when not shown; the run around
// the count owns the bar's maximum) and the event pump run after each net, so that the window
// repaints during a long count. A count has no stop: it goes through every net.
class DftNetPass {
 public:
  // Without `pumpEvents` the pass runs to its end without letting window messages run (the
  // critical and probed net counts, which move no progress bar).
  DftNetPass(bool showProgress, int32_t step, bool pumpEvents = true);
  DftNetPass(const DftNetPass&) = delete;
  DftNetPass& operator=(const DftNetPass&) = delete;
  // Call after each net.
  void NetDone();

 private:
  BusyPointerScope busy_;
  bool show_;
  int32_t step_;
  bool pump_;
  int32_t sinceStep_ = 0;
};

}  // namespace qx
