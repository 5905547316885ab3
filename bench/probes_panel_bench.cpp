// The probe placement panel: the rules display of every step of a macro of 8 probe series with 4
// nets groups of 4 steps each (the macro library benchmark's) and the macro tree rebuilt; a tab
// change; and the whole eight-series macro run from the Run button on a generated board of 20,000
// two-pin parts.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_run_commands.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// The first two benchmarks use PanelMacro, which builds a macro in the global placement state and
// lists it in the macro tree; they then drive the shared panel object. The run benchmark makes its
// own board and the default macro instead, and presses the Run button through its handler. As the
// panel, the current selection and the placement state are global, each benchmark begins and ends
// with a program state reset.
constexpr int kPanelSeries = 8, kPanelGroups = 4, kPanelSteps = 4;

struct PanelMacro {
  PanelMacro() {
    qx::ResetProgramState();
    platform::ResetServices();
    // Scripted messages are installed after the services reset, so that the reset cannot remove
    // them.
    platform::UseScriptedMessages();
    qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
    qx::PlacementState& s = qx::Placement();
    auto macro = s.macros->Add("Bench", "Bench");
    s.macros->SetCurrentMacro(macro);
    s.active.series = macro->ProbeSeriesPtr();
    s.macroName = "Bench";
    for (int i = 0; i < kPanelSeries; ++i) {
      auto series = qx::gfAddProbeSeries(s.active.series);
      // Sides alternate and sizes repeat after four, so i = 5 gives side 2 with size 2. Side 1
      // meets only sizes 1 and 3, side 2 only sizes 2 and 4.
      series->SetSide(i % 2 + 1);
      series->SetProbeSize(static_cast<int16_t>(i % 4 + 1));
      for (int g = 0; g < kPanelGroups; ++g) {
        auto group = qx::gfAddGroupToSeries(*series);
        group->SetNet("NET" + std::to_string(g) + "*");
        for (int k = 0; k < kPanelSteps; ++k) {
          // The last step of each group is a wiring step, which makes 96 placing and 32 wiring
          // steps of the 128 added. The pad widths run from 0.02 to 0.023, so the steps of a group
          // differ.
          auto step = k == 3 ? group->PlaceProbes().AddWiringStep(group) : group->PlaceProbes().AddPlaceProbesStep(group);
          step->SetPadWidth(0, 0.02f + 0.001f * static_cast<float>(k));
        }
      }
    }
    qx::gsListMacroTree(false);
  }
  ~PanelMacro() { qx::ResetProgramState(); }
};

void BM_Panel_RulesDisplayEveryStepAndTree(benchmark::State& state) {
  PanelMacro f;
  qx::ProbesPanel& panel = qx::gProbesPanel();
  for (auto _ : state) {
    int shown = 0;
    for (const auto& series : *qx::gActiveSeries())
      for (const auto& group : series->Groups())
        for (const auto& step : group->PlaceProbes()) {
          // SetRulesDisplay is told only the kind of rules to show, so the series, group and step
          // must be made current first.
          qx::gCurrentSeries() = series;
          qx::gCurrentGroup() = group;
          qx::gCurrentStep() = step;
          panel.SetRulesDisplay("Step");
          ++shown;
        }
    qx::gsListMacroTree(false);
    // The count starts again at zero in each pass, so the counter gives steps per pass and not a
    // total.
    state.counters["steps"] = shown;
  }
}
BENCHMARK(BM_Panel_RulesDisplayEveryStepAndTree)->Unit(benchmark::kMillisecond);

void BM_Panel_TabChange(benchmark::State& state) {
  PanelMacro f;
  qx::ProbesPanel& panel = qx::gProbesPanel();
  int i = 0;
  for (auto _ : state) {
    // The index runs through 0 to 4 and starts over, so consecutive passes ask for different tabs;
    // i = 7 selects entry 2.
    panel.SelectTab(qx::kRulesTabs[static_cast<size_t>(i++ % 5)].key);
  }
}
BENCHMARK(BM_Panel_TabChange)->Unit(benchmark::kMillisecond);

void BM_Panel_RunButtonWholeMacro20000Parts(benchmark::State& state) {
  qx::ResetProgramState();
  platform::ResetServices();
  platform::UseScriptedMessages();
  qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
  qx::Program().flags.probeOptions[4] = true;
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  qx::CurrentSession().SetCurrentProduct(product);
  const auto built = quorvex::bench::AddGridBoard(*product, "B", quorvex::bench::GridBoard{20000, 40000, 20000, 0.04f});
  quorvex::bench::AddTwoPinParts(*built.board, built.netIds, 20000);
  qx::CurrentSession().SetCurrentBoard(built.board);
  qx::colMyCircuitBoards boards;
  auto b = boards.Add(built.board->Key());
  b->InitializeCB(built.board, "MFK|");
  b->GetAllCBValues(true);
  b->LoadPadsOnNets(false);
  // The fixture is given the address of a local collection, which has to stay alive until it is
  // detached below.
  qx::CurrentMyFixture().SetMyCBs(&boards);
  qx::gsBuildDefaultDFTMacro();
  for (const auto& series : *qx::gActiveSeries())
    for (const auto& group : series->Groups()) group->SetPlaceOnNets(4);
  qx::gProbesPanel().tabKey = "Macro";
  for (auto _ : state) {
    qx::gsRunButtonClick("Macro");
    state.PauseTiming();
    // The count is read before the undo takes the placed probes away again; a board without a test
    // point set counts as 0. The undo lets the second run start from the same board as the first.
    state.counters["placed"] = b->movCBTestPoints ? b->movCBTestPoints->TPCount() : 0;
    qx::CurrentMyFixture().UndoAll(false);
    state.ResumeTiming();
  }
  // The local collection is detached before the reset and before it goes out of scope, so the
  // global fixture keeps no pointer to it.
  qx::CurrentMyFixture().SetMyCBs(nullptr);
  qx::ResetProgramState();
}
BENCHMARK(BM_Panel_RunButtonWholeMacro20000Parts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
