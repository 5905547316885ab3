// Packages made from the parts of a board: 1,500 parts with 7,000 pins in 300 footprints, with
// pads on both trace layers and a drill under every fourth footprint's pins.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

using namespace qsb;

// Builds a board whose parts repeat a fixed set of footprints, then times how GCPackages turns
// those parts into packages. Each footprint has its own pin pitch and is used by five of the 1,500
// parts, so the work includes recognising repeats as well as making new packages. Pads and drill
// points are placed at the same coordinates as the pins.
std::unique_ptr<CircuitBoard> BoardPackagesMakeBoard() {
  auto board = std::make_unique<CircuitBoard>();
  std::string key = "TOP";
  auto top = board->Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top", &key);
  key = "BOTTOM";
  auto bottom = board->Layers()->Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom", &key);
  board->pfShapeTables().Primitives1.push_back(Primitive1Entry{5, 0.05f, 0.05f, 0});
  auto main = board->DrillCollection()->Add("", "Main");
  main->SetHoleType(qviGCHoleType::qvHTElectrical);
  main->psSetDrillSpan(1);
  int32_t tool = 0;
  for (int p = 0; p < 1500; ++p) {
    const int footprint = p % 300;
    const int pins = footprint < 200 ? 4 : 6;  // 200 x 4 + 100 x 6 pins per 300 parts: 7,000 in all
    auto part = board->Parts()->Add("U" + std::to_string(p), qviSides::qvTop);
    // Parts stand 2 apart in rows of 40: p = 41 is at x 2, y 2. The widest part spans 5 x 0.1696 =
    // 0.848, so neighbours never overlap.
    const float x = 2.0f * static_cast<float>(p % 40), y = 2.0f * static_cast<float>(p / 40);
    for (int i = 0; i < pins; ++i) {
      // The pitch runs from 0.05 for footprint 0 to 0.1696 for footprint 299. Parts 7 and 307 get
      // the same pitch and pin count, and so the same footprint.
      const float pitch = 0.05f + 0.0004f * static_cast<float>(footprint);
      const float px = x + pitch * static_cast<float>(i), py = y;
      part->pfAddPin(std::to_string(i + 1), px, py, 1, false, 0, 0, 0, false, 0);
      top->pfAddPad(px, py, 8193, 0, 0, 0, 0, "", "", 0, 0);
      bottom->pfAddPad(px, py, 8193, 0, 0, 0, 0, "", "", 0, 0);
      // Every drill point gets a number of its own, counted from 1 across the board; 1,750 are
      // made in all.
      if (footprint % 4 == 0) main->pfAddDrillPoint(px, py, 0.03f, true, 0, ++tool);
    }
  }
  return board;
}

void BM_MakePackagesFromParts(benchmark::State& state) {
  ResetLibraryState();
  int32_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The board and the package list are both new in each pass, so no pass finds packages left by
    // the one before.
    auto board = BoardPackagesMakeBoard();
    GCPackages packages;
    state.ResumeTiming();
    packages.MakePackagesFromParts(board.get());
    made = packages.Count();
    benchmark::DoNotOptimize(made);
  }
  state.counters["packages"] = made;
}
BENCHMARK(BM_MakePackagesFromParts)->Unit(benchmark::kMillisecond);

}  // namespace
