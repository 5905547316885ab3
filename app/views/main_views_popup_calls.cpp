// The board views' right click reaches the placement pop-ups: a pad or test point, or a part.
#include <memory>

#include "app/base/model_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/net_def_menu.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/part_def_menu.h"
#include "app/base/fixture_lookups.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

// Gathers what lies under a click on a board view and hands it to the placement pop-ups. Each
// member calls the free function of the same name with qx::, because inside the class the member
// name hides it. Side 2 means the bottom layer and other values the top one; without main views
// the pad menu uses side 1. Layers and fixtures are held in local smart pointers, so the raw
// pointers passed on stay valid during the call.
void MainViewsCalls::RunPlaceOnPadMenu(qsb::CircuitBoard* board, int32_t pad, int32_t testPoint) {
  auto myCB = board ? gfGetMyCB(board) : nullptr;
  if (!myCB) return;
  MainViews* views = gfMainViews();
  const int32_t side = views ? views->gLastClickSide : 1;
  auto layer = side == 2 ? gfGetBottomLayer(board) : gfGetTopLayer(board);
  qx::RunPlaceOnPadMenu(*myCB, *board, layer.get(), pad, testPoint, true);
}

void MainViewsCalls::RunPartMenu(qsb::Part* part) { qx::RunPartMenu(part); }

// The short form works out pad and probe from the last press point, then calls the long form. A
// missing layer or fixture gives 0 for its number, and without main views the point is 0, 0.
void MainViewsCalls::RunDefineNetMenu(clsNet* net, clsMyCircuitBoard* myCB, qsb::CircuitBoard* board,
                                      int32_t side) {
  if (!myCB || !board) return;
  MainViews* views = gfMainViews();
  auto layer = side == 2 ? gfGetBottomLayer(board) : gfGetTopLayer(board);
  const float x = views ? views->gMouseDownX : 0, y = views ? views->gMouseDownY : 0;
  const int32_t pad = layer ? layer->FindPad(x, y) : 0;
  auto set = gfGetFixture(board, "MFK|");
  const int32_t probe = set ? set->FindTestPoint(x, y, static_cast<qsb::qviSides>(side)) : 0;
  RunDefineNetMenu(net, myCB, board, layer.get(), pad, probe, set.get(), side);
}

void MainViewsCalls::RunDefineNetMenu(clsNet* net, clsMyCircuitBoard* myCB, qsb::CircuitBoard* board,
                                      qsb::Layer* layer, int32_t pad, int32_t testPoint, qsb::Fixture* set,
                                      int32_t side) {
  if (!myCB || !board) return;
  qx::RunDefineNetMenu(*myCB, *board, net, layer, pad, true, testPoint, set, side);
}

}  // namespace qx
