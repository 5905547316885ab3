// Per-net probe placement, placing at a clicked point, and placement runs over a board.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "app/base/project_trees.h"
#include "app/base/report_output.h"
#include "app/model/my_fixture.h"
#include "app/probes/completion.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// A step whose pad rules answer from a table by pad position (default 0), with spring forces,
// and count how often each pad was judged. A collision with the main set gives 2 when `spacing`.
class ScriptedPlacementStep : public clsPlaceProbes {
 public:
  using clsPlaceProbes::PadOK;
  int32_t PadOK(qsb::CircuitBoard*, qsb::Fixture* set, int16_t family, float& x, float& y, float, float,
                const std::string&, int32_t, int32_t, int32_t side, std::vector<int32_t>& collisions, bool,
                float, float& spring) override {
    const std::pair<float, float> at{x, y};
    ++judged[at];
    spring = springs.count(at) ? springs[at] : 0.0f;
    if (spacing && gfCheckTestPointCollision(set, family, x, y, side, collisions, false) != 0) return 2;
    collisions.assign(1, 0);
    return codes.count(at) ? codes[at] : 0;
  }
  std::map<std::pair<float, float>, int32_t> codes;
  std::map<std::pair<float, float>, float> springs;
  std::map<std::pair<float, float>, int32_t> judged;
  bool spacing = false;
};

class NetPlacement : public ProbeModelTest {
 protected:
  // TOPNET gets two more top pads, at (1, 3) and (1, 5).
  void MakeThreePadBoard() {
    MakeBoard();
    Pad(top, 1, 3, 0);
    Pad(top, 1, 5, 0);
  }
  std::shared_ptr<ScriptedPlacementStep> Step(int32_t side, int32_t quota) {
    placements.push_back(std::make_unique<TestPlacement>(side));
    TestPlacement& placement = *placements.back();
    auto step = std::make_shared<ScriptedPlacementStep>();
    step->Key = "S1";
    placement.Join(*step, false);
    placement.group->SetProbesPerNet(0, quota);
    placement.group->SetProbesPerNet(1, quota);
    return step;
  }
  // A board object of a fresh collection, for a board made again within one test.
  std::shared_ptr<clsMyCircuitBoard> LoadFresh() {
    extra.push_back(std::make_unique<colMyCircuitBoards>());
    auto b = extra.back()->Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    return b;
  }
  std::vector<std::unique_ptr<colMyCircuitBoards>> extra;
  // The series of the steps made by Step, one each.
  std::vector<std::unique_ptr<TestPlacement>> placements;
  // The series of a step made by Step.
  static clsProbeSeries& SeriesOf(clsPlaceProbes& step) { return *step.Group()->ProbeSeries(); }
  int32_t Place(clsMyCircuitBoard& b, clsNet& net, clsPlaceProbes& step, int32_t pad = 0) {
    return net.pfPlaceProbesOnNet(b, &step, false, pad, 0, false, false);
  }
};

