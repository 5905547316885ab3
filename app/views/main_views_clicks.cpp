// Left and right clicks on the board views.
#include "app/model/bead_edit.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/bead_design.h"
#include "app/probes/probe_selection.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/view_markers.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plates.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/library/board_outline_menus.h"
#include "app/views/board_commands.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/views/place_bead_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "platform/core/text_compare.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// Turns mouse clicks on the board views into selections and menus. ClickedDone works from the
// click record: a plain left click makes the recorded board, part, net, fixture and test point
// current, in that order, since later steps look things up on the board chosen by earlier ones. It
// then hands the point to LeftMouseClickNoCursor, which looks for a pad itself. A right click goes
// to RightMouseClick, which tries one kind of object after another and stops at the first that
// opens a menu. gLastClickSide and gMyCB carry the clicked side and board on to other code.
constexpr int32_t kHourglass = 11;

// Finds the owning pointer for a raw board by comparing addresses in its container's list. A null
// board, one without a container, or one no longer listed gives null, so callers must test the
// result.
std::shared_ptr<qsb::CircuitBoard> SharedBoard(qsb::CircuitBoard* board) {
  if (!board || !board->Container()) return nullptr;
  for (const auto& b : board->Container()->CircuitBoards())
    if (b.get() == board) return b;
  return nullptr;
}

std::shared_ptr<qsb::Part> SharedPartOf(qsb::Part* part) {
  if (!part || !part->CircuitBoard()) return nullptr;
  for (const auto& p : *part->CircuitBoard()->Parts())
    if (p.get() == part) return p;
  return nullptr;
}

}  // namespace

// The meaning of shift depends on the button and value: a left click with 0 selects every recorded
// item, 1 touches only the fixture set and test point, and 2 also leaves out the pad search in
// LeftMouseClickNoCursor. Without a pending click nothing is done beyond clearing the record.
void MainViews::ClickedDone(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                            int32_t viewIndex) {
  // The recorded click is cleared whatever happens.
  struct ClearClicked {
    // Running this from a destructor covers the early return and exceptions too. It also has to
    // come last, because clicked below is a reference to the record, not a copy.
    ~ClearClicked() { gsClearClickedItems(); }
  } clear;
  const ClickRecord& clicked = Clicked();
  if (!gClickPending) return;
  if (button == 1) {
    bool changed = false;
    auto current = CurrentCB();
    if (shift == 1) {
      if (clicked.gClickedFixture && current)
        for (const auto& set : *current->Fixtures())
          if (set.get() == clicked.gClickedFixture) current->Fixtures()->SetCurrent(set);
      // SetCurrentTP gets shift 1 here and so keeps the test points already selected, which lets
      // clicks add to a selection. The fixture set is switched first because the index is looked
      // up in the current set.
      if (clicked.gClickedTestPoint > 0 && current)
        if (auto set = current->Fixtures()->Current())
          SetCurrentTP(set.get(), clicked.gClickedTestPoint, false, false, shift);
    } else if (shift == 0) {
      calls_->SetMousePointer(kHourglass);
      if (clicked.gClickedCircuitBoard && clicked.gClickedCircuitBoard != current) {
        auto board = SharedBoard(clicked.gClickedCircuitBoard.get());  // none once removed
        view.SetCurrentCircuitBoard(board);
        const bool ofCurrentProduct = board && board->Container() == CurrentProduct().get();
        if (board) {
          settingCB_ = true;
          session_.SetCurrentBoard(board);  // current at once: the bead and DFT panels stay
          settingCB_ = false;
        }
        // SetCurrentCB clears the bead and DFT panels only when the board differs from
        // CurrentCB(), which is why the session was given the board beforehand. A board of another
        // product goes through SetCurrentRevision instead.
        if (ofCurrentProduct) {
          SetCurrentCB(CurrentProduct(), board, false);
        } else if (board) {
          calls_->SetCurrentRevision(board->Container(), board.get(), viewIndex);
        }
        changed = true;
        // Read again because the part, fixture and test point steps below must work on the board
        // just chosen, not on the one from before the click.
        current = CurrentCB();
      }
      if (clicked.gClickedPart && current && current->Parts()->Current().get() != clicked.gClickedPart) {
        auto part = SharedPartOf(clicked.gClickedPart);
        // In the second view the part is passed as the second of the pair. SetCurrentPart moves it
        // to first place when both views show the same board. Both calls pass noRedraw, as the
        // redraw comes once at the end.
        if (viewIndex == 1)
          SetCurrentPart(nullptr, false, true, part);
        else
          SetCurrentPart(part, false, true, nullptr);
        changed = true;
      }
      // Compared with the current net of the net's own board, which need not be the current board.
      // An unchanged net is skipped, so its displays aren't rebuilt.
      if (clicked.gClickedNet && clicked.gClickedNet->CircuitBoard() &&
          clicked.gClickedNet->CircuitBoard()->Nets()->Current(qsb::qviWhichNet::qvNet1).get() != clicked.gClickedNet) {
        SetCurrentNet(clicked.gClickedNet->CircuitBoard()->Nets()->LookUpID(clicked.gClickedNet->ID()), true, nullptr);
        changed = true;
      }
      if (clicked.gClickedFixture && current) {
        for (const auto& set : *current->Fixtures())
          if (set.get() == clicked.gClickedFixture) current->Fixtures()->SetCurrent(set);
        changed = true;
      }
      // Test point numbers start at 1, so 0 means none was clicked. The index is resolved in the
      // current fixture set, which the step above may just have switched.
      if (clicked.gClickedTestPoint > 0) {
        const int32_t design = Program().window.designViewMode;
        if (design == 1) gsResetAllTestPointSelections();
        if (design == 2) calls_->gsUnselectPlateObjects();
        if (current)
          if (auto set = current->Fixtures()->Current())
            SetCurrentTP(set.get(), clicked.gClickedTestPoint, false, false, shift);
        changed = true;
      }
      calls_->gfSetCurrentRevisionFromView(&view);
    }
    // keepView and deferRedraw are both true: the view keeps its side, and a new net only raises
    // changed, so that one redraw below covers all the steps.
    if (shift != 2)
      LeftMouseClickNoCursor(&view, CurrentCB(), x, y, static_cast<int32_t>(view.Side()), false, true, true,
                             shift, changed);
    calls_->SetMousePointer(0);
    if (changed) {
      RedrawViewPorts();
      RedrawThumbNail1();
    }
    SetQuorvexFocus(viewIndex);
  } else if (button == 2) {
    // A click on a board's text opens the rename menu. Any other right click is handled at the
    // stored mouse-down position, not at the x and y passed in.
    if (clicked.gClickedCBText && clicked.gClickedCircuitBoard)
      calls_->RunRenameCBMenu(clicked.gClickedCircuitBoard.get(), &view);
    else
      RightMouseClick(view, gMouseDownX, gMouseDownY, shift, viewIndex);
  }
}

