// Placement and numbering over a large board: one place-probes step with the default rules of a
// new template step (the pad rule chain on every candidate pad), run by the board's run over
// 30,000 nets and 100,000 pads from no probes; an ordered and a per-net numbering run over 20,000 test points
// on 30,000 nets; deleting 10,000 test points of one family.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

namespace {

constexpr int kProbePlacementNets = quorvex::bench::kPlacementBoard.nets;
constexpr int kProbePlacementTestPoints = 20000;

struct PlacementBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  explicit PlacementBoard(const std::string& name)
      : board(quorvex::bench::AddGridBoard(*product, name, quorvex::bench::kPlacementBoard).board) {}
};

std::shared_ptr<qx::clsMyCircuitBoard> Bind(qx::colMyCircuitBoards& boards, PlacementBoard& big) {
  auto b = boards.Add(big.board->Key());
  b->InitializeCB(big.board, "Fixture");
  b->GetAllCBValues(true);
  b->LoadPadsOnNets(false);
  return b;
}

void BM_Placement_SilentStep(benchmark::State& state) {
  qx::ResetProgramState();
  // The generated nets connect no parts: they count as nets on hidden parts, which this option
  // lets the run take.
  qx::Program().flags.probeOptions[4] = true;
  PlacementBoard big("PLACE");
  for (auto _ : state) {
    state.PauseTiming();
    qx::colMyCircuitBoards boards;
    auto b = Bind(boards, big);
    for (int32_t i = b->movCBTestPoints->TPCount(); i >= 1; --i) b->movCBTestPoints->TPDelete(i);
    b->LoadProbesArrays();
    // A new series, group and place-probes step with their default rules: 100 Mil probes on the
    // bottom, pads and vias of 0.025 to 0.09 in, one probe per net; the group takes any net (the
    // generated nets connect no part pins).
    qx::clsProbeSeries series;
    auto group = series.Groups().Add();
    group->SetProbeSeries(&series);
    group->SetPlaceOnNets(4);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);

    state.ResumeTiming();
    const int32_t placed = b->RunPlaceProbesClass(*step, false);
    state.counters["placed"] = placed;
    state.counters["failed"] = step->mlvProbesFailed;
  }
}
BENCHMARK(BM_Placement_SilentStep)->Unit(benchmark::kMillisecond)->Iterations(1);

// 20,000 test points, one per net on the first 20,000 nets.
struct NumberingBoard {
  PlacementBoard big{"NUMBER"};
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  NumberingBoard() {
    b = Bind(boards, big);
    for (int i = 0; i < kProbePlacementTestPoints; ++i)
      b->AddTestPoint("T", 0, 0, 0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), 1,
                      static_cast<int16_t>(2 + i % 2), "", i + 1, 0, false);
    big.board->Fixtures()->SetCurrent(b->movCBTestPoints);
  }
};

void BM_Numbering(benchmark::State& state) {
  qx::ResetProgramState();
  NumberingBoard nb;
  qx::clsPlaceProbes step;
  step.StepType = 1;
  step.SetNumberFrom(0);
  step.SetUnlockZero(false);
  step.SetNumberSortOrder(static_cast<int16_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    nb.b->ClearAllTestPointNumbers();
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        nb.b->RunNumberingStep(step, false, nb.b->movCBTestPoints.get(), false, 0, false));
  }
}
BENCHMARK(BM_Numbering)->Arg(0)->Arg(1)->ArgNames({"ordered"})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteTestPointSize(benchmark::State& state) {
  qx::ResetProgramState();
  NumberingBoard nb;  // one iteration: the deletion empties the family
  for (auto _ : state) benchmark::DoNotOptimize(nb.b->DeleteTestPointSize(3));
}
BENCHMARK(BM_DeleteTestPointSize)->Unit(benchmark::kMillisecond)->Iterations(1);