TEST_F(NetPlacement, EdgeCasesOfOneNet) {
  struct Case {
    const char* what;
    int32_t quota;
    int32_t namedPad;  // position in TOPNET's top list, 0 none
    std::map<std::pair<float, float>, int32_t> codes;
    std::map<std::pair<float, float>, float> springs;
    int32_t ceiling;
    std::vector<std::pair<float, float>> placedAt;
    int32_t failed;
  };
  const std::vector<Case> cases = {
      {"all pass, quota 2", 2, 0, {}, {}, 0, {{1, 1}, {1, 3}}, 0},
      {"named pad takes one only", 3, 2, {}, {}, 0, {{1, 3}}, 0},
      {"broken rule passes the pad over", 1, 0, {{{1, 1}, 7}}, {}, 0, {{1, 3}}, 0},
      {"spring force: lowest first, then equal",
       2,
       0,
       {{{1, 1}, 22}, {{1, 3}, 22}, {{1, 5}, 22}},
       {{{1, 1}, 5}, {{1, 3}, 3}, {{1, 5}, 3}},
       0,
       {{1, 3}, {1, 5}},
       0},
      {"every pad broken", 1, 0, {{{1, 1}, 7}, {{1, 3}, 7}, {{1, 5}, 5}}, {}, 0, {}, 1},
      {"ceiling reached", 1, 0, {}, {}, 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeThreePadBoard();
    auto b = LoadFresh();
    if (c.ceiling) b->AddTestPoint("X", 0, 0, 9, 9, 2, 1, "", 0, 0, false);
    Program().flags.glTestPointCeiling = c.ceiling;
    auto step = Step(1, c.quota);
    step->codes = c.codes;
    step->springs = c.springs;
    auto net = NetOf(b, 0);
    net->psEnsurePadsLoaded(1);
    const int32_t pad = c.namedPad ? net->PadIndex(1, c.namedPad) : 0;
    const int32_t before = b->movCBTestPoints->TPCount();
    EXPECT_EQ(Place(*b, *net, *step, pad), static_cast<int32_t>(c.placedAt.size()));
    auto& set = *b->movCBTestPoints;
    ASSERT_EQ(set.TPCount() - before, static_cast<int32_t>(c.placedAt.size()));
    for (size_t i = 0; i < c.placedAt.size(); ++i) {
      EXPECT_FLOAT_EQ(set.TPX(before + 1 + static_cast<int32_t>(i)), c.placedAt[i].first);
      EXPECT_FLOAT_EQ(set.TPY(before + 1 + static_cast<int32_t>(i)), c.placedAt[i].second);
    }
    EXPECT_EQ(step->mlvProbesFailed, c.failed);
    EXPECT_EQ(step->mlvProbesPlaced, static_cast<int32_t>(c.placedAt.size()));
    EXPECT_EQ(step->pfNetsPlaced().size(), c.placedAt.empty() ? 0u : 1u);
    Program().flags.glTestPointCeiling = 0;
  }
}

TEST_F(NetPlacement, NoPadsOnTheSideFailsAndSizesTheResultsToZero) {
  MakeBoard();
  auto b = Load();
  auto step = Step(1, 1);
  auto net = NetOf(b, 1);  // BOTNET: bottom only
  EXPECT_EQ(Place(*b, *net, *step), 0);
  EXPECT_EQ(step->mlvProbesFailed, 1);
  EXPECT_EQ(net->colResults()->Item("S1")->ResultsCount(), 0);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 0);
}

TEST_F(NetPlacement, ResultsTellTheTruth) {
  MakeThreePadBoard();
  auto b = Load();
  auto step = Step(1, 3);
  SeriesOf(*step).SetTearUpAndMove(true);
  SeriesOf(*step).SetOKToResize(true);
  SeriesOf(*step).SetProbeSize(2);
  step->codes = {{{1, 1}, 7}, {{1, 3}, 5}};
  auto net = NetOf(b, 0);
  // The pad at (1, 5) already carries a probe, with an earlier code of its own.
  net->psEnsurePadsLoaded(1);
  b->AddTestPoint("Old", 0, net->PadIndex(1, 3), 1, 5, 1, 2, "", nets[0]->ID(), 0, false);
  net->pfPadsForUpdate(1)[3].BrokeRule = 19;

  EXPECT_EQ(Place(*b, *net, *step), 0);
  // Three passes visit the broken pads; each rule is counted once per pad.
  EXPECT_EQ(step->BrokeRuleCount(7), 1);
  EXPECT_EQ(step->BrokeRuleCount(5), 1);
  EXPECT_EQ(net->pfPads(1)[1].BrokeRule, 7);
  EXPECT_EQ(net->pfPads(1)[2].BrokeRule, 5);
  EXPECT_EQ(net->pfPads(1)[3].BrokeRule, 19);  // skipped: keeps its own code
  EXPECT_EQ((step->judged[{1.0f, 5.0f}]), 0);  // a pad with a probe is never judged
  auto results = net->colResults()->Item("S1");
  EXPECT_EQ(results->BrokeRule(1), 7);
  EXPECT_EQ(results->BrokeRule(2), 5);
  EXPECT_EQ(step->mlvProbesFailed, 1);
}

