#pragma once
// Test helper: records the model's change announcements heard on the current System (one is made
// when none exists) for as long as the log lives.
#include <vector>

#include "boardlib/model/model_signals.h"
#include "boardlib/model/system.h"
#include "platform/core/signal.h"

namespace qsb::test {

class ModelChangeLog {
 public:
  struct Entry {
    CircuitBoard* board;
    ModelChange what;
  };

  ModelChangeLog() {
    link_ = System::Ensure().Signals().Changed.Connect([this](CircuitBoard* board, ModelChange what) {
      heard.push_back({board, what});
    });
  }

  bool Heard(ModelChange what) const {
    for (const Entry& e : heard)
      if (e.what == what) return true;
    return false;
  }
  void Clear() { heard.clear(); }

  std::vector<Entry> heard;

 private:
  platform::ScopedConnection link_;
};

}  // namespace qsb::test
