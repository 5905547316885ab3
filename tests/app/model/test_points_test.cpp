// Adding test points and alternates, a net's test points and quotas.
#include <gtest/gtest.h>

#include "app/model/my_fixture.h"

#include <climits>

#include "app/probes/place_probes.h"
#include "boardlib/devices/net_test.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using AddingTestPoints = ProbeModelTest;
using NetQuotas = ProbeModelTest;

TEST_F(AddingTestPoints, OnNoPadOnAPadAndReconfigured) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  // On no pad: the given kind, no pad link, the family's default tip for that kind.
  const int32_t free = b->AddTestPoint("X", 0, 0, 8, 8, 1, 3, "Via", 0, 0, false);
  ASSERT_GT(free, 0);
  const int32_t i = b->GetTPIndex(&set, free);
  EXPECT_EQ(set.TPName(i), "X");
  EXPECT_EQ(set.TPTipType(i), 2);
  EXPECT_EQ(set.TPPartNumber(i), "Tip3: Via");
  EXPECT_FLOAT_EQ(set.TPDiameter(i), 0.035f);
  EXPECT_EQ(set.TPFamily(i), 3);
  EXPECT_EQ(set.TPColor(i), 238);
  EXPECT_TRUE(set.TPSelected(i));
  EXPECT_EQ(b->PadIndexFromTPID(free, 1), 0);
  EXPECT_TRUE(Program().flags.gbDataChanged);

  // On a pad found at the point: linked both ways, on the pad's net.
  const int32_t onPad = b->AddTestPoint("Y", 12, 0, 3, 2, 1, 1, "", nets[2]->ID(), 0, false);
  const int32_t pad = top->FindPad(3, 2);
  EXPECT_EQ(b->PadTPID(pad, 1), onPad);
  EXPECT_EQ(b->PadIndexFromTPID(onPad, 1), pad);
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, onPad)), 12);
  EXPECT_EQ(set.TPNetID(b->GetTPIndex(&set, onPad)), nets[2]->ID());

  // An existing test point is configured again, not moved or added.
  const int32_t count = set.TPCount();
  EXPECT_EQ(b->AddTestPoint("Z", 5, 0, 1, 1, 1, 2, "", 0, 0, false, i), free);
  EXPECT_EQ(set.TPCount(), count);
  EXPECT_EQ(set.TPFamily(i), 2);
  EXPECT_EQ(set.TPNumber(i), 5);
  EXPECT_FLOAT_EQ(set.TPX(i), 8.0f);

  // Automatic numbering takes the first number from 1 that no test point of the product has.
  for (int32_t n = 1; n <= 3; ++n) CurrentMyFixture().SetNumberTaken(n, true);
  Program().flags.glLastProbeNumber = 40;
  const int32_t numbered = b->AddTestPoint("N", 0, 0, 9, 9, 2, 1, "", 0, 0, true);
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, numbered)), 4);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(4));
  EXPECT_EQ(Program().flags.glLastProbeNumber, 40);
}

TEST_F(AddingTestPoints, AFailureAfterTheAddLeavesNoHalfMadeTestPoint) {
  MakeBoard();
  auto b = Load();
  auto& set = *b->movCBTestPoints;
  const int32_t count = set.TPCount();
  // An edit from an event that a run on the board lets through is refused whole.
  int32_t added = -1;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(
      1, [&] { added = b->AddTestPoint("F", 0, 0, 3, 2, 1, 1, "", 0, 0, true); }));
  b->pfPumpEvents();
  EXPECT_EQ(added, 0);
  EXPECT_EQ(set.TPCount(), count);
  EXPECT_EQ(b->PadTPID(top->FindPad(3, 2), 1), 0);
  // The number range is no longer a way to fail: the automatic number starts from 1.
  Program().flags.glLastProbeNumber = INT32_MAX;
  EXPECT_NE(b->AddTestPoint("F", 0, 0, 3, 2, 1, 1, "", 0, 0, true), 0);
}

TEST_F(AddingTestPoints, AlternatesAndNetChanges) {
  MakeBoard();
  auto b = Load();
  const int32_t a1 = b->AddAlternate(1, 1, 1, 2, 0);
  const int32_t a2 = b->AddAlternate(3, 1, 1, 2, 0);
  ASSERT_TRUE(b->movAltTestPoints);
  auto& alt = *b->movAltTestPoints;
  EXPECT_EQ(alt.Key(), "ALTF|");
  EXPECT_EQ(alt.TestPointsListMode(), qsb::qviListTestPoints::qvLTPByName);
  EXPECT_EQ(alt.TPNumber(a1), 1);
  EXPECT_EQ(alt.TPNumber(a2), 2);
  EXPECT_EQ(alt.TPName(a1), "A" + std::to_string(alt.TPID(a1)));
  EXPECT_EQ(alt.TPName(a2), "A" + std::to_string(alt.TPID(a2)));
  EXPECT_EQ(alt.TPTipType(a1), 9);
  EXPECT_FLOAT_EQ(alt.TPDiameter(a1), 0.047f);

  auto& set = *b->movCBTestPoints;
  const int32_t none = set.TPAddWithNet(0, "free", 8, 8, qsb::qviSides::qvTop, 0.05f, 0);
  EXPECT_TRUE(b->ChangeProbeNetID(none, nets[1]->ID()));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(set.TPNetID(none), nets[1]->ID());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(b->ChangeProbeNetID(none, nets[0]->ID()));
  EXPECT_EQ(set.TPNetID(none), nets[1]->ID());
  EXPECT_EQ(messages->Last().text, "The probe already has a net.  Continue?");
  EXPECT_EQ(messages->Last().title, "");
  EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::YesNo);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(b->ChangeProbeNetID(none, nets[0]->ID()));
  EXPECT_EQ(set.TPNetID(none), nets[0]->ID());
}

