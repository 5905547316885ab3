#pragma once
// The project tree: today only its pane, the main window's explorer.
#include "app/base/subsystem.h"

namespace qx {

class ProjectTreeSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Project tree"; }
  std::vector<PaneSpec> Panes() const override {
    return {{"picExplorer", "Project explorer", PanePlace::Explorer}};
  }
};

}  // namespace qx
