/*
 * Adds one board to the caller's product and fills it in a fixed way, so that benchmarks sharing
 * it measure the same data. The nets come first because each pad is given a net's ID as it is
 * added.
 */
#pragma once
// A large board for the placement benchmarks: 30,000 nets, 60,000 top and 40,000 bottom pads
// (circles of 0.04 in on a 0.05 in grid), no parts.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace placement_boards {

constexpr int kNets = 30000, kTopPads = 60000, kBottomPads = 40000;

inline std::shared_ptr<qsb::CircuitBoard> AddPlacementBoard(qsb::Product& product, const std::string& name) {
  auto board = product.CircuitBoards().Add(name);
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  std::vector<int32_t> ids;
  for (int n = 0; n < kNets; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n + 1))->ID());
  // Pads i and i + 30,000 share a net, so each net has exactly two top pads, 100 rows or 5 in
  // apart.
  for (int i = 0; i < kTopPads; ++i)
    top->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                  ids[static_cast<size_t>(i % kNets)], 0, 0, 0, "", "", 0, 0);
  // Stepping by 7 puts neighbouring pads seven nets apart. As 7 and 30,000 have no common factor,
  // the first 30,000 pads reach each net once and the other 10,000 give some nets a second pad.
  for (int i = 0; i < kBottomPads; ++i)
    bottom->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                     ids[static_cast<size_t>((i * 7) % kNets)], 0, 0, 0, "", "", 0, 0);
  // Pad centres reach x = 14.95 and y = 9.95, inside these extents.
  board->psSetExtents(0, 0, 15, 15);
  return board;
}

}  // namespace placement_boards
