// The current net, part and test point of the main window, and the compared pairs behind them.
#include "app/analysis/compare_state.h"
#include "app/model/compare_part.h"
#include "app/model/net_clicks.h"
#include "app/model/net_display.h"
#include "app/model/probe_net.h"
#include "app/probes/probe_selection.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/my_part_lookup.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// Sets the current net, part and test point and passes each on to the boards, grids, trees and
// tool windows. Nets and parts are handled as pairs: the second is the counterpart on the compared
// board, found by psResolveNetPair or psResolvePartPair when the split view shows two different
// products. The pair is then put in compare order, so the first item afterwards need not be the
// one the caller passed. Selecting a test point also selects its net through SetCurrentNet.
// mbNoTreeFind holds back the tree searches in all three.
constexpr auto kFirstNet = qsb::qviWhichNet::qvNet1;

// Gets the owning pointer by looking the net's ID up on its own board; a net without a board gives
// null.
std::shared_ptr<qsb::Net> SharedNet(qsb::Net* net) {
  if (!net || !net->CircuitBoard()) return nullptr;
  return net->CircuitBoard()->Nets()->LookUpID(net->ID());
}

}  // namespace

// The compare state holds its boards weakly, so this is null once the board is gone, and callers
// must check it. The same goes for gCompareCB2.
std::shared_ptr<qsb::CircuitBoard> MainViews::gCompareCB1() const { return gCompareState().CompareCB1.lock(); }

std::shared_ptr<qsb::CircuitBoard> MainViews::gCompareCB2() const { return gCompareState().CompareCB2.lock(); }

// Takes the first visible product in the system's order. Null means there is no system or the port
// shows no product.
qsb::Product* MainViews::FirstProductInView(int32_t port) const {
  qsb::System* system = qsb::System::Current();
  if (!system) return nullptr;
  const std::string& key = ports_[port].view->Key();
  for (const auto& product : system->Products())
    if (product && product->InView()->Visible(key)) return product.get();
  return nullptr;
}

bool MainViews::NetsWithoutProbesHighlighted() const { return DisplaySwitches().gbUnprobedNetsHighlighted; }

// Uses only the net: the highlight and view arguments are ignored, there is no second net, and the
// views are redrawn.
void MainViews::SetCurrentNet(qsb::Net* net, bool /*highlight*/, qsb::Quorvex* /*view*/) {
  SetCurrentNet(SharedNet(net), false, std::shared_ptr<qsb::Net>());
}

// A null net is valid and clears the current one. noRedraw leaves out only the compare row and the
// view redraw; panels, trees and tool windows are still updated.
void MainViews::SetCurrentNet(std::shared_ptr<qsb::Net> net, bool noRedraw,
                              std::shared_ptr<qsb::Net> secondNet) {
  if (!CurrentProduct()) {
    calls_->ClearCurrentNetDisplay();
    return;
  }
  // A net chosen in the nets tree is shown by that tree itself.
  if (int32_t& source = Program().window.gTreeClickSource; source == trees::kCurrentNets) {
    // Resetting the source uses it up, so just this one call is skipped and the next goes through
    // in full.
    source = -1;
    return;
  }
  std::shared_ptr<clsNet> my1, my2;
  psResolveNetPair(net, secondNet, my1, my2);
  calls_->gsOrderCompareNetPair(my1, my2);
  // Both nets are taken back from the ordered wrappers, since ordering may have swapped them. A
  // net for which no clsNet was found becomes null here.
  net = my1 ? my1->mhrNet : nullptr;
  secondNet = my2 ? my2->mhrNet : nullptr;
  const auto compare1 = gCompareCB1(), compare2 = gCompareCB2();
  if (compare1) compare1->Nets()->SetCurrent(kFirstNet, net);
  if (compare2) compare2->Nets()->SetCurrent(kFirstNet, secondNet);
  // A net of a board outside the compare is current on its own board all the same.
  const bool onCompared = !net || net->CircuitBoard() == compare1.get() || net->CircuitBoard() == compare2.get();
  // For example, with boards A and B compared and a net on C, onCompared is false and the current
  // board gets the net too. Without any compare the current board is the only one set, and a null
  // net clears it.
  if ((!compare1 && !compare2) || !onCompared)
    if (auto board = CurrentCB()) board->Nets()->SetCurrent(kFirstNet, net);
  if (!noRedraw) calls_->gsShowNetCompareRow(net.get(), secondNet.get());
  // The page's net grids, the pads grid among them, read their rows when the pair is shown below.
  if (gNetDisplay) gNetDisplay->BuildPadsOnNetArray(net.get(), secondNet.get());
  if (!noRedraw) RedrawViewPorts();
  calls_->gsShowNetGroupRules(net ? net.get() : secondNet.get());
  calls_->psSetNetPanels();
  // Rows are two lines high only when there is a second net to show beside the first.
  if (my2)
    psSetDetailGridRows(kTwoLineRow, true);
  else
    psSetDetailGridRows(kOneLineRow, false);
  calls_->psSetNetTreeView(net.get(), secondNet.get());
  calls_->gsShowNetCompare(net.get(), secondNet.get());
  if (!mbNoTreeFind) calls_->FindTreeViewNet(net.get());
  if (net) {
    followers_.Follow("frmCBEdit", [&](ToolWindowFollower& f) { f.FindNet(net->Name()); });
    followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) { f.SetCurrentNet(net.get()); });
  }
}

