/*
 * Carries display refreshes, such as a change of units, to the panes, trees and tool windows of
 * the main window. Panes are looked up afresh on each call, and a missing one is passed over. The
 * probes, bead and DFT refreshes change the logic object behind the widget first and then call
 * ShowState or Apply to show it. LoadedWindows instead lists the separate windows, each with its
 * name, its visibility and a function that refreshes it later.
 */
#include "app/shell/qt/qt_display_refresh_targets.h"

#include <algorithm>

#include <QPointer>
#include <QWidget>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/qt/dft_settings_dialog.h"
#include "app/analysis/qt/keepout_grid_widget.h"
#include "app/base/display_units.h"
#include "app/base/project_trees.h"
#include "app/fixture/qt/drill_def_window.h"
#include "app/fixture/qt/guide_pins_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/fixture/qt/transfer_probes_window.h"
#include "app/library/qt/package_window.h"
#include "app/probes/placement_panel.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/bead_windows.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/probes/qt/rule_windows.h"
#include "app/reports/qt/reports_window.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/grid_design_window.h"
#include "app/tree/node_refresh.h"
#include "app/tree/plate_nodes.h"
#include "app/views/bead_design_page.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/plates_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "app/views/tool_window_followers.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The plates page sits inside the design centre, and either may be missing; null means there is no
// grid to work on.
platform::QtDataGrid* CutoutsGridOf(class MainWindow& window) {
  DesignCentreWidget* centre = window.Panes().DesignCentre();
  PlatesPageWidget* plates = centre ? centre->PlatesPage() : nullptr;
  return plates ? &plates->Grid() : nullptr;
}

// The main window's own windows of that name and class: shown or not, and their refresh while
// they live.
template <typename W>
void AddOwnWindows(QWidget& main, const char* name, std::vector<LoadedWindow>& windows, void (*refresh)(W&)) {
  // findChildren searches all levels by object name, and the cast drops a widget of another class
  // with that name. Visibility is read now but the refresh runs later, hence the QPointer. Callers
  // must spell out W, as it can't be deduced from a lambda.
  for (QWidget* found : main.findChildren<QWidget*>(QString::fromLatin1(name)))
    if (auto* typed = dynamic_cast<W*>(found))
      windows.push_back({name, typed->isVisible(), [w = QPointer<W>(typed), refresh] {
                           if (w) refresh(*w);
                         }});
}

}  // namespace

// The package-height keepout control lives on the DFT settings window: loaded, shown or not, it
// takes the units.
void QtDisplayRefreshTargets::SetKeepoutUnits(int32_t units) {
  // Matches by name, then by class; a dialog without a keepout grid is skipped.
  for (QWidget* found : window_.findChildren<QWidget*>(QStringLiteral("frmDFTSettings")))
    if (auto* dialog = dynamic_cast<DftSettingsDialog*>(found))
      if (KeepoutGridWidget* grid = dialog->KeepoutGrid()) grid->SetUnits(units);
}

void QtDisplayRefreshTargets::RefreshCutoutsGrid(const std::string& caption1, const std::string& caption2) {
  platform::QtDataGrid* grid = CutoutsGridOf(window_);
  if (!grid) return;
  grid->SetColumnCaption(1, caption1);
  grid->SetColumnCaption(2, caption2);
  grid->Refresh();
}

// Gives an empty caption when the grid does not exist.
std::string QtDisplayRefreshTargets::CutoutsColumnCaption(int column) {
  platform::QtDataGrid* grid = CutoutsGridOf(window_);
  return grid ? grid->ColumnCaption(column) : std::string();
}

// The page can exist while its mask layer grid does not, so both are checked.
void QtDisplayRefreshTargets::RefreshBeadLayersGrid() {
  if (BeadDesignPageWidget* page = window_.Panes().BeadPage())
    if (platform::DataGrid* layers = page->Page().Grid(kMaskLayersGrid)) layers->Refresh();
}

// Works without a plates page on screen, since no page object is involved in the call.
void QtDisplayRefreshTargets::GetNudgeSettings(int panel) { PlatesPage::GetNudgeSettings(panel); }

// Either tree may be missing; the other still gets its texts.
void QtDisplayRefreshTargets::RefreshCBPlacementTexts(qsb::CircuitBoard& board) {
  for (int index : {trees::kFixture, trees::kCircuitBoard})
    if (platform::TreeView* tree = ProjectTree(index)) gsRefreshCBPlacementTexts(*tree, board);
}

void QtDisplayRefreshTargets::RefreshPlateNodes() {
  if (platform::TreeView* tree = ProjectTree(trees::kFixture)) gsRefreshPlateNodes(*tree);
}

// The step sizes go into the panel first and ShowState then shows them, the same order as in the
// nudge setters below.
void QtDisplayRefreshTargets::SetPlaceProbesSizes() {
  ProbesPanelWidget* probes = window_.Panes().ProbesPage();
  if (!probes) return;
  probes->Panel().psShowStepSizes();
  probes->ShowState();
}

// The nudge step in the display units (the "ManualModeNudge" setting, which the probes panel's
// nudge box edits).
void QtDisplayRefreshTargets::SetNudgeText(const std::string& text) {
  ProbesPanelWidget* probes = window_.Panes().ProbesPage();
  if (!probes) return;
  probes->Panel().c.txtNudge.text = text;
  probes->ShowState();
}

