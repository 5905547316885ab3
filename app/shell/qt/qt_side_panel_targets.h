#pragma once
// The side panels on the real main window: the restore labels are the design centre's headers 0
// and 8, the check marks the View menu's entries, the panes the window's picProject(0) and (1);
// the stacking order acts on the window's controls by their names (the placement panel's page
// boxes picBox(i) are the panel's own).
#include <string>

#include "app/shell/side_panels.h"

namespace qx {

class MainWindow;

class QtSidePanelTargets final : public SidePanelTargets {
 public:
  explicit QtSidePanelTargets(class MainWindow& window) : window_(window) {}

  void SetRestoreLabelVisible(int index, bool visible) override;
  int RestoreLabelCount() override;
  void SetMenuChecked(const std::string& menu, bool checked) override;
  void SetPanelVisible(int panel, bool visible) override;
  void ArrangeDesignLabels() override;
  void BringToFront(const std::string& control) override;
  void SendToBack(const std::string& control) override;
  void HideControl(const std::string& control) override;
  int PanelBoxCount() override;

 private:
  class MainWindow& window_;
};

}  // namespace qx