// Either part may be null; with both null the selection displays are cleared and the pin arrow is
// hidden. center asks for centring, which also depends on the menu switch, and noRedraw counts
// only when no centring takes place.
void MainViews::SetCurrentPart(std::shared_ptr<qsb::Part> part, bool center, bool noRedraw,
                               std::shared_ptr<qsb::Part> secondPart) {
  // With the same board in both views there is no pair, so a part given only as the second, as
  // from a click in the second view, is treated as the first.
  if (!part && Quorvex1().CurrentCircuitBoard() == Quorvex2().CurrentCircuitBoard()) {
    part = std::move(secondPart);
    secondPart = nullptr;
  }
  std::shared_ptr<clsPart> my1, my2;
  psResolvePartPair(part, secondPart, my1, my2);
  calls_->gsOrderComparePartPair(my1, my2);
  part = my1 ? my1->QXPart() : nullptr;
  secondPart = my2 ? my2->QXPart() : nullptr;
  // Each part becomes current on its own board, so a compared pair marks one part on each of two
  // boards.
  for (const auto& p : {part, secondPart})
    if (p && p->CircuitBoard()) p->CircuitBoard()->Parts()->SetCurrent(p);
  // Comes before the centring and redraw below, so that they work on views already showing the
  // parts' boards.
  psSetViewBoardsForParts(part.get(), secondPart.get());
  calls_->gsShowPartCompare(part.get(), secondPart.get());
  if (part) {
    // An open device editor shows the part's device; a part without one leaves the editor's
    // device shown, for its "Add To Part".
    if (part->Device())
      followers_.Follow("frmDevice", [&](ToolWindowFollower& f) { f.ShowDevice(part->Device(), false); });
    gsSetPinArrow(part->XCenter(), part->YCenter(), static_cast<int32_t>(part->Side()), true);
  } else if (secondPart) {
    gsSetPinArrow(secondPart->XCenter(), secondPart->YCenter(), static_cast<int32_t>(secondPart->Side()),
                  true);
  } else {
    gsSetPinArrow(0, 0, 0, false);
  }
  if (center && calls_->MenuChecked("mnuAutoCenter", 0)) {
    // The compare grid in use decides which part is centred: board 2 prefers the second part, any
    // other value the first. Each falls back on the other part if its own is missing.
    qsb::Part* target = gCompareGridBoard == 2 ? (secondPart ? secondPart.get() : part.get())
                                               : (part ? part.get() : secondPart.get());
    if (target) CenterOnPart(target);
  } else if (!noRedraw) {
    RedrawViewPorts();
  }
  calls_->gsShowPartCompareRow(part.get(), secondPart.get());
  // Called with null as well when there is no first part, unlike the windows that search by name
  // and need one.
  followers_.Follow("frmDevice", [&](ToolWindowFollower& f) { f.SetPart(part.get(), false); });
  if (!mbNoTreeFind) calls_->FindTreeViewPart(part.get());
  if (part)
    followers_.Follow("frm3070Reports", [&](ToolWindowFollower& f) { f.FindPart(part->Name(), false); });
  followers_.Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPart(part.get(), false); });
  if (part) {
    followers_.Follow("frmCBEdit", [&](ToolWindowFollower& f) { f.FindPart(part->Name(), true); });
    followers_.Follow("frmCircuitDesign", [&](ToolWindowFollower& f) { f.SetPartGridRow(part->Name()); });
  }
  if (schematicVisible && gSchematicLocked && part) calls_->FindSchematicText(part->Name(), 0);
  // Here the row height follows pfListBothCBs, not the presence of a second part as it does for
  // nets.
  if (calls_->pfListBothCBs())
    psSetDetailGridRows(kTwoLineRow, true);
  else
    psSetDetailGridRows(kOneLineRow, false);
  calls_->psSetPartPanels();
  calls_->psSetPartTreeView(part.get(), secondPart.get());
  if (part)
    followers_.Follow("frmPackages", [&](ToolWindowFollower& f) {
      if (auto package = part->Package()) f.SetPackageView(package.get(), true);
    });
}

