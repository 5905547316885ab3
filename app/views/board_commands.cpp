/*
 * Carries out the rows of the circuit board pop-up, from the click to the refreshed views and
 * trees. gsInstallBoardCommands ties each row name to a handler, and RunEditCircuitBoardMenu binds
 * a board in PopupBoard while the menu runs, so handlers that look up their board find that one
 * before the current one. Commands that change a board's place end by marking the project changed,
 * redrawing or refitting the views and refreshing the tree texts. Renaming is the exception: the
 * menu leaves a choice number behind, and the rename runs once Popup has returned.
 */
#include "app/views/board_commands.h"

#include <memory>
#include <string>

#include "app/base/board_selected_check.h"
#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/views/gerber_load_form.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/fixture/board_moves.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/plate_lookups.h"
#include "app/tree/node_refresh.h"
#include "app/views/board_removal.h"
#include "app/views/board_switches.h"
#include "app/views/board_view_upkeep.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/view_helper_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr float kBoardFitPercent = 80;
// The drag mode is handed to the views' cursor mode; the pointer number is also cast to the board
// view's own pointer enum, so it has to stay a value of that enum.
constexpr int32_t kDragBoardMode = 1, kSizePointer = 5;
constexpr char kMoveBoardTitle[] = "Move Circuit Board";
constexpr char kRotationMarkTitle[] = "Set Mark 1 as the rotation point!";

// The lambda keeps the bare pointer and reads the extents when it is called, so it reports where
// the board lies at that moment. The board has to outlive the returned object.
qsb::ThumbViewObject BoardThumbObject(qsb::CircuitBoard* board) {
  return qsb::ThumbViewObject{nullptr, [board](float& x0, float& y0, float& x1, float& y1) {
                                x0 = board->MinX();
                                y0 = board->MinY();
                                x1 = board->MaxX();
                                y1 = board->MaxY();
                              }};
}

// The datum, origin, rotation and outline texts of the board's nodes in every project tree.
void RefreshBoardPlacementNodes(qsb::CircuitBoard& board) {
  // Ten tree slots are tried; a slot that holds no tree gives null and is passed over.
  for (int i = 0; i < 10; ++i)
    if (platform::TreeView* tree = ProjectTree(i)) gsRefreshCBPlacementTexts(*tree, board);
}

void RefreshProductPlacementNodes(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) RefreshBoardPlacementNodes(*board);
}

// The product fitted in the main view, the board in the first overview and the second overview
// redrawn, after the board changed its place.
void RefitAfterBoardChange(qsb::CircuitBoard* board) {
  // A board outside any product skips only this fit; the two overviews below are still brought up
  // to date.
  if (qsb::Product* product = board->Container())
    if (qsb::Quorvex* main = MainWindow().BoardView(1)) main->FitObjectInView(product, kBoardFitPercent);
  if (MainViews* views = gfMainViews()) {
    views->ThumbNail1().FitObjectInView(BoardThumbObject(board), kBoardFitPercent);
    views->ThumbNail2().Redraw();
  }
}

// The changed mark is kept for the project as a whole, not for a single board or fixture.
void MarkFixtureChanged() { CurrentSession().SetProjectChanged(true); }

// Marker 1 of the first view that shows the board's product.
bool RotationPoint(qsb::CircuitBoard* board, float& x, float& y) {
  // The lookup also has outputs for a second marker; only marker 1 is asked for here, so these two
  // are dropped.
  float x2 = 0, y2 = 0;
  return gfGetMarkerInProductView(board->Container(), 1, MainWindow().BoardView(1), MainWindow().BoardView(2),
                                  kRotationMarkTitle, x, y, x2, y2);
}