TEST_F(AddingTestPoints, DrillOnlyStepsPlaceOnlyByHand) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  step.Key = "S1";
  placement.Join(step);
  step.SetDrillOnly(true);
  const int32_t count = b->movCBTestPoints->TPCount();
  EXPECT_FALSE(b->AddTestPointNoNet(step, 0, 3, 2, 0.05f, 0.05f, "Pad", 1, 0, 1, false, 0, 0));
  EXPECT_EQ(b->movCBTestPoints->TPCount(), count);
  EXPECT_TRUE(step.Results().Item(b->Key));
  Program().flags.gbManualPlacement = true;
  EXPECT_TRUE(b->AddTestPointNoNet(step, 0, 3, 2, 0.05f, 0.05f, "Pad", 1, 0, 1, false, 0, 0));
  EXPECT_EQ(b->movCBTestPoints->TPCount(), count + 1);
}

TEST_F(AddingTestPoints, PlaceTestPointNamesAfterThePinOrTheNearestPin) {
  MakeBoard();
  auto q4 = board->Parts()->Add("Q4", qsb::qviSides::qvTop, 3, 1.5f, 0.2f, 0.2f);
  q4->PinAdd1("E", 3, 1, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  auto u7 = board->Parts()->Add("U7", qsb::qviSides::qvTop, 3, 2, 0.2f, 0.2f);
  u7->PinAdd1("12,13", 3.01f, 2, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  auto b = Load();
  auto net = NetOf(b, 2);
  TestPlacement placement;
  placement.series.SetProbeSize(2);
  clsPlaceProbes step;
  placement.Join(step);
  step.SetLockProbes(true);
  auto& set = *b->movCBTestPoints;
  ASSERT_EQ(net->PadCount(1), 2);
  const int32_t pointer = net->GetPadPointerFromPadIndex(1, top->FindPad(3, 1));
  const int32_t leg = net->PlaceTestPoint(&step, 3, 1, 0, 0, 1, "TH Leg: Q4-E", pointer);
  EXPECT_EQ(set.TPName(b->GetTPIndex(&set, leg)), "Q4-E");
  EXPECT_TRUE(set.TPLocked(b->GetTPIndex(&set, leg)));
  EXPECT_EQ(b->PadTPID(top->FindPad(3, 1), 1), leg);
  const int32_t pointer2 = net->GetPadPointerFromPadIndex(1, top->FindPad(3, 2));
  const int32_t via = net->PlaceTestPoint(&step, 3, 2, 0, 0, 1, "Via", pointer2);
  EXPECT_EQ(set.TPName(b->GetTPIndex(&set, via)), "U7-12");
  EXPECT_EQ(step.pfModifiedPads().size(), 2u);
  ASSERT_EQ(step.pfChangedTPIDs().size(), 2u);
  EXPECT_EQ(step.pfChangedTPIDs()[1], std::make_pair(b->msvIDKey, via));
  EXPECT_EQ(b->msvIDKey, "CB" + board->Key());
  EXPECT_EQ(net->PlaceTestPoint(nullptr, 3, 2, 0, 0, 1, "Via", pointer2), 0);
  EXPECT_EQ(NetOf(b, 4)->GetNearestPartPin(board.get(), 0, 0), "U1-5");
  auto lonely = board->Nets()->Add("LONELY");
  b->LoadArrays(false);
  EXPECT_EQ(b->GetNetFromName("LONELY")->GetNearestPartPin(board.get(), 0, 0), "");
  EXPECT_EQ(net->TestPointOnNet(4, b->GetTPIndex(&set, via)), "0, U7-12");
  EXPECT_EQ(NetOf(b, 0)->TestPointOnNet(4, b->GetTPIndex(&set, via)), "None");
  EXPECT_EQ(net->TestPointOnNet(2, b->GetTPIndex(&set, via)), "None");
}

// The nearest pin of the net is looked up in the kept pins of the net: it follows pins added,
// moved and put on another net after the first look-up, and of equal distances the first part's
// pin wins.
TEST_F(AddingTestPoints, NearestPinFollowsThePinsChangedSinceTheLastLookUp) {
  MakeBoard();
  const int32_t id = board->Nets()->Add("NEAREST")->ID();
  auto q4 = board->Parts()->Add("Q4", qsb::qviSides::qvTop, 3, 1.5f, 0.2f, 0.2f);
  q4->PinAdd1("E", 3, 1, qsb::qviSides::qvTop, id, {}, {});
  auto u7 = board->Parts()->Add("U7", qsb::qviSides::qvTop, 5, 2, 0.2f, 0.2f);
  u7->PinAdd1("12", 5, 1, qsb::qviSides::qvTop, id, {}, {});
  auto b = Load();
  auto net = b->GetNetFromName("NEAREST");
  ASSERT_TRUE(net);
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4, 1), "Q4-E");  // a tie: the first part's pin
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4.5f, 1), "U7-12");
  u7->PinAdd1("13", 4.1f, 1, qsb::qviSides::qvTop, id, {}, {});
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4, 1), "U7-13");
  u7->SetPinX(2, 6);
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4, 1), "Q4-E");
  q4->SetPinNetID(1, nets[0]->ID());
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4, 1), "U7-12");
  EXPECT_EQ(NetOf(b, 0)->GetNearestPartPin(board.get(), 4, 1), "Q4-E");
  board->Parts()->Remove("U7");
  EXPECT_EQ(net->GetNearestPartPin(board.get(), 4, 1), "");
}

