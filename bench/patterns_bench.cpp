// Patterns: reading a PATTERNS section and placing a 100-pin pattern on many parts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"

namespace {

using namespace qsb;

// 300 footprints of 24 pads each (7,200 pins), as section statements.
std::vector<GCStatement> PatternStatements() {
  std::vector<GCStatement> out;
  for (int f = 0; f < 300; ++f) {
    out.push_back(GCStatement{"PATTERNDEF", "FP" + std::to_string(f), 'P'});
    for (int p = 1; p <= 24; ++p) {
      const int32_t point = gfStoreGCPoint(0.05f * static_cast<float>(p), 0.1f * static_cast<float>(f % 7));
      out.push_back(
          GCStatement{"PADSTACKREF", "PS1|" + std::to_string(p) + "|" + std::to_string(point) + "|90", 'P'});
    }
  }
  return out;
}

void BM_ReadPatternsSection(benchmark::State& state) {
  ResetLibraryState();
  gsInitGCWorkspace();
  const std::vector<GCStatement> statements = PatternStatements();
  for (auto _ : state) {
    Patterns patterns;
    patterns.ReadPatternsSection(statements);
    benchmark::DoNotOptimize(patterns.Count());
  }
}
BENCHMARK(BM_ReadPatternsSection)->Unit(benchmark::kMillisecond);

// One 100-pin pattern placed on 1,500 parts (150,000 pads handed to the pad stack placement).
void BM_PlacePatternOnParts(benchmark::State& state) {
  ResetLibraryState();
  gsInitGCWorkspace();
  Patterns patterns;
  auto pattern = patterns.PatternDef("QFP100");
  for (int p = 1; p <= 100; ++p)
    pattern->PadStackRef("PS1", std::to_string(p),
                         "(" + std::to_string(0.02 * p) + ", " + std::to_string(0.01 * (p % 25)) + ", 45)");
  ArtWorks artWorks;
  CircuitBoard board;
  Part part;
  for (auto _ : state) {
    state.PauseTiming();
    gfPatternTables().seamPadStacks = {"PS1"};
    gfPatternTables().seamPins.clear();
    gfPatternTables().seamPins.reserve(150000);
    state.ResumeTiming();
    for (int i = 0; i < 1500; ++i)
      pattern->PlaceOnBoard(0, board, nullptr, nullptr, artWorks, *board.Layers(), *board.DrillCollection(),
                            part, 0.5f * static_cast<float>(i % 40), 0.5f * static_cast<float>(i / 40),
                            static_cast<float>(90 * (i % 4)), i % 3 == 0 ? 1 : 0, 1);
    benchmark::DoNotOptimize(gfPatternTables().seamPins.size());
  }
}
BENCHMARK(BM_PlacePatternOnParts)->Unit(benchmark::kMillisecond);

}  // namespace
