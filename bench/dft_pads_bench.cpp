// The ICT access pad rules over a generated board of 100,000 outer pads (60,000 top, 40,000
// bottom), 20,000 two-pin parts and 2,000 personality pins: every pad decided with the part
// search (statuses empty), then every pad again from its cached status.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/dft_pads.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/services.h"

namespace {

// Keeps the generated board and the pad rules together, so the statuses cached while the pads are
// decided last from one pass to the next until they are cleared.
struct DftPadsBenchBoard {
  quorvex::bench::BuiltGridBoard built;
  qx::clsDFTPads pads;
};

// The resets come first because the panel is then added to the current session's system. Resetting
// later would take it away from under the board, which is why each benchmark resets the program
// state only once its loop is done.
std::unique_ptr<DftPadsBenchBoard> MakeDftPadsBenchBoard() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto out = std::make_unique<DftPadsBenchBoard>();
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  out->built = quorvex::bench::AddGridBoard(*product, "Board", quorvex::bench::kPlacementBoard);
  out->built.top->SetSurface(qsb::qviSides::qvTop);
  out->built.bottom->SetSurface(qsb::qviSides::qvBottom);
  quorvex::bench::AddTwoPinParts(*out->built.board, out->built.netIds, 20000);
  auto pins = product->DrawingObjects().Add("PPNS|");
  // The pins form a grid of 50 columns and 40 rows, shifted by 0.013: pin 51 lands at x = 0.3 * 1
  // + 0.013 = 0.313 and y = 0.313.
  for (int i = 0; i < 2000; ++i)
    pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0.3f * static_cast<float>(i % 50) + 0.013f,
                     0.3f * static_cast<float>(i / 50) + 0.013f, 0, 0, 0.01f);
  for (auto& layer : {out->built.top, out->built.bottom})
    for (int32_t p = 1; p <= layer->PadCount(); ++p) layer->SetQVPadType(p, qsb::qviPadType::qvPTPad);
  return out;
}

// The flags, status and part are declared afresh for each pad, so no answer leaks into the next
// pad's call. Pad indexes run from 1 to PadCount() inclusive.
int64_t DftPadsBenchPass(DftPadsBenchBoard& b) {
  int64_t access = 0;
  for (auto& layer : {b.built.top, b.built.bottom})
    for (int32_t p = 1; p <= layer->PadCount(); ++p) {
      bool u = false, m = false, mp = false, single = false;
      int32_t status = 0, part = 0;
      access += b.pads.PadIsProbeable(*layer, p, u, m, mp, status, false, true, part, single) ? 1 : 0;
    }
  return access;
}

void BM_PadIsProbeableFirst(benchmark::State& state) {
  auto b = MakeDftPadsBenchBoard();
  int64_t access = 0;
  for (auto _ : state) {
    // Clearing is kept out of the timing. Without it, every iteration after the first would
    // measure cached statuses instead of the part search.
    state.PauseTiming();
    b->pads.ClearAllPadStatusSettings();
    state.ResumeTiming();
    access = DftPadsBenchPass(*b);
  }
  state.counters["access pads"] = static_cast<double>(access);
  qx::ResetProgramState();
}
BENCHMARK(BM_PadIsProbeableFirst)->Unit(benchmark::kMillisecond);

void BM_PadIsProbeableCached(benchmark::State& state) {
  auto b = MakeDftPadsBenchBoard();
  // This untimed pass fills the statuses, so even the first timed iteration finds them cached.
  DftPadsBenchPass(*b);
  for (auto _ : state) benchmark::DoNotOptimize(DftPadsBenchPass(*b));
  qx::ResetProgramState();
}
BENCHMARK(BM_PadIsProbeableCached)->Unit(benchmark::kMillisecond);

}  // namespace
