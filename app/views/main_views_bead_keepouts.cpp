// Bead keep-outs drawn in the board view (cursor modes 64 to 66) on the main bead design: a box,
// or a polygon started with its first line and drawn on point by point.
#include "app/fixture/cutout_drawing.h"
#include "app/model/board_keepout_ops.h"
#include "app/probes/bead_design.h"
#include "app/views/main_views_calls.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

std::shared_ptr<qsb::GCPolyGon> MainViewsCalls::AddBeadKeepout(qsb::CircuitBoard* board, int32_t side, float x1,
                                                               float y1, float x2, float y2, const std::string& key,
                                                               int32_t shape) {
  const auto keepOut = MainBeadDesign().AddBeadKeepout(board, side, x1, y1, x2, y2, key, shape);
  if (!keepOut) return nullptr;
  // The outline lives as long as its keep-out.
  return std::shared_ptr<qsb::GCPolyGon>(keepOut, &keepOut->Outline());
}

void MainViewsCalls::DeleteSelectedBeadKeepOuts(qsb::CircuitBoard* board) {
  gsSetCurrentPolygon(nullptr);
  if (board) gfDeleteSelectedKeepOuts(board, false, static_cast<int32_t>(qsb::qviKeepoutType::qvKOBeads));
}

}  // namespace qx
