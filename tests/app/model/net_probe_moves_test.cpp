// Moving a net's test point to another of its pads, deleting a net's probes.
#include <gtest/gtest.h>

#include "app/probes/place_probes.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetProbeMoves = ProbeModelTest;

TEST_F(NetProbeMoves, MoveToTheNextFreePadThatPasses) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  auto& set = *b->movCBTestPoints;
  const int32_t tpid = b->AddTestPoint("T", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  const int32_t from = top->FindPad(3, 1), to = top->FindPad(3, 2);
  ASSERT_EQ(b->PadIndexFromTPID(tpid, 1), from);

  EXPECT_FALSE(net->MoveTestPointOnNet(*b, set, tpid, 1, 0, 0, false));  // no current step
  b->SetProbeLocked(tpid, true);
  EXPECT_FALSE(net->MoveTestPointOnNet(*b, set, tpid, 1, 0, 0, true));  // locked
  b->SetProbeLocked(tpid, false);
  // The pin pad's own rules (surface-mount pins) refuse the plain pad beside it.
  EXPECT_FALSE(net->MoveTestPointOnNet(*b, set, tpid, 1, 0, 0, true));
  EXPECT_EQ(b->PadIndexFromTPID(tpid, 1), from);

  // The current step's rules take it.
  TestPlacement placement;
  Program().currentPlaceStep = std::make_shared<clsPlaceProbes>();
  placement.Join(*Program().currentPlaceStep);
  ASSERT_TRUE(net->MoveTestPointOnNet(*b, set, tpid, 1, 0, 0, false));
  const int32_t i = b->GetTPIndex(&set, tpid);
  EXPECT_FLOAT_EQ(set.TPX(i), 3.0f);
  EXPECT_FLOAT_EQ(set.TPY(i), 2.0f);
  EXPECT_EQ(set.TPName(i), "U1-3");
  EXPECT_EQ(b->PadTPID(from, 1), 0);
  EXPECT_EQ(b->PadTPID(to, 1), tpid);
  EXPECT_EQ(b->PadIndexFromTPID(tpid, 1), to);
  EXPECT_FLOAT_EQ(Program().flags.gnLastMoveOldX, 3.0f);
  EXPECT_FLOAT_EQ(Program().flags.gnLastMoveOldY, 1.0f);

  // The only other pad taken: it stays.
  b->AddTestPoint("U", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  EXPECT_FALSE(net->MoveTestPointOnNet(*b, set, tpid, 1, 0, 0, false));
  EXPECT_EQ(b->PadIndexFromTPID(tpid, 1), to);
}

TEST_F(NetProbeMoves, DeleteFromTheSetItCounts) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  auto& set = *b->movCBTestPoints;
  b->AddTestPoint("A", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("B", 0, 0, 3, 2, 1, 2, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("C", 0, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  ASSERT_EQ(set.TPCount(), 3);

  // With the alternates current, only alternates of the net go, even where main-set test
  // points stand at the same places.
  b->AddAlternate(3, 1, 1, 2, 0);
  b->AddAlternate(3, 2, 1, 2, 0);
  board->Fixtures()->SetCurrent(b->movAltTestPoints);
  EXPECT_EQ(net->DeleteProbes(), 2);
  EXPECT_EQ(b->movAltTestPoints->TPCount(), 0);
  EXPECT_EQ(set.TPCount(), 3);

  board->Fixtures()->SetCurrent(b->movCBTestPoints);
  net->SetNumbered(true);
  EXPECT_EQ(net->DeleteProbes(), 2);
  EXPECT_EQ(set.TPCount(), 1);
  EXPECT_EQ(set.TPName(1), "C");
  EXPECT_EQ(b->PadTPID(top->FindPad(3, 1), 1), 0);
  EXPECT_EQ(b->PadTPID(top->FindPad(3, 2), 1), 0);
  EXPECT_FALSE(net->Numbered());
  net->SetNumbered(true);
  EXPECT_EQ(net->DeleteProbes(), 0);  // no probes: bindings and numbered state still cleared
  EXPECT_FALSE(net->Numbered());
}

}  // namespace
}  // namespace qx::test
