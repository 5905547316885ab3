// The whole compare run of two aligned revisions: 20,000 three-pin parts (60,000 pins) and
// 60,000 pads a side on 30,000 nets, 5,000 probes on each board's main set; probes built and
// paired, parts and nets matched both ways, rods checked. Bound: 5 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"

namespace {

constexpr int kRunParts = 20000, kRunProbes = 5000;

std::shared_ptr<qsb::CircuitBoard> RunBoard(const std::shared_ptr<qsb::Product>& product,
                                            const std::string& name) {
  auto grid = quorvex::bench::AddGridBoard(*product, name, {30000, 60000, 60000, 0.02f});
  auto& board = *grid.board;
  const auto& ids = grid.netIds;
  for (int p = 0; p < kRunParts; ++p) {
    const float x = 0.05f * static_cast<float>((3 * p) % 300), y = 0.05f * static_cast<float>((3 * p) / 300);
    auto part =
        board.Parts()->Add("U" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.05f, y, 0.13f, 0.03f);
    for (int k = 0; k < 3; ++k)
      part->PinAdd1(std::to_string(k + 1), x + 0.05f * static_cast<float>(k), y, qsb::qviSides::qvTop,
                    ids[static_cast<size_t>((3 * p + k) % ids.size())], {}, {});
  }
  board.Nets()->psCountNetPins();
  auto record = qx::gfGetProductFixture(product.get())->MyCircuitBoards().Add(board.Key());
  record->InitializeCB(grid.board, "Fixture");
  record->GetAllCBValues(true);
  auto set = qx::gfGetFixture(grid.board.get(), "MFK|");
  for (int i = 0; i < kRunProbes; ++i) {
    const int pad = (i * 11) % 60000;
    set->TPAddWithNet(i + 1, "", grid.top->PadX(pad + 1), grid.top->PadY(pad + 1), qsb::qviSides::qvTop,
                      0.02f, grid.top->PadNetID(pad + 1));
  }
  return grid.board;
}

struct RunPair {
  std::shared_ptr<qsb::CircuitBoard> one, two;
  RunPair() {
    auto main = qx::gfGetOrAddProduct("Fixture", "FX|");
    auto revision = qx::gfGetOrAddProduct("Rev 2", "RVK1");
    one = RunBoard(main, "B1");
    two = RunBoard(revision, "B2");
  }
};

void BM_CompareRun_AlignedRevisions(benchmark::State& state) {
  static RunPair pair;
  for (auto _ : state) {
    qx::gCompareState().CBsAligned = true;
    qx::gsRunCompareAnalysis(pair.one, pair.two);
  }
  state.counters["run_done"] = qx::gCompareState().CompareRunDone ? 1 : 0;
}
BENCHMARK(BM_CompareRun_AlignedRevisions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
