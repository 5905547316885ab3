// Editing a board's test points by hand: moves and nudges, paste and its undo, deletes,
// properties, the resize record; the pad, drill and access steps and probes on parts.
#include <gtest/gtest.h>

#include <climits>

#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

using ProbeEdits = ProbeModelTest;

TEST_F(ProbeEdits, NudgesAndCentring) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  // Up from the edge lands the step inside the edge whatever the Y; right without edge mode moves by the
  // step.
  b->NudgeTestPoint(&set, 0.01f, true, 1, 3, 1, 0.05f, 0.05f, 0, 2, "Pad");
  EXPECT_NEAR(set.TPY(1), 1 + 0.025f - 0.01f, 1e-6);
  b->NudgeTestPoint(&set, 0.01f, false, 1, 3, 1, 0.05f, 0.05f, 3, 2, "Pad");
  EXPECT_NEAR(set.TPX(1), 3.01f, 1e-6);
  // A via 0.040 wide with a 20-thousandths drill: a quarter of its ring, 0.005 inside the edge.
  b->SetTestPointXY(&set, 1, 3, 1);
  b->NudgeTestPoint(&set, 0.015f, true, 1, 3, 1, 0.040f, 0.040f, 2, 2, "Via (20)");
  EXPECT_NEAR(set.TPX(1), 3 - 0.020f + 0.005f, 1e-6);
  // Edge mode goes by the pad coordinate of the moving axis: 0 there takes a plain step, whatever
  // the pad index; the other axis's coordinate does not count.
  struct EdgeCase {
    float padX, padY;
    int32_t direction;
    float x, y;  // where the probe lands from (0.01, 0.02)
  };
  const EdgeCase edgeCases[] = {
      {0, 2, 3, 0.02f, 0.02f},               // right, PadX 0: plain
      {0.2f, 0, 3, 0.2f + 0.025f - 0.01f, 0.02f},  // right, PadX set: the edge
      {0.2f, 0, 0, 0.01f, 0.03f},            // up, PadY 0: plain
      {0, 0.2f, 1, 0.01f, 0.2f - 0.025f + 0.01f},  // down, PadY set: the edge
  };
  for (const EdgeCase& c : edgeCases) {
    b->SetTestPointXY(&set, 1, 0.01f, 0.02f);
    b->NudgeTestPoint(&set, 0.01f, true, 1, c.padX, c.padY, 0.05f, 0.05f, c.direction, 7, "Pad");
    EXPECT_NEAR(set.TPX(1), c.x, 1e-6) << c.direction << " " << c.padX;
    EXPECT_NEAR(set.TPY(1), c.y, 1e-6) << c.direction << " " << c.padY;
  }

  // Moving with side 3 keeps the side; SetTestPointXY leaves the unsaved-changes flag alone.
  b->MoveTestPoint(&set, 1, 0, 0, 0, -1, 3);
  EXPECT_EQ(static_cast<int32_t>(set.TPSide(1)), 1);
  Program().flags.gbDataChanged = false;
  b->SetTestPointXY(&set, 1, 3.01f, 1.01f);
  EXPECT_FALSE(Program().flags.gbDataChanged);

  // Centring puts a selected probe on its pad's centre and passes over one without a pad.
  b->AddTestPoint("B", 0, 0, 8, 8, 1, 2, "", 0, 0, false);
  gsResetTestPointSelection(&set);
  b->SetProbeSelected(1, true);
  b->SetProbeSelected(2, true);
  EXPECT_EQ(b->NudgeSelectedTestPointsOnCB(0, true), 1);
  EXPECT_FLOAT_EQ(set.TPX(1), 3.0f);
  EXPECT_FLOAT_EQ(set.TPY(1), 1.0f);
  EXPECT_FLOAT_EQ(set.TPX(2), 8.0f);
  // Nudging from the edge (the default) also needs a pad.
  EXPECT_EQ(b->NudgeSelectedTestPointsOnCB(3, false), 1);
  EXPECT_NEAR(set.TPX(1), 3 + 0.025f - 0.015f, 1e-6);

  float cx = -7, cy = -7;
  gsResetTestPointSelection(&set);
  b->GetTestPointsCenter(cx, cy, true);
  EXPECT_FLOAT_EQ(cx, -7.0f);
  b->GetTestPointsCenter(cx, cy, false);
  EXPECT_NEAR(cx, (3.01f + 8.0f) / 2, 1e-5);
}

