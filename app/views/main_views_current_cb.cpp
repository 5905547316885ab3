// The current circuit board of the main window and the views that follow it.
#include <utility>

#include "app/model/my_cb_lookups.h"
#include "app/probes/component_maps.h"
#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/board_switches.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"

namespace qx {

namespace {

// Makes one circuit board current and brings the session, thumbnails, view ports, trees and tool
// windows into line with it. SetCurrentCB is the centre: it clears what belonged to the earlier
// board, stores the new one in the session and gMyCB, and only then updates the displays that read
// them. The two view ports are served through ports_, where a board is shown only if its product
// is visible there. The remaining methods fit the thumbnails and switch the views to the boards of
// selected parts.
constexpr float kThumbFitPercent = 80;
constexpr int kBothSides = static_cast<int>(qsb::qviSides::qvBoth);

// Wraps anything with MinX, MinY, MaxX and MaxY for a thumbnail fit. The lambda holds a bare
// pointer and reads the bounds when it is called, so the object must outlive every use of the
// result.
template <class Object>
qsb::ThumbViewObject ThumbObjectOf(Object* object) {
  return qsb::ThumbViewObject{nullptr, [object](float& x0, float& y0, float& x1, float& y1) {
                                x0 = object->MinX();
                                y0 = object->MinY();
                                x1 = object->MaxX();
                                y1 = object->MaxY();
                              }};
}

// Runs a step of an operation that goes on after a failing step.
template <class F>
void TryStep(F&& f) {
  // Every exception is swallowed without a trace. The rest of the same step is skipped, so work
  // that must run regardless needs a TryStep of its own.
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// A null product changes nothing, while a null board with a product clears the current board.
// keepCurrentItems leaves the current parts and nets of the product's boards alone.
void MainViews::SetCurrentCB(const std::shared_ptr<qsb::Product>& product,
                             const std::shared_ptr<qsb::CircuitBoard>& board, bool keepCurrentItems) {
  if (!product) return;
  const std::string thumb1 = ThumbNail1().Key();
  const std::string keys[] = {thumb1, ThumbNail2().Key(), Quorvex1().Key(), Quorvex2().Key()};
  for (const auto& b : product->CircuitBoards()) {
    if (!b) continue;
    // Every other board is greyed in both thumbnails and both views, and hidden in the first
    // thumbnail, which shows just the current board.
    if (b != board) {
      for (const std::string& key : keys) gsSetCBOutlineColor(key, b.get(), kOutlineGrey, kBothSides);
      b->InView()->SetVisible(thumb1, false);
    }
    // The clearing below includes the new board itself, so after a switch without keepCurrentItems
    // no board of the product has a current part or net.
    if (keepCurrentItems) continue;
    if (b->Parts()->Current()) {
      b->Parts()->SetCurrent(nullptr);
      ports_[0].sbViewPort.SetText("Part", "");
      calls_->gsClearTree(7);
    }
    for (const auto which : {qsb::qviWhichNet::qvNet1, qsb::qviWhichNet::qvNet2}) {
      if (!b->Nets()->Current(which)) continue;
      b->Nets()->SetCurrent(which, nullptr);
      ports_[0].sbViewPort.SetText("Net", "");
      calls_->gsClearTree(8);
    }
  }
  product->InView()->SetVisible(thumb1, false);
  // The earlier value is put back rather than false, so a call made while the flag is already up
  // doesn't lower it for the outer one. The destructor does this on the early return and on
  // exceptions as well.
  const bool wasSetting = std::exchange(settingCB_, true);
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{settingCB_, wasSetting};
  if (!board) {
    session_.SetCurrentBoard(nullptr);
    gMyCB.reset();
    calls_->ClearBeadsEdit();
    calls_->ClearDFTAnalysis();
    psShowCurrentCBInViews(product.get(), nullptr);
    calls_->ViewPortsChanged();
    return;
  }
  // This test has to come before the session gets the board, as afterwards the two would be equal.
  // A caller that has already made the board current, as ClickedDone does, thereby keeps both
  // panels.
  if (board != CurrentCB()) {
    calls_->ClearBeadsEdit();
    calls_->ClearDFTAnalysis();
  }
  session_.SetCurrentBoard(board);
  // Set before the tool windows are told, because several of the calls below hand them gMyCB.
  gMyCB = gfGetMyCB(board.get());
  calls_->gsFillTPSideTree(board.get());
  gsSetCBOutlineColor(thumb1, board.get(), kOutlineCurrent, kBothSides);
  gsSetCBOutlineColor(ThumbNail2().Key(), board.get(), kOutlineCurrent, kBothSides);
  psShowCurrentCBInViews(product.get(), board);
  board->InView()->SetVisible(thumb1, true);
  ThumbNail1().FitObjectInView(ThumbObjectOf(board.get()), kThumbFitPercent);
  if (auto shown = CurrentProduct())
    ThumbNail2().FitObjectInView(ThumbObjectOf(shown.get()), kThumbFitPercent, qsb::qviSides::qvTop);
  gsSetViewArrow(0, 0, 0, false);
  ListCBProbeCounts();
  probeCoverageCaption = "Probe Coverage: " + gfGetCircuitBoardCaption(board.get(), false);
  calls_->ShowProbeCoverageCaption(probeCoverageCaption);
  // With a single board in the product the tree nodes are left as they are.
  if (auto shown = CurrentProduct(); shown && shown->CircuitBoards().Count() > 1) {
    calls_->gsEnsureCBNodeVisible(board.get(), 3);
    calls_->gsEnsureCBNodeVisible(board.get(), 0);
  }
  if (g3070ReportsLoaded)
    followers_.Follow("frm3070Reports", [&](ToolWindowFollower& f) { f.SetCB(gMyCB.get()); });
  calls_->SetCurrentSchematic(board.get());
  calls_->SetVersionCombos();
  followers_.Follow("frmCBEdit", [&](ToolWindowFollower& f) { f.SetMyCB(gMyCB.get()); });
  // Only a window whose wizard type is 0 follows the board; with any other type it keeps the board
  // it has.
  followers_.Follow("frmBOM", [&](ToolWindowFollower& f) {
    if (f.WizardType() == 0) f.SetCircuitBoard(board.get());
  });
  followers_.Follow("frmParallelParts", [&](ToolWindowFollower& f) { f.SetCB(gMyCB.get()); });
  followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) {
    f.SetCBBoard(board.get());
    f.SetProbesSelected(board.get());
  });
  const int32_t design = Program().window.designViewMode;
  // The set-up runs even when the board was already current and its panels were not cleared above.
  if (design == 3) {
    calls_->psInitBeadsEdit(board.get());
  } else if (design == 5) {
    ShowProgressBar("Initializing DFT Analysis", true);
    // The progress bar goes again whatever the set-up does.
    struct HideProgress {
      MainViews& views;
      ~HideProgress() {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program; it is caught here.
        try {
          views.ShowProgressBar("", false);
        } catch (...) {
        }
      }
    } hide{*this};
    calls_->psInitDFTAnalysis(board.get(), false);
  }
  calls_->ViewPortsChanged();
}

void MainViews::FitProductInThumbNail2() {
  if (auto product = CurrentProduct()) ThumbNail2().FitObjectInView(ThumbObjectOf(product.get()), kThumbFitPercent);
}

// Side 1 ticks the first menu entry and any other value the second, so exactly one is ticked. The
// second thumbnail and the print window then get the same side.
void MainViews::SetSideView(int32_t side) {
  calls_->SetMenuChecked("mnuViewPort", 0, side == 1);
  calls_->SetMenuChecked("mnuViewPort", 1, side != 1);
  if (auto product = CurrentProduct())
    ThumbNail2().FitObjectInView(ThumbObjectOf(product.get()), kThumbFitPercent,
                                 static_cast<qsb::qviSides>(side));
  followers_.Follow("frmPrint", [&](ToolWindowFollower& f) { f.SetSide(side); });
}

// Hides all boards but the current one, fits the thumbnail, then puts every visibility back. With
// no current board all are hidden and restored without a fit.
void MainViews::RedrawThumbNail1() {
  auto product = CurrentProduct();
  if (!product) return;
  // The boards' visibility is kept aside here, never in their Tag, which the project file saves.
  std::vector<std::pair<std::shared_ptr<qsb::CircuitBoard>, bool>> kept;
  auto current = CurrentCB();
  for (const auto& b : product->CircuitBoards()) {
    if (!b) continue;
    // The state is noted before it is changed, and the shared pointer keeps the board alive until
    // it is restored.
    kept.emplace_back(b, b->Visible());
    TryStep([&] { b->SetVisible(b == current); });
  }
  if (current) TryStep([&] { ThumbNail1().FitObjectInView(ThumbObjectOf(current.get()), kThumbFitPercent); });
  // One step per board, so a failure on one doesn't leave the others hidden.
  for (const auto& [b, visible] : kept) TryStep([&] { b->SetVisible(visible); });
}

colComponents& MainViews::Components() {
  // Created on first use, so callers get a reference without a null check.
  if (!mcolComponents_) mcolComponents_ = std::make_shared<colComponents>();
  return *mcolComponents_;
}

// ---- Views follow the current board and part ----

bool MainViews::ProductInView(qsb::Product* product, int32_t port) const {
  return product && product->InView() && product->InView()->Visible(ports_[port].view->Key());
}

void MainViews::FillCBCombo(ViewPortControls& port, qsb::Product* product) {
  gsFillCBCombo(port.cmbCurrentCB, product);
}

// Needs a non-null product and board; psShowCurrentCBInViews checks both. A product's only board
// gets the grey outline, as there is no other to set it apart from.
void MainViews::ShowBoardInPort(int32_t index, qsb::Product* product,
                                const std::shared_ptr<qsb::CircuitBoard>& board) {
  ViewPortControls& port = ports_[index];
  const int32_t count = product->CircuitBoards().Count();
  gsSetCBOutlineColor(port.view->Key(), board.get(), count < 2 ? kOutlineGrey : kOutlineCurrent, kBothSides);
  port.view->SetCurrentCircuitBoard(board);
  // The box holds the product's boards by ID, and the product it was filled for in its tag,
  // whoever filled it.
  if (port.cmbCurrentCB.Tag() != product->Key() || port.cmbCurrentCB.ListCount() != count)
    gsFillCBCombo(port.cmbCurrentCB, product);
  gsSelectCBInCombo(port.cmbCurrentCB, board.get());
}

void MainViews::psShowCurrentCBInViews(qsb::Product* product,
                                       const std::shared_ptr<qsb::CircuitBoard>& board) {
  // Without a board the first step already fails: nothing changes in the views. A failure in
  // the first view ends the operation.
  if (!product || !board) return;
  TryStep([&] {
    for (int32_t i = 0; i < 2; ++i)
      if (ProductInView(product, i)) ShowBoardInPort(i, product, board);
  });
}

// Switches each view port to the board of a selected part, provided that board is visible in the
// port. Either part may be null.
void MainViews::psSetViewBoardsForParts(qsb::Part* part, qsb::Part* secondPart) {
  struct Case {
    qsb::Part* part;
    int32_t port;
    bool needsVisible;
    bool needsProduct;
  };
  // Rows run in order and later ones win: if both parts' boards are visible in port 0, the third
  // row replaces the board set by the first. The flags add conditions, such as a visible port for
  // port 1.
  const Case cases[] = {{part, 0, false, false},
                        {part, 1, true, true},
                        {secondPart, 0, false, true},
                        {secondPart, 1, true, false}};
  for (const Case& c : cases) {
    TryStep([&] {
      // A return here ends only this row; the loop goes on with the next.
      if (!c.part || !c.part->CircuitBoard()) return;
      qsb::CircuitBoard* board = c.part->CircuitBoard();
      ViewPortControls& port = ports_[c.port];
      if (c.needsVisible && !port.visible) return;
      if (!board->InView()->Visible(port.view->Key())) return;
      if (c.needsProduct && !ProductInView(board->Container(), c.port)) return;
      if (port.view->CurrentCircuitBoard().get() == board) return;
      if (!board->Container()) return;
      // The view takes a shared pointer while the part gives a raw one, so the board is looked up
      // in its container by address.
      for (const auto& b : board->Container()->CircuitBoards())
        if (b.get() == board) port.view->SetCurrentCircuitBoard(b);
    });
  }
}

}  // namespace qx