TEST_F(NetPlacement, TearUpMovesTheNeighbourAndRecordsTheMove) {
  MakeBoard();
  // BOTHNET's probe at (3, 1) stands in the way of a TOPNET pad at (3.03, 1); BOTHNET can move to (3, 2),
  // a pin pad like its own (the pin pad's rules decide where it may go; no nudge along the pad).
  Pad(top, 3.03f, 1, 0);
  u1->PinAdd1("7", 3, 2, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  ProbeLib().params.NudgeDistance = 0.0f;
  auto b = Load();
  auto bothStep = Step(1, 1);
  ASSERT_EQ(Place(*b, *NetOf(b, 2), *bothStep), 1);
  const int32_t neighbour = b->movCBTestPoints->TPID(1);

  auto step = Step(1, 2);
  step->spacing = true;
  SeriesOf(*step).SetTearUpAndMove(true);
  auto net = NetOf(b, 0);
  EXPECT_EQ(Place(*b, *net, *step), 2);
  auto& set = *b->movCBTestPoints;
  const int32_t moved = b->GetTPIndex(&set, neighbour);
  EXPECT_FLOAT_EQ(set.TPY(moved), 2.0f);
  auto boardResults = step->Results().Item(b->Key);
  ASSERT_TRUE(boardResults);
  EXPECT_EQ(boardResults->mlvMovedCnt, 1);
  EXPECT_EQ(boardResults->Moved(0), neighbour);
  EXPECT_FLOAT_EQ(boardResults->MovedFromX(0), 3.0f);
  EXPECT_FLOAT_EQ(boardResults->MovedFromY(0), 1.0f);
  EXPECT_EQ(messages->Shown().size(), 0u);  // silent: the move question counts as Yes unasked
}

TEST_F(NetPlacement, PassTwoShrinksTheNeighbourAndRecordsOnlyProbesResized) {
  // Probes keep edge to edge apart, no clearance: the pair separation is the mean of the sizes.
  ProbeLib().params.UseCenterSpacing = false;
  ProbeLib().params.EdgeSeparations.assign(4, 0.0f);
  MakeBoard();
  Pad(top, 3.04f, 1, 0);
  auto b = Load();
  auto bothStep = Step(1, 1);
  SeriesOf(*bothStep).SetProbeSize(2);
  ASSERT_EQ(Place(*b, *NetOf(b, 2), *bothStep), 1);
  const int32_t neighbour = b->movCBTestPoints->TPID(1);

  auto step = Step(1, 2);
  step->spacing = true;
  SeriesOf(*step).SetOKToResize(true);
  SeriesOf(*step).SetProbeSize(3);
  EXPECT_EQ(Place(*b, *NetOf(b, 0), *step), 2);
  auto& set = *b->movCBTestPoints;
  const int32_t shrunk = b->GetTPIndex(&set, neighbour);
  EXPECT_GT(set.TPFamily(shrunk), 2);
  auto boardResults = step->Results().Item(b->Key);
  EXPECT_EQ(boardResults->mlvProbesResized, 1);
  EXPECT_EQ(boardResults->Resized(0), neighbour);
  EXPECT_EQ(b->pfResizedFrom(neighbour), 2);

  // Family 1 never resizes its neighbours.
  MakeBoard();
  Pad(top, 3.04f, 1, 0);
  b = LoadFresh();
  ASSERT_EQ(Place(*b, *NetOf(b, 2), *Step(1, 1)), 1);
  auto big = Step(1, 2);
  big->spacing = true;
  SeriesOf(*big).SetOKToResize(true);
  SeriesOf(*big).SetProbeSize(1);
  EXPECT_EQ(Place(*b, *NetOf(b, 0), *big), 1);
  EXPECT_EQ(b->movCBTestPoints->TPFamily(1), 1);
}

TEST_F(NetPlacement, DrilledAlternatesLeaveTheMainSetAlone) {
  MakeThreePadBoard();
  auto b = Load();
  auto step = Step(1, 2);
  SeriesOf(*step).SetDrilledAlternate(true);
  SeriesOf(*step).SetTearUpAndMove(true);
  auto net = NetOf(b, 0);
  EXPECT_EQ(Place(*b, *net, *step), 2);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 0);
  ASSERT_TRUE(b->movAltTestPoints);
  EXPECT_EQ(b->movAltTestPoints->TPCount(), 2);
  EXPECT_EQ(board->Fixtures()->Current(), b->movCBTestPoints);

  // Every pad collides with an alternate already there: no alternate, and the net failed.
  auto again = Step(1, 3);
  SeriesOf(*again).SetDrilledAlternate(true);
  auto bothNet = NetOf(b, 2);
  b->AddAlternate(3, 1, 1, 1, 0);
  b->AddAlternate(3, 2, 1, 1, 0);
  EXPECT_EQ(Place(*b, *bothNet, *again), 0);
  EXPECT_EQ(again->mlvProbesFailed, 1);
  EXPECT_TRUE(again->pfNetsPlaced().empty());
}

