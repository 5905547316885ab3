// Plate item batches: socket drills for 20,000 placed probes, and the panel copy of 5,000 drill
// points onto 16 boards (each copy checking the points already taken).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/part_cutouts.h"
#include "app/fixture/plate_clipboard.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plates.h"
#include "app/fixture/probe_drilling.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

void BM_PlateSocketDrillsFor20000Probes(benchmark::State& state) {
  qx::ResetProgramState();
  qsb::Fixture set;
  // The first argument runs from 1 to 20,000 without repeats: i = 2 and j = 5 give 206.
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 100; ++j)
      set.TPAdd(i * 100 + j + 1, "", i * 0.1f, j * 0.1f, qsb::qviSides::qvBottom, 0.05f);
  for (auto _ : state) {
    // A new plate each round keeps the drills of earlier rounds out of the way of the new ones.
    auto plate = std::make_shared<qsb::Plate>();
    auto drill = qx::gfGetOrAddPlateDrillObject(plate.get());
    benchmark::DoNotOptimize(qx::gfAddProbeDrills(plate.get(), &set, 0, drill, false));
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateSocketDrillsFor20000Probes)->Unit(benchmark::kMillisecond);

void BM_PlatePanelCopy5000ItemsTo16Boards(benchmark::State& state) {
  qx::ResetProgramState();
  qsb::DrawingObject source;
  // The 100 by 50 circles span 4.95 by 2.45, well under the 10 between the paste positions below.
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 50; ++j)
      source.ElementAdd(qsb::qviDrawingShapes::qvDSCircle, i * 0.05f, j * 0.05f, 0, 0, 0.02f);
  for (auto _ : state) {
    qsb::DrawingObject target;
    // Copy 6 goes to (20, 10) turned by 180 degrees, and copy 16 to (0, 40) unturned. The target
    // keeps filling during a round, so the last copy is pasted into one that can already hold
    // 75,000 elements.
    for (int b = 1; b <= 16; ++b)
      qx::gsPasteElementsRotated(source, target, 0, 0, static_cast<float>(b % 4) * 10.0f,
                                 static_cast<float>(b / 4) * 10.0f, (b % 4) * 90, false);
    benchmark::DoNotOptimize(target.ElementCount());
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlatePanelCopy5000ItemsTo16Boards)->Unit(benchmark::kMillisecond);

void BM_PlatePartCutoutsFor20000Parts(benchmark::State& state) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  qx::CurrentSession().SetCurrentProduct(product);
  auto board = product->CircuitBoards().Add("B", "B");
  // The parts stand 200 to a row, 0.5 apart, and reach (99.5, 49.5), so the plate added below from
  // (-1, -1) covers their positions.
  for (int i = 0; i < 20000; ++i) {
    auto part =
        board->Parts()->Add("U" + std::to_string(i), qsb::qviSides::qvTop, static_cast<float>(i % 200) * 0.5f,
                            static_cast<float>(i / 200) * 0.5f, 0.4f, 0.2f);
    part->SetPackageHeight(0.7f);
    part->psSetPinCount(2);
  }
  for (auto _ : state) {
    // gfAddBoardPartCutouts is given just the board, so the plate must already be in the product,
    // with its offset and thickness set, before the clock starts.
    state.PauseTiming();
    auto plate = qx::gfAddPlate(product.get(), "Top", 1, -1, -1, 101, 51);
    plate->SetOffset(qsb::qviAxes::qvZAxis, 1);
    plate->SetThickness(0.375f);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qx::gfAddBoardPartCutouts(board.get(), false));
    state.PauseTiming();
    // Removing the plate by its key stops plates from piling up in the product, where each round
    // would otherwise have one more than the last.
    product->Plates().Remove(std::string_view(plate->Key()));
    state.ResumeTiming();
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlatePartCutoutsFor20000Parts)->Unit(benchmark::kMillisecond);

}  // namespace