// Short form for a test point picked without a mouse click: show becomes the centring request, the
// net is selected too, and shift is 0, so earlier selections are reset in the design modes.
void MainViews::SetCurrentTP(qsb::Fixture* set, int32_t index, bool show) {
  SetCurrentTP(set, index, show, false, 0);
}

// index must be valid in the set, as it isn't checked here. Nothing happens when no set is given
// and the current board has no "MFK|" set.
void MainViews::SetCurrentTP(qsb::Fixture* set, int32_t index, bool center, bool keepNet, int32_t shift) {
  // Holds a share of the looked-up set for the whole call, as set is only a raw pointer to it.
  std::shared_ptr<qsb::Fixture> mainSet;
  if (!set) {
    if (auto board = CurrentCB()) mainSet = gfGetFixture(board.get(), "MFK|");
    set = mainSet.get();
  }
  if (!set) return;
  const float x = set->TPX(index), y = set->TPY(index);
  const int32_t netID = set->TPNetID(index);
  const int32_t side = static_cast<int32_t>(set->TPSide(index));
  if (Program().window.designViewMode != 0) {
    // Shift 1 keeps the earlier selections, so this test point is added to them; any other value
    // starts afresh. In mode 0 no test point is coloured or selected.
    if (shift != 1) gsResetAllTestPointSelections();
    set->SetTPColor(index, kSelectedTPColor);
    set->SetTPSelected(index, true);
  }
  if (!keepNet) {
    qsb::CircuitBoard* board = set->CircuitBoard();
    // A net ID of 0 or less counts as no net and leaves the current net alone.
    if (board && netID > 0) {
      auto current = board->Nets()->Current(kFirstNet);
      // center is passed as noRedraw: when true, SetCurrentNet leaves out its own redraw. A net
      // that is already current isn't set again.
      if (!current || current->ID() != netID) SetCurrentNet(board->Nets()->LookUpID(netID), center, nullptr);
    }
  }
  if (center && calls_->MenuChecked("mnuAutoCenter", 0)) CenterViewPorts(x, y, side);
  gsSetViewArrow(x, y, side, true);
  calls_->gsExpandNodeByTag(8, "TPXS|");
  if (!mbNoTreeFind) calls_->FindTreeViewProbe(set, index);
  followers_.Follow("frmSelectProbeTips",
                    [&](ToolWindowFollower& f) { f.ListProbeTips(index, gMyCB.get()); });
  followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) { f.SetProbe(index); });
}

// ---- Compared pairs and detail grids ----

void MainViews::psSetDetailGridRows(int32_t rowHeight, bool showSecondColumn) {
  for (auto* grids : {&dbgPins, &dbgNet})
    for (DetailGridLayout& grid : *grids) grid = DetailGridLayout{rowHeight, showSecondColumn};
  calls_->DetailGridsChanged();
  calls_->ViewPortsChanged();
}

