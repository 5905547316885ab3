/*
 * Offers to place a bead on the trace under a right click and, if chosen, adds it and refreshes
 * the panel. gfPlaceBeadMenuAtXY finds the trace point and its segment and passes them to
 * RunPlaceBeadMenu, which shows the menu, checks the rules, adds the bead, settles the selection
 * and updates lists, views, arrow and grid in that order.
 */
#include "app/views/place_bead_menu.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/model/bead_edit.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/layer.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace qx {

// One slot shared by the whole program, returned by reference so that the page can set and clear
// it.
std::function<BeadPanelTargets()>& BeadPanelTargetsHook() {
  static std::function<BeadPanelTargets()> hook;
  return hook;
}

namespace {

// The selections of the bead layers (trace, solder mask, paste of both sides). The placement
// selects the bead it adds; with Shift alone the selection before it is put back.
class KeptBeadSelections {
 public:
  // Copies each existing layer's selection and keeps its editor alive with a shared pointer;
  // layers that are missing are left out.
  explicit KeptBeadSelections(clsBeadEdit& edit) {
    for (const auto* layer : {&edit.TopTraceLayer, &edit.TopSolderMaskLayer, &edit.TopPasteLayer,
                              &edit.BottomTraceLayer, &edit.BottomSolderMaskLayer, &edit.BottomPasteLayer})
      if (*layer) kept_.emplace_back((*layer)->Edit(), (*layer)->Edit()->Selected());
  }
  void PutBack() {
    for (auto& [editor, selection] : kept_) editor->pfSelection() = selection;
  }

 private:
  std::vector<std::pair<std::shared_ptr<qsb::EditGraphics>, qsb::SelectionList>> kept_;
};

}  // namespace

bool RunPlaceBeadMenu(qsb::Layer& layer, clsBeadEdit* edit, const BeadPanelTargets& panel, float x, float y,
                      float traceWidth, int32_t netID, float xs, float ys, float xe, float ye, int16_t shift) {
  PopupChoices& c = MenuChoices();
  // Dismissing the menu leaves this at -1, so an older 0 cannot place a bead.
  c.gMenuChoice = -1;
  MenuForm().Popup("PlaceBeadMenu");
  if (!edit || c.gMenuChoice != 0) return false;
  const int32_t side = static_cast<int32_t>(layer.Surface());
  if (!edit->SetBeadRules(nullptr, x, y, side, traceWidth, xs, ys, xe, ye, true)) return false;
  // Taken before the bead is added, because adding it changes the selection that PutBack has to
  // restore.
  KeptBeadSelections before(*edit);
  if (!edit->AddBeadToTrace(layer, x, y, traceWidth, netID, xs, ys, xe, ye, true, true)) return false;
  if (shift != 1) {
    edit->ClearSelectedBeads();
    edit->SelectBeadAtXY(side, x, y, 0);
  } else {
    before.PutBack();
  }
  edit->ResetNetPadsLoaded(side);
  edit->UpdateBeadCounts();
  if (panel.beadCounts) edit->RefreshBeadCountsListView(*panel.beadCounts);
  if (panel.beads) edit->RefreshInstalledBeadsListView(*panel.beads);
  MainWindow().RedrawViewPorts();
  qsb::ArrowArguments arrow;
  arrow.X = x;
  arrow.Y = y;
  arrow.Side = qsb::qviSides::qvAny;
  MainView().SetArrow(1, arrow, true);
  // The grid is refreshed first so that the new bead has a row to be shown in.
  if (panel.beadsGrid) {
    panel.beadsGrid->Refresh();
    edit->ShowLastBeadInGrid(*panel.beadsGrid);
  }
  return true;
}

bool gfPlaceBeadMenuAtXY(qsb::Layer* traceLayer, clsBeadEdit* edit, float x, float y, int16_t shift) {
  if (!traceLayer) return false;
  float xOn = 0, yOn = 0, width = 0, xs = 0, ys = 0, xe = 0, ye = 0;
  int32_t netID = 0;
  if (!traceLayer->FindTraceIntersept(x, y, xOn, yOn, width, netID, &xs, &ys, &xe, &ye)) return false;
  // Without a hook the three pointers stay null, and RunPlaceBeadMenu skips each one.
  const BeadPanelTargets panel = BeadPanelTargetsHook() ? BeadPanelTargetsHook()() : BeadPanelTargets{};
  RunPlaceBeadMenu(*traceLayer, edit, panel, xOn, yOn, width, netID, xs, ys, xe, ye, shift);
  // True means a trace was hit, even if the menu was dismissed or a rule stopped the bead.
  return true;
}

}  // namespace qx