// Handles a left click at a point without touching the mouse pointer. A given view overrides the
// board argument with its own board. On a pad it shows the pad's rules, points the arrow and
// selects the pad's bead or net; elsewhere LeftClickOnNoPad and the fixture pin search take over.
// changed is only ever set to true here, so a value from the caller survives.
void MainViews::LeftMouseClickNoCursor(qsb::Quorvex* view, std::shared_ptr<qsb::CircuitBoard> board, float x,
                                       float y, int32_t side, bool forceNet, bool keepView, bool deferRedraw,
                                       int32_t shift, bool& changed) {
  if (view) board = view->CurrentCircuitBoard();
  if (!board) return;
  // A side of 0 means the side of the view, or 1 without a view. For example, side 0 with a view
  // on side 2 gives 2 and so the bottom layer below; any value but 2 takes the top layer.
  gLastClickSide = side != 0 ? side : (view ? static_cast<int32_t>(view->Side()) : 1);
  const int32_t clickSide = gLastClickSide;
  const auto sides = static_cast<qsb::qviSides>(clickSide);
  std::shared_ptr<qsb::Layer> layer =
      clickSide == 2 ? gfGetBottomLayer(board.get()) : gfGetTopLayer(board.get());
  if (layer && !layer->Visible(sides)) {
    // The outer layer is hidden: a pad of the first visible conductor or mask layer only points;
    // away from its pads the click goes on as a click on no pad.
    layer = gfGetFirstVisibleLayer(board.get(), clickSide);
    if (const int32_t pad = layer ? layer->FindPad(x, y) : 0; pad >= 1) {
      gsSetViewArrow(layer->PadX(pad), layer->PadY(pad), clickSide, true);
      calls_->gsClearPadRulesLists();
      return;
    }
    // Dropping the layer makes the pad lookup below yield 0, which sends the click down the no-pad
    // path.
    layer.reset();
  }
  const int32_t pad = layer ? layer->FindPad(x, y) : 0;
  if (pad >= 1) {
    const float px = layer->PadX(pad), py = layer->PadY(pad);
    const int32_t netID = layer->PadNetID(pad);
    calls_->gsShowPadRules(pad, netID, gfGetMyCB(board.get()).get(), clickSide);
    gsSetViewArrow(px, py, clickSide, true);
    if (platform::ContainsNoCase(layer->PadType(pad), "Bead") && Program().window.designViewMode == 3) {
      // A bead pad on the bead design page: its bead is selected, with the others under Shift.
      clsBeadEdit& beads = MainBeadDesign();
      // Without Shift the earlier bead selection goes first; any other shift value adds this bead
      // to it.
      if (shift == 0) beads.ClearSelectedBeads();
      beads.SelectBeadAtXY(clickSide, px, py, static_cast<int32_t>(layer->QVPadType(pad)));
      calls_->SelectBeadRowAt(clickSide, px, py);
      RedrawViewPorts();
      if (!keepView && view) view->SetSide(sides, px, py);
    } else if (clickSide != 0 || forceNet) {
      auto currentNet = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
      // Only a net with another ID is set, and without a redraw of its own. The lines below either
      // redraw at once, leave it to the caller through changed, or turn the view to the clicked
      // side.
      if (!currentNet || currentNet->ID() != netID)
        SetCurrentNet(board->Nets()->LookUpID(netID), true, nullptr);
      if (keepView) {
        if (deferRedraw)
          changed = true;
        else
          RedrawViewPorts();
      } else if (view) {
        view->SetSide(sides, px, py);
      }
    }
    // An open test programmer shows the pad's line of its file.
    followers_.Follow("frm3070Reports", [&](ToolWindowFollower& f) { f.FindPad(px, py, gLastClickSide); });
    return;
  }
  LeftClickOnNoPad(x, y, clickSide, shift, changed);
  PickFixturePinAt(gMouseDownLocX, gMouseDownLocY);
}