// Index 0 turns one way, any other index counter-clockwise, about marker 1. Without a marker the
// command ends before anything has changed.
void RotateBoard(int16_t index) {
  auto board = gfSelectedCB();
  if (!board) return;
  float x = 0, y = 0;
  if (!RotationPoint(board.get(), x, y)) return;
  gsRotateCBWithPlateItems(board.get(), index == 0 ? 0 : 1, x, y);
  // May be null; then neither the loaded mark of the pads nor the saved datum is touched, while
  // the turn itself, the views and the trees go on as usual.
  auto myCB = gfGetMyCB(board.get());
  if (myCB) myCB->ClearPadsLoaded();
  // The product fitted in the main view, the board in the first overview and the second view
  // redrawn; counter-clockwise redraws the second view before the overview is fitted.
  if (qsb::Product* product = board->Container())
    if (qsb::Quorvex* main = MainWindow().BoardView(1)) main->FitObjectInView(product, kBoardFitPercent);
  qsb::Quorvex* second = MainWindow().BoardView(2);
  if (index != 0 && second) second->Redraw();
  if (MainViews* views = gfMainViews()) views->ThumbNail1().FitObjectInView(BoardThumbObject(board.get()), kBoardFitPercent);
  if (index == 0 && second) second->Redraw();
  if (myCB) myCB->SaveDatum();
  MarkFixtureChanged();
  // Every board of the product gets new texts here, not only the turned one; the flips and moves
  // refresh just their own board.
  RefreshProductPlacementNodes(board->Container());
}

// Common end of both kinds of flip, run once the board already has its new state, because the node
// texts and the fitted extents are read from it.
void FlipAndReverseTail(qsb::CircuitBoard* board) {
  RefreshBoardPlacementNodes(*board);
  if (auto myCB = gfGetMyCB(board)) myCB->ClearPadsLoaded();
  RefitAfterBoardChange(board);
  MarkFixtureChanged();
}

