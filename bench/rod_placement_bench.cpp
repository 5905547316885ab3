// Rods and stand-offs in bulk: automatic placement of both (kind 2) on a generated 16 by 12 inch
// board with 5,000 parts and 5,000 probes, and 10,000 picks on a plate of 20,000 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/fixture/pressure_rods.h"
#include "app/fixture/rod_items.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// A fresh program with one product: the default plates and a 16 x 12 inch board holding 5,000
// parts and 5,000 probes at pseudo-random places (the same every run).
std::shared_ptr<qsb::Product> RodBenchProduct() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  qx::CurrentSession().SetCurrentProduct(product);
  // The plates must exist before the lookups by "PEPK|" and "ProbePlate", here and in the
  // benchmarks.
  qx::gsCreateDefaultPlates(product.get());
  auto board = product->CircuitBoards().Add("B");
  auto outline = board->Outline("", "", "");
  outline->RectRound("16", "12", "0", "", "", "", "(0,0)");
  // The offsets are half of 16 and 12: a rectangle centred on (0,0) moves to span 0 to 16 and 0 to
  // 12, the same ranges from which the places below are drawn.
  outline->SetOffset(qsb::qviAxes::qvXAxis, 8);
  outline->SetOffset(qsb::qviAxes::qvYAxis, 6);
  uint32_t seed = 12345;
  const auto next = [&seed](float range) {
    // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on. The
    // lowest 8 bits, the least random ones, are dropped; the remaining 24 fit a float exactly, and
    // dividing by 2 to the power 24 gives a value from 0 up to but not including 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
  };
  auto parts = board->Parts();
  // Parts and probes draw from one sequence, so changing the number of parts also moves all the
  // probes.
  for (int i = 0; i < 5000; ++i)
    parts->Add("U" + std::to_string(i), i % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, next(16),
               next(12), 0.08f, 0.06f);
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  for (int i = 0; i < 5000; ++i) {
    // The returned value identifies the new probe in the SetTPFamily call that follows.
    const int32_t at = main->TPAdd(i + 1, "T" + std::to_string(i), next(16), next(12),
                                   i % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f);
    main->SetTPFamily(at, 1);
  }
  qx::gsSetCurrentPlate(product->Plates().Item(std::string_view("PEPK|")));
  return product;
}

void BM_RodAutoPlaceBoth16x12(benchmark::State& state) {
  auto product = RodBenchProduct();
  auto pressure = product->Plates().Item(std::string_view("PEPK|"));
  auto probe = product->Plates().Item(std::string_view("ProbePlate"));
  qx::PressureRodsEditor editor;
  editor.Load();
  editor.ChooseKind(2);
  for (auto _ : state) {
    // Removing the rods and stand-offs of the previous pass is kept out of the measured time.
    // Without the removal, a second pass would start on plates that are already filled.
    state.PauseTiming();
    qx::gsDeleteAllRodItems(qx::gfGetOrAddPlateRodsObject(pressure.get()).get());
    qx::gsDeleteAllStandoffItems(qx::gfGetOrAddPlateStandoffsObject(probe.get()).get());
    // Gives each run the same current plate to start from.
    qx::gsSetCurrentPlate(pressure);
    state.ResumeTiming();
    editor.Run();
  }
  state.counters["rods"] = editor.HoldDownCount();
  state.counters["standoffs"] = editor.StandoffCount();
  qx::ResetProgramState();
}
BENCHMARK(BM_RodAutoPlaceBoth16x12)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Pick10000On20000Elements(benchmark::State& state) {
  auto product = RodBenchProduct();
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  qx::gsSetCurrentPlate(plate);
  auto drill = qx::gfGetOrAddPlateDrillObject(plate.get());
  // A grid of 200 by 100 circles, 0.08 apart in x and 0.1 in y.
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 100; ++j)
      drill->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, i * 0.08f, j * 0.1f, 0, 0, 0.02f);
  int64_t found = 0;
  for (auto _ : state) {
    // Column k % 200 and row k / 200 aim at the centre coordinates used for the circles, covering
    // rows 0 to 49. Pick 201 goes to column 1, row 1, at (0.08, 0.1).
    for (int k = 0; k < 10000; ++k)
      found +=
          qx::gfPickPlateItemAtXY(plate.get(), 2, 0, (k % 200) * 0.08f, ((k / 200) % 100) * 0.1f, 0) ? 1 : 0;
  }
  // The sum runs over all passes, so it grows with the iteration count: three passes that hit on
  // each pick give 30,000.
  state.counters["found"] = static_cast<double>(found);
  qx::ResetProgramState();
}
BENCHMARK(BM_Pick10000On20000Elements)->Unit(benchmark::kMillisecond);

}  // namespace