// The undo of a place-probes step that placed 10,000 probes on one board.
void BM_StepUndo(benchmark::State& state) {
  qx::ResetProgramState();
  PlacementBoard big("UNDO");
  qx::clsProbeSeries series;
  auto group = series.Groups().Add();
  group->SetProbeSeries(&series);
  for (auto _ : state) {
    state.PauseTiming();
    qx::colMyCircuitBoards boards;
    auto b = Bind(boards, big);
    qx::clsPlaceProbes step;
    step.SetGroup(group);
    for (int i = 0; i < 10000; ++i)
      step.TPIDChanged(*b, b->AddTestPoint("T", 0, 0, 0.05f * static_cast<float>(i % 300),
                                           0.05f * static_cast<float>(i / 300), 1, 2, "", i + 1, 0, false));
    state.ResumeTiming();
    benchmark::DoNotOptimize(step.RunUndo(*b));
  }
}
BENCHMARK(BM_StepUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The broken-rule listings of a step over 30,000 nets: each net's group-rules list, then the
// step's broken-rules nodes and list lines.
void BM_StepBrokenRuleLists(benchmark::State& state) {
  qx::ResetProgramState();
  NumberingBoard nb;
  qx::clsProbeSeries series;
  auto group = series.Groups().Add();
  group->SetProbeSeries(&series);
  group->SetPlaceOnNets(2);
  group->SetNet("N1*");
  qx::clsPlaceProbes step;
  step.SetGroup(group);
  for (int i = 0; i < kProbePlacementNets; ++i) step.IncrBrokeRule(1 + i % 23);
  std::vector<std::shared_ptr<qx::clsNet>> nets;
  for (int i = 1; i <= kProbePlacementNets; ++i) nets.push_back(nb.b->GetNetFromNetID(i));
  for (auto _ : state) {
    std::vector<std::string> list;
    int64_t lines = 0;
    for (const auto& net : nets) {
      step.GetGroupRulesList(list, nb.big.board.get(), net.get(), 2);
      lines += static_cast<int64_t>(list.size());
    }
    platform::TreeView tree;
    tree.Add("", platform::TreeRelation::Child, {.key = "BR|", .text = "Pad Rules Broken"});
    step.ExpandBrokenRules(tree, *tree.Find("BR|"));
    step.ListStepResults(list, "");
    benchmark::DoNotOptimize(lines += static_cast<int64_t>(list.size() + tree.Count()));
  }
}
BENCHMARK(BM_StepBrokenRuleLists)->Unit(benchmark::kMillisecond)->Iterations(3);

// The results of a place-probes step run over 30,000 nets of which 10,000 fail (their one pad
// is too small): the failed nets with their refused pads, the nets placed, the broken rules and
// the list lines, listed into a fresh tree each time.
void BM_StepFailedNetsListing(benchmark::State& state) {
  qx::ResetProgramState();
  qx::Program().flags.probeOptions[4] = true;
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("RESULTS");
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const int32_t fits = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t tiny = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0);
  for (int n = 0; n < kProbePlacementNets; ++n) {
    const int32_t id = board->Nets()->Add("N" + std::to_string(n + 1))->ID();
    bottom->pfAddPad(0.1f * static_cast<float>(n % 150), 0.1f * static_cast<float>(n / 150),
                     n % 3 == 0 ? tiny : fits, id, 0, 0, 0, "", "", 0, 0);
  }
  board->psSetExtents(0, 0, 20, 20);
  qx::colMyCircuitBoards boards;
  auto b = boards.Add(board->Key());
  b->InitializeCB(board, "Fixture");
  b->GetAllCBValues(true);
  qx::CurrentMyFixture().SetMyCBs(&boards);
  qx::clsProbeSeries series;
  auto group = series.Groups().Add();
  group->SetProbeSeries(&series);
  group->SetPlaceOnNets(4);
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  step->Key = "1:1";
  step->Initialize();
  b->RunPlaceProbesClass(*step, false);
  state.counters["failed"] = step->mlvProbesFailed;
  state.counters["placed"] = step->mlvProbesPlaced;
  const std::string at = "PT|1:1|CB|" + b->Key + "|";
  for (auto _ : state) {
    platform::TreeView tree;
    tree.Add("", platform::TreeRelation::Child, {.key = "PT|1:1|", .text = "step"});
    step->ExpandPlaceProbeResults(tree, *tree.Find("PT|1:1|"));
    step->ExpandPlaceProbeCBResults(tree, *tree.Find(at), b.get());
    step->ExpandFailedNets(tree, *tree.Find(at + "NF|"));
    step->ExpandPassedNets(tree, *tree.Find(at + "NP|"));
    step->ExpandBrokenRules(tree, *tree.Find(at + "BR|"));
    std::vector<std::string> lines;
    step->ListStepResults(lines, "");
    state.counters["nodes"] = static_cast<double>(tree.Count());
    benchmark::DoNotOptimize(lines);
  }
  qx::CurrentMyFixture().SetMyCBs(nullptr);
}
BENCHMARK(BM_StepFailedNetsListing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
