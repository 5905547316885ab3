/*
 * Works out a board's bounding box from up to three sources tried in turn, and clears the vertex
 * selection of outline polygons. The box is written straight into the caller's variables, and the
 * last step reads them back to decide whether a box was found, so what the caller put there
 * matters: zeros lead to the board's own extents when there is no outline.
 */
#include "app/model/board_extents.h"

#include <algorithm>

#include "app/base/model_lookups.h"
#include "app/model/board_outline_polygon.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

void gsGetCBExtents(qsb::CircuitBoard* board, float& minX, float& minY, float& maxX, float& maxY) {
  if (!board) return;
  auto polygon = gfGetCBOutlinePolyGon(board);
  if (polygon && polygon->Closed() && polygon->VertexCount() > 3) {
    using qsb::qviAxes;
    // Starting from vertex 1 and not from 0 keeps the origin out of the box: x values 5, 9, 9, 5
    // give 5 to 9, not 0 to 9.
    minX = maxX = polygon->VertexLoc(qviAxes::qvXAxis, 1);
    minY = maxY = polygon->VertexLoc(qviAxes::qvYAxis, 1);
    for (int32_t v = 2; v <= polygon->VertexCount(); ++v) {
      const float x = polygon->VertexLoc(qviAxes::qvXAxis, v);
      const float y = polygon->VertexLoc(qviAxes::qvYAxis, v);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    return;
  }
  if (auto outline = gfFindLayer(board, "", 8)) {
    minX = outline->MinX();
    minY = outline->MinY();
    maxX = outline->MaxX();
    maxY = outline->MaxY();
  }
  // Only the X pair is tested. If no layer was found and the caller passed minX = 10, this step is
  // skipped and the 10 stays.
  if (maxX == 0 && minX == 0) {
    minX = board->MinX();
    minY = board->MinY();
    maxX = board->MaxX();
    maxY = board->MaxY();
  }
}

void gsUnselectCBOutlines(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    // A board without an outline shape has nothing selected: none is made for it here.
    const auto& shape = board->pfOutlineShape();
    auto polygon = shape ? shape->pfPolyGonIfAny() : nullptr;
    if (!polygon) continue;
    for (int32_t v = 1; v <= polygon->VertexCount(); ++v) polygon->SetVertexSelect(v, false);
  }
}

}  // namespace qx
