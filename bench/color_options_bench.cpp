// The display colour options applied to every board of a product: 10 boards of 30 layers, 100,000
// pads and 5,000 flying-probe test points in all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/color_options.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kBoards = 10, kLayers = 30, kPadsPerBoard = 10000, kTestPointsPerBoard = 500;

void BuildProduct() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  for (int b = 0; b < kBoards; ++b) {
    auto board = product->CircuitBoards().Add("B" + std::to_string(b), "B" + std::to_string(b));
    const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    for (int l = 0; l < kLayers; ++l) {
      const std::string name = "L" + std::to_string(l);
      auto layer = board->Layers()->Add(name, static_cast<qsb::qviLayerTypes>(l % 28), name);
      layer->SetSurface(l % 2 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop);
      // The pads sit on the four conductor, power and ground layers (0, 2, 3, 28).
      if (l % 28 == 0 || l % 28 == 2 || l % 28 == 3) {
        for (int p = 0; p < kPadsPerBoard / 4; ++p)
          layer->pfAddPad(static_cast<float>(p % 100) * 0.1f, static_cast<float>(p / 100) * 0.1f, shape, 0, 0,
                          0, 0, "", "", 0, 0);
      }
    }
    auto flex = board->Fixtures()->Add("FPFK|1", "FPFK|1");
    for (int t = 0; t < kTestPointsPerBoard; ++t)
      flex->TPAdd(t + 1, "TP" + std::to_string(t), static_cast<float>(t) * 0.01f, 0, qsb::qviSides::qvTop,
                  0.05f);
  }
}

void BM_ApplyColorsToSystem(benchmark::State& state) {
  BuildProduct();
  qx::frmOptions& options = qx::gfrmOptions();
  options.Initialize();
  for (auto _ : state) {
    options.ApplyColorsToSystem(false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBoards);
  qx::ResetProgramState();
}
BENCHMARK(BM_ApplyColorsToSystem)->Unit(benchmark::kMillisecond);

}  // namespace
