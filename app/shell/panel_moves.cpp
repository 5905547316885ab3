/*
 * Moves boards by one offset, the target centre minus the present centre, and gives the plate
 * items the same offset just before. A drag has two halves: gsStartPanelMove shows the outline and
 * sets the cursor mode, and gsEndPanelMove measures the panel again. Nothing is stored here
 * between the two.
 */
#include "app/shell/panel_moves.h"

#include <cmath>
#include <stdexcept>

#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plate_design.h"
#include "app/shell/main_window_services.h"
#include "app/shell/program_state.h"
#include "app/shell/session.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// Runs before the first move, so an infinite or NaN offset throws while plate items and boards
// still agree.
void CheckFinite(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) throw std::overflow_error("Overflow");
}

struct PanelExtents {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // A maximum below its minimum means no extents; the zero defaults count as a point at 0, 0.
  bool any() const { return maxX >= minX && maxY >= minY; }
};

PanelExtents CurrentPanelExtents(qsb::Product* product) {
  PanelExtents e;
  gfGetProductTraceWidth(product, e.minX, e.maxX);
  GetProductExtents(product, e.minY, e.maxY);
  return e;
}

}  // namespace

void gsCenterBoardsInRect(float x1, float y1, float x2, float y2, qsb::CircuitBoards& boards) {
  const float cx = x1 + (x2 - x1) / 2;
  const float cy = y1 + (y2 - y1) / 2;
  // Boards from 2 to 10 have their centre at 4 + 2 = 6; a rectangle from 0 to 20 then gives dX =
  // 10 - 6 = 4.
  const float bx = (boards.MaxX() - boards.MinX()) / 2 + boards.MinX();
  const float by = (boards.MaxY() - boards.MinY()) / 2 + boards.MinY();
  const float dX = cx - bx;
  const float dY = cy - by;
  CheckFinite(dX, dY);
  gsMovePlateItemsWithBoards(dX, dY);
  boards.Move(dX, dY);
}

void gsStartPanelMove() {
  const PanelExtents e = CurrentPanelExtents(CurrentSession().CurrentProduct().get());
  gsShowPanelMoveShape(e.minX, e.minY, e.maxX, e.maxY);
  MainWindow().SetCursorMode(kPanelMoveCursorMode);
  qsb::Quorvex& view = MainView();
  view.SetMousePointer(qsb::qviMousePointers::qvMPCross);
  view.SetMouseClickAutoSearch(false);
}

void gsEndPanelMove(float x, float y) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  const PanelExtents e = CurrentPanelExtents(product.get());
  if (!e.any()) return;  // no trace layer: no centre to move by
  const float cx = e.minX + (e.maxX - e.minX) / 2;
  const float cy = e.minY + (e.maxY - e.minY) / 2;
  const float dX = x - cx;
  const float dY = y - cy;
  CheckFinite(dX, dY);
  gsMovePlateItemsWithBoards(dX, dY);
  product->CircuitBoards().Move(dX, dY);
}

}  // namespace qx
