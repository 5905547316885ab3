// What the main views hand to the window's panels: the current items cleared, the probe display
// switches, the plates page, the controls of a cleared project, the placement panel's rules and
// the current-item page's trees.
#include <memory>

#include "app/base/list_view_helpers.h"
#include "app/base/project_trees.h"
#include "app/model/net_display.h"
#include "app/probes/placement_state.h"
#include "app/probes/probes_panel.h"
#include "app/views/board_probe_counts.h"
#include "app/views/current_item_page.h"
#include "app/views/design_centre.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/plates_page.h"
#include "app/views/popup_menu_state.h"
#include "app/views/revision_manager.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// Each step of the clear on its own: one that fails leaves the others to run.
template <typename F>
void ClearStep(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// The placement panel (while the program has one) shows its state again.
void ShowPlacementPanel() {
  if (Placement().probesPanel) gProbesPanel().RulesChanged();
}

}  // namespace

void MainViews::ResetProjectControls() {
  ClearStep([&] { calls_->ClearBeadsEdit(); });
  ClearStep([&] { calls_->ClearDFTAnalysis(); });
  ClearStep([&] {
    if (gNetDisplay) gNetDisplay->Clear();
  });
  for (int index = 0; index < ProjectTreeCount(); ++index) ClearStep([&] { calls_->gsClearTree(index); });
  for (ViewPortControls& port : ports_)
    ClearStep([&] {
      port.cmbCurrentCB.Clear();
      port.cmbCurrentVersion.Clear();
    });
  ClearStep([&] { calls_->gsClearPadRulesLists(); });
  ClearStep([&] { ClearStatusBars(); });
  ClearStep([&] { calls_->ClearCurrentNetDisplay(); });
  ClearStep([&] { CurrentPage().ShowPartPair(nullptr, nullptr); });
  ClearStep([&] { gsClearListViewSubItems(&gCBProbeCountsList()); });
  ClearStep([&] {
    if (RevisionManager* revisions = ActiveRevisionManager()) revisions->SetCompareReportInitialView(-1, "");
  });
  ClearStep([&] { calls_->SetToolbarButton(0, "SingleWidth", "", 0, ""); });
  ClearStep([&] {
    probeCoverageCaption = "Probe Coverage";
    calls_->ShowProbeCoverageCaption(probeCoverageCaption);
  });
  ClearStep([&] {
    if (DesignCentre* centre = ActiveDesignCentre()) {
      centre->SetCaption(kDesignDft, "DFT Analysis");
      centre->Calls().Arranged();
    }
  });
  // The closed project's view state goes with it: one view port again, and no marker left
  // standing where the closed project's boards were.
  ClearStep([&] { SetRevisionsSingleView(true); });
  for (ViewPortControls& port : ports_)
    for (auto which : {qsb::qviWhichMarker::qvMarker2, qsb::qviWhichMarker::qvMarker1, qsb::qviWhichMarker::qvMarkerDatum})
      ClearStep([&] {
        qsb::qviSides side = qsb::qviSides::qvBoth;
        if (port.view && port.view->Marker(which)) port.view->SetMarker(which, 0, 0, side, false);
      });
  ClearStep([&] { calls_->ViewPortsChanged(); });
}

void MainViews::SetCurrentTPIsAlternate(bool alternate) { PopupMenus().gAlternateTPSet = alternate; }

void MainViews::ShowPadRules(int32_t /*padIndex*/, int32_t /*netID*/, int32_t /*side*/) { ShowPlacementPanel(); }

void MainViews::RefreshPadRulesDisplay() { ShowPlacementPanel(); }

void MainViews::ShowNetGroupRules(qsb::Net* net) {
  // Rules shown for no net: the page and the view ports stop naming the net that was current.
  if (!net) calls_->ClearCurrentNetDisplay();
  ShowPlacementPanel();
}

platform::TreeView* MainViews::ProbesTree() { return ProjectTree(trees::kCurrentProbes); }

platform::TreeView* MainViews::CurrentNetTree() { return ProjectTree(trees::kCurrentNets); }

void MainViews::SetShowProbes(bool show) { qx::SetShowProbes(*this, show); }

void MainViews::ClearCurrentItems() {
  SetCurrentPart(nullptr, false, true, nullptr);
  SetCurrentNet(std::shared_ptr<qsb::Net>(), true, std::shared_ptr<qsb::Net>());
}

void MainViews::SetShowFlexProbes(bool show) { qx::SetShowFlexProbes(*this, show); }

void MainViews::SelectNetsToSet(clsNet* net1, clsNet* net2) {
  if (RevisionManager* revisions = ActiveRevisionManager()) revisions->SelectNetsToSet(net1, net2);
}

void MainViews::SetPlatesView(bool show) {
  if (PlatesPage* page = ActivePlatesPage()) page->SetPlatesView(show);
}

void MainViews::ClearPlateSelection() {
  if (PlatesPage* page = ActivePlatesPage()) page->ClearPlateSelection();
}

bool MainViews::SelectPlate(const std::shared_ptr<qsb::Plate>& plate) {
  PlatesPage* page = ActivePlatesPage();
  if (!page) return false;
  page->SelectPlate(plate);
  return true;
}

}  // namespace qx
