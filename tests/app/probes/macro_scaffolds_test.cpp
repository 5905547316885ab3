// Macro scaffolds from the DFT access-pad definitions and the bead analysis's macro run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/base/program_state.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/bead_macro_run.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/nets/net.h"
#include "platform/ui/progress_bar.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

// Definitions that include the listed kinds; sizes and reliefs tell kind and side apart.
class TestDFTPads : public clsDFTPads {
 public:
  explicit TestDFTPads(std::vector<int32_t> kinds, int32_t preferredKind = 0)
      : kinds_(std::move(kinds)), preferred_(preferredKind) {}
  bool PadIsProbeable(qsb::Layer&, int32_t, bool&, bool&, bool&, int32_t&, bool, bool, int32_t&, bool&) override {
    return false;
  }
  bool Include(int32_t kind) const override {
    for (int32_t k : kinds_)
      if (k == kind) return true;
    return false;
  }
  float MinSize(int32_t side, int32_t kind) const override {
    return 0.01f * static_cast<float>(kind) + 0.001f * static_cast<float>(side);
  }
  float MinRelief(int32_t side, int32_t kind) const override {
    return 0.002f * static_cast<float>(kind * side);
  }
  int32_t Access(int32_t kind) const override { return kind == preferred_ ? 1 : 0; }

 private:
  std::vector<int32_t> kinds_;
  int32_t preferred_;
};

struct Flags {
  bool pads, vias, thLegs, fingers, smPins, thPins, beads, beadedVias;
  bool operator==(const Flags&) const = default;
};
Flags FlagsOf(const clsPlaceProbes& s) {
  return {s.PlaceOnPads(),   s.PlaceOnVias(),   s.PlaceOnTHLegs(), s.PlaceOnFingers(),
          s.PlaceOnSMPins(), s.PlaceOnTHPins(), s.PlaceOnBeads(),  s.PlaceOnBeadedVias()};
}

TEST(DFTPadSteps, OneStepPerIncludedKindButBlindVias) {
  clsProbeSeries series;
  series.SetSide(2);
  auto group = series.Groups().Add();
  group->SetProbeSeries(&series);
  const TestDFTPads defs({1, 3, 5, 7, 9}, 5);
  gsAddDFTPadSteps(&defs, group);
  ASSERT_EQ(group->PlaceProbes().Count(), 4);
  const std::vector<std::pair<int32_t, Flags>> expected = {
      {1, {true, false, false, false, false, false, false, false}},
      {3, {false, false, true, false, false, false, false, false}},
      {5, {false, false, false, false, true, false, false, false}},
      {9, {false, false, false, false, false, false, false, true}}};
  for (int32_t i = 0; i < 4; ++i) {
    const auto& step = *group->PlaceProbes().Item(i + 1);
    const int32_t kind = expected[static_cast<size_t>(i)].first;
    SCOPED_TRACE(kind);
    EXPECT_EQ(step.StepType, 0);
    EXPECT_TRUE(FlagsOf(step) == expected[static_cast<size_t>(i)].second);
    EXPECT_FLOAT_EQ(step.PadWidth(0), defs.MinSize(2, kind));
    EXPECT_FLOAT_EQ(step.PadWidth(1), defs.MinSize(2, kind) + 0.1f);
    EXPECT_FLOAT_EQ(step.PadHeight(0), step.PadWidth(0));
    EXPECT_FLOAT_EQ(step.PadHeight(1), step.PadWidth(1));
    EXPECT_FLOAT_EQ(step.Relief(), defs.MinRelief(2, kind));
    // Preferred pads only for the kind whose access is 1, else accessible pads.
    EXPECT_EQ(step.mlvAccessPermission, kind == 5 ? 2 : 1);
    EXPECT_FALSE(step.ParametersChanged);
  }

  // Only blind vias, or no definitions: no step.
  auto other = series.Groups().Add();
  other->SetProbeSeries(&series);
  const TestDFTPads blind({7});
  gsAddDFTPadSteps(&blind, other);
  gsAddDFTPadSteps(nullptr, other);
  EXPECT_EQ(other->PlaceProbes().Count(), 0);
}

class Scaffolds : public ProbesTest {
 protected:
  void TearDown() override {
    gsSetDFTPads(nullptr);
    ProbesTest::TearDown();
  }
};

