// Split view, the focus of the view ports, centring, the view port status bars and menus, and
// the inside layout of a view port area.
#include "app/fixture/fixture_hardware.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/geometry_text.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "app/views/schematic_view.h"
#include "app/views/revision_manager.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"

namespace qx {

namespace {

// Switches the main window between one and two board views, tracks which view has the focus, and
// answers the view port menus and status bars. SetSplitView and SetRevisionsSingleView set the
// split flag and the second port's visibility before asking for a new layout, then settle focus
// and redraw. The ports_ array holds the controls of both views, while gFocusView names the view
// that menu commands act on. Menu clicks enter through ViewPortMenuClick and status bar clicks
// through psStatusBarPanelClick.
constexpr float kModelFitPercent = 80;
constexpr int32_t kRightButton = 2, kLeftButton = 1;

// Puts HideView back on both board views when it ends, whatever happened on the way.
class HiddenViews {
 public:
  // With hide false, neither the constructor nor the destructor touches the views.
  HiddenViews(qsb::Quorvex& a, qsb::Quorvex& b, bool hide) : a_(a), b_(b), hide_(hide) {
    if (!hide_) return;
    a_.SetHideView(true);
    b_.SetHideView(true);
  }
  ~HiddenViews() {
    if (!hide_) return;
    // Each view has its own try, so a failure on the first does not keep the second hidden.
    // HideView is set to false, not to an earlier value, so a view hidden before this scope is
    // shown as well.
    for (qsb::Quorvex* v : {&a_, &b_}) {
      try {
        v->SetHideView(false);
      } catch (...) {
      }
    }
  }
  // A copy would run the destructor a second time and show the views too early.
  HiddenViews(const HiddenViews&) = delete;
  HiddenViews& operator=(const HiddenViews&) = delete;

