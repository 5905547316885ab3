// Plate holes in bulk: 20,000 socket holes added to a plate through the hole index (each
// refused where a hole covers its point), the duplicate drill check over them, and 10,000
// selected holes deleted in one pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_holes.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"

namespace {

constexpr int kHoleColumns = 200, kHoleRows = 100;  // 20,000 points 0.1 inch apart


std::shared_ptr<qsb::Plate> PlateWithHoles() {
  auto plate = std::make_shared<qsb::Plate>();
  auto drill = qx::gfGetOrAddPlateDrillObject(plate.get());
  // One index serves all the additions to this plate. It is made after the drill object exists and
  // passed to each call, which can then look up covering holes through it.
  qx::PlateHoleIndex index(plate.get());
  // The points are 0.1 apart and the size is 0.067, so no hole reaches its neighbour's point and
  // none is refused for that.
  for (int i = 0; i < kHoleColumns; ++i)
    for (int j = 0; j < kHoleRows; ++j)
      qx::gfAddPlateHole(plate.get(), drill, 0.067f, i * 0.1f, j * 0.1f, false, "", &index);
  return plate;
}

void BM_PlateAdd20000SocketHoles(benchmark::State& state) {
  qx::ResetProgramState();
  for (auto _ : state) {
    auto plate = PlateWithHoles();
    benchmark::DoNotOptimize(qx::gfGetPlateDrillObject(plate.get())->ElementCount());
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateAdd20000SocketHoles)->Unit(benchmark::kMillisecond);

void BM_PlateDuplicateCheck20000(benchmark::State& state) {
  qx::ResetProgramState();
  auto plate = PlateWithHoles();
  auto drill = qx::gfGetPlateDrillObject(plate.get());
  std::vector<int32_t> duplicates;
  // The holes all have different points, so the check is timed on a drill object without
  // duplicates.
  for (auto _ : state) benchmark::DoNotOptimize(qx::gfFindDuplicateHoles(drill.get(), duplicates));
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateDuplicateCheck20000)->Unit(benchmark::kMillisecond);

void BM_PlateDelete10000SelectedHoles(benchmark::State& state) {
  qx::ResetProgramState();
  for (auto _ : state) {
    // Deleting uses up the holes, so each round needs a new plate, built and selected with the
    // clock stopped.
    state.PauseTiming();
    auto plate = PlateWithHoles();
    auto drill = qx::gfGetPlateDrillObject(plate.get());
    // Elements count from 1. Steps of two select 1, 3, up to 19,999, which is 10,000 holes spread
    // evenly among the ones that stay, not one solid run.
    for (int32_t i = 1; i <= drill->ElementCount(); i += 2) drill->SetElementSelected(i, true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qx::gfDeleteSelectedElements(drill.get()));
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateDelete10000SelectedHoles)->Unit(benchmark::kMillisecond);

}  // namespace