TEST_F(Scaffolds, DefaultGroupStepsWithAndWithoutDefinitions) {
  clsProbeSeries series;
  series.SetSide(1);
  gsAddDefaultGroupSteps(series);
  ASSERT_EQ(series.Groups().Count(), 1);
  auto group = series.Groups().Item(1);
  EXPECT_EQ(gCurrentGroup(), group);
  ASSERT_EQ(group->PlaceProbes().Count(), 1);
  const auto& step = *group->PlaceProbes().Item(1);
  EXPECT_EQ(gCurrentStep().get(), &step);
  EXPECT_TRUE(FlagsOf(step) == (Flags{true, true, false, false, false, false, false, false}));
  EXPECT_FLOAT_EQ(step.PadWidth(0), 0.024f);
  EXPECT_FLOAT_EQ(step.PadWidth(1), 0.09f);
  EXPECT_FLOAT_EQ(step.PadHeight(0), 0.024f);
  EXPECT_FLOAT_EQ(step.PadHeight(1), 0.09f);
  EXPECT_EQ(step.mlvAccessPermission, 1);
  EXPECT_FALSE(step.ParametersChanged);

  TestDFTPads defs({2, 6});
  gsSetDFTPads(&defs);
  gsAddDefaultGroupSteps(series);
  auto second = series.Groups().Item(2);
  ASSERT_EQ(second->PlaceProbes().Count(), 2);
  EXPECT_EQ(gCurrentStep(), second->PlaceProbes().Item(1));
  EXPECT_FLOAT_EQ(second->PlaceProbes().Item(2)->PadWidth(0), defs.MinSize(1, 6));

  // Only blind vias included: a group without steps and no current step.
  TestDFTPads blind({7});
  gsSetDFTPads(&blind);
  gsAddDefaultGroupSteps(series);
  EXPECT_EQ(series.Groups().Item(3)->PlaceProbes().Count(), 0);
  EXPECT_FALSE(gCurrentStep());
}

TEST_F(Scaffolds, TheEightSeriesMacro) {
  Program().flags.gbAutoNumber = true;
  ProbeLib().params.UseCenterSpacing = false;
  gsBuildDefaultDFTMacro();
  EXPECT_FALSE(Program().flags.gbAutoNumber);
  EXPECT_TRUE(ProbeLib().params.UseCenterSpacing);
  auto macro = gActiveSeries();
  ASSERT_EQ(macro->Count(), 8);
  for (int32_t i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    const auto& series = *macro->Item(i);
    const int16_t type = static_cast<int16_t>((i - 1) % 4 + 1);
    EXPECT_EQ(series.Key(), std::to_string(i));
    EXPECT_EQ(series.Side(), i <= 4 ? 2 : 1);  // bottom first
    EXPECT_EQ(series.ProbeSize(), type);
    EXPECT_EQ(series.OKToResize(), type > 1);
    EXPECT_TRUE(series.TearUpAndMove());
    ASSERT_EQ(series.mvarcolGroups->Count(), 1);
    EXPECT_EQ(series.mvarcolGroups->Item(1)->PlaceProbes().Count(), 1);
  }
  EXPECT_EQ(gCurrentSeries(), macro->Item(8));
  EXPECT_EQ(gCurrentGroup(), macro->Item(8)->Groups().Item(1));
  EXPECT_EQ(gCurrentStep(), gCurrentGroup()->PlaceProbes().Item(1));

  // A new macro from the DFT definitions gets the scaffold; without them one series.
  TestDFTPads defs({1});
  gsSetDFTPads(&defs);
  gsClearCurrentMacro();
  gsAddFirstProbeSeries(true);
  EXPECT_EQ(gActiveSeries()->Count(), 8);
  gsSetDFTPads(nullptr);
  gsClearCurrentMacro();
  gsAddFirstProbeSeries(true);
  ASSERT_EQ(gActiveSeries()->Count(), 1);
  EXPECT_FLOAT_EQ(gCurrentStep()->PadWidth(0), 0.024f);
}