TEST_F(NetQuotas, PercentQuotasRoundHalvesToEven) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  auto& set = *b->movCBTestPoints;
  clsGroups group;
  group.SetPerNets(true);
  group.SetProbesPerNet(0, 1);
  group.SetProbesPerNet(1, 1);
  Program().tables.currentTesterKey = "TRI|";
  set.TPAddWithNet(0, "a", 3, 1, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
  set.TPAddWithNet(0, "b", 3, 2, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
  EXPECT_TRUE(net->EnoughProbesOnNet(group, 1, 250));   // 2.5 needs 2
  EXPECT_FALSE(net->EnoughProbesOnNet(group, 1, 350));  // 3.5 needs 4
  ASSERT_TRUE(nets[2]->Tests().Item("TRI|"));
  EXPECT_EQ(nets[2]->Tests().Item("TRI|")->MinProbeCount(), 4);
  set.TPAddWithNet(0, "c", 3, 1.1f, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
  set.TPAddWithNet(0, "d", 3, 1.2f, qsb::qviSides::qvBottom, 0.05f, nets[2]->ID());
  EXPECT_TRUE(net->EnoughProbesOnNet(group, 1, 350));
  // Counting by side looks at the top only: 3 of 4.
  Program().flags.probeOptions[1] = true;
  EXPECT_FALSE(net->EnoughProbesOnNet(group, 1, 350));
}

TEST_F(NetQuotas, GroundShareWritesTheNetTest) {
  MakeBoard();
  nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
  auto b = Load();
  Program().tables.currentTesterKey = "TRI|";
  Program().flags.netsPerGroundProbe = 2;  // 6 nets: 3 ground probes
  Program().flags.setupCriteria[2] = true;  // "Identify Ground Nets"
  auto net = NetOf(b, 0);
  clsGroups group;
  auto& set = *b->movCBTestPoints;
  set.TPAddWithNet(0, "g1", 1, 1, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());
  EXPECT_FALSE(nets[0]->pfHasTests());
  EXPECT_FALSE(net->EnoughProbesOnNet(group, 1, 6));
  ASSERT_TRUE(nets[0]->Tests().Item("TRI|"));
  EXPECT_EQ(nets[0]->Tests().Item("TRI|")->MinProbeCount(), 3);
  set.TPAddWithNet(0, "g2", 1.02f, 1, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());
  EXPECT_FALSE(net->EnoughProbesOnNet(group, 1, 6));
  set.TPAddWithNet(0, "g3", 1.04f, 1, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());
  EXPECT_TRUE(net->EnoughProbesOnNet(group, 1, 6));
  EXPECT_EQ(nets[0]->Tests().Count(), 1);

  // Drilled pads: none on this board.
  group.SetProbesPerNet(0, 1);
  group.SetProbesPerNet(1, 2);
  EXPECT_FALSE(net->EnoughDrillOnNet(group));
  group.SetProbesPerNet(0, 0);
  EXPECT_TRUE(net->EnoughDrillOnNet(group));
}

TEST_F(NetQuotas, ClearPlaceResultsDropsTheStepsEntry) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0);
  clsPlaceProbes step;
  step.Key = "S";
  net->ClearPlaceResults(step);  // nothing there: no failure
  net->colResults()->Add("S", "S");
  net->colResults()->Add("T", "T");
  net->ClearPlaceResults(step);
  EXPECT_EQ(net->colResults()->Item("S"), nullptr);
  EXPECT_TRUE(net->colResults()->Item("T"));
}

}  // namespace
}  // namespace qx::test
