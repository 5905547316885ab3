// Patterns: reading a PATTERNS section and placing a 100-pin pattern on many parts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

using namespace qsb;

// 300 footprints of 24 pads each (7,200 pins), as section statements.
std::vector<GCStatement> PatternStatements() {
  std::vector<GCStatement> out;
  for (int f = 0; f < 300; ++f) {
    out.push_back(GCStatement{"PATTERNDEF", "FP" + std::to_string(f), 'P'});
    for (int p = 1; p <= 24; ++p) {
      // The statement carries the number returned for the stored point, not its coordinates. For f
      // = 8 and p = 3 the point is (0.15, 0.1), since 8 % 7 is 1.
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
  // The statements hold numbers of stored points, so they are built after the library reset and
  // the workspace setup, and once for all rounds.
  const std::vector<GCStatement> statements = PatternStatements();
  for (auto _ : state) {
    Patterns patterns;
    patterns.ReadPatternsSection(statements);
    benchmark::DoNotOptimize(patterns.Count());
  }
}
BENCHMARK(BM_ReadPatternsSection)->Unit(benchmark::kMillisecond);

// One 100-pin pattern placed on 1,500 parts: 150,000 pins and pads through the pad stack
// placement, on a fresh board each round.
void BM_PlacePatternOnParts(benchmark::State& state) {
  ResetLibraryState();
  gsInitGCWorkspace();
  Patterns patterns;
  auto pattern = patterns.PatternDef("QFP100");
  // Here the position goes in as text with three values: pin 30 is at 0.6 and 0.05, because 30 %
  // 25 is 5, followed by 45.
  for (int p = 1; p <= 100; ++p)
    pattern->PadStackRef("PS1", std::to_string(p),
                         "(" + std::to_string(0.02 * p) + ", " + std::to_string(0.01 * (p % 25)) + ", 45)");
  ArtWorks artWorks;
  Primitives primitives;
  primitives.CircleDef("C30", "0.03");
  PadStacks stacks;
  stacks.PadStack("PS1")->Pad("TOP", "C30", "", "", "", "", "");
  size_t pins = 0;
  for (auto _ : state) {
    // The board, its layer and its parts are set up with the clock stopped. They are locals of the
    // loop body, so their destruction at the end of the round falls after ResumeTiming and is
    // counted.
    state.PauseTiming();
    CircuitBoard board;
    std::string key = "TOP";
    board.Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top", &key);
    // Placement is begun again for each new board, once its layer exists and before the first
    // PlaceOnBoard.
    psBeginPadStackPlacement(board, primitives, stacks);
    std::vector<std::shared_ptr<Part>> parts;
    for (int i = 0; i < 1500; ++i)
      parts.push_back(board.Parts()->Add("U" + std::to_string(i), qviSides::qvTop));
    state.ResumeTiming();
    // Parts stand 40 to a row, 0.5 apart, and the angle steps through 0, 90, 180 and 270. Part 43
    // lands at (1.5, 0.5) with angle 270.
    for (int i = 0; i < 1500; ++i)
      pattern->PlaceOnBoard(0, board, &stacks, &primitives, artWorks, *board.Layers(),
                            *board.DrillCollection(), *parts[static_cast<size_t>(i)],
                            0.5f * static_cast<float>(i % 40), 0.5f * static_cast<float>(i / 40),
                            static_cast<float>(90 * (i % 4)), i % 3 == 0 ? 1 : 0, 1);
    // The count is read back from the layer, so the counter shows whether the pads of the last
    // round really arrived there; 1,500 parts of 100 pins should give 150,000.
    pins = static_cast<size_t>(board.Layers()->Item("TOP")->PadsCount());
    benchmark::DoNotOptimize(pins);
  }
  state.counters["pads"] = static_cast<double>(pins);
}
BENCHMARK(BM_PlacePatternOnParts)->Unit(benchmark::kMillisecond);

}  // namespace