TEST_F(ProbeEdits, AutoMove) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("N", 0, 0, 8, 8, 1, 2, "", 0, 0, false);
  EXPECT_FALSE(b->AutoMoveTestPoint(2, nullptr, false, true));
  EXPECT_EQ(messages->Last().text, "No net associated with probe! Auto move not available.");
  b->SetProbeLocked(set.TPID(1), true);
  EXPECT_FALSE(b->AutoMoveTestPoint(1, nullptr, true, true));
  EXPECT_EQ(messages->Last().text, "Probe is locked!");
  b->SetProbeLocked(set.TPID(1), false);
  // The pin pad's own rules refuse the plain pad; the current step's take it.
  EXPECT_FALSE(b->AutoMoveTestPoint(1, nullptr, false, true));
  TestPlacement placement;
  Program().currentPlaceStep = std::make_shared<clsPlaceProbes>();
  placement.Join(*Program().currentPlaceStep);
  ASSERT_TRUE(b->AutoMoveTestPoint(1, nullptr, true, false));
  EXPECT_FLOAT_EQ(set.TPY(1), 2.0f);
  // The net's other pad is taken now: nothing left to move to.
  b->AddTestPoint("B", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  EXPECT_FALSE(b->AutoMoveTestPoint(1, nullptr, true, false));
  EXPECT_EQ(messages->Last().text, "Could not move Probe!");
  EXPECT_EQ(messages->Last().title, "Auto Move Probe");
}

TEST_F(ProbeEdits, PasteAndItsUndo) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 12, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  b->AddTestPoint("B", 13, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  b->InitUndoPasteProbes();
  int32_t pasted[2] = {};
  for (int32_t i = 1; i <= 2; ++i) {
    pasted[i - 1] = b->PasteTestPoint(set, set, i, 5.0f + i, 5, 1, 100);
    b->AddUndoPasteProbe(i, false);
    b->AddUndoPasteProbe(pasted[i - 1], true);
  }
  b->AddUndoPasteProbe(0, true);  // no test point: nothing recorded
  ASSERT_EQ(set.TPCount(), 4);
  EXPECT_EQ(set.TPNumber(3), 112);
  EXPECT_EQ(set.TPName(3), "A");
  EXPECT_EQ(set.TPFamily(3), 2);
  EXPECT_TRUE(set.TPSelected(3));
  EXPECT_FALSE(set.TPSelected(1));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(112));
  EXPECT_EQ(b->pfUndoPasteAdded().size(), 2u);

  // A later edit shifts positions: the undo still deletes only what the paste added.
  b->DeleteTestPoint(1, 0);
  const int32_t keep = set.TPID(1);  // "B"
  EXPECT_EQ(b->UndoPasteProbes(), 2);
  ASSERT_EQ(set.TPCount(), 1);
  EXPECT_EQ(set.TPID(1), keep);
  EXPECT_TRUE(set.TPSelected(1));
  // The undo deletes the test points only: the numbers the paste marked stay marked.
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(112));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(113));
  EXPECT_EQ(b->UndoPasteProbes(), 0);
}

// A paste deselects its source first, so a paste that fails (a number past the 32-bit range)
// leaves the source deselected and adds nothing; the new number is marked taken, 0 too.
TEST_F(ProbeEdits, PasteDeselectsTheSourceAndMarksItsNumber) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  struct Case {
    int32_t number, increment;
    bool pasted;
  };
  for (const Case c : {Case{INT32_MAX, 1, false}, Case{INT32_MIN, -1, false}, Case{0, 0, true},
                       Case{-5, 3, true}, Case{40, 2, true}}) {
    SCOPED_TRACE(c.number);
    while (set.TPCount() > 0) set.TPDelete(set.TPCount());
    const int32_t from = set.TPAdd(c.number, "S", 1, 1, qsb::qviSides::qvTop, 0.03f);
    set.SetTPColor(from, 238);
    set.SetTPSelected(from, true);
    const int64_t wanted = static_cast<int64_t>(c.number) + c.increment;
    if (c.pasted) {
      EXPECT_FALSE(CurrentMyFixture().NumberTaken(static_cast<int32_t>(wanted)));
    }
    const int32_t index = b->PasteTestPoint(set, set, from, 7, 7, 1, c.increment);
    EXPECT_FALSE(set.TPSelected(from));
    EXPECT_NE(set.TPColor(from), 238);
    if (!c.pasted) {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(set.TPCount(), 1);
      continue;
    }
    ASSERT_GT(index, 0);
    const int32_t expected = static_cast<int32_t>(wanted);
    EXPECT_EQ(set.TPNumber(index), expected);
    EXPECT_TRUE(set.TPSelected(index));
    EXPECT_TRUE(CurrentMyFixture().NumberTaken(expected));
  }
}