// Only an explicit Yes counts; any other result of the message box is taken as a refusal.
bool AskYesNo(const std::string& text, const std::string& title) {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

// Index 3 swaps the sides in place and needs no marker. The other indexes flip about marker 1,
// which is looked up before the question, so a user without a marker is not asked to confirm
// first.
void FlipBoard(int16_t index) {
  auto board = gfSelectedCB();
  if (!board) return;
  if (index == 3) {
    if (!AskYesNo("This will reverse the sides of the layers and parts, without any rotation. Continue?",
                  kProgramTitle))
      return;
    board->ReverseLayerStack();
    return FlipAndReverseTail(board.get());
  }
  float x = 0, y = 0;
  if (!RotationPoint(board.get(), x, y)) return;
  if (!AskYesNo(
          "This will reverse the sides of the layers and parts, and rotate the board horizontally. Continue?",
          kProgramTitle))
    return;
  // Index 0 takes the X axis and any other index the Y axis, both through the marker position
  // found above.
  board->Rotate(qsb::qviRotateDirection::qvDCCLKW, index == 0 ? qsb::qviAxes::qvXAxis : qsb::qviAxes::qvYAxis,
                x, y, 0);
  FlipAndReverseTail(board.get());
}

// The coordinates may be used only when this returns true. A product without a probe plate is
// reported here, and the calling move then stops before shifting anything.
bool ProbePlateDatum(qsb::CircuitBoard* board, float& x, float& y) {
  auto plate = gfGetProbePlate(board->Container());
  if (!plate) {
    platform::MsgBox("No Datum Set On Plate", platform::MsgBoxStyle::OK, kProgramTitle);
    return false;
  }
  return gfGetPlateDatum(plate.get(), x, y, true);
}

// Shared last step of the moves. It leaves the tree texts alone: the mnuMoveCB handler refreshes
// them after MoveBoard has returned.
void MoveBy(qsb::CircuitBoard* board, float dX, float dY) {
  gsMoveCBWithPlateItems(board, dX, dY);
  MarkFixtureChanged();
  MainWindow().RedrawViewPorts();
}

// The offsets of the move items; false when the command stopped before moving (the placement
// nodes are refreshed unless it stopped at a No).
bool MoveBoard(qsb::CircuitBoard* board, int16_t index, bool& answeredNo) {
  qsb::Quorvex& main = MainView();
  const std::string caption = gfGetCircuitBoardCaption(board, false);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0, datumX = 0, datumY = 0;
  qsb::qviSides side = qsb::qviSides::qvNone;
  switch (index) {
    case 0:
      if (!gfGetMarker1(main, kMoveBoardTitle, x1, y1, side)) return false;
      // The return expression sets answeredNo and yields false in one go, which tells the handler
      // that the user declined and the tree texts can stay.
      if (!AskYesNo("Move " + caption + " from Mark1 to (0,0)?", kMoveBoardTitle))
        return !(answeredNo = true);
      // The shift is the negated marker position: with Mark1 at (2, 3) the board moves by (-2,
      // -3), and the marked point lands on (0, 0).
      MoveBy(board, -x1, -y1);
      return true;
    case 1:
      if (!AskYesNo("Move " + caption + " from Mark1 to the Datum?", kMoveBoardTitle))
        return !(answeredNo = true);
      if (!ProbePlateDatum(board, datumX, datumY)) return false;
      if (!gfGetMarker1(main, kMoveBoardTitle, x1, y1, side)) return false;
      // Target minus source: datum (1, 1) and Mark1 (4, 3) give a shift of (-3, -2), which puts
      // the marked point on the datum.
      MoveBy(board, datumX - x1, datumY - y1);
      return true;
    case 2:
      if (!ProbePlateDatum(board, datumX, datumY)) return false;
      if (!gfGetMarker1(main, kMoveBoardTitle, x1, y1, side)) return false;
      if (!gfInputXYOffset(0, 0, x, y, "Move from Mark1 relative to Datum", 0, 0)) return false;
      // The typed offset is added to the shift onto the datum. With datum X 1, Mark1 X 4 and 0.5
      // entered, the board moves by -2.5 and the marked point ends at X 1.5.
      MoveBy(board, datumX - x1 + x, datumY - y1 + y);
      return true;
    case 4: {
      // Both markers are read from the view the user is working in; the main view stands in when
      // no view is active.
      qsb::Quorvex* active = MainWindow().ActiveBoardView();
      if (!active) active = &main;
      if (!gfGetBothMarkers(active, kMoveBoardTitle, x1, y1, x2, y2, side)) return false;
      if (!gfInputXYOffset(0, 0, x, y, "Move from Mark2 relative to Mark1", 0, 0)) return false;
      // Brings Mark2 onto Mark1 and then adds the entry: Mark1 X 5, Mark2 X 2 and 1 entered give a
      // shift of 4, so the point under Mark2 ends at X 6.
      const float dX = x1 - x2 + x, dY = y1 - y2 + y;
      MainWindow().SetWaitCursor(true);
      MoveBy(board, dX, dY);
      MainWindow().SetWaitCursor(false);
      // Marker 2 follows the point it marked.
      qsb::qviSides markSide = side;
      main.SetMarker(qsb::qviWhichMarker::qvMarker2, x2 + dX, y2 + dY, markSide, true);
      // MoveBy redrew the views before the marker was set anew, so a second redraw is needed to
      // show it in its new place.
      MainWindow().RedrawViewPorts();
      return true;
    }
    case 5:
      if (!gfInputXYOffset(0, 0, x, y, "Move Circuit Board " + caption, 0, 0)) return false;
      MainWindow().SetWaitCursor(true);
      MoveBy(board, x, y);
      MainWindow().SetWaitCursor(false);
      return true;
    // Index 3 has no case of its own and ends here like any unknown index, with nothing moved.
    default: return false;
  }
}

// Only prepares the drag: cursor mode, dragged board, pointer and snapping. No coordinates change
// here, yet the project counts as changed from this point on.
void DragBoard(const std::shared_ptr<qsb::CircuitBoard>& board) {
  qsb::Quorvex& main = MainView();
  if (MainViews* views = gfMainViews()) {
    views->SetCursor(kDragBoardMode, kSizePointer);
    views->gDragCB = board;
  } else {
    MainWindow().SetCursorMode(kDragBoardMode);
  }
  main.SetMousePointer(static_cast<qsb::qviMousePointers>(kSizePointer));
  // Clicks must not search for objects while they serve to place the board; snapping follows the
  // setting kept in the view helpers.
  main.SetMouseClickAutoSearch(false);
  main.SetMouseClickSnap(ViewHelpers().snap.gMDSnapInUse);
  MainWindow().SetViewArrow(0, 0, 0, false);
  MarkFixtureChanged();
}

void CenterOnFixture(qsb::CircuitBoard* board) {
  auto plate = gfGetProbePlate(board->Container());
  if (!plate) {
    platform::MsgBox("No Probe Plate", platform::MsgBoxStyle::OK, kProgramTitle);
    return;
  }
  gsCenterCBInRect(plate->MinX(), plate->MinY(), plate->MaxX(), plate->MaxY(), board);
  RefitAfterBoardChange(board);
  RefreshBoardPlacementNodes(*board);
  MarkFixtureChanged();
}

// Index 3 starts a drag, 4 centres on the probe plate and 6 removes the board; other indexes
// change nothing.
void EditBoard(int16_t index) {
  if (index == 6) {
    // The fixture counts as changed whatever the answer.
    if (auto board = gfSelectedCB()) {
      bool noPrompt = false;
      gfRemoveCircuitBoard(board, noPrompt);
    }
    MarkFixtureChanged();
    return;
  }
  auto board = gfSelectedCB();
  if (!board) return;
  if (index == 3) DragBoard(board);
  if (index == 4) CenterOnFixture(board.get());
}

// The row's check mark tells the state before the click: checked means the points are drawn, so
// the click hides them. The mark is not altered here; it is worked out again from the set's view
// when the menu next opens for a board.
void ShowBoardTestPoints(int16_t index) {
  auto board = gfSelectedCB();
  if (!board) return;
  auto set = gfGetFixture(board.get(), index == 0 ? "MFK|" : "ALTF|");
  const platform::Command* row = MenuForm().Row("mnuCBView", index);
  if (set && row)
    set->SetView(row->checked ? qsb::qviTestPointsView::qvTPDrawNone
                              : qsb::qviTestPointsView::qvTPDrawAllOnSide);
  if (MainViews* views = gfMainViews()) views->RedrawAll();
}

void ToggleBoardVisible() {
  auto board = gfSelectedCB();
  if (!board) return;
  platform::Command* row = MenuForm().Row("mnuCBVisible", 0);
  if (!row) return;
  // The menu set this mark from the board when it opened, so flipping it flips the board: a
  // visible board opens checked, and the click unchecks the row and hides it.
  row->checked = !row->checked;
  board->SetVisible(row->checked);
  if (MainViews* views = gfMainViews()) views->RedrawAll();
}

}  // namespace