// Returns true once a vertex or line menu has run and everything was redrawn; false lets
// RightMouseClick go on to the objects beneath. Vertices are tried before lines because a vertex
// also lies on its adjoining lines. Indexes start at 1, so below 1 means no hit.
bool MainViews::OutlineRightClick(float x, float y) {
  std::shared_ptr<qsb::GCPolyGon> outline = EditedBoardOutline();
  if (!outline) return false;
  const int32_t vertex = gfFindPolyGonVertex(outline.get(), x, y);
  if (vertex >= 1 && outline->VertexSelect(vertex)) {
    RunOutlineVertexMouseMenu(outline.get(), vertex, gfMainOutlineCalls());
  } else if (vertex < 1) {
    float lineX = 0, lineY = 0;
    const int32_t line = gfFindPolyGonLine(outline.get(), x, y, lineX, lineY);
    if (line < 1) return false;
    RunOutlineLineMenu(outline.get(), line, lineX, lineY, gfMainOutlineCalls());
  } else {
    return false;  // an unselected vertex: the objects under it
  }
  RedrawAll();
  return true;
}

// Works as a chain in which the first match returns: cursor modes, plate items, design view, board
// outline, pads and test points, traces and nets, parts, and last the general menus. Moving a step
// changes which menu wins where objects overlap. Without a current product only the test point
// menu choices are reset.
void MainViews::RightMouseClick(qsb::Quorvex& view, float x, float y, int32_t shift, int32_t viewIndex) {
  calls_->ResetTestPointMenuChoices();
  auto product = CurrentProduct();
  if (!product) return;
  auto board = product->CircuitBoards().FindInView(x, y, 0, view.Key());
  // When the clicked port doesn't show the current product, the first product it does show becomes
  // the current revision before any menu is chosen.
  if (!ProductInView(product.get(), viewIndex == 1 ? 1 : 0)) {
    if (qsb::Product* shown = FirstProductInView(viewIndex == 1 ? 1 : 0))
      calls_->SetCurrentRevision(shown, board.get(), viewIndex);
    SetQuorvexFocus(viewIndex);
  }
  if (board && board != CurrentCB()) SetCurrentCB(product, board, false);
  if (gCursorMode >= 4 && gCursorMode <= 6) {
    calls_->gsStartRodCursor(gCursorMode);
    return;
  }
  if (gCursorMode == 14 || gCursorMode == 20) {
    calls_->RunDrillMenu();
    return;
  }
  const int32_t design = Program().window.designViewMode;
  // The plates panel: a plate item under the press gets the plates editor's item menus.
  if (design == 2)
    if (auto plate = gfCurrentPlate();
        plate && gfPickPlateItemAtXY(plate.get(), 2, shift, gMouseDownLocX, gMouseDownLocY, gCursorMode)) {
      calls_->RunEditItemsMenu();
      return;
    }
  if (DesignViewRightClick(view, x, y)) return;
  if (design != 2 && design != 3 && OutlineRightClick(x, y)) return;
  auto current = CurrentCB();
  if (current && current->InView()->Visible(view.Key())) {
    // Refreshed here because the net lookup and the net menu below work on gMyCB, which must
    // belong to the board being clicked.
    gMyCB = gfGetMyCB(current.get());
    gLastClickSide = static_cast<int32_t>(view.Side());
    auto layer = gLastClickSide == 2 ? gfGetBottomLayer(current.get()) : gfGetTopLayer(current.get());
    const int32_t pad = layer ? layer->FindPad(x, y) : 0;
    int32_t tp = 0;
    // The "MFK|" set is searched first and the "ALTF|" set only after a miss. set is replaced only
    // on a hit in the latter, so tp and set always match when the net menu gets them.
    auto set = gfGetFixture(current.get(), "MFK|");
    if (set) tp = set->FindTestPoint(x, y, view.Side());
    bool alternate = false;
    if (tp < 1)
      if (auto alternates = gfGetFixture(current.get(), "ALTF|")) {
        tp = alternates->FindTestPoint(x, y, view.Side());
        alternate = tp >= 1;
        if (alternate) set = alternates;
      }
    // Stored on every click that gets this far, so a true left by an earlier click doesn't reach
    // this click's menu.
    PopupMenus().gAlternateTPSet = alternate;
    if (design == 1 && (pad >= 1 || tp >= 1)) {
      calls_->RunPlaceOnPadMenu(current.get(), pad, tp);
      return;
    }
    if (layer) {
      // The bead design page: a trace under the click offers a bead on it.
      if (design == 3 && gfPlaceBeadMenuAtXY(layer.get(), &MainBeadDesign(), x, y, static_cast<int16_t>(shift)))
        return;
      // The pad's net, else the net of the trace through the point.
      int32_t netID = 0;
      if (pad >= 1) {
        netID = layer->PadNetID(pad);
      } else {
        float xOn = 0, yOn = 0, width = 0;
        // The search gets netID by reference, so it is put back to 0 after a miss; a leftover
        // value would open the menu of an unrelated net.
        if (!layer->FindTraceIntersept(x, y, xOn, yOn, width, netID)) netID = 0;
      }
      auto myNet = gMyCB && netID > 0 ? gMyCB->GetNetFromNetID(netID) : nullptr;
      if (myNet) {
        calls_->RunDefineNetMenu(myNet.get(), gMyCB.get(), current.get(), layer.get(), pad, tp, set.get(),
                                 gLastClickSide);
        return;
      }
    }
    const auto clickSide = static_cast<qsb::qviSides>(gLastClickSide);
    auto part = current->Parts()->Find(x, y, clickSide);
    // Parts shown on both sides: the one on the other side.
    if (!part && current->Parts()->ViewBothSides())
      part = current->Parts()->Find(
          x, y, clickSide == qsb::qviSides::qvBottom ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom);
    if (part) {
      calls_->RunPartMenu(part.get());
      return;
    }
  }
  // Nothing was hit, so mode and shift decide. Mode 1 with shift 1 gets the view menu, mode 3 with
  // shift 0 does too, while mode 3 with shift 1, or mode 2 with shift 2, opens nothing.
  if (design == 2 && (shift == 0 || shift == 1)) {
    calls_->RunPlatesEditMenu();
  } else if (design == 1 && shift == 0) {
    calls_->RunEditProbesMenu();
  } else if ((design == 1 && shift != 2) || (design != 1 && shift == 0)) {
    // A click from the shown magnifier gets the magnifier's view menu; while the magnifier shows,
    // the main menu keeps its centring caption.
    const bool magnifierShown = followers_.Visible("frmMagGlass");
    bool popped = false;
    if (magnifierShown)
      followers_.Follow("frmMagGlass", [&](ToolWindowFollower& f) { popped = f.PopupViewMenu(&view); });
    // popped stays false unless the magnifier reports that it opened its menu, so the main view
    // menu is also the fallback while the magnifier is visible.
    if (!popped)
      calls_->RunViewPortMenu(magnifierShown ? std::string() : "Center ViewPort At " + gfOffsetOriginCaption(view, false));
  }
}

}  // namespace qx
