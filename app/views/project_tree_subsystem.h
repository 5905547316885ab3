#pragma once
// The project tree: the explorer pane's trees, rebuilt whenever the session's model is replaced,
// the node work behind the main window's tree events (ProjectTreeCalls), what the tree's clicks
// ask of the main window (TreeClickCalls) and the trees' rebuild after products come or go
// (MainWindowServices::RebuildProjectTree).
#include "app/base/subsystem.h"
#include "platform/core/signal.h"

namespace qx {

class ProjectTreeSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Project tree"; }
  // Installs the tree calls, the click calls and the rebuild, and rebuilds the trees after every
  // open, new model and close.
  void Attach(Session& session) override;
  std::vector<PaneSpec> Panes() const override {
    return {{"picExplorer", "Project explorer", PanePlace::Explorer}};
  }

 private:
  platform::ConnectionList connections_;
};

// Makes the project tree's calls the main window's (Program().window.treeCalls) and its clicks'
// calls the program's (MainTreeClickCalls).
void gsInstallProjectTreeCalls();

}  // namespace qx
