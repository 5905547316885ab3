/*
 * Finds a pad of the current net on the shown side and passes its position to the main window as a
 * left click.
 */
#include "app/views/click_current_net.h"

#include "app/model/layer_lookups.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"

namespace qx {

bool gfClickCurrentNet(qsb::Quorvex& view, const std::shared_ptr<qsb::CircuitBoard>& board, int32_t which) {
  if (!board || !board->Nets()) return false;
  const auto net = board->Nets()->Current(which == 2 ? qsb::qviWhichNet::qvNet2 : qsb::qviWhichNet::qvNet1);
  if (!net) return false;
  // Every side other than top counts as 2.
  const int32_t side = view.Side() == qsb::qviSides::qvTop ? 1 : 2;
  float x = 0, y = 0;
  if (!gfLocateNetOnSide(board.get(), net->Name(0), side, x, y)) return false;
  // The result tells that a pad was found; it is true even when no main views are there to take
  // the click.
  if (MainViews* views = gfMainViews()) {
    bool changed = false;
    views->LeftMouseClickNoCursor(&view, board, x, y, side, false, false, false, 0, changed);
  }
  return true;
}

}  // namespace qx