TEST_F(ProbeEdits, Deletes) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  // A step gave the pad an access; deleting the probe puts the saved access back.
  const int32_t pad = top->FindPad(1, 1);
  b->LoadPadsOnNets(false);  // keeps every pad's access as saved
  b->SetPadAccess(1, pad, 4, false);
  b->AddTestPoint("A", 7, pad, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  CurrentMyFixture().SetNumberTaken(7, true);
  b->DeleteTestPoint(0, set.TPID(1));
  EXPECT_EQ(set.TPCount(), 0);
  EXPECT_EQ(static_cast<int32_t>(top->PadAccess(pad)), 0);
  EXPECT_EQ(b->PadTPID(pad, 1), 0);
  EXPECT_FALSE(CurrentMyFixture().NumberTaken(7));

  // Family deletes; a set of neither kind deletes nothing.
  for (int32_t i = 0; i < 5; ++i) b->AddTestPoint("F", 0, 0, 8, 1.0f + i, 1, i % 2 ? 3 : 2, "", 0, 0, false);
  EXPECT_EQ(b->DeleteTestPointSize(3), 2);
  EXPECT_EQ(set.TPCount(), 3);
  qsb::Fixture other;
  other.TPAdd(1, "X", 0, 0, qsb::qviSides::qvTop, 0.03f);
  b->DeleteProbeOrAlternate(&other, 1, 0);
  EXPECT_EQ(other.TPCount(), 1);
  b->AddAlternate(1, 1, 1, 2, 0);
  b->AddAlternate(2, 1, 1, 2, 0);
  b->DeleteProbeOrAlternate(b->movAltTestPoints.get(), 1, 0);
  EXPECT_EQ(b->DeleteAlternates(), 1);

  // No-connect nets only: ordinary probes stay, every number goes.
  b->AddTestPoint("NC", 9, 0, 4, 1, 1, 2, "", nets[3]->ID(), 0, false);
  b->AddTestPoint("T", 10, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  board->Fixtures()->SetCurrent(b->movCBTestPoints);
  b->DeleteTestPoints(true);
  EXPECT_EQ(set.TPCount(), 4);
  for (int32_t i = 1; i <= set.TPCount(); ++i) EXPECT_EQ(set.TPNumber(i), 0);
  b->DeleteTestPoints(false);
  EXPECT_EQ(set.TPCount(), 0);
}

TEST_F(ProbeEdits, Properties) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 0, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  gsResetTestPointSelection(&set);
  // A colour of 238 alone selects nothing; a missing test point is not selected.
  set.SetTPColor(1, 238);
  EXPECT_FALSE(b->ProbeSelected(1));
  EXPECT_FALSE(b->ProbeSelected(5));
  b->SetProbeSelected(1, true);
  EXPECT_TRUE(b->ProbeSelected(1));
  b->SetProbeSelected(1, false);
  EXPECT_NE(set.TPColor(1), 238);  // colour 0 (the set keeps 0 as 1)
  EXPECT_FALSE(set.TPSelected(1));
  Program().flags.gbDataChanged = false;
  b->SetTipType(3, 1);
  EXPECT_EQ(set.TPTipType(1), 3);
  EXPECT_FALSE(Program().flags.gbDataChanged);
  set.SetTPSpring(1, 4.5f);
  EXPECT_FLOAT_EQ(b->GetTPProbeSpringForce(1), 4.5f);
  EXPECT_FLOAT_EQ(b->GetTPProbeSpringForce(9), 0.0f);
}

