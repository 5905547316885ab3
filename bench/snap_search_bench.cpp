// The snap search at 10,000 points over a board of 10,000 parts (100 x 100, 0.5 inch apart)
// with 50,000 pads (five per part) and a trace beside each row of parts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/snap_search.h"
#include "platform/services.h"

namespace {

constexpr int kSide = 100;
constexpr float kSnapSearchPitch = 0.5f;

void SnapSearchBuildBoard() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  auto& system = qsb::System::Ensure();
  auto board = system.Products().Add("P")->CircuitBoards().Add("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetViewTop(true);
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
  auto parts = board->Parts();
  for (int i = 0; i < kSide; ++i) {
    const float y = static_cast<float>(i) * kSnapSearchPitch;
    top->AddTrace(0, y + 0.2f, kSide * kSnapSearchPitch, y + 0.2f, 0.01f, 1);
    for (int j = 0; j < kSide; ++j) {
      const float x = static_cast<float>(j) * kSnapSearchPitch;
      parts->Add("U" + std::to_string(i * kSide + j), qsb::qviSides::qvTop, x, y, 0.3f, 0.1f);
      for (int k = 0; k < 5; ++k) top->pfAddPad(x - 0.12f + 0.06f * k, y, round, 2, 0, 0, 0, "", "", 0, 0);
    }
  }
  board->psSetExtents(-0.5f, -0.5f, kSide * kSnapSearchPitch, kSide * kSnapSearchPitch);
}

void BM_SnapSearchPerPoint(benchmark::State& state) {
  SnapSearchBuildBoard();
  using K = qsb::qviSnapTo;
  int32_t bits = static_cast<int32_t>(state.range(0));
  int found = 0;
  for (auto _ : state) {
    // 10,000 points spread over the board: on pads, beside traces, between parts.
    for (int n = 0; n < 10000; ++n) {
      const float x = static_cast<float>((n * 37) % 5000) * 0.01f,
                  y = static_cast<float>((n * 53) % 5000) * 0.01f;
      float sx = x, sy = y;
      K kind = K::qvSnapToNone;
      qsb::gsFindSnapPoint(x, y, qsb::qviSides::qvTop, bits, sx, sy, kind, nullptr, "");
      found += kind != K::qvSnapToNone;
    }
  }
  // Time per iteration in ms over 10,000 points: a tenth of it is microseconds per point.
  state.counters["hits"] = found / static_cast<double>(state.iterations());
}
// Pads only; traces and corners; part centres; everything a probe placement asks for.
BENCHMARK(BM_SnapSearchPerPoint)
    ->Arg(1)
    ->Arg(66)
    ->Arg(128)
    ->Arg(1 + 2 + 8 + 64 + 128)
    ->Unit(benchmark::kMillisecond);

}  // namespace
