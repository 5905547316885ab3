// The net and part pop-ups on large data: "Place Probes On Net" of the trees' net pop-up on a
// ground net of 5,000 pads, and the part definition pop-up's preparation for a part of 1,000 pins
// with eight part tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/net_part_tests.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_series.h"
#include "app/views/edit_net_menu.h"
#include "app/views/part_def_menu.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kGroundNetPads = 5000;
constexpr int kBigPartPins = 1000;

// A board with one ground net of 5,000 top pads on a 0.1 in grid.
struct GroundNetBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Net> ground;
  GroundNetBoard() {
    board = product->CircuitBoards().Add("GND");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
    ground = board->Nets()->Add("GND");
    for (int i = 0; i < kGroundNetPads; ++i)
      top->pfAddPad(0.1f * static_cast<float>(i % 100), 0.1f * static_cast<float>(i / 100), round, ground->ID(), 0,
                    0, 0, "", "", 0, 0);
    board->psSetExtents(0, 0, 10, 50);
  }
};

void BM_NetPopup_PlaceProbesOnGroundNet(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
  qx::Program().flags.probeOptions[4] = true;
  qx::Program().window.designViewMode = 1;  // the probes placement page offers "Edit Probes"
  GroundNetBoard data;
  for (auto _ : state) {
    state.PauseTiming();
    qx::colMyCircuitBoards boards;
    auto b = boards.Add(data.board->Key());
    b->InitializeCB(data.board, "Fixture");
    b->GetAllCBValues(true);
    for (int32_t i = b->movCBTestPoints->TPCount(); i >= 1; --i) b->movCBTestPoints->TPDelete(i);
    b->LoadProbesArrays();
    // A top series whose step takes any pad.
    auto series = qx::gfAddProbeSeries(qx::gActiveSeries());
    series->SetSide(1);
    series->SetTearUpAndMove(false);
    auto group = qx::gfAddGroupToSeries(*series);
    group->SetPlaceOnNets(4);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnSMPins(true);
    step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0), step->SetReliefType(4), step->SetIgnoreDrill(true);
    qx::gCurrentStep() = step;
    auto net = b->GetNetFromNetID(data.ground->ID());
    std::static_pointer_cast<platform::ScriptedMessages>(platform::Services().messages)
        ->QueuePopup({"Edit Probes", "Place Probes On Net"});
    state.ResumeTiming();
    qx::RunEditNetMenu(net.get(), nullptr, b.get(), false);
    state.PauseTiming();
    state.counters["probes"] = b->movCBTestPoints->TPCount();
    qx::gCurrentStep() = nullptr;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NetPopup_PlaceProbesOnGroundNet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PartDefPopup_Preparation(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("BIG");
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 5.0f, 5.0f, 4.0f, 4.0f);
  for (int p = 0; p < kBigPartPins; ++p)
    part->PinAdd1(std::to_string(p + 1), 0.01f * static_cast<float>(p), 1.0f, qsb::qviSides::qvTop, 0, {}, {});
  for (int type = 0; type < 8; ++type) qx::gfGetOrAddPartTest(part.get(), type);
  qx::Program().window.designViewMode = 0;
  for (auto _ : state) qx::SetPartDefMenu(part.get());
}
BENCHMARK(BM_PartDefPopup_Preparation)->Unit(benchmark::kMicrosecond);

}  // namespace