void QtDisplayRefreshTargets::SetNudgeLabel(const std::string& caption) {
  ProbesPanelWidget* probes = window_.Panes().ProbesPage();
  if (!probes) return;
  probes->Panel().c.lblNudge = caption;
  probes->ShowState();
}

// Without a probes page the answer comes from the base class, not from an empty string.
std::string QtDisplayRefreshTargets::NudgeLabel() {
  ProbesPanelWidget* probes = window_.Panes().ProbesPage();
  return probes ? probes->Panel().c.lblNudge : DisplayRefreshTargets::NudgeLabel();
}

void QtDisplayRefreshTargets::ListMacroTree(bool selectFirst) { gsListMacroTree(selectFirst); }

void QtDisplayRefreshTargets::RefreshBeadsDisplay() {
  if (BeadDesignPageWidget* page = window_.Panes().BeadPage()) {
    page->Page().RefreshBeadsDisplay();
    page->Apply();
  }
}

void QtDisplayRefreshTargets::RefreshDFTDisplay() {
  if (DftPanelWidget* dft = window_.Panes().DftPanel()) {
    dft->Panel().RefreshDFTDisplay();
    dft->Apply();
  }
}

// The current-item page has one set of net grids: every one reads its rows again.
void QtDisplayRefreshTargets::RefreshNetGrid(int /*index*/) { CurrentPage().RefreshNetGrids(); }

// Own windows come first, then the followers not yet named. The list is a snapshot: visibility is
// read here, and a window made later is not in it. Hidden windows are listed too, marked as not
// visible, so the caller can decide whether to refresh them.
std::vector<LoadedWindow> QtDisplayRefreshTargets::LoadedWindows() {
  std::vector<LoadedWindow> windows;
  // Windows whose refresh is their own, not a follower's.
  AddOwnWindows<PlatesWindow>(window_, "frmPlates", windows,
                              [](PlatesWindow& w) { w.Editor().RefreshDisplay(); });
  // The units are read when the refresh runs, not when the list is made, so the window shows the
  // units of that moment.
  AddOwnWindows<PackageWindow>(window_, "frmPackages", windows,
                               [](PackageWindow& w) { w.RefreshDisplay(gfDisplayUnits()); });
  // The main design is followed first so that RefreshDisplay works on it; ShowState comes last to
  // show the result.
  AddOwnWindows<BeadDefWindow>(window_, "frmBeadDef", windows, [](BeadDefWindow& w) {
    w.FollowMainDesign();
    w.Logic().RefreshDisplay();
    w.ShowState();
  });
  AddOwnWindows<BeadDefaultsWindow>(window_, "frmBeadDefaults", windows, [](BeadDefaultsWindow& w) {
    w.FollowMainDesign();
    w.Logic().RefreshDisplay();
    w.ShowState();
  });
  // Unlike the bead windows, this one takes no design before its refresh.
  AddOwnWindows<SeparationRulesWindow>(window_, "frmProbeSpacing", windows, [](SeparationRulesWindow& w) {
    w.Logic().RefreshDisplay();
    w.ShowState();
  });
  // The drill sizes' own refresh takes the family table again and would drop the edits: the grid
  // alone shows its lengths again.
  AddOwnWindows<DrillSizesWindow>(window_, "frmProbeDrillSize", windows,
                                  [](DrillSizesWindow& w) { w.Grid().Refresh(); });
  AddOwnWindows<DrillDefWindow>(window_, "frmDrillDef", windows, [](DrillDefWindow& w) { w.RefreshDisplay(); });
  AddOwnWindows<GuidePinsWindow>(window_, "frmGuidePins", windows,
                                 [](GuidePinsWindow& w) { w.RefreshDisplay(); });
  AddOwnWindows<TransferProbesWindow>(window_, "frmTransferProbes", windows,
                                      [](TransferProbesWindow& w) { w.RefreshDisplay(); });
  AddOwnWindows<GridDesignWindow>(window_, "frmGridView", windows,
                                  [](GridDesignWindow& w) { w.RefreshDisplay(); });
  AddOwnWindows<DftSettingsDialog>(window_, "frmDFTSettings", windows,
                                   [](DftSettingsDialog& w) { w.RefreshDisplay(); });
  AddOwnWindows<ReportsWindow>(window_, "frmReports", windows, [](ReportsWindow& w) { w.RefreshDisplay(); });
  // Every other window that follows the board views refreshes through its follower.
  const ToolWindowFollowers& followers = window_.Views().Followers();
  for (const std::string& name : followers.FormNames()) {
    // A name already listed is skipped, or its window could be refreshed twice: with frmPlates
    // loaded and also registered as a follower, only its own entry from above remains.
    if (std::any_of(windows.begin(), windows.end(), [&](const LoadedWindow& w) { return w.name == name; }))
      continue;
    // The name is copied because the function outlives this loop. The followers are held by
    // reference, so the main window's views must outlive the returned list. The follower is looked
    // up by name when the function runs.
    windows.push_back({name, followers.Visible(name), [&followers, name] {
                         followers.Follow(name, [](ToolWindowFollower& f) { f.RefreshDisplay(); });
                       }});
  }
  return windows;
}

}  // namespace qx
