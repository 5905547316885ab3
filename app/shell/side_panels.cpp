/*
 * Shows or hides the two side panels and sets the first stacking order of the window's controls.
 * The layout model and the real window, reached through the targets interface, are changed
 * together so that they agree on what is visible. The main view is blanked while panes move, and
 * the stacking steps are isolated from each other's failures.
 */
#include "app/shell/side_panels.h"

#include <exception>

#include "app/shell/main_layout.h"
#include "app/base/main_window_services.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"

namespace qx {

namespace {

// A step that throws a standard exception is dropped and the next one still runs, so one absent
// control does not spoil the rest of the order.
template <typename F>
void SidePanelStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// `panel` is 0 or 1 and indexes the hidden flags. The restore label is the opposite of the panel:
// hiding panel 0 shows label 0 and clears its menu check.
void ShowPanel(SidePanelTargets& t, int panel, int label, const char* menu, bool show) {
  MainLayout& layout = MainFormLayout();
  layout.projectHidden[panel] = !show;
  t.SetRestoreLabelVisible(label, !show);
  t.SetMenuChecked(menu, show);
  // The main view stays blank while the panes move and is given back on every path.
  struct Blank {
    // The blanking starts here, after the label and menu calls, so a failure in those leaves the
    // main view as it was.
    Blank() { MainView().SetHideView(true); }
    ~Blank() {
      // An exception leaving a destructor would end the program, so it is stopped here.
      try {
        MainView().SetHideView(false);
      } catch (const std::exception&) {
      }
    }
  } blank;
  layout.C(panel == 0 ? Ctl::picProject0 : Ctl::picProject1).Visible = show;
  t.SetPanelVisible(panel, show);
  // The splitters' present positions are passed back in, so the layout is redone for the new
  // visibility without moving them first.
  layout.psFormResize(layout.C(Ctl::imgSplitter0).Left, layout.C(Ctl::imgSplitter1).Left);
  if (panel == 0) t.ArrangeDesignLabels();
}

}  // namespace

void ShowCurrentPanel(SidePanelTargets& t, bool show) {
  // The current-item panel's label is the last one: with the default count of 2 that is index 1.
  ShowPanel(t, 1, t.RestoreLabelCount() - 1, "mnuViewCurrent", show);
}

void ShowProjectExplorer(SidePanelTargets& t, bool show) {
  ShowPanel(t, 0, 0, "mnuViewProjectExplorer", show);
}

// Order matters, as each call puts its control above or below those handled before. "tabViews(1)"
// is sent back last and ends lowest, under "tabViews(0)" and "tabRules"; the splitters are raised
// last so that the panes do not cover them.
void SetInitialZOrder(SidePanelTargets& t) {
  SidePanelStep([&] { t.SendToBack("tabRules"); });
  const int boxes = t.PanelBoxCount();
  for (int i = 0; i < boxes; ++i) {
    const std::string name = "picBox(" + platform::FormatInt(i) + ")";
    SidePanelStep([&] { t.BringToFront(name); });
    SidePanelStep([&] { t.HideControl(name); });
  }
  for (const char* c : {"tvProject", "dbgNet", "dbgPins"}) SidePanelStep([&] { t.BringToFront(c); });
  for (const char* c : {"tabViews(0)", "tabViews(1)"}) SidePanelStep([&] { t.SendToBack(c); });
  for (const char* c : {"picDesign(0)", "ProgressBar1", "picProject(1)", "picSchematic"})
    SidePanelStep([&] { t.BringToFront(c); });
  SidePanelStep([&] { MainFormLayout().BringSplittersToFront(); });
}

// The defaults of SidePanelTargets that nothing installed: they do nothing and note that they ran.
void SidePanelTargets::SetRestoreLabelVisible(int /*index*/, bool /*visible*/) {
  platform::NoteReachedDefault("SidePanelTargets::SetRestoreLabelVisible");
}

int SidePanelTargets::RestoreLabelCount() {
  platform::NoteReachedDefault("SidePanelTargets::RestoreLabelCount");
  return 2;
}

void SidePanelTargets::SetMenuChecked(const std::string& /*menu*/, bool /*checked*/) {
  platform::NoteReachedDefault("SidePanelTargets::SetMenuChecked");
}

void SidePanelTargets::SetPanelVisible(int /*panel*/, bool /*visible*/) {
  platform::NoteReachedDefault("SidePanelTargets::SetPanelVisible");
}

void SidePanelTargets::ArrangeDesignLabels() {
  platform::NoteReachedDefault("SidePanelTargets::ArrangeDesignLabels");
}

void SidePanelTargets::BringToFront(const std::string& /*control*/) {
  platform::NoteReachedDefault("SidePanelTargets::BringToFront");
}

void SidePanelTargets::SendToBack(const std::string& /*control*/) {
  platform::NoteReachedDefault("SidePanelTargets::SendToBack");
}

void SidePanelTargets::HideControl(const std::string& /*control*/) {
  platform::NoteReachedDefault("SidePanelTargets::HideControl");
}

int SidePanelTargets::PanelBoxCount() {
  platform::NoteReachedDefault("SidePanelTargets::PanelBoxCount");
  // Zero boxes makes the page box loop of SetInitialZOrder do nothing.
  return 0;
}

}  // namespace qx