 private:
  qsb::Quorvex& a_;
  qsb::Quorvex& b_;
  bool hide_;
};

qsb::System* CurrentSystem() { return qsb::System::Current(); }


}  // namespace

// Visibility is stored per product under the view's key, so the other view is not affected. A null
// product matches no entry and leaves this view with no product shown.
void MainViews::ShowProductOnlyInView(int32_t port, qsb::Product* product) {
  qsb::System* system = CurrentSystem();
  if (!system) return;
  const std::string& key = ports_[port].view->Key();
  for (const auto& p : system->Products())
    if (p) p->InView()->SetVisible(key, p.get() == product);
}

void MainViews::SetSplitView(bool noHide) {
  SplitChangeScope changing(Program().window);
  // Locals end in reverse order, so the views are shown again before the split change scope
  // closes. Keep this declaration after the other one.
  HiddenViews hidden(Quorvex1(), Quorvex2(), !noHide);
  Program().window.gbSplitView = true;
  ports_[1].visible = true;
  calls_->SizeControls();
  qsb::System* system = CurrentSystem();
  if (!system) return;
  qsb::Products& products = system->Products();
  for (const auto& p : products)
    if (p) calls_->gsClearCompareColors(p.get());
  std::shared_ptr<qsb::Product> p1 = calls_->GetProductInView(0), p2 = calls_->GetProductInView(1);
  // Items count from 1. With a single product and nothing yet in the second view, p2 stays null
  // and that view shows no product.
  if (!p1 && products.Count() >= 1) p1 = products.Item(1);
  if (!p2 && products.Count() >= 2) p2 = products.Item(2);
  // When both ports hold the same revision product, port 0 goes back to the first product, and its
  // revision list and board combo are brought in line with it.
  if (p1 && p1 == p2 && gfIsRevisionProduct(p1.get())) {
    p1 = products.Item(1);
    platform::ComboBox& revision = ports_[0].cmbRevision;
    for (int32_t i = 0; i < revision.ListCount(); ++i)
      if (revision.List(i) == p1->Name()) revision.SetListIndex(i);
    FillCBCombo(ports_[0], p1.get());
  }
  Quorvex1().SetPen(qsb::qviPen::qvPNormal);
  Quorvex2().SetPen(qsb::qviPen::qvPNormal);
  ShowProductOnlyInView(0, p1.get());
  ShowProductOnlyInView(1, p2.get());
  const std::pair<std::shared_ptr<qsb::Product>, int32_t> shown[] = {{p1, 0}, {p2, 1}};
  for (const auto& [product, port] : shown) {
    if (!product) continue;
    if (port == 0 && gRevisionOverlay == 2) calls_->gsResetProductViews(product.get());
    // A view that already has a board keeps it; otherwise the product's first board becomes
    // current before the revisions view is set up.
    if (!ports_[port].view->CurrentCircuitBoard() && product->CircuitBoards().Count() > 0)
      SetCurrentCB(product, product->CircuitBoards().Item(1), false);
    calls_->InitRevisionsView(product.get(), port);
  }
  calls_->gsSetPrintPartAndPinNames(true);
  RedrawViewPorts();
  SetQuorvexFocus(0);
  calls_->SetRevisionsSplitButtons(true);
}

// A false argument does nothing. The int32_t argument selects the overload that takes a mode; a
// bool there would call this method again.
void MainViews::SetRevisionsSingleView(bool single) {
  // Already one plain view: nothing to lay out again (at start-up the window is not sized yet).
  if (single && (Program().window.gbSplitView || gRevisionOverlay != 0)) SetRevisionsSingleView(int32_t{0});
}

void MainViews::SetSchematicView(bool show, bool noResize) {
  if (const auto& schematic = MainSchematic()) schematic->SetSchematicView(show, noResize);
}

void MainViews::SetInitialViewAfterLoad() {
  if (RevisionManager* revisions = ActiveRevisionManager()) revisions->SetInitialViewAfterLoad();
}

void MainViews::SetRevisionsSingleView(int32_t mode) {
  SplitChangeScope changing(Program().window);
  // An active revision manager takes over the whole change, so the flags and layout below are
  // handled here only without one, and mode is then unused.
  if (RevisionManager* revisions = ActiveRevisionManager()) {
    revisions->SetRevisionsSingleView(mode);
    return;
  }
  Program().window.gbSplitView = false;
  ports_[1].visible = false;
  // Without the revisions panel there are no overlays: the views go back to one view port.
  calls_->SizeControls();
  calls_->SetRevisionsSplitButtons(false);
  SetQuorvexFocus(0);
  RedrawViewPorts();
}

// Passing -1 matches neither port, so both get the plain colours.
void MainViews::PaintFocus(int32_t focused) {
  for (int32_t i = 0; i < 2; ++i) {
    const bool on = i == focused;
    ports_[i].backColor = on ? gFocusColor : kButtonFace;
    ports_[i].boardComboColor = on ? kFocusComboBlue : kComboWhite;
    ports_[i].revisionComboColor = on ? kFocusComboBlue : kComboWhite;
  }
}

void MainViews::SetQuorvexFocus(int32_t index) {
  qsb::System* system = CurrentSystem();
  if (Program().window.gbSplitView && system && system->Products().Count() > 1) {
    gFocusColor = kFocusBlue;
    auto product = CurrentProduct();
    if (!product) return;
    // One product visible in both views means no single port has the focus: the index becomes -1
    // and nothing is highlighted. gFocusView still points at the first view, so menu commands have
    // a target.
    if (product->InView()->Visible(Quorvex1().Key()) && product->InView()->Visible(Quorvex2().Key())) {
      miFocusViewPort = -1;
      PaintFocus(-1);
      gFocusView = &Quorvex1();
    } else {
      miFocusViewPort = index == 1 ? 1 : 0;
      PaintFocus(miFocusViewPort);
      gFocusView = miFocusViewPort == 1 ? &Quorvex2() : &Quorvex1();
    }
  } else {
    miFocusViewPort = 0;
    PaintFocus(-1);
    gFocusView = &Quorvex1();
  }
  calls_->ViewPortsChanged();
}

void MainViews::CenterOnPart(qsb::Part* part) {
  if (!part) return;
  const auto center = [part](qsb::Quorvex& view) {
    view.SetSide(part->Side(), part->XCenter(), part->YCenter());
  };
  // With one view, or with locked views, only the first is centred. Otherwise each view is centred
  // only if its current board is the part's own, so a view of another board stays put.
  if (!ports_[1].visible || mbViewsLocked) {
    center(Quorvex1());
    return;
  }
  for (auto& port : ports_)
    if (port.view->CurrentCircuitBoard().get() == part->CircuitBoard()) center(*port.view);
}

void MainViews::CenterViewPorts(float x, float y, int32_t side) {
  const auto s = static_cast<qsb::qviSides>(side);
  // In split view both views turn to the given side. In single view SetSideView runs first when
  // the side changes.
  if (Program().window.gbSplitView) {
    Quorvex1().SetSide(s, x, y);
    Quorvex2().SetSide(s, x, y);
    return;
  }
  if (Quorvex1().Side() != s) SetSideView(side);
  Quorvex1().SetSide(s, x, y);
}

void MainViews::ClearStatusBars() {
  for (auto& port : ports_) {
    port.sbViewPort.SetText("Part", "");
    port.sbViewPort.SetText("Net", "");
  }
  calls_->ViewPortsChanged();
}

void MainViews::psShowSideInStatusBar(qsb::Quorvex& view, platform::StatusBar& bar) {
  const int32_t side = static_cast<int32_t>(view.Side());
  std::string text = gfGetSideName(side);
  // The flip name is added for the bottom side only.
  if (side == 2) text += "(" + gfGetBottomFlipName(static_cast<int32_t>(view.BottomViewFlip())) + ")";
  bar.SetText("Side", text);
  calls_->ViewPortsChanged();
}

// Ticks one of the three entries and clears the others; a flip outside 0 to 2 clears them all.
void MainViews::psCheckBottomFlipMenu(int32_t flip) {
  for (int32_t i = 0; i < 3; ++i) calls_->SetMenuChecked("mnuBottomViewFlip", i, i == flip);
}

void MainViews::psStatusBarPanelClick(int32_t barIndex, const std::string& key) {
  ViewPortControls& port = ports_[barIndex == 0 ? 0 : 1];
  qsb::Quorvex& view = *port.view;
  // The button is not a parameter: gStatusBarButton has to be set before this call.
  const int32_t button = gStatusBarButton;
  auto current = CurrentCB();
  if (key == "Part") {
    if (button != kRightButton || !current) return;
    // The board shown in the clicked view comes first; the current board only fills in when that
    // view has none.
    auto board = view.CurrentCircuitBoard();
    if (!board) board = current;
    calls_->RunPartMenu(board->Parts()->Current().get());
  } else if (key == "Net") {
    if (button != kRightButton) {
      calls_->TabToPads();
      return;
    }
    auto board = view.CurrentCircuitBoard();
    if (!current || !board || !gMyCB) return;
    auto myNet = gMyCB->colNets()->GetMyNetFromNet(board->Nets()->Current(qsb::qviWhichNet::qvNet1).get());
    calls_->RunDefineNetMenu(myNet.get(), gMyCB.get(), current.get(), static_cast<int32_t>(view.Side()));
  } else if (key == "Side") {
    if (button != kLeftButton) {
      calls_->ShowBottomViewFlipMenu();
      return;
    }
    const platform::StatusPanel* panel = port.sbViewPort.Find("Side");
    // The panel text decides the new side: "Top" gives 2, while any other text, or no panel at
    // all, gives 1.
    const int32_t side = panel && panel->text == "Top" ? 2 : 1;
    SetSideView(side);
    view.SetSide(static_cast<qsb::qviSides>(side));
    psShowSideInStatusBar(view, port.sbViewPort);
  } else if (key == "Lock") {
    SetViewsLocked(!mbViewsLocked);
  }
}

void MainViews::mnuSplitViewPort_Click(int32_t index) {
  if (index == 0)
    SetSplitView(false);
  else if (index == 1)
    SetRevisionsSingleView(int32_t{0});
}

void MainViews::mnuViewPort_Click(int32_t index) {
  // Index 9 clears both markers in both views and then all highlights. Other indexes go to the
  // focused view, or to the first view if no focus is set yet.
  if (index == 9) {
    for (auto& port : ports_) {
      qsb::qviSides side = port.view->Side();
      port.view->SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
      port.view->SetMarker(qsb::qviWhichMarker::qvMarker2, 0, 0, side, false);
    }
    calls_->ClearAllHighlights();
    return;
  }
  calls_->psViewPortCommand(gFocusView ? gFocusView : &Quorvex1(), index);
}

void MainViews::mnuCenterViewPort_Click(int32_t index) {
  // miPressedView counts from 1: 2 picks the second view, 0 or 1 the first.
  psCenterViewPort(miPressedView > 1 ? Quorvex2() : Quorvex1(), index);
}

void MainViews::mnuRotateView_Click(int32_t index) {
  qsb::System* system = CurrentSystem();
  if (!system) return;
  system->SetRotation(gfRotateAngle90(index == 0, system->Rotation()));
  // The probe plate's lower-left corner goes to the origin; without a plate the model stays
  // where it turned.
  auto product = CurrentProduct();
  auto plate = product ? gfGetProbePlate(product.get()) : nullptr;
  if (plate) {
    // The extents must be refreshed after the turn, since the move reads them. With MinX -3 and
    // MinY 5 the model moves by 3 and -5, which brings that corner to 0, 0.
    plate->psUpdatePlateExtents();
    system->Move(-plate->MinX(), -plate->MinY());
  }
  Quorvex1().FitObjectInView(system, kModelFitPercent);
  Quorvex2().FitObjectInView(system, kModelFitPercent);
  if (plate) gsShowPlateDatumMarker(&Quorvex1(), plate.get());
}

// False means the control name is not one of these menus. A known name returns true even if its
// handler ignores the index.
bool MainViews::ViewPortMenuClick(const std::string& control, int16_t index) {
  if (control == "mnuSplitViewPort")
    mnuSplitViewPort_Click(index);
  else if (control == "mnuViewPort")
    mnuViewPort_Click(index);
  else if (control == "mnuCenterViewPort")
    mnuCenterViewPort_Click(index);
  else if (control == "mnuRotateView")
    mnuRotateView_Click(index);
  else if (control == "mnuMarkers")
    mnuMarkers_Click(index);
  else
    return false;
  return true;
}

// ---- View port layout ----

void MainViews::ResizeQuorvexPB(int32_t index) {
  ViewPortMetrics metrics;
  // If the metrics cannot be read, the port keeps its present layout.
  if (!calls_->ReadViewPortMetrics(index, metrics)) return;
  qsb::System* system = CurrentSystem();
  const int32_t products = system ? system->Products().Count() : 0;
  const ViewPortPlacement placement = gfViewPortPlacement(index, metrics, products);
  ViewPortControls& port = ports_[index == 0 ? 0 : 1];
  port.revisionVisible = placement.revisionVisible;
  port.sbViewPort.SetVisible("Net", placement.netAndPartShown);
  port.sbViewPort.SetVisible("Part", placement.netAndPartShown);
  port.sbViewPort.SetWidth("Side", placement.sideSprings ? 0 : kViewPortPanelWidth);
  calls_->PlaceViewPort(index, placement);
}

void MainViews::cmdControlBox_Click() {
  // The tag is the state of the toggle. From empty, a click sets "Max", shows "_" and sizes the
  // ports with true; the next click clears the tag, shows "^" and passes false.
  if (schematicTag_ != "Max") {
    schematicTag_ = "Max";
    controlBoxCaption_ = "_";
  } else {
    schematicTag_.clear();
    controlBoxCaption_ = "^";
  }
  calls_->SizeViewPorts(schematicTag_ == "Max");
}

}  // namespace qx
