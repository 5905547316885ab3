// Filling the Circuit Designer's Pins and Nets listings for a circuit of 2,000 elements with ten
// included pins each (20,000 pins) on a board of 10,000 nets, with 200 connectors on the nets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/flex_grid.h"

namespace {

void BM_CircuitDesignerListings(benchmark::State& state) {
  constexpr int kElements = 2000, kPins = 10, kNets = 10000, kConnectors = 200;
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  for (int i = 0; i < kNets; ++i) {
    auto net = board->Nets()->Add("N" + std::to_string(i));
    net->SetClass(i % 7 == 0 ? qsb::qviGCNetClass::qvNCTapPort : qsb::qviGCNetClass::qvNCSignal);
    net->SetNoConnect(false);
  }
  auto netID = [&](int i) { return board->Nets()->LookUp("N" + std::to_string(i % kNets))->ID(); };
  for (int c = 0; c < kConnectors; ++c) {
    auto j = board->Parts()->Add("J" + std::to_string(c), qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (int p = 0; p < 50; ++p)
      j->PinAdd1(std::to_string(p + 1), 0.1f * static_cast<float>(p), -1.0f - static_cast<float>(c), qsb::qviSides::qvTop, netID(c * 50 + p), {}, {});
    j->SetPartType("CONN");
  }
  auto circuit = board->Circuits()->Add("C", "C");
  for (int e = 0; e < kElements; ++e) {
    auto part = board->Parts()->Add("U" + std::to_string(e), qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (int p = 0; p < kPins; ++p)
      part->PinAdd1(std::to_string(p + 1), 0.1f * static_cast<float>(p), 0.1f * static_cast<float>(e), qsb::qviSides::qvTop, netID(e * 5 + p), {}, {});
    part->SetPartType("LOGIC");
    auto element = circuit->AddElement(part);
    for (int p = 1; p <= kPins; ++p) element->SetIncludePartPin(p, true);
  }
  qx::clsCircuitEdit edit;
  edit.SetCircuit(circuit);
  platform::FlexGrid pins, nodes;
  qx::clsCircuitEdit::InitPartPinFlexGrid(pins);
  qx::clsCircuitEdit::InitCircuitNodesFlexGrid(nodes, 1);
  for (auto _ : state) {
    edit.FillFlexGrid_CircuitPins(pins, circuit.get(), board.get());
    edit.FillFlexGrid_CircuitNodes(nodes, circuit.get(), board.get(), 1);
    if (pins.Rows() != kElements * kPins + 1 || nodes.Rows() != kElements * kPins + 1)
      state.SkipWithError("a listing row is missing");
  }
  state.counters["pinRows"] = pins.Rows() - 1;
  state.counters["nodeRows"] = nodes.Rows() - 1;
}
BENCHMARK(BM_CircuitDesignerListings)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
