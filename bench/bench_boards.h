#pragma once
// A generated board for the drawing benchmarks: 100 x 100 parts 0.2 inch apart, each with a row
// of pins on round, square and oblong pads spread over 50 nets, a top trace layer with one trace
// per row, and net 1 highlighted.
#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace quorvex::bench {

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

}  // namespace quorvex::bench
