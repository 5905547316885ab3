#include "app/model/board_outline_polygon.h"

#include <exception>
#include <vector>

#include "app/base/outline_chain.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"

namespace qx {

std::shared_ptr<qsb::GCPolyGon> gfGetCBOutlinePolyGon(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  try {
    const auto shape = board->Outline("", "", "");
    if (!shape) return nullptr;
    return shape->PolyGon("", "", "");
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool gfSetPolyGonToBoardExtents(qsb::CircuitBoard& board, qsb::GCPolyGon& polygon) {
  if (polygon.VertexCount() > 0) return false;
  const float minX = board.MinX(), minY = board.MinY(), maxX = board.MaxX(), maxY = board.MaxY();
  const float corners[5][2] = {{minX, minY}, {minX, maxY}, {maxX, maxY}, {maxX, minY}, {minX, minY}};
  for (int i = 0; i < 5; ++i) {
    try {
      if (i == 0)
        polygon.StartAt(corners[i][0], corners[i][1]);
      else
        polygon.LineTo(corners[i][0], corners[i][1]);
    } catch (const std::exception&) {
      // a step that fails is skipped
    }
  }
  return true;
}

void gsPolyGonFromLayer(const qsb::Layer& layer, qsb::GCPolyGon& polygon) {
  std::vector<float> x, y;
  std::vector<int32_t> pen, net;
  layer.GetArray(x, y, pen, net);
  std::vector<int16_t> pen16(pen.size());
  for (size_t i = 0; i < pen.size(); ++i)
    pen16[i] = pen[i] >= -32768 && pen[i] <= 32767 ? static_cast<int16_t>(pen[i]) : int16_t{0};
  std::vector<int32_t> chain;
  gsChainOutlineSegments(x, y, pen16, chain);
  bool first = true;
  for (const int32_t index : chain) {
    if (index < 0 || static_cast<size_t>(index) >= x.size()) continue;
    const float px = x[static_cast<size_t>(index)], py = y[static_cast<size_t>(index)];
    if (first)
      polygon.StartAt(px, py);
    else
      polygon.LineTo(px, py);
    first = false;
  }
}

void gsLoadBoardOutlinePolyGon(qsb::CircuitBoard& board) {
  const auto polygon = gfGetCBOutlinePolyGon(&board);
  if (!polygon) return;
  if (polygon->VertexCount() == 0)
    if (const auto layers = board.Layers())
      if (const auto outline = layers->pfGetOutlineLayer()) gsPolyGonFromLayer(*outline, *polygon);
  if (polygon->VertexCount() == 0) gfSetPolyGonToBoardExtents(board, *polygon);
}

}  // namespace qx
