#include "app/views/board_add_command.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/analysis/board_alignment.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/board_moves.h"
#include "app/base/model_lookups.h"
#include "app/model/plate_lookups.h"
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

// The boards an add put on the product land on its probe plate, as "Center On Fixture" puts a
// board there, moved together as read, when one of them would lie off the plate; boards lying
// wholly on it stay where they were read. A panel's boards stay where their entries place them.
void CenterAddedBoardsOnPlate(const frmAddCB& dialog, int32_t before) {
  auto product = CurrentSession().CurrentProduct();
  if (!product || dialog.PanelMode()) return;
  auto plate = gfGetProbePlate(product.get());
  if (!plate || !(plate->MaxX() > plate->MinX()) || !(plate->MaxY() > plate->MinY())) return;
  std::vector<qsb::CircuitBoard*> added;
  for (int32_t i = std::max(before, 0) + 1; i <= product->CircuitBoards().Count(); ++i)
    if (auto board = product->CircuitBoards().Item(i)) added.push_back(board.get());
  if (added.empty()) return;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool off = false;
  for (size_t i = 0; i < added.size(); ++i) {
    qsb::CircuitBoard& board = *added[i];
    minX = i == 0 ? board.MinX() : std::min(minX, board.MinX());
    minY = i == 0 ? board.MinY() : std::min(minY, board.MinY());
    maxX = i == 0 ? board.MaxX() : std::max(maxX, board.MaxX());
    maxY = i == 0 ? board.MaxY() : std::max(maxY, board.MaxY());
    off = off || board.MinX() < plate->MinX() || board.MaxX() > plate->MaxX() || board.MinY() < plate->MinY() ||
          board.MaxY() > plate->MaxY();
  }
  if (!off) return;
  if (!(maxX >= minX) || !(maxY >= minY)) return;  // no extents to centre
  const float dX = (plate->MinX() + plate->MaxX()) / 2 - (minX + maxX) / 2;
  const float dY = (plate->MinY() + plate->MaxY()) / 2 - (minY + maxY) / 2;
  if (!std::isfinite(dX) || !std::isfinite(dY)) return;
  for (qsb::CircuitBoard* board : added) gsMoveCBWithPlateItems(board, dX, dY);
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
      if (added) CenterAddedBoardsOnPlate(dialog, before);
    }
    if (added) {
      MainWindow().SetHideViews(true);
      gsInitLoadedProduct();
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
