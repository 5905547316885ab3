#pragma once
// The main window's closable side panels (the Project Explorer picProject(0) and the Current
// panel picProject(1)), the stacking order of its controls set once at load, and the probe label
// fonts of screen and printer. A panel is shown (no "Hidden" mark, menu item checked, restore
// label hidden) or closed; either change blanks the main board view while the window is laid out
// again and always gives it back, even when a step fails.
#include <string>

namespace qx {

class SidePanelTargets {
 public:
  virtual ~SidePanelTargets() = default;
  // lblDesign(index): the restore label of a closed panel.
  virtual void SetRestoreLabelVisible(int index, bool visible);
  virtual int RestoreLabelCount();
  // mnuViewProjectExplorer(0) or mnuViewCurrent(0).
  virtual void SetMenuChecked(const std::string& menu, bool checked);
  virtual void SetPanelVisible(int panel, bool visible);
  virtual void ArrangeDesignLabels();
  // Stacking order, by control name ("tabRules", "picBox(3)", "tvProject", ...).
  virtual void BringToFront(const std::string& control);
  virtual void SendToBack(const std::string& control);
  virtual void HideControl(const std::string& control);
  virtual int PanelBoxCount();
};

void ShowCurrentPanel(SidePanelTargets& targets, bool show);
void ShowProjectExplorer(SidePanelTargets& targets, bool show);
// The stacking order of the window's controls, each step on its own.
void SetInitialZOrder(SidePanelTargets& targets);

}  // namespace qx
