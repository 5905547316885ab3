#include "app/views/board_add_command.h"

#include <exception>
#include <string>

#include "app/analysis/board_alignment.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/panel_moves.h"
#include "app/model/plate_lookups.h"
#include "app/tree/project_tree.h"
#include "app/views/add_board_dialog.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

void Quietly(void (*step)()) {
  try {
    step();
  } catch (...) {
  }
}

void SetAutoSearch(bool on) {
  for (int i : {1, 2})
    if (qsb::Quorvex* view = MainWindow().BoardView(i)) view->SetMouseClickAutoSearch(on);
}

int32_t CurrentBoardCount() {
  auto product = CurrentSession().CurrentProduct();
  return product ? product->CircuitBoards().Count() : 0;
}

// The first boards of a product that land off its probe plate (their CAD origin is not the
// plate's) are centred on the plate, as "Center On Fixture" centres them.
void CenterFirstBoardsOnPlate(int32_t before) {
  auto product = CurrentSession().CurrentProduct();
  if (!product || before > 0) return;
  auto plate = gfGetProbePlate(product.get());
  if (!plate || !(plate->MaxX() > plate->MinX()) || !(plate->MaxY() > plate->MinY())) return;
  bool off = false;
  for (const auto& board : product->CircuitBoards())
    if (board && (board->MinX() < plate->MinX() || board->MaxX() > plate->MaxX() || board->MinY() < plate->MinY() ||
                  board->MaxY() > plate->MaxY()))
      off = true;
  if (off) gsCenterBoardsInRect(plate->MinX(), plate->MinY(), plate->MaxX(), plate->MaxY(), product->CircuitBoards());
}

// The product of the added board fills the view that shows it at 80 %, as its set-up fitted it
// before the views followed the model; beside a revision the compare views have placed both
// boards already.
void FitLoadedProduct() {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  std::shared_ptr<qsb::Product> product1, product2;
  std::shared_ptr<qsb::CircuitBoard> board1, board2;
  if (gsGetInitialCompareCBs(MainWindow().BoardView(1), product1, product2, board1, board2)) return;
  if (qsb::Quorvex* view = gfGetProductShownInViews(product.get())) view->FitObjectInView(product.get(), 80);
}

// A board loaded to a revision stands in the second view beside the board it is compared with;
// the board of the first view stays the one the windows and panels work on.
void KeepFirstViewBoardCurrent() {
  auto loaded = CurrentSession().CurrentBoard();
  if (!loaded || !gfIsRevisionProduct(loaded->Container())) return;
  qsb::Quorvex* view = MainWindow().BoardView(1);
  auto front = view ? view->CurrentCircuitBoard() : nullptr;
  if (!front || front == loaded || !front->Container()) return;
  MainWindow().SetCurrentCB(front->Container()->shared_from_this(), front, false);
}

}  // namespace

bool gsAddCircuitBoard() {
  if (Program().window.gbAddBoardOpen) return false;
  bool ok = true;
  std::string failure;
  try {
    SetAutoSearch(false);
    bool added = false;
    const int32_t before = CurrentBoardCount();
    {
      frmAddCB dialog;
      if (auto& show = gAddBoardWindows().showAddBoard) show(dialog);
      added = dialog.BoardAdded();
    }
    if (added) {
      CenterFirstBoardsOnPlate(before);
      MainWindow().SetHideViews(true);
      gsInitLoadedProduct();
      gsRebuildProjectTree();
      CurrentSession().ModelChanged.Emit();
      // After the views followed the model (which shows the current board in the first view): a
      // board loaded to a revision goes to the second view beside the board it is compared with.
      MainWindow().SetInitialViewAfterLoad();
      FitLoadedProduct();
      KeepFirstViewBoardCurrent();
    }
  } catch (const std::exception& e) {
    ok = false;
    failure = e.what();
  } catch (...) {
    ok = false;
    failure = "Unknown error";
  }
  Quietly([] {
    if (MainViews* views = gfMainViews()) ClearAllHighlights(*views);
  });
  Quietly([] { MainWindow().SetHideViews(false); });
  Quietly([] { SetAutoSearch(true); });
  Quietly([] { MainWindow().SetWaitCursor(false); });
  if (!ok) platform::MsgBox("Error adding the circuit board! " + failure, platform::MsgBoxStyle::Exclamation);
  return ok;
}

}  // namespace qx