// The alternates set's collision code is what the board run leaves in the net's pad list, and the
// pad listing names it as the rule the pad violates. With drilled alternates the pad gets no
// alternate; otherwise the test point goes on and the code is only recorded.
TEST_F(NetPlacement, AlternatesCollisionCodeGoesToThePadList) {
  struct Case {
    const char* what;
    bool drilled;
    int32_t mainProbes;  // TOPNET's test points after the run
  };
  const Case cases[] = {{"drilled alternates", true, 0}, {"test points", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBoard();
    auto b = LoadFresh();
    // An alternate of no net stands beside TOPNET's only top pad, too close for a probe there.
    ASSERT_GT(b->AddAlternate(1.04f, 1, 1, 1, 0), 0);
    auto step = Step(1, 1);
    step->Group()->SetPlaceOnNets(4);
    SeriesOf(*step).SetDrilledAlternate(c.drilled);
    b->RunPlaceProbesClass(*step, false);
    auto net = NetOf(b, 0);
    EXPECT_EQ(b->movCBTestPoints->NetIsProbed(nets[0]->ID(), qsb::qviSides::qvAny), c.mainProbes);
    EXPECT_EQ(b->movAltTestPoints->TPCount(), c.drilled ? 4 : 1);  // BOTHNET, NCTOP, ONEEACH got theirs
    EXPECT_EQ(net->pfPads(1)[1].BrokeRule, 2);
    // A pad the alternates set leaves alone keeps the pass code.
    EXPECT_EQ(NetOf(b, 5)->pfPads(1)[1].BrokeRule, 0);
    std::vector<std::string> lines;
    net->ListPads(ReportLineOutput{.listBox = &lines}, "", 1, top.get(), bottom.get(), 0, 0, "", {}, false,
                  nullptr, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string(39, ' ') + "Violates TP Separation");
  }
}

// After a neighbour moved out of the way the pad may break another rule: that rule is counted
// too, while the first one is still counted once however many passes visit the pad.
TEST_F(NetPlacement, EachBrokenRuleOfAPadCountedOnce) {
  MakeBoard();
  Pad(top, 3.03f, 1, 0);
  u1->PinAdd1("7", 3, 2, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  ProbeLib().params.NudgeDistance = 0.0f;
  auto b = Load();
  ASSERT_EQ(Place(*b, *NetOf(b, 2), *Step(1, 1)), 1);

  auto step = Step(1, 2);
  step->spacing = true;
  step->codes = {{{3.03f, 1.0f}, 7}};  // free of the neighbour, the pad breaks rule 7
  SeriesOf(*step).SetTearUpAndMove(true);
  auto net = NetOf(b, 0);
  EXPECT_EQ(Place(*b, *net, *step), 1);  // (1, 1) only
  EXPECT_EQ(step->Results().Item(b->Key)->mlvMovedCnt, 1);
  EXPECT_EQ(step->BrokeRuleCount(2), 1);
  EXPECT_EQ(step->BrokeRuleCount(7), 1);
  EXPECT_EQ(net->pfPads(1)[2].BrokeRule, 7);
}

TEST_F(NetPlacement, InteractiveQuestions) {
  MakeBoard();
  auto b = Load();
  auto step = Step(1, 1);
  step->Group()->SetPlaceOnNets(1);  // connected nets: a no-connect net asks
  auto nc = NetOf(b, 3);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(nc->pfPlaceProbesOnNet(*b, step.get(), true, 0, 1, true, false), 0);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Net is no connect! Place Anyway?");
  EXPECT_EQ(messages->Shown()[0].title, "Add Test Point");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(nc->pfPlaceProbesOnNet(*b, step.get(), true, 0, 1, true, false), 1);

  // A net with enough probes asks rule 10 when a pad is named; a side change asks rule 9.
  auto both = NetOf(b, 2);
  const int32_t pad = both->PadIndex(1, 2);
  step->Group()->SetPlaceOnNets(4);
  ASSERT_EQ(both->pfPlaceProbesOnNet(*b, step.get(), true, pad, 1, true, false), 1);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(both->pfPlaceProbesOnNet(*b, step.get(), true, both->PadIndex(1, 1), 1, true, false), 0);
  EXPECT_EQ(messages->Last().text, "Exceeds probe count for net! Place anyway?");
  EXPECT_EQ(messages->Last().title, "Place Probe Rule Conflict");
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(both->pfPlaceProbesOnNet(*b, step.get(), true, bottom->FindPad(3, 1), 2, true, false), 0);
  EXPECT_EQ(messages->Last().text, "Probe side does not match selected side! Place anyway?");

  // A broken rule other than 0, 12 or 22 ends an interactive call with no net record.
  auto one = NetOf(b, 5);
  step->codes = {{{6, 1}, 7}};
  const int32_t failedBefore = step->mlvProbesFailed;
  EXPECT_EQ(one->pfPlaceProbesOnNet(*b, step.get(), true, one->PadIndex(1, 1), 1, true, false), 0);
  EXPECT_EQ(step->mlvProbesFailed, failedBefore);
}

TEST_F(NetPlacement, PlaceProbeAtLocation) {
  MakeBoard();
  auto b = Load();
  auto step = Step(1, 1);
  auto net = NetOf(b, 2);  // BOTHNET top pads at (3, 1) and (3, 2), 0.05 wide
  // A point on the pad's edge is outside; a side mismatch tells a manual placement.
  EXPECT_FALSE(net->PlaceProbeAtLocation(step.get(), 3.025f, 1, 1, true, false));
  EXPECT_FALSE(net->PlaceProbeAtLocation(step.get(), 3, 2, 2, true, false));
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Side does not match selected side!");
  EXPECT_EQ(messages->Last().title, "Place Probe");
  const size_t asked = messages->Shown().size();
  EXPECT_FALSE(net->PlaceProbeAtLocation(step.get(), 3, 2, 2, false, false));
  EXPECT_EQ(messages->Shown().size(), asked);

  ASSERT_TRUE(net->PlaceProbeAtLocation(step.get(), 3.02f, 2.01f, 1, true, false));
  auto& set = *b->movCBTestPoints;
  ASSERT_EQ(set.TPCount(), 1);
  EXPECT_FLOAT_EQ(set.TPY(1), 2.0f);
  EXPECT_EQ(b->PadTPID(top->FindPad(3, 2), 1), set.TPID(1));
}

TEST_F(NetPlacement, RunsOverTheBoard) {
  MakeBoard();
  auto b = Load();
  auto step = Step(1, 1);
  step->Group()->SetPlaceOnNets(4);
  // The step's node in the macro tree shows the board's count.
  step->NodeKey = "STEP|1|";
  if (!MacroTree().Exists(step->NodeKey))
    MacroTree().Add("", platform::TreeRelation::Last, {.key = step->NodeKey, .text = "old"});
  EXPECT_EQ(b->RunPlaceProbesClass(*step, false), 4);  // TOPNET, BOTHNET, NCTOP, ONEEACH
  EXPECT_EQ(MacroTree().Find(step->NodeKey)->Text(), step->Description() + ": 4");
  // The main window's status bar names the step.
  EXPECT_EQ(window->statusTexts, std::vector<std::string>{"Running Step: " + step->Description()});
  EXPECT_EQ(window->values, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(b->RunPlaceProbesClass(*step, false), 0);  // every net has enough

  // No group, or a wiring step: nothing, and the results stay.
  auto none = Step(1, 1);
  none->SetGroup(nullptr);
  EXPECT_EQ(b->RunPlaceProbesClass(*none, false), 0);
  EXPECT_EQ(none->Results().Count(), 0);
  auto wiring = Step(1, 1);
  wiring->StepType = 1;
  EXPECT_EQ(b->RunPlaceProbesClass(*wiring, false), 0);

  // A drilled-alternate series reports 0 and feeds the run's tally.
  auto drilled = Step(2, 1);
  SeriesOf(*drilled).SetDrilledAlternate(true);
  EXPECT_EQ(b->RunPlaceProbesClass(*drilled, false), 0);
  EXPECT_EQ(Program().flags.glDrilledAlternateTally, 3);  // BOTNET, BOTHNET, ONEEACH on the bottom
}

// The bead analysis's switches during a placement run: with vias excluded a bead via still takes
// a probe through the beads rule and a plain via none; with beads excluded a bead refused by the
// beads rule is not taken by the beaded-vias rule, which alone still takes it.
TEST_F(NetPlacement, BeadSwitchesDuringARunRefuseOnlyThroughTheirOwnRules) {
  const struct {
    const char* type;
    bool noVias, noBeads, vias, beads, beadedVias;
    int32_t placed;
  } rows[] = {
      {"Bead Via", true, false, true, true, false, 1},
      {"Via", true, false, true, true, false, 0},
      {"Bead Via", false, true, false, true, true, 0},
      {"Bead Via", false, true, false, false, true, 1},
  };
  auto& sw = ProbeLib().macroRuns;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.noVias) + std::to_string(row.noBeads) +
                 std::to_string(row.beads) + std::to_string(row.beadedVias));
    MakeBoard();
    auto beads = board->Nets()->Add("BEADS");
    top->pfAddPad(8, 8, round, beads->ID(), 0, 0, 0, row.type, "", 0, 0);
    auto b = LoadFresh();
    placements.push_back(std::make_unique<TestPlacement>(1));
    TestPlacement& placement = *placements.back();
    placement.group->SetProbesPerNet(0, 1);
    placement.group->SetProbesPerNet(1, 1);
    clsPlaceProbes step;
    placement.Join(step, false);
    step.SetPlaceOnVias(row.vias);
    step.SetPlaceOnBeads(row.beads);
    step.SetPlaceOnBeadedVias(row.beadedVias);
    step.SetPadSizeMatch(0);
    step.SetReliefType(4);
    step.SetIgnoreDrill(true);
    sw.ExcludeViaPads = row.noVias;
    sw.ExcludeBeadPads = row.noBeads;
    EXPECT_EQ(b->RunPlaceProbesClass(step, false), row.placed);
    sw.ExcludeViaPads = sw.ExcludeBeadPads = false;
    auto& set = *b->movCBTestPoints;
    int32_t atBead = 0;
    for (int32_t i = 1; i <= set.TPCount(); ++i)
      if (set.TPX(i) == 8.0f && set.TPY(i) == 8.0f) ++atBead;
    EXPECT_EQ(atBead, row.placed);
  }
}

