#pragma once
// The current-item panel: today only its pane beside the main board view.
#include "app/base/subsystem.h"

namespace qx {

class CurrentItemSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Current item"; }
  std::vector<PaneSpec> Panes() const override {
    return {{"picCurrent", "Current item", PanePlace::Current}};
  }
};

}  // namespace qx
