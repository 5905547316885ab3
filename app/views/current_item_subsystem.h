#pragma once
// The current-item panel: its pane beside the main board view, and the hooks of its page that the
// program answers.
#include "app/base/subsystem.h"

namespace qx {

struct CurrentPageHooks;

// Sets every hook of the page that the program answers without the page's widget (all but the
// widget's own layout and visibility).
void gsSetProgramPageHooks(CurrentPageHooks& hooks);

class CurrentItemSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Current item"; }
  std::vector<PaneSpec> Panes() const override {
    return {{"picCurrent", "Current item", PanePlace::Current}};
  }
};

}  // namespace qx
