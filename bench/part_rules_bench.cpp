// The part rules on a generated board of 20,000 two-pin parts in a grid, with 200 packages whose
// bodies carry probe keep-out tolerances: 100,000 probe-to-part separation checks, and every
// set-part-type rule over the parts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/model/part_types.h"
#include "app/model/set_part_types.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"

namespace {

using namespace qsb;

// Times probe-to-part separation checks and the set-part-type rules on the same kind of generated
// board. PartRulesMakeProduct lays out square parts in a grid and spreads them over packages with
// different keep-out tolerances. Both benchmarks reset the global state before they build the
// product, then restore with the timer paused whatever a pass may have changed, so that each pass
// does the same work.
constexpr int kPartRulesParts = 20000;
constexpr int kPartRulesColumns = 150;

std::shared_ptr<Product> PartRulesMakeProduct() {
  auto product = std::make_shared<Product>();
  auto board = product->CircuitBoards().Add("B");
  // Tolerances cycle through five values: PK0 gets 0.005, PK4 gets 0.025 and PK5 is back at 0.005.
  for (int k = 0; k < 200; ++k) {
    auto package = product->Packages().Add("PK" + std::to_string(k));
    package->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout,
                                         0.005f * static_cast<float>(k % 5 + 1));
  }
  const char* prefixes[] = {"R", "C", "U", "L", "X"};
  for (int p = 0; p < kPartRulesParts; ++p) {
    // Cells are 0.25 wide and bodies 0.1, which leaves a gap of 0.15 between neighbours.
    const float x = 0.25f * static_cast<float>(p % kPartRulesColumns);
    const float y = 0.25f * static_cast<float>(p / kPartRulesColumns);
    auto part = board->Parts()->Add(std::string(prefixes[p % 5]) + std::to_string(p), qviSides::qvTop,
                                    x + 0.05f, y + 0.05f, 0.1f, 0.1f);
    part->PinAdd1("1", x + 0.02f, y + 0.05f, qviSides::qvTop, 0, {}, {});
    part->PinAdd1("2", x + 0.08f, y + 0.05f, qviSides::qvTop, 0, {}, {});
    part->SetPartType("OTHER");
    // As 200 is a multiple of five, all parts of a package share one name prefix: PK7 is used by
    // U7, U207 and so on, with tolerance 0.015.
    part->SetPackageRef("PK" + std::to_string(p % 200));
    // Vertices already in the outline are deleted from the end first, so the corners added below
    // are all it holds.
    auto body = part->BodyOutline();
    while (body->VertexCount() > 0) body->VertexDelete(body->VertexCount());
    // The fifth corner repeats the first, so the path returns to its start.
    const float corners[5][2] = {{x, y}, {x + 0.1f, y}, {x + 0.1f, y + 0.1f}, {x, y + 0.1f}, {x, y}};
    for (int i = 0; i < 5; ++i)
      body->VertexAdd(i + 1,
                      i == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO,
                      corners[i][0], corners[i][1]);
    body->SetClosed(true);
  }
  return product;
}

void BM_PartSeparationChecks(benchmark::State& state) {
  ResetLibraryState();
  qx::ResetProgramState();
  auto product = PartRulesMakeProduct();
  auto board = product->CircuitBoards().Item(1);
  qx::ProbeLib().params.UseCenterSpacing = true;
  qx::ProbeLib().params.ProbeToPartSeparations.assign(4, 0.05f);
  int32_t broken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied before each pass, so no pass profits from keep-outs left by the one before.
    qx::PartKeepouts() = {};
    state.ResumeTiming();
    broken = 0;
    // A fixed seed inside the loop gives every pass the same 100,000 points, so the broken count
    // is comparable between runs.
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
      // Unsigned arithmetic wraps on overflow, which this generator relies on.
      seed = seed * 1103515245u + 12345u;
      // Spans the grid's width, from 0 to just under 37.5; a remainder of 5000 gives 18.75.
      const float x = 0.25f * kPartRulesColumns * static_cast<float>(seed % 10000) / 10000.0f;
      seed = seed * 1103515245u + 12345u;
      // The integer division gives 133 full rows, so y stays just under 33.25.
      const float y =
          0.25f * (kPartRulesParts / kPartRulesColumns) * static_cast<float>(seed % 10000) / 10000.0f;
      float distance = 0;
      std::shared_ptr<Part> part;
      if (qx::gfCheckPartSeparation(board.get(), x, y, static_cast<int32_t>(qviSides::qvTop), 1, distance, "",
                                    part, false))
        ++broken;
    }
    benchmark::DoNotOptimize(broken);
  }
  state.counters["broken"] = broken;
}
BENCHMARK(BM_PartSeparationChecks)->Unit(benchmark::kMillisecond);

void BM_RunAllSetPartTypeRules(benchmark::State& state) {
  ResetLibraryState();
  qx::ResetProgramState();
  // Must follow ResetProgramState, so that the reset cannot clear the rules just set.
  qx::gsSetDefaultPartTypeRules();
  auto product = PartRulesMakeProduct();
  auto board = product->CircuitBoards().Item(1);
  for (auto _ : state) {
    state.PauseTiming();
    // The rules change part types, so every part goes back to OTHER; otherwise later passes would
    // start from the previous result.
    for (const auto& part : *board->Parts()) part->SetPartType("OTHER");
    state.ResumeTiming();
    qx::gsRunAllSetPartTypeRules(*board);
  }
}
BENCHMARK(BM_RunAllSetPartTypeRules)->Unit(benchmark::kMillisecond);

}  // namespace
