/*
 * Sets the main form's tabs, grids, toggle buttons and menu checks to match the program's
 * switches. The functions reach the controls through ButtonStateTargets, whose methods can be
 * overridden; most defaults only note that they ran. The explorer tabs are the exception: they are
 * changed directly in the shared main layout.
 */
#include "app/shell/button_states.h"

#include <exception>

#include "app/analysis/dft_analysis.h"
#include "app/model/bead_edit.h"
#include "app/probes/probes_panel.h"
#include "app/shell/main_layout.h"
#include "app/base/program_state.h"
#include "platform/core/error.h"
#include "platform/core/reached_defaults.h"

namespace qx {

// Each button reads a switch kept by a different area of the program. An unknown index reads as
// false.
bool ButtonStateTargets::IncludeNoConnects(int which) {
  switch (which) {
    case 0: return Program().flags.probeOptions[0];
    case 1: return DftProgramSwitches().gbIncludeNoConnectNets;
    case 2: return clsBeadEdit::IncludeNoConnectNetsSwitch();
    default: return false;
  }
}

// Removes the first tab with this key from strip 0 or 1 and keeps the selection in range. A bad
// strip or a missing key raises an error and leaves the layout unchanged.
void gsRemoveExplorerTab(int strip, const std::string& key) {
  if (strip < 0 || strip > 1) platform::Raise(platform::err::kSubscriptOutOfRange, "tabViews");
  MainLayout& layout = MainFormLayout();
  auto& tabs = layout.tabs[static_cast<size_t>(strip)];
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].key != key) continue;
    tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(i));
    int& selected = layout.selectedTab[static_cast<size_t>(strip)];
    // The selection follows its tab when an earlier one goes: with tab 3 selected, removing tab 1
    // gives 2.
    if (selected > static_cast<int>(i)) --selected;
    // When the selected tab was the last one, the new last tab takes over; an emptied strip falls
    // back to 0.
    if (selected >= static_cast<int>(tabs.size()))
      selected = tabs.empty() ? 0 : static_cast<int>(tabs.size()) - 1;
    return;
  }
  platform::Raise(platform::err::kInvalidArgument, "tabViews", "No tab \"" + key + "\"");
}

// Returns how many of the eight steps failed, so 0 means that all went through.
int SetProductTypeView(ButtonStateTargets& t) {
  int failed = 0;
  // Each step has its own catch, so one failure doesn't keep the later steps from running.
  auto step = [&failed](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
      ++failed;
    }
  };
  step([&] { t.SetViewsLockedValue(true); });
  step([&] { t.SetCompareGridRowHeights(440); });
  step([&] { gsRemoveExplorerTab(0, "Reports"); });
  step([&] { gsRemoveExplorerTab(0, "Compare"); });
  step([&] { t.SetDetailGridsLayout(220, false); });
  step([&] { t.ShowNetGrid(0); });
  step([&] { t.SetCurrentFrameCaption(1, "Net"); });
  step([&] { t.ShowPanelBox(4); });
  return failed;
}

// The button value is the reverse of the switch: 0 when no-connect nets are included, 1 when they
// are left out. The image changes with it.
void SetIncludeNoConnectButtons(ButtonStateTargets& t) {
  for (int which = 0; which < kNoConnectButtons; ++which) {
    if (t.IncludeNoConnects(which))
      t.SetToggleButton(which, 0, "NCN");
    else
      t.SetToggleButton(which, 1, "ENCN");
  }
}

void View_Click(ButtonStateTargets& t) {
  t.SetMenuChecked("mnuReportsOptions", 0, Program().gbSpaceValueSuffix);
}

// The defaults of ButtonStateTargets that nothing installed: they do nothing and note that they ran.
void ButtonStateTargets::SetViewsLockedValue(bool /*locked*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetViewsLockedValue");
}

void ButtonStateTargets::SetCompareGridRowHeights(int32_t /*twips*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetCompareGridRowHeights");
}

void ButtonStateTargets::SetDetailGridsLayout(int32_t /*rowHeight*/, bool /*showColumn1*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetDetailGridsLayout");
}

void ButtonStateTargets::ShowNetGrid(int /*index*/) {
  platform::NoteReachedDefault("ButtonStateTargets::ShowNetGrid");
}

void ButtonStateTargets::SetCurrentFrameCaption(int /*index*/, const std::string& /*caption*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetCurrentFrameCaption");
}

// The placement panel's page boxes are the panel's own (its widget follows it).
void ButtonStateTargets::ShowPanelBox(int index) { gProbesPanel().SetPanelBoxVisible(index, true); }

void ButtonStateTargets::SetToggleButton(int /*which*/, int32_t /*value*/, const std::string& /*image*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetToggleButton");
}

void ButtonStateTargets::SetMenuChecked(const std::string& /*menu*/, int /*index*/, bool /*checked*/) {
  platform::NoteReachedDefault("ButtonStateTargets::SetMenuChecked");
}

}  // namespace qx