namespace {

// The board whose pop-up is up: its rows act on it, also when another board is current (a board
// node of another product's tree, a revision loaded beside it).
std::weak_ptr<qsb::CircuitBoard>& PopupBoard() {
  // Held weakly, so a board that goes away while bound simply expires and the lookups fall back to
  // the current board.
  static std::weak_ptr<qsb::CircuitBoard> board;
  return board;
}

}  // namespace

// The returned pointer shares ownership, which keeps the board alive until the calling command
// ends.
std::shared_ptr<qsb::CircuitBoard> gfSelectedCB() {
  if (auto board = PopupBoard().lock()) return board;
  return gfIsCBSelected(true) ? CurrentSession().CurrentBoard() : nullptr;
}

std::shared_ptr<qsb::CircuitBoard> gfPopupOrCurrentCB() {
  if (auto board = PopupBoard().lock()) return board;
  return CurrentSession().CurrentBoard();
}

void gsOpenGerberLoad(bool maskMode) {
  auto board = gfSelectedCB();
  if (!board) return;
  try {
    if (MainViews* views = gfMainViews()) views->Calls().ShowForm("frmGerber");
  } catch (...) {
    // The window could not be shown: it is not bound to the board either.
    platform::MsgBox("Error loading Ventrix!", platform::MsgBoxStyle::OK, kProgramTitle);
    return;
  }
  gfrmGerber().SetView(maskMode);
  gfrmGerber().SetCB(board);
}