class BeadMacroRun : public ProbeModelTest {
 protected:
  std::shared_ptr<clsGroups> AddGroup(int32_t side, int32_t steps) {
    auto s = std::make_shared<clsProbeSeries>();
    s->SetKey(std::to_string(macro.Count() + 1));
    s->SetSide(side);
    macro.Add(s, s->Key());
    auto group = s->Groups().Add();
    group->SetProbeSeries(s.get());
    for (int32_t i = 0; i < steps; ++i) group->PlaceProbes().AddPlaceProbesStep(group);
    return group;
  }
  platform::KeyedCollection<clsProbeSeries> macro;
};

// Every step of AddGroup takes any pad, one probe a net.
void TakeAnyPad(clsGroups& group) {
  group.SetPlaceOnNets(4);
  group.SetProbesPerNet(0, 1);
  group.SetProbesPerNet(1, 1);
  for (const auto& step : group.PlaceProbes()) {
    step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
    step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPlaceOnFingers(true);
    step->SetPadSizeMatch(0);
    step->SetReliefType(4);
    step->SetIgnoreDrill(true);
  }
}

// How many test points of the set stand on each side.
std::pair<int32_t, int32_t> CountBySide(const qsb::Fixture& set) {
  std::pair<int32_t, int32_t> count{0, 0};
  for (int32_t i = 1; i <= set.TPCount(); ++i)
    (set.TPSide(i) == qsb::qviSides::qvTop ? count.first : count.second) += 1;
  return count;
}

TEST_F(BeadMacroRun, StepsCountAndProgress) {
  MakeBoard();
  auto b = Load();
  EXPECT_EQ(gfCountMacroSteps(nullptr), 0);
  auto topGroup = AddGroup(1, 2);
  topGroup->PlaceProbes().AddWiringStep(topGroup);  // every kind counts
  AddGroup(2, 1);
  EXPECT_EQ(gfCountMacroSteps(&macro), 4);

  auto beads = board->Fixtures()->Add("BEAD|", "BEAD|");
  platform::ProgressBar progress;
  progress.SetMax(4);
  gsRunBeadMacroOnBoard(&macro, *b, beads, top.get(), bottom.get(), progress);
  EXPECT_EQ(board->Fixtures()->Current(), beads);
  // One step less than the maximum: the bar stops one below it.
  EXPECT_EQ(progress.Value(), 3);
}

TEST_F(BeadMacroRun, PlacesIntoTheGivenSetOnly) {
  MakeBoard();
  auto b = Load();
  TakeAnyPad(*AddGroup(1, 1));
  TakeAnyPad(*AddGroup(2, 1));
  // The main set already probes TOPNET: that binds its pad for the main set, not for the run's.
  auto mainStep = AddGroup(1, 1);
  TakeAnyPad(*mainStep);
  const int32_t topPad = top->FindPad(1, 1);
  ASSERT_EQ(NetOf(b, 0)->pfPlaceProbesOnNet(*b, mainStep->PlaceProbes().Item(1).get(), false, 0, 1, false, false), 1);
  macro.Remove(macro.Count());
  const int32_t mainTPID = b->PadTPID(topPad, 1);
  ASSERT_NE(mainTPID, 0);
  const int32_t mainCount = b->movCBTestPoints->TPCount();

  auto a1 = board->Fixtures()->Add("A1", "A1");
  platform::ProgressBar progress;
  progress.SetMax(10);
  gsRunBeadMacroOnBoard(&macro, *b, a1, top.get(), bottom.get(), progress);
  // Top: TOPNET, BOTHNET, ONEEACH (NCTOP is no-connect but the group takes any net: 4 nets);
  // bottom: BOTNET only, as BOTHNET and ONEEACH have their probe on top already.
  const auto [onTop, onBottom] = CountBySide(*a1);
  EXPECT_EQ(onTop, 4);
  EXPECT_EQ(onBottom, 1);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), mainCount);
  EXPECT_EQ(b->movCBTestPoints.get(), b->CB->Fixtures()->Item("Fixture").get());
  EXPECT_EQ(b->PadTPID(topPad, 1), mainTPID);
  EXPECT_EQ(b->PadIndexFromTPID(mainTPID, 1), topPad);
  EXPECT_FALSE(b->OtherPlacementSet());
  // Nothing of the run is a step's to undo: undoing the steps leaves the run's set whole.
  for (const auto& s : macro)
    for (const auto& group : s->Groups())
      for (const auto& step : group->PlaceProbes()) EXPECT_EQ(step->RunUndo(*b), 0);
  EXPECT_EQ(a1->TPCount(), 5);

  // A second run into the same set adds nothing: every net has its probe there.
  gsRunBeadMacroOnBoard(&macro, *b, a1, top.get(), bottom.get(), progress);
  EXPECT_EQ(a1->TPCount(), 5);
}

