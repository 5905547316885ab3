#pragma once
// The generated boards several benchmarks share.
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
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace quorvex::bench {

// For the drawing benchmarks: 100 x 100 parts 0.2 inch apart, each with a row of pins on round,
// square and oblong pads spread over 50 nets, a top trace layer with one trace per row, and net 1
// highlighted.
inline void FillBoard(qsb::CircuitBoard& board, int pinsPerPart) {
  constexpr int kColumns = 100, kRows = 100;
  constexpr float kPitch = 0.2f;
  board.psSetReady(true);
  auto layer = board.Layers()->Add("top", qsb::qviLayerTypes::qvLTTrace, "Top");
  layer->SetLoaded(true);
  layer->SetViewTop(true);
  layer->SetColor(qsb::qviSetColor::qvSCScreen, 0x00A0A0);
  for (int r = 0; r < kRows; ++r)
    layer->AddTrace(0, r * kPitch + 0.15f, kColumns * kPitch, r * kPitch + 0.15f, 0.01f, r % 50 + 1);
  const int32_t shapes[] = {
      board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0),
      board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.02f, 0.015f, 0, 0),
      board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTOblong, 0.03f, 0.012f, 0, 0)};
  auto& parts = *board.Parts();
  const float step = 0.16f / static_cast<float>(pinsPerPart);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const float x = c * kPitch + 0.1f, y = r * kPitch + 0.1f;
      auto part =
          parts.Add("U" + std::to_string(r * kColumns + c + 1), qsb::qviSides::qvTop, x, y, 0.16f, 0.06f);
      for (int p = 0; p < pinsPerPart; ++p) {
        const int32_t index =
            part->PinAdd1(std::to_string(p + 1), x - 0.08f + step / 2 + p * step, y - 0.02f,
                          qsb::qviSides::qvTop, (r * kColumns + c + p) % 50 + 1,
                          qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
        parts.pfPinTable()[static_cast<size_t>(part->pfPinIndexes()[static_cast<size_t>(index - 1)])]
            .ShapeCode = shapes[p % 3];
      }
      part->SetWidth(0.16f);
      part->SetHeight(0.06f);
      part->SetXCenter(x);
      part->SetYCenter(y);
    }
  for (int n = 1; n <= 50; ++n) board.Nets()->Add("N" + std::to_string(n));
  board.Nets()->psSetCurrentNetID(1, 7);
  board.psUpdateBoardExtents();
}

// A board of round pads on a 0.05 in grid 300 pads wide, on the trace layers "Top" and "Bottom",
// no parts: nets N1..N<nets>, top pad i on net i % nets, bottom pad i on net 7 i % nets; extents
// 0..15 in.
struct GridBoard {
  int nets = 0, topPads = 0, bottomPads = 0;
  float padSize = 0.02f;
};

// The placement benchmarks' board: 30,000 nets, 60,000 top and 40,000 bottom pads of 0.04 in.
inline constexpr GridBoard kPlacementBoard{30000, 60000, 40000, 0.04f};

// The board added to a product, with its two layers and its nets' IDs in name order.
struct BuiltGridBoard {
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  std::vector<int32_t> netIds;
};

inline BuiltGridBoard AddGridBoard(qsb::Product& product, const std::string& name, const GridBoard& grid) {
  BuiltGridBoard out;
  auto& board = out.board;
  board = product.CircuitBoards().Add(name);
  out.top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  out.bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round =
      board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, grid.padSize, grid.padSize, 0, 0);
  auto& ids = out.netIds;
  for (int n = 0; n < grid.nets; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n + 1))->ID());
  for (int i = 0; i < grid.topPads; ++i)
    out.top->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                      ids[static_cast<size_t>(i % grid.nets)], 0, 0, 0, "", "", 0, 0);
  for (int i = 0; i < grid.bottomPads; ++i)
    out.bottom->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                         ids[static_cast<size_t>((i * 7) % grid.nets)], 0, 0, 0, "", "", 0, 0);
  board->psSetExtents(0, 0, 15, 15);
  return out;
}

// Two-pin top parts "R1".."R<count>" on every other place of the grid board, part p's pins on the
// nets 2p and 2p + 1 (modulo the nets).
inline void AddTwoPinParts(qsb::CircuitBoard& board, const std::vector<int32_t>& ids, int count) {
  const size_t nets = ids.size();
  for (int p = 0; p < count; ++p) {
    const float x = 0.05f * static_cast<float>((2 * p) % 300), y = 0.05f * static_cast<float>((2 * p) / 300);
    auto part =
        board.Parts()->Add("R" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.025f, y, 0.08f, 0.03f);
    part->PinAdd1("1", x, y, qsb::qviSides::qvTop, ids[static_cast<size_t>(2 * p) % nets], {}, {});
    part->PinAdd1("2", x + 0.05f, y, qsb::qviSides::qvTop, ids[static_cast<size_t>(2 * p + 1) % nets], {},
                  {});
  }
}

}  // namespace quorvex::bench