TEST_F(ProbeEdits, ResizeRecords) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 0, 0, 1, 1, 1, 1, "", nets[0]->ID(), 0, false);
  b->AddTestPoint("B", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  const int32_t a = set.TPID(1);
  bool manual = false;
  b->ResizeTestPoint(&set, 0, 1, 3, "", manual);
  b->ResizeTestPoint(&set, 0, 1, 4, "", manual);
  EXPECT_EQ(b->pfResizedFrom(a), 1);
  EXPECT_EQ(b->OriginalProbeSize(1), 1);
  EXPECT_EQ(set.TPFamily(1), 4);
  EXPECT_EQ(b->ResizedCount(0, 0), 1);
  EXPECT_EQ(b->ResizedCount(0, 1), 1);
  EXPECT_EQ(b->ResizedCount(0, 2), 0);
  EXPECT_EQ(b->ResizedCount(3, 0), 0);
  b->ResizeTestPoint(&set, 0, 1, 1, "", manual);
  EXPECT_EQ(b->ResizedCount(0, 0), 0);

  // Upwards: 75 Mil to 100 Mil counts only as direction 2; a manual resize clears the record.
  b->ResizeTestPoint(&set, 0, 2, 1, "", manual);
  EXPECT_EQ(b->ResizedCount(0, 1), 0);
  EXPECT_EQ(b->ResizedCount(0, 2), 1);
  bool byHand = true;
  b->ResizeTestPoint(&set, 0, 2, 3, "", byHand);
  EXPECT_EQ(b->ResizedCount(0, 0), 0);

  // Alternates are never recorded.
  const int32_t alt = b->AddAlternate(5, 5, 1, 2, 0);
  b->ResizeTestPoint(b->movAltTestPoints.get(), 0, alt, 4, "", manual);
  EXPECT_EQ(b->movAltTestPoints->TPFamily(alt), 4);
  EXPECT_EQ(b->pfResizedFrom(b->movAltTestPoints->TPID(alt)), 0);

  // Undo puts every recorded probe back and clears the record.
  b->ResizeTestPoint(&set, 0, 1, 3, "", manual);
  b->ResizeTestPoint(&set, 0, 2, 5, "", manual);
  // The bar it is given goes up to the highest recorded ID and follows the IDs.
  int32_t max = -1;
  std::vector<int32_t> values;
  const ProgressTarget bar{[&](int32_t m) { max = m; }, [&](int32_t v) { values.push_back(v); }};
  EXPECT_EQ(b->UndoResize(bar), 2);
  EXPECT_EQ(max, std::max(set.TPID(1), set.TPID(2)));
  EXPECT_EQ(values, (std::vector<int32_t>{std::min(set.TPID(1), set.TPID(2)), std::max(set.TPID(1), set.TPID(2))}));
  EXPECT_EQ(set.TPFamily(1), 1);
  EXPECT_EQ(set.TPFamily(2), 3);
  EXPECT_EQ(b->ResizedCount(0, 0), 0);
  // An empty record leaves the bar's maximum as it was.
  max = -1;
  EXPECT_EQ(b->UndoResize(bar), 0);
  EXPECT_EQ(max, -1);
  b->AddTestPoint("C", 0, 0, 6, 1, 1, 5, "", nets[5]->ID(), 0, false);
  b->InitResizeArray();
  EXPECT_EQ(b->OriginalProbeSize(3), 5);
}

TEST_F(ProbeEdits, ProbeSizeAndSideNodes) {
  MakeBoard();
  auto b = Load();
  platform::TreeView tree;
  const auto* root = tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|", .text = "B"});
  b->AddProbeSizes(tree, *root, true);
  const auto* fifty = tree.Find("CB|B|PS|P3|");
  ASSERT_TRUE(fifty);
  EXPECT_EQ(fifty->Text(), "50 Mil Probes");
  EXPECT_EQ(fifty->Tag(), "P3|");
  EXPECT_TRUE(tree.Exists("CB|B|PS|P3|None"));
  EXPECT_EQ(tree.Find("CB|B|PS|")->Text(), "Probe Series");
  b->AddProbeSides(tree, *root, true);
  EXPECT_EQ(tree.Find("CB|B|TPB|")->Text(), "Bottom");
  EXPECT_EQ(b->masvResultsKeys.size(), 8u);
  EXPECT_EQ(b->masvResultsKeys.back(), "CB|B|TPB|");
}