// The run is an analysis: it asks nothing and leaves no placement record on the step or the
// nets, and a net with boundary-scan coverage gets no probe while probe option 3 is off.
TEST_F(BeadMacroRun, PlacesSilentlyWithoutResultsOrScannedNets) {
  MakeBoard();
  auto b = Load();
  auto group = AddGroup(1, 1);
  TakeAnyPad(*group);
  nets[0]->SetCoverage(qsb::qviCoverage::qvCComplete);  // TOPNET
  Program().flags.probeOptions[3] = false;
  auto a1 = board->Fixtures()->Add("A1", "A1");
  platform::ProgressBar progress;
  gsRunBeadMacroOnBoard(&macro, *b, a1, top.get(), bottom.get(), progress);
  const clsPlaceProbes& step = *group->PlaceProbes().Item(1);
  EXPECT_EQ(step.mlvProbesPlaced, 0);
  EXPECT_EQ(step.mlvNetsPlaced, 0);
  EXPECT_EQ(step.mlvProbesFailed, 0);
  for (const auto& net : *b->colNets()) EXPECT_FALSE(net->colResults()->ResultExists(step.Key)) << net->Name;
  EXPECT_EQ(a1->NetIsProbed(nets[0]->ID(), qsb::qviSides::qvAny), 0);
  EXPECT_EQ(CountBySide(*a1).first, 3);  // BOTHNET, NCTOP, ONEEACH
  EXPECT_TRUE(messages->Shown().empty());
}

// The run-wide test-point ceiling the analysis sets stops the run, also in the middle of a net
// whose quota asks for more: top nets in order TOPNET (one pad), BOTHNET (two pads), NCTOP, ONEEACH.
TEST_F(BeadMacroRun, TheTestPointCeilingStopsTheRunAndEachNet) {
  struct Case {
    const char* what;
    int32_t quota;
    int32_t ceiling;
    int32_t placed;
  };
  const Case cases[] = {
      {"one a net, ceiling 2", 1, 2, 2},
      {"two a net: BOTHNET stops at its first probe", 2, 2, 2},
      {"two a net, no ceiling", 2, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    macro.Clear();
    MakeBoard();
    colMyCircuitBoards own;
    auto b = own.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    auto group = AddGroup(1, 1);
    TakeAnyPad(*group);
    group->SetProbesPerNet(0, c.quota);
    group->SetProbesPerNet(1, c.quota);
    auto a2 = board->Fixtures()->Add("A2", "A2");
    Program().flags.glTestPointCeiling = c.ceiling;
    platform::ProgressBar progress;
    gsRunBeadMacroOnBoard(&macro, *b, a2, top.get(), bottom.get(), progress);
    Program().flags.glTestPointCeiling = 0;
    EXPECT_EQ(a2->TPCount(), c.placed);
  }
}

TEST_F(BeadMacroRun, MissingLayerOrMacroPlacesNothing) {
  MakeBoard();
  auto b = Load();
  TakeAnyPad(*AddGroup(1, 3));
  auto a1 = board->Fixtures()->Add("A1", "A1");
  platform::ProgressBar progress;
  progress.SetMax(3);
  gsRunBeadMacroOnBoard(&macro, *b, a1, nullptr, bottom.get(), progress);
  EXPECT_EQ(a1->TPCount(), 0);
  EXPECT_EQ(progress.Value(), 2);  // three steps, maximum 3: ends at 2

  platform::ProgressBar untouched;
  untouched.SetMax(5);
  gsRunBeadMacroOnBoard(nullptr, *b, a1, top.get(), bottom.get(), untouched);
  platform::KeyedCollection<clsProbeSeries> empty;
  gsRunBeadMacroOnBoard(&empty, *b, a1, top.get(), bottom.get(), untouched);
  EXPECT_EQ(untouched.Value(), 0);
  EXPECT_EQ(a1->TPCount(), 0);
}

}  // namespace
}  // namespace qx::test
