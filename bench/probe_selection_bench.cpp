// Selected test points on a panel of four boards of 10,000 test points each: box selection of
// half of them, sequential numbering of the selection, and deleting it (through the per-board
// objects, and one by one through the set as before).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_selection.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"

namespace {

constexpr int kProbeSelectionBoards = 4, kPoints = 10000;

// A fresh panel: test points on a 100 x 100 grid 0.1 apart, sorted by number; the left half
// (x below 5) is what the box takes.
struct SelectionPanel {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  SelectionPanel() {
    qx::ResetProgramState();
    qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
    qx::CurrentSession().SetCurrentProduct(product);
    for (int b = 0; b < kProbeSelectionBoards; ++b) {
      auto board = product->CircuitBoards().Add("B" + std::to_string(b));
      auto set = board->Fixtures()->Add("MFK|", "MFK|");
      for (int i = 0; i < kPoints; ++i)
        set->TPAddWithNet(0, "", 0.1f * static_cast<float>(i % 100), 0.1f * static_cast<float>(i / 100),
                          qsb::qviSides::qvTop, 0.05f, 0);
      set->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
      auto object = qx::CurrentMyFixture().MyCircuitBoards().Add(board->Key());
      object->InitializeCB(board, "MFK|");
    }
  }
  ~SelectionPanel() { qx::ResetProgramState(); }
};

void BM_ProbeSelection_BoxSelectHalf(benchmark::State& state) {
  SelectionPanel panel;
  for (auto _ : state) {
    qx::gsResetAllTestPointSelections();
    benchmark::DoNotOptimize(qx::gfSelectTestPointsInBox(-1, -1, 4.95f, 20, 4));
  }
  state.SetItemsProcessed(state.iterations() * kProbeSelectionBoards * kPoints);
}
BENCHMARK(BM_ProbeSelection_BoxSelectHalf)->Unit(benchmark::kMillisecond);

void BM_ProbeSelection_NumberSelectedSequentially(benchmark::State& state) {
  SelectionPanel panel;
  qx::gfSelectTestPointsInBox(-1, -1, 4.95f, 20, 4);
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& board : panel.product->CircuitBoards())
      for (const auto& set : *board->Fixtures())
        for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPNumber(i, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qx::gfNumberAllSelectedSequentially(1, false));
  }
  state.SetItemsProcessed(state.iterations() * kProbeSelectionBoards * kPoints / 2);
}
BENCHMARK(BM_ProbeSelection_NumberSelectedSequentially)->Unit(benchmark::kMillisecond);

void BM_ProbeSelection_DeleteSelected(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto panel = std::make_unique<SelectionPanel>();
    qx::gfSelectTestPointsInBox(-1, -1, 4.95f, 20, 4);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qx::gfDeleteAllSelectedTestPoints());
    state.PauseTiming();
    panel.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kProbeSelectionBoards * kPoints / 2);
}
BENCHMARK(BM_ProbeSelection_DeleteSelected)->Unit(benchmark::kMillisecond)->Iterations(3);

// The former way: one TPDelete per selected test point of one board, each rebuilding the set's
// ID map (a quarter of the panel, to keep the run short).
void BM_ProbeSelection_DeleteSelectedOneByOneOneBoard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto panel = std::make_unique<SelectionPanel>();
    qx::gfSelectTestPointsInBox(-1, -1, 4.95f, 20, 4);
    auto set = panel->product->CircuitBoards().Item(1)->Fixtures()->Item(1);
    state.ResumeTiming();
    for (int32_t n = set->TPCount(); n >= 1; --n)
      if (set->TPSelected(n)) set->TPDelete(n);
    state.PauseTiming();
    panel.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints / 2);
}
BENCHMARK(BM_ProbeSelection_DeleteSelectedOneByOneOneBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