TEST_F(NetPlacement, CancelAndPumpedEventsDuringARun) {
  MakeBoard();
  auto b = Load();
  auto step = Step(1, 1);
  step->Group()->SetPlaceOnNets(4);
  int32_t refusedRun = -1, refusedEdit = -1;
  // The third net's pump presses cancel and tries a second run and an edit of the board.
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(3, [&] {
    Program().flags.gbRunCancel = true;
    refusedRun = b->RunPlaceProbesClass(*step, false);
    refusedEdit = b->AddTestPoint("X", 0, 0, 9, 9, 1, 1, "", 0, 0, false);
  }));
  EXPECT_EQ(b->RunPlaceProbesClass(*step, false), 2);  // the net in hand is finished
  EXPECT_EQ(refusedRun, 0);
  EXPECT_EQ(refusedEdit, 0);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 2);
}

TEST_F(NetPlacement, CircuitStepPlacesOnTheNamedCircuitOnly) {
  MakeBoard();
  auto circuits = board->Circuits();
  auto power = circuits->Add("Power", "C1");
  power->AddNode(nets[0]);
  auto other = circuits->Add("Other", "C2");
  other->AddNode(nets[5]);
  auto b = Load();
  auto step = Step(1, 1);
  step->Group()->SetPlaceOnNets(6);
  step->Group()->SetPlaceOnCircuit("power");
  EXPECT_EQ(b->RunPlaceProbesClass(*step, false), 1);
  ASSERT_EQ(b->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(b->movCBTestPoints->TPNetID(1), nets[0]->ID());
}

// A circuit node whose net the board lacks ends the run with a failure for the caller; the probe
// placed on the node before it stays.
TEST_F(NetPlacement, CircuitNodeWithoutANetEndsTheRun) {
  MakeBoard();
  auto power = board->Circuits()->Add("Power", "C1");
  power->AddNode(nets[0]);
  power->Node("GONE")->SetID(9999);
  power->AddNode(nets[5]);
  auto b = Load();
  auto step = Step(1, 1);
  step->Group()->SetPlaceOnNets(6);
  step->Group()->SetPlaceOnCircuit("Power");
  try {
    b->RunPlaceProbesClass(*step, false);
    ADD_FAILURE() << "the run went on past the node without a net";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kObjectNotSet);
  }
  ASSERT_EQ(b->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(b->movCBTestPoints->TPNetID(1), nets[0]->ID());
}

TEST_F(NetPlacement, AddProbesToNetIDMessages) {
  MakeBoard();
  auto b = Load();
  b->AddProbesToNetID(0, nullptr, nullptr);
  EXPECT_TRUE(messages->Shown().empty());
  b->AddProbesToNetID(nets[0]->ID(), nullptr, nullptr);
  EXPECT_EQ(messages->Last().text, "No Place Probe step is selected!");
  Program().currentPlaceStep = Step(1, 1);
  b->AddProbesToNetID(nets[0]->ID(), nullptr, nullptr);
  EXPECT_EQ(messages->Last().text, "Placed 1 Probes On TOPNET.");
  b->AddProbesToNetID(nets[1]->ID(), nullptr, nullptr);  // BOTNET has no top pad
  EXPECT_EQ(messages->Last().text, "No Probes Placed");
}

// The main window's probe count display, counted.
class CountsWindow : public RecordingMainWindow {
 public:
  void ListCBProbeCounts() override { ++countLists; }
  int countLists = 0;
};

// A placement on one net from the views: the window lists its counts again, the net view shows
// the net alone and the board data tree's node of the net takes its new completion colour.
TEST_F(NetPlacement, AddProbesToNetIDRefreshesCountsAndTrees) {
  MakeBoard();
  auto b = Load();
  CurrentMyFixture().SetMyCBs(&boards);
  auto counts = std::make_shared<CountsWindow>();
  Program().mainWindow = counts;
  auto data = std::make_shared<platform::TreeView>();
  Program().window.tvProject[trees::kCircuitBoard] = data;
  const std::string boardKey = "CB|" + board->Key() + "|";
  const std::string netKey = boardKey + "NT|" + std::to_string(nets[0]->ID()) + "|";
  constexpr int32_t kStale = 0x123456;
  data->Add("", platform::TreeRelation::Child, {.key = boardKey, .text = "B", .tag = "CB|"});
  data->Add(boardKey, platform::TreeRelation::Child, {.key = netKey, .text = "TOPNET", .tag = "NT|", .color = kStale});
  platform::TreeView netView;
  netView.Add("", platform::TreeRelation::Child, {.key = "old", .text = "another net"});
  Program().currentPlaceStep = Step(1, 1);

  b->AddProbesToNetID(nets[0]->ID(), nullptr, &netView);

  ASSERT_EQ(messages->Last().text, "Placed 1 Probes On TOPNET.");
  EXPECT_EQ(counts->countLists, 1);
  ASSERT_EQ(netView.TopNodes().size(), 1u);
  EXPECT_NE(netView.TopNodes().front()->Text().find("TOPNET"), std::string::npos);
  const int32_t placed = gfGetCompletionColor(gfGetNetCompletionStatus(nets[0].get()), true);
  EXPECT_EQ(netView.TopNodes().front()->Color(), placed);
  ASSERT_NE(data->Find(netKey), nullptr);
  EXPECT_EQ(data->Find(netKey)->Color(), placed);
  EXPECT_NE(placed, kStale);
}

}  // namespace
}  // namespace qx::test
