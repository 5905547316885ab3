// The COMPONENTS and ROUTES of a large GenCAM board read and compiled: 1,500 components with
// 7,000 pad stack pins, 1,800 nets with 7,000 component pins and 30,000 vias.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"

namespace {

using namespace qsb;

constexpr int kGenCamPartsRoutesParts = 1500, kPins = 7000, kGenCamPartsRoutesNets = 1800, kGenCamPartsRoutesVias = 30000;

std::string GenCamPartsRoutesNum(float v) { return std::to_string(v); }

// Pin k of the board: its part and pin number (parts get 4 or 5 pins).
int PartOfPin(int k) { return k * kGenCamPartsRoutesParts / kPins; }

std::string ComponentsText() {
  std::string text = "GROUP: B1;\n";
  for (int p = 0; p < kGenCamPartsRoutesParts; ++p) {
    text += "COMPONENT: U" + std::to_string(p + 1) + ", TOP, (" + GenCamPartsRoutesNum(0.5f * float(p % 40)) + ", " +
            GenCamPartsRoutesNum(0.5f * float(p / 40)) + "), 0;\n  DEVICEREF: DEV;\n";
  }
  return text + "$ENDCOMPONENTS\n";
}

std::string RoutesText() {
  std::string text = "GROUP: B1;\n";
  int pin = 0, via = 0;
  for (int n = 0; n < kGenCamPartsRoutesNets; ++n) {
    text += "ROUTE: N" + std::to_string(n + 1) + ", SIGNAL;\n";
    for (const int lastPin = (n + 1) * kPins / kGenCamPartsRoutesNets; pin < lastPin; ++pin) {
      const int part = PartOfPin(pin);
      int first = pin;
      while (first > 0 && PartOfPin(first - 1) == part) --first;
      text += "  COMPPIN: U" + std::to_string(part + 1) + ", " + std::to_string(pin - first + 1) + ";\n";
    }
    for (const int lastVia = (n + 1) * kGenCamPartsRoutesVias / kGenCamPartsRoutesNets; via < lastVia; ++via)
      text += "  VIA: , VIA, , , (" + GenCamPartsRoutesNum(0.01f * float(via % 1000)) + ", " + GenCamPartsRoutesNum(0.01f * float(via / 1000)) +
              ");\n";
  }
  return text + "$ENDROUTES\n";
}

std::vector<GCStatement> Statements(const std::string& text, const char* end) {
  platform::MemoryTextReader reader(text);
  GCInputFile file(reader);
  std::vector<GCStatement> statements;
  gfReadGCSection(file, statements, end);
  return statements;
}

void BM_ReadAndCompileComponentsAndRoutes(benchmark::State& state) {
  const std::string components = ComponentsText(), routes = RoutesText();
  for (auto _ : state) {
    state.PauseTiming();
    ResetLibraryState();
    gsInitGCWorkspace();
    auto product = std::make_shared<Product>();
    auto board = product->CircuitBoards().Add("B1");
    for (const char* name : {"TOP", "BOTTOM"}) {
      std::string key = name;
      board->Layers()->Add(name, qviLayerTypes::qvLTTrace, name[0] == 'T' ? "Top" : "Bottom", &key);
    }
    product->Primitives().CircleDef("VP", "0.024");
    product->Primitives().RectCenterDef("SMD", "0.02", "0.05");
    product->Devices().Add("DEV", "DEV");
    product->PadStacks().PadStack("VIA")->Pad("TOP", "VP", "", "", "", "", "");
    product->PadStacks().PadStack("PIN")->Pad("TOP", "SMD", "", "", "", "", "");
    state.ResumeTiming();

    Parts& parts = *board->Parts();
    parts.psCompileComponentGroup("B1", Statements(components, "$ENDCOMPONENTS"));
    for (int k = 0; k < kPins; ++k) {
      const int p = PartOfPin(k);
      auto part = parts.Item(p + 1);
      const std::string pinName = std::to_string(part->pfGetPadStackRefCount() + 1);
      part->PadStackRef(
          "PIN", pinName,
          "(" + GenCamPartsRoutesNum(0.5f * float(p % 40) + 0.05f * float(k % 5)) + ", " + GenCamPartsRoutesNum(0.5f * float(p / 40)) + ")");
    }
    psBeginPadStackPlacement(*board, product->Primitives(), product->PadStacks());
    GCPartCompileCache cache;
    for (const auto& part : parts)
      part->psCompileGCPart(0, *product, *board->Layers(), *board->DrillCollection(), cache);

    board->Nets()->psReadGCRoutes("B1", Statements(routes, "$ENDROUTES"));
    std::shared_ptr<PadStack> last;
    for (bool second : {false, true}) {
      for (const auto& net : *board->Nets())
        net->psCompileNet(product.get(), *board, *board->Layers(), parts, product->PadStacks(),
                          product->Primitives(), board->DrillCollection().get(), last, second);
      if (!second) psEndPadStackPlacement(*board, product->PadStacks());
    }
    benchmark::DoNotOptimize(board->Layers()->Item("TOP")->PadsCount());
    state.PauseTiming();
    state.counters["pins"] = static_cast<double>(parts.pfPinTableCount());
    state.counters["nets"] = static_cast<double>(board->Nets()->Count());
    state.counters["TOP pads"] = static_cast<double>(board->Layers()->Item("TOP")->PadsCount());
    state.counters["errors"] = static_cast<double>(State().loadErrors.count);
    board.reset();
    product.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadAndCompileComponentsAndRoutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
