/*
 * Removes a board in a fixed order. First whatever refers to it lets go: compare slots, current
 * selection, alignment data, object variables and bead design. Then it leaves the fixture and the
 * product, and last the views, board combo and project tree are brought up to date.
 * RemovalBusyScope spans all of these steps, and the question to the user comes before it.
 */
#include "app/views/board_removal.h"

#include <string>
#include <vector>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/fixture_state.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_design.h"
#include "app/probes/rule_panels.h"
#include "app/tree/project_tree.h"
#include "app/views/board_switches.h"
#include "app/views/board_view_upkeep.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Constructor and destructor of RemovalBusyScope both walk this list, so a tree added here is also
// shown again.
constexpr int kRemovalHiddenTrees[] = {3, 0};

void ShowRemovalTree(int index, bool visible) { gsSetProjectTreeVisible(index, visible); }

// The hourglass and the hidden project trees of a removal, given back however it ends.
class RemovalBusyScope {
 public:
  RemovalBusyScope() {
    MainWindow().SetWaitCursor(true);
    for (int index : kRemovalHiddenTrees) ShowRemovalTree(index, false);
  }
  ~RemovalBusyScope() {
    for (int index : kRemovalHiddenTrees) ShowRemovalTree(index, true);
    MainWindow().SetWaitCursor(false);
  }
  // A copy would run the destructor a second time and end the busy state early.
  RemovalBusyScope(const RemovalBusyScope&) = delete;
  RemovalBusyScope& operator=(const RemovalBusyScope&) = delete;
};

// Empties the compare slot that holds the board and clears the compare.
void DropBoardFromCompare(const qsb::CircuitBoard* board) {
  // A compare that does not involve this board is left alone.
  if (!gfDropCompareBoard(board)) return;
  gsClearCompare();
  RevisionPanel()->RefreshCompareList();
}

void DropBoardFromBeadDesign(const qsb::CircuitBoard* board) {
  // The flag is tested first, so MainBeadDesign() is not called when the program has no bead
  // design.
  if (Program().beadDesign && MainBeadDesign().CB() == board) MainBeadDesign().SetCB(nullptr);
}

void ForgetCurrentBoard() {
  Session& session = CurrentSession();
  MainViews* views = gfMainViews();
  if (views) {
    // With main views, the current board, part and net are reset through them while the product
    // stays current. Without them, the session and the main window are cleared directly.
    views->SetCurrentCB(session.CurrentProduct(), nullptr, false);
    for (int port : {0, 1}) {
      views->Port(port).sbViewPort.SetText("Part", "");
      views->Port(port).sbViewPort.SetText("Net", "");
    }
    views->SetCurrentPart(nullptr, false, true, nullptr);
    views->SetCurrentNet(std::shared_ptr<qsb::Net>(), true, std::shared_ptr<qsb::Net>());
  } else {
    session.SetCurrentBoard(nullptr);
    MainWindow().ClearCurrentItems();
  }
  // Runs after the current board is gone on both paths, so the probe list is not filled from the
  // board being removed.
  MainWindow().ListCBProbeCounts();
  gsClearPadRulesLists();
}

}  // namespace

bool gfDropCompareBoard(const qsb::CircuitBoard* board) {
  // Null must be refused here: an empty or expired slot also locks to null and would otherwise
  // count as a match.
  if (!board) return false;
  CompareState& compare = gCompareState();
  bool dropped = false;
  if (compare.CompareCB1.lock().get() == board) {
    compare.CompareCB1.reset();
    dropped = true;
  } else if (compare.CompareCB2.lock().get() == board) {
    compare.CompareCB2.reset();
    dropped = true;
  }
  return dropped;
}

bool gfRemoveCircuitBoard(const std::shared_ptr<qsb::CircuitBoard>& board, bool& noPrompt) {
  if (!board) {
    platform::CurrentDesktop().Beep();
    return false;
  }
  if (!noPrompt &&
      platform::MsgBox("Remove the circuit board " + board->Name() + "(" + std::to_string(board->Instance()) +
                           ") from the fixture?",
                       platform::MsgBoxStyle::OKCancel, "Remove Circuit Board") != platform::MsgBoxResult::OK)
    return false;
  RemovalBusyScope busy;
  Session& session = CurrentSession();
  DropBoardFromCompare(board.get());
  // Compared by pointer, so another instance with the same name does not count as the current
  // board.
  if (session.CurrentBoard() == board) ForgetCurrentBoard();
  gsClearCBAlignParams(board.get());
  ClearCBObjectVariables(board.get());
  DropBoardFromBeadDesign(board.get());
  CurrentMyFixture().RemoveCircuitBoard(board.get());
  // A board without a probe model of its own is not the fixture's to remove: it leaves the
  // product here, so that a True answer always means the board is gone.
  if (qsb::Product* owner = board->Container()) {
    // Positions start at 1. The loop ends right after Remove because the later boards move up and
    // the count shrinks. If the fixture step already took the board out of the product, nothing
    // matches and nothing more happens.
    auto& boards = owner->CircuitBoards();
    for (int32_t i = 1; i <= boards.Count(); ++i)
      if (boards.Item(i) == board) {
        boards.Remove(i);
        break;
      }
  }
  MainViews* views = gfMainViews();
  MainWindow().SetViewArrow(0, 0, 0, false);
  auto product = session.CurrentProduct();
  if (product) {
    if (qsb::Quorvex* first = MainWindow().BoardView(1)) first->FitObjectInView(product.get(), 80);
    if (views) {
      gsFillCBCombo(views->Port(0).cmbCurrentCB, product.get());
      views->ThumbNail2().Redraw();
    }
  }
  // Reached after the removal itself, so a cancelled question does not mark the project as
  // changed.
  session.SetProjectChanged(true);
  // Rebuilt while the busy scope still hides its trees; they reappear when the function returns.
  gsRebuildProjectTree();
  MainWindow().SetSchematicView(false, false);
  return true;
}

}  // namespace qx
