#pragma once
// Menu, toolbar and panel states the main window keeps: the one-time adaptation of tabs, grids
// and panels at the window's load (SetProductTypeView), the three "no-connect nets" toggle
// buttons of the probe-count, DFT and bead panels (SetIncludeNoConnectButtons) and the View
// menu's "Space Value Suffix" check mark (View_Click). What they change in other panels goes
// through ButtonStateTargets; the explorer's tab strip is the layout's own.
#include <array>
#include <cstdint>
#include <string>

namespace qx {

// The no-connect toggle buttons, in order: tbCurrent(2) "NCN", tbDFTAnalysis "INCN",
// tbBeads(0) "INCN".
inline constexpr int kNoConnectButtons = 3;

class ButtonStateTargets {
 public:
  virtual ~ButtonStateTargets() = default;
  // The window's stored ViewsLocked value, set without the property's side effects.
  virtual void SetViewsLockedValue(bool locked);
  virtual void SetCompareGridRowHeights(int32_t twips);
  virtual void SetDetailGridsLayout(int32_t rowHeight, bool showColumn1);
  virtual void ShowNetGrid(int index);
  virtual void SetCurrentFrameCaption(int index, const std::string& caption);
  // The placement panel's page box picBox(index) is shown.
  virtual void ShowPanelBox(int index);
  // The include-no-connects flag of button `which`: 0 the progress track's first probe option,
  // 1 the DFT analysis's switch, 2 the bead analysis's switch.
  virtual bool IncludeNoConnects(int which);
  // The toggle button's value (0 up, 1 down) and image key.
  virtual void SetToggleButton(int which, int32_t value, const std::string& image);
  // A menu item's check mark (mnuReportsOptions(0) for "Space Value Suffix").
  virtual void SetMenuChecked(const std::string& menu, int index, bool checked);
};

// Every step is tried on its own; a failing step (a tab already gone) is passed over. Returns the
// number of steps that failed.
int SetProductTypeView(ButtonStateTargets& targets);
void SetIncludeNoConnectButtons(ButtonStateTargets& targets);
void View_Click(ButtonStateTargets& targets);

// Removes the tab with the key from the explorer's strip (0 upper, 1 lower); raises
// platform::Error when the strip has no such tab.
void gsRemoveExplorerTab(int strip, const std::string& key);

}  // namespace qx