// Both nets and wrappers are in-out. A missing second net is filled in only from the first one's
// match, and only when a split view shows two different products; a missing first net isn't
// derived from the second.
void MainViews::psResolveNetPair(std::shared_ptr<qsb::Net>& net1, std::shared_ptr<qsb::Net>& net2,
                                 std::shared_ptr<clsNet>& myNet1, std::shared_ptr<clsNet>& myNet2) {
  if (net1) myNet1 = gfGetMyNet(net1.get());
  if (net2) myNet2 = gfGetMyNet(net2.get());
  if (Program().window.gbSplitView && FirstProductInView(0) != FirstProductInView(1) && !net2 && myNet1)
    if (auto match = myNet1->MatchingNet.lock()) net2 = match->mhrNet;
  // Looked up again because net2 may only just have been filled in; otherwise its wrapper would
  // still be null.
  if (net2) myNet2 = gfGetMyNet(net2.get());
}

// Unlike the net pair, this works in both directions: whichever part is missing is filled from the
// other's match. With both given, or both missing, nothing is added.
void MainViews::psResolvePartPair(std::shared_ptr<qsb::Part>& part1, std::shared_ptr<qsb::Part>& part2,
                                  std::shared_ptr<clsPart>& myPart1, std::shared_ptr<clsPart>& myPart2) {
  if (part1) myPart1 = gfGetMyPart(part1.get());
  if (part2) myPart2 = gfGetMyPart(part2.get());
  if (!Program().window.gbSplitView || FirstProductInView(0) == FirstProductInView(1)) return;
  if (!part2) {
    if (auto match = myPart1 ? myPart1->MatchPart() : nullptr) {
      part2 = match->QXPart();
      myPart2 = match;
    }
  } else if (!part1) {
    if (auto match = myPart2 ? myPart2->MatchPart() : nullptr) {
      part1 = match->QXPart();
      myPart1 = match;
    }
  }
}

// Rebuilds the pads rows from the nets that are current now, without selecting anything. Mode 4
// takes one net from each compared board, either of which may be null; other modes take only the
// net of the first view's board.
void MainViews::psRefreshPadsOnNetGrid() {
  if (gNetDisplay) {
    if (Program().window.designViewMode == 4) {
      std::shared_ptr<qsb::Net> net1, net2;
      if (auto board = gCompareCB1()) net1 = board->Nets()->Current(kFirstNet);
      if (auto board = gCompareCB2()) net2 = board->Nets()->Current(kFirstNet);
      gNetDisplay->BuildPadsOnNetArray(net1.get(), net2.get());
    } else if (auto board = Quorvex1().CurrentCircuitBoard()) {
      gNetDisplay->BuildPadsOnNetArray(board->Nets()->Current(kFirstNet).get(), nullptr);
    }
  }
  // Runs even without gNetDisplay or a board, in which case the grid is refreshed from the rows it
  // already has.
  calls_->RefreshNetGrid();
}

// Asks for centring and permits a redraw, so one of the two follows depending on the auto-center
// menu switch.
void MainViews::psOnPartSelected(const std::shared_ptr<qsb::Part>& part) {
  SetCurrentPart(part, true, false, nullptr);
}

bool MainViews::ProbesEditorVisible() const { return followers_.Visible("frmProbesEdit"); }

// The same caption goes to the main window and to the probes editor, keeping the two in step.
void MainViews::ShowLastNumberUsed(const std::string& caption) {
  calls_->SetMainCaption(caption);
  followers_.FollowLoaded("frmProbesEdit", [&](ToolWindowFollower& f) { f.ShowLastNumberUsed(caption); });
}

void MainViews::ProbesEditorClearSelectOptions() {
  followers_.Follow("frmProbesEdit", [](ToolWindowFollower& f) { f.ClearSelectOptionControls(); });
}

void MainViews::ProbesEditorShowProbes(qsb::CircuitBoard* board) {
  followers_.Follow("frmProbesEdit", [board](ToolWindowFollower& f) { f.SetProbesDisplay(board); });
}

// Passes on the probe selection alone. SetCurrentCB calls SetCBBoard on the editor first, which is
// not done here, so the board should be one the editor already has.
void MainViews::ProbesEditorSelectProbes(qsb::CircuitBoard* board) {
  followers_.Follow("frmProbesEdit", [board](ToolWindowFollower& f) { f.SetProbesSelected(board); });
}

}  // namespace qx