void RunEditCircuitBoardMenu(qsb::CircuitBoard* board) {
  const std::weak_ptr<qsb::CircuitBoard> previous = PopupBoard();
  // Puts the earlier binding back on every way out, exceptions included, so a menu opened while
  // another is up does not lose the outer menu's board.
  struct Restore {
    std::weak_ptr<qsb::CircuitBoard> board;
    ~Restore() { PopupBoard() = board; }
  } restore{previous};
  // A null board leaves the binding empty, and the rows then act on the current board.
  PopupBoard() = board ? board->weak_from_this() : std::weak_ptr<qsb::CircuitBoard>();
  PopupChoices& choices = MenuChoices();
  // Reset before the menu opens; otherwise a choice left from an earlier run would start a rename
  // again.
  choices.gRenameCBChoice = -1;
  frmMenu& menu = MenuForm();
  if (board) {
    if (platform::Command* row = menu.Row("mnuCBVisible", 0)) row->checked = board->Visible();
    // The order has to match the mnuCBView row indexes and the key choice in ShowBoardTestPoints.
    const char* const keys[] = {"MFK|", "ALTF|"};
    for (int16_t i = 0; i < 2; ++i) {
      auto set = gfGetFixture(board, keys[i]);
      platform::Command* row = menu.Row("mnuCBView", i);
      if (set && row) row->checked = set->View() == qsb::qviTestPointsView::qvTPDrawAllOnSide;
    }
  }
  menu.Popup("EditCircuitBoardMenu");
  // The rename runs while the binding still stands, as restore is destroyed only at the end of the
  // function, so it reaches the board the menu was shown for.
  if (choices.gRenameCBChoice >= 0)
    if (auto current = gfSelectedCB()) RunRenameCBMenu(choices.gRenameCBChoice, current.get());
}

void RunRenameCBMenu(int32_t choice, qsb::CircuitBoard* board) {
  if (!board) return;
  if (choice == 0) {
    const std::string name = platform::InputBox("Enter the new name.", "Edit Circuit Board", board->Name());
    if (!name.empty()) board->SetName(name);
  } else {
    const std::string instance =
        platform::InputBox("Enter the new instance.", "Edit Circuit Board", board->InstanceName());
    if (!instance.empty()) board->SetInstanceName(instance);
  }
  gsUpdateCBName(*board);
  gsShowCBInstanceLabels(CurrentSession().System(), true);
  if (MainViews* views = gfMainViews()) {
    gsFillCBCombo(views->Port(0).cmbCurrentCB, CurrentSession().CurrentProduct().get());
    // The refilled list gets the current board selected, which need not be the renamed one.
    gsSelectCBInCombo(views->Port(0).cmbCurrentCB, CurrentSession().CurrentBoard().get());
  }
  MarkFixtureChanged();
}

void gsInstallBoardCommands() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuCBVisible", [](int16_t index) {
    if (index == 0) ToggleBoardVisible();
  });
  menu.SetClickHandler("mnuCBView", [](int16_t index) { ShowBoardTestPoints(index); });
  menu.SetClickHandler("mnuCenterOnCB", [](int16_t index) {
    auto board = gfPopupOrCurrentCB();
    if (index == 0 && board) MainView().FitObjectInView(board.get(), kBoardFitPercent);
  });
  menu.SetClickHandler("mnuRotateCB", [](int16_t index) { RotateBoard(index); });
  menu.SetClickHandler("mnuFlipCBUpsideDown", [](int16_t index) { FlipBoard(index); });
  menu.SetClickHandler("mnuMoveCB", [](int16_t index) {
    auto board = gfSelectedCB();
    if (!board) return;
    bool answeredNo = false;
    // The result is not needed here: a missing marker or a cancelled entry still refreshes the
    // texts, and only a No skips that.
    MoveBoard(board.get(), index, answeredNo);
    if (!answeredNo) RefreshBoardPlacementNodes(*board);
  });
  menu.SetClickHandler("mnuEditCircuitBoard", [](int16_t index) { EditBoard(index); });
  menu.SetClickHandler("mnuLoadCBLayers", [](int16_t index) { gsOpenGerberLoad(index == 1); });
  menu.SetClickHandler("ShowPlatesEditor", [](int16_t) {
    MainViews* views = gfMainViews();
    if (!views) return;
    views->Calls().ShowForm("frmPlates");
    // The editor works on the whole product, so the main view shows all of it.
    if (auto product = views->CurrentProduct())
      if (qsb::Quorvex* main = MainWindow().BoardView(1)) main->FitObjectInView(product.get(), kBoardFitPercent);
  });
}

}  // namespace qx
