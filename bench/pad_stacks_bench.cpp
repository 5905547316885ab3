// Pad stack placement of a large GenCAM board: one through via stack placed 30,000 times over
// 12 layers and 7,000 two-pad pins, then flushed to the layers.
#include <benchmark/benchmark.h>

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

using namespace qsb;

// Times placing one through via stack at 30,000 points and one surface pin stack at 7,000, on a
// board of twelve layers. Each pass sets up the workspace, layers, shapes, stacks and parts with
// the timer paused. The timed part opens a placement session, adds the vias, then the pins, and
// closes the session, which flushes the pads to the layers. The pad counts are therefore read only
// after that close.
void BM_PlaceViasAndPinsOnTwelveLayers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ResetLibraryState();
    gsInitGCWorkspace();
    CircuitBoard board;
    board.psSetKey("BENCH");
    auto layers = board.Layers();
    std::string key;
    for (int i = 1; i <= 12; ++i) {
      const std::string name = "L" + std::to_string(i);
      // L1 becomes Top and L12 Bottom, with L2 to L11 as Mid1 to Mid10.
      const std::string order = i == 1 ? "Top" : i == 12 ? "Bottom" : "Mid" + std::to_string(i - 1);
      // The key is the same text as the name, so the Item("L1") lookups below work by either.
      key = name;
      layers->Add(name, qviLayerTypes::qvLTTrace, order, &key);
    }
    // The swap is set in both directions, so each outer layer names the other.
    layers->Item("L1")->SetLayerSwap("L12");
    layers->Item("L12")->SetLayerSwap("L1");
    Primitives primitives;
    primitives.CircleDef("VIAPAD", "0.024");
    primitives.CircleDef("DRILL", "0.012");
    primitives.RectCenterDef("SMD", "0.02", "0.05");
    PadStacks stacks;
    // Refers to the shape by name, so "DRILL" must match the circle defined above.
    stacks.HoleDef("VH", "ELECTRICAL", "DRILL", "", "", "ALL");
    auto via = stacks.PadStack("VIA");
    via->HoleRef("VH", "(0, 0)");
    // One pad on every layer, so a single via placement concerns all twelve; the pin stack below
    // has a pad on L1 only.
    for (int i = 1; i <= 12; ++i) via->Pad("L" + std::to_string(i), "VIAPAD", "", "", "", "", "");
    auto pin = stacks.PadStack("PIN");
    pin->Pad("L1", "SMD", "", "", "", "", "");
    auto parts = board.Parts();
    std::vector<std::shared_ptr<Part>> chips;
    for (int p = 0; p < 3500; ++p) {
      chips.push_back(parts->Add("R" + std::to_string(p + 1), qviSides::qvTop));
      // Matches the two pins placed on each part in the timed loop.
      chips.back()->psSetPadStackRefCount(2);
    }
    state.ResumeTiming();

    psBeginPadStackPlacement(board, primitives, stacks);
    // Lays the vias out in 100 rows of 300, 0.01 apart: v = 301 is at (0.01, 0.01). They end below
    // x = 3, clear of the pins, which start at x = 5.
    for (int v = 0; v < 30000; ++v)
      via->psAddPadStackToLayers(&board, primitives, *layers, stacks, board.DrillCollection().get(),
                                 0.01f * float(v % 300), 0.01f * float(v / 300), 0, 0, v % 500 + 1, 0, 0,
                                 true, "", via->pfGetPadStackID(), 0);
    // Shared by all the pin placements; only the part and the pin name change from call to call.
    // The part is a raw pointer, kept valid by the chips vector.
    PinPlacementArgs args{
        &board, &stacks, &primitives, layers.get(), board.DrillCollection().get(), nullptr, "", false, 0,
        0,      0};
    for (int p = 0; p < 3500; ++p) {
      args.part = chips[static_cast<size_t>(p)].get();
      for (int k = 0; k < 2; ++k) {
        args.pinName = std::to_string(k + 1);
        // Set anew for each pin, together with side and surface, so nothing from the previous pin
        // carries over.
        bool written = false;
        int32_t side = 1, surface = 0;
        pin->pfAddPinPadStack(written, args, 5.0f + 0.05f * float(k), 0.1f * float(p % 100),
                              90.0f * float(p % 2), side, surface);
      }
    }
    psEndPadStackPlacement(board, stacks);
    benchmark::DoNotOptimize(layers->Item("L1")->PadsCount());
    state.PauseTiming();
    state.counters["L1 pads"] = static_cast<double>(layers->Item("L1")->PadsCount());
    state.counters["PRIMITIVES1"] = static_cast<double>(board.pfShapeTables().Primitives1.size() - 1);
    chips.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceViasAndPinsOnTwelveLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