TEST_F(ProbeEdits, PadDrillAndAccessSteps) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  step.Key = "S";
  placement.Join(step);
  // Every top pad; BOTHNET's second pad is passed over once its net has enough.
  board->Fixtures()->SetCurrent(b->movCBTestPoints);
  EXPECT_EQ(b->pfPlaceOnAllPads(step), 4);
  // No main drill table: nothing.
  EXPECT_EQ(b->pfPlaceOnDrills(step), 0);

  // A pad-access step for one pad leaves the others alone.
  step.SetPadAccessSet(3);
  const int32_t pad = top->FindPad(4, 1);
  EXPECT_EQ(b->pfRunPadAccessStep(step, pad), 0);
  EXPECT_EQ(static_cast<int32_t>(top->PadAccess(pad)), 3);
  EXPECT_EQ(static_cast<int32_t>(top->PadAccess(top->FindPad(1, 1))), 0);
  EXPECT_EQ(step.pfModifiedPads().back(), pad);
}

TEST_F(ProbeEdits, DrillStepAtTheHoles) {
  MakeBoard();
  auto drill = board->DrillCollection()->Add("", "");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  drill->psSetDrillSpan(1);
  drill->pfAddDrillPoint(9, 9, 0.03f, true, 0, 1);      // no pad: a probe of its own diameter
  drill->pfAddDrillPoint(1.01f, 1, 0.04f, true, 0, 1);  // on TOPNET's pad
  auto b = Load();
  ASSERT_TRUE(board->DrillCollection()->MainDrill());
  TestPlacement placement;
  clsPlaceProbes step;
  step.Key = "D";
  placement.Join(step);
  EXPECT_EQ(b->pfPlaceOnDrills(step), 2);
  auto& set = *b->movCBTestPoints;
  EXPECT_FLOAT_EQ(set.TPX(2), 1.01f);  // the hole's position, not the pad's
  EXPECT_EQ(set.TPNetID(1), 0);
}

TEST_F(ProbeEdits, ProbesOnParts) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsProbeSeries& series = placement.series;
  series.SetTearUpAndMove(true);
  clsPlaceProbes step;
  step.Key = "P";
  placement.Join(step, false);
  step.SetPlaceOnSMPins(true);
  step.SetPadSizeMatch(0);
  // Through the pins' positions; the series' tear-up setting is kept.
  EXPECT_EQ(b->PlaceProbesOnPart(step, u1.get(), false, true, 1), 4);  // top pins with a top pad
  EXPECT_TRUE(series.TearUpAndMove());
  // Part types differ in case: no match.
  u1->SetPartType("RES");
  EXPECT_EQ(b->PlaceProbesOnPartType(step, "res", false, 1), 0);
  // A top part and a bottom group: the side message.
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.1f, 0.1f);
  u2->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  series.SetSide(2);
  EXPECT_EQ(b->SetPadAccessOnPartPins(step, u2.get(), false, true), 0);
  EXPECT_EQ(messages->Last().text, "Part side does not match Group side!");
  EXPECT_EQ(messages->Last().title, "Set Pad Access On Part");
  // A "TH" part takes a probe on every pin, whatever its side.
  u1->SetTechnology("TH");
  EXPECT_EQ(b->ForceProbesOnPartPins(u1.get(), false, false, 2), 6);

  // The place-on-pad command lowers the manual flag on every way out.
  EXPECT_FALSE(b->AddProbeToPad(nullptr, 0, top.get(), false));
  series.SetSide(1);
  Program().currentPlaceStep = std::make_shared<clsPlaceProbes>();
  placement.Join(*Program().currentPlaceStep);
  auto one = NetOf(b, 5);
  EXPECT_FALSE(b->AddProbeToPad(one.get(), top->FindPad(6, 1), top.get(), false, 1));  // has a probe already
  EXPECT_FALSE(Program().flags.gbManualPlacement);
}

}  // namespace
}  // namespace qx::test
