// The manual placement pop-ups on a large board: "Place Probes On Part Type" forcing probes on
// the top pins of 2,000 parts of one type among 20,000 three-pin parts on 60,000 pads, and the
// preparation of the pad and test point pop-up (dismissed) on a pad of that board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_series.h"
#include "app/views/place_on_pad_menu.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times two manual placement actions on one shared board of three-pin parts. The static
// PopupBenchBoard holds the board data, and BindPopupBoard wraps it in a new application-side
// board for each use. The first benchmark clears the test points, sets up a probe series step and
// times forced placement on one part type; the second adds a test point to a pad and times the pad
// menu for it.
constexpr int kPopupBenchParts = 20000;
constexpr int kPopupBenchTypeEvery = 10;  // 2,000 parts of the type
constexpr quorvex::bench::GridBoard kPopupBenchGrid{20000, 60000, 0, 0.02f};

// The board: every part's three pins on three neighbouring top pads of a row.
struct PopupBenchBoard {
  // Declared before the built board because the constructor adds that board to this product.
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  quorvex::bench::BuiltGridBoard built;
  PopupBenchBoard() {
    built = quorvex::bench::AddGridBoard(*product, "POPUP", kPopupBenchGrid);
    auto& parts = *built.board->Parts();
    for (int p = 0; p < kPopupBenchParts; ++p) {
      const int first = 3 * p;
      // Repeats the grid's layout of 300 pads to a row, 0.05 apart, and must stay in step with it.
      // As 300 is a multiple of three, a part's pins never wrap to the next row.
      const float x = 0.05f * static_cast<float>(first % 300), y = 0.05f * static_cast<float>(first / 300);
      auto part = parts.Add("U" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.05f, y, 0.14f, 0.03f);
      part->SetPartType(p % kPopupBenchTypeEvery == 0 ? "LOGIC" : "RES");
      // Pad numbers start at 1, so part p uses pads 3p + 1 to 3p + 3: p = 100 takes pads 301 to
      // 303, at the start of the second row.
      for (int pin = 0; pin < 3; ++pin)
        part->PinAdd1(std::to_string(pin + 1), x + 0.05f * static_cast<float>(pin), y, qsb::qviSides::qvTop,
                      built.top->PadNetID(first + pin + 1), {}, {});
    }
  }
};

PopupBenchBoard& PadPopupBenchBoard() {
  static PopupBenchBoard board;
  return board;
}

// The caller's collection receives the new binding, but the board beneath it is the shared one, so
// changes made to that board can outlive the binding.
std::shared_ptr<qx::clsMyCircuitBoard> BindPopupBoard(qx::colMyCircuitBoards& boards) {
  auto b = boards.Add(PadPopupBenchBoard().built.board->Key());
  b->InitializeCB(PadPopupBenchBoard().built.board, "Fixture");
  b->GetAllCBValues(true);
  return b;
}

void BM_PlaceOnPartType_ForceTopPins(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  // Has to follow ResetProgramState, since the table being filled belongs to the program state.
  qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
  for (auto _ : state) {
    state.PauseTiming();
    qx::colMyCircuitBoards boards;
    auto b = BindPopupBoard(boards);
    // Deletes from the end, so the indexes still to be visited do not shift.
    for (int32_t i = b->movCBTestPoints->TPCount(); i >= 1; --i) b->movCBTestPoints->TPDelete(i);
    // Comes after the deletion, so the arrays are loaded from a board without test points.
    b->LoadProbesArrays();
    qx::clsProbeSeries series;
    auto group = series.Groups().Add();
    group->SetProbeSeries(&series);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    state.ResumeTiming();
    const int32_t placed = b->PlaceProbesOnPartType(*step, "LOGIC", true, 1);
    state.counters["placed"] = placed;
  }
}
BENCHMARK(BM_PlaceOnPartType_ForceTopPins)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PadPopup_Preparation(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
  qx::colMyCircuitBoards boards;
  auto b = BindPopupBoard(boards);
  auto& built = PadPopupBenchBoard().built;
  // Falls at the start of row 100, at (0, 5), and is the first pin of U10001, a LOGIC part.
  const int32_t pad = 30001;
  b->AddTestPoint("", 0, pad, built.top->PadX(pad), built.top->PadY(pad), 1, 1, "", built.top->PadNetID(pad), 0,
                  false);
  // Read right after the add, so the count serves as the index of the new test point.
  const int32_t tp = b->movCBTestPoints->TPCount();
  for (auto _ : state) benchmark::DoNotOptimize(qx::RunPlaceOnPadMenu(*b, *built.board, built.top.get(), pad, tp, true));
}
BENCHMARK(BM_PadPopup_Preparation)->Unit(benchmark::kMillisecond);

}  // namespace
