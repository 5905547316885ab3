// The board collection and the per-board object: binding, release, arrays and look-ups.
#include <gtest/gtest.h>

#include "app/model/board_outline_polygon.h"
#include "boardlib/shapes/gcpolygon.h"
#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using BoardCollection = ProbeModelTest;
using PerBoard = ProbeModelTest;

// GetKey only proposes a key. It answers "1" for an empty collection and "8" once "3", "x" and "7"
// are in it, so a key that is no number does not disturb the numbering.
TEST_F(BoardCollection, KeysAddItemAndGetKey) {
  EXPECT_EQ(boards.GetKey(), "1");
  boards.Add("3");
  boards.Add("x");
  boards.Add("7");
  EXPECT_EQ(boards.GetKey(), "8");
  EXPECT_EQ(boards.Count(), 3);
  // Text look-up ignores case, and positions count from 1: "x" was the second key added.
  EXPECT_EQ(boards.Item("X"), boards.Item(2));
  EXPECT_EQ(boards.Item("missing"), nullptr);
  // Caught by hand because the error number matters too; the ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    boards.Add("7");
    ADD_FAILURE() << "a duplicate key was added";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kDuplicateKey);
  }
  EXPECT_EQ(boards.Count(), 3);
  EXPECT_THROW(boards.Remove("nine"), platform::Error);
  // The largest 32-bit signed number is a valid key, but no next number exists after it, so GetKey
  // has to throw instead of wrapping round.
  boards.Add("2147483647");
  EXPECT_THROW(boards.GetKey(), platform::Error);
}

TEST_F(BoardCollection, RemoveLeavesNothingAliveThatOnlyTheBackReferencesHeld) {
  MakeBoard();
  auto b = Load();
  // Weak pointers watch the lifetimes without prolonging them, so they can tell whether the
  // removal really freed the board object and its nets.
  std::weak_ptr<clsMyCircuitBoard> weakBoard = b;
  std::weak_ptr<colNets> weakNets = b->colNets();
  auto kept = NetOf(b, 0);  // a net object someone still holds
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pfMyCB(), b.get());
  // This local reference has to go first; otherwise it would keep the board object alive after
  // Remove and the expiry checks would fail.
  b.reset();
  boards.Remove(board->Key());
  EXPECT_TRUE(weakBoard.expired());
  EXPECT_TRUE(weakNets.expired());
  // The net outlives its board because the test holds it, so its pointers back to the board must
  // be nulled by the removal, or they would dangle.
  EXPECT_EQ(kept->pfMyCB(), nullptr);
  EXPECT_EQ(kept->pfCB(), nullptr);
  EXPECT_EQ(kept->mhrNet, nullptr);
  EXPECT_EQ(boards.Count(), 0);
}

// The public fields: their starting values, the nets that count taken when the arrays are
// built (the hand-made board's six nets hold two no-connect nets, counted only when no-connect
// nets take part), and the status text of the probe counts emptied by a recount.
TEST_F(PerBoard, PublicFieldsTotalNetsThresholdAndStatusText) {
  clsMyCircuitBoard fresh;
  EXPECT_EQ(fresh.mlvTotalNets, 0);
  EXPECT_FLOAT_EQ(fresh.LoImpNetPairsThreshold, 100.0f);
  EXPECT_EQ(fresh.fsvStatusBarText, "");

  struct Case {
    bool noConnectCounts;
    int32_t total;
  };
  for (const Case c : {Case{false, 4}, Case{true, 6}}) {
    SCOPED_TRACE(c.noConnectCounts);
    // Set before Load, since the total is taken while the arrays are built; a later change of the
    // option would not show in mlvTotalNets.
    Program().flags.probeOptions[0] = c.noConnectCounts;
    MakeBoard();
    auto b = Load();
    EXPECT_EQ(b->mlvTotalNets, c.total);
    EXPECT_FLOAT_EQ(b->LoImpNetPairsThreshold, 100.0f);
    // A text is planted so that the empty string afterwards can only come from the recount.
    b->fsvStatusBarText = "Probes: 3";
    b->UpdateProbeCounts(nullptr, false);
    EXPECT_EQ(b->fsvStatusBarText, "");
    boards.Remove(board->Key());
  }
}

// The outline member reads the outline layer and builds nothing: its answer is empty and the
// board's outline polygon stays as the load made it.
TEST_F(PerBoard, OutlineFromTheOutlineLayerBuildsNothing) {
  MakeBoard();
  // Three lines close a triangle from (0, 0) over (8, 0) and (8, 6), so the layer does hold an
  // outline that could be turned into a polygon.
  auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "");
  outline->psAddLine(0, 0, 8, 0, 0.01f, 0);
  outline->psAddLine(8, 0, 8, 6, 0.01f, 0);
  outline->psAddLine(8, 6, 0, 0, 0.01f, 0);
  outline->psUpdateLayerExtents();
  auto b = Load();
  auto polygon = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(polygon);
  // Both the pointer and the vertex count are compared later, because the same polygon object
  // could also have been altered in place.
  const int32_t vertices = polygon->VertexCount();
  const int32_t layers = board->Layers()->Count();
  EXPECT_EQ(b->AddOutlinePolyGonFromOutlineLayer(), nullptr);
  EXPECT_EQ(gfGetCBOutlinePolyGon(board.get()), polygon);
  EXPECT_EQ(polygon->VertexCount(), vertices);
  EXPECT_EQ(board->Layers()->Count(), layers);
}

TEST_F(PerBoard, LoadingOutlinesOnlyABoardWithParts) {
  // A board with parts: the outline comes from the extents.
  MakeBoard();
  Load();
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  EXPECT_GT(outline->VertexCount(), 0);

  // A board without parts: no outline is made for it.
  auto bare = product->CircuitBoards().Add("Bare");
  bare->Nets()->Add("ONLY");
  // The bare board gets extents as well, so the missing parts, not missing extents, account for
  // the empty outline.
  bare->psSetExtents(0, 0, 4, 4);
  auto bb = boards.Add(bare->Key());
  bb->InitializeCB(bare, "Fixture");
  bb->GetAllCBValues(true);
  auto none = gfGetCBOutlinePolyGon(bare.get());
  // The polygon object exists even when no outline was made, so callers have to look at the vertex
  // count; a null check does not tell the two cases apart.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->VertexCount(), 0);
}

TEST_F(PerBoard, EveryResultsKeyAddedGrowsTheListByOne) {
  MakeBoard();
  auto b = Load();
  // Loading may already have stored keys, so the test counts from the present size. The same key
  // is then added twice to show that duplicates are kept, in order.
  const size_t before = b->masvResultsKeys.size();
  b->AddResultsKey("CB|B|TPA|");
  b->AddResultsKey("CB|B|TPA|");
  ASSERT_EQ(b->masvResultsKeys.size(), before + 2);
  EXPECT_EQ(b->masvResultsKeys[before], "CB|B|TPA|");
  EXPECT_EQ(b->masvResultsKeys[before + 1], "CB|B|TPA|");
}

TEST_F(PerBoard, BindingTakesTheMainSetOrMakesOne) {
  MakeBoard();
  auto b = boards.Add("B");
  b->InitializeCB(board, "FixtureOne");
  ASSERT_TRUE(b->movCBTestPoints);
  // The board had no set, so one is made under the name given to InitializeCB. Below, where sets
  // exist, the name "Fixture" is not used and an existing set is taken.
  EXPECT_EQ(b->movCBTestPoints->Key(), "FixtureOne");
  EXPECT_EQ(board->View(), qsb::qviCircuitBoardView::qvDrawPads);
  EXPECT_TRUE(board->Parts()->HighlightPolarityPin());
  EXPECT_EQ(window->log, std::vector<std::string>{"colours B"});

  // With sets but none keyed "MFK|": the first set; with one keyed so: that one.
  auto otherProduct = std::make_shared<qsb::Product>();
  auto other = otherProduct->CircuitBoards().Add("C");
  auto first = other->Fixtures()->Add("First", "First");
  other->Fixtures()->Add("Second", "Second");
  auto c = boards.Add("C");
  c->InitializeCB(other, "Fixture");
  EXPECT_EQ(c->movCBTestPoints, first);
  auto main = other->Fixtures()->Add("MFK|", "MFK|");
  // Binding the same object again repeats the choice of the set, so a set keyed "MFK|" that was
  // added later replaces the first one.
  c->InitializeCB(other, "Fixture");
  EXPECT_EQ(c->movCBTestPoints, main);
}

TEST_F(PerBoard, ReleaseThenUseMakesFreshObjects) {
  MakeBoard();
  auto b = Load();
  b->DFTAnalysis();
  auto pads = b->Pads();
  EXPECT_TRUE(b->ClearAllReferences());
  EXPECT_EQ(b->CB, nullptr);
  EXPECT_EQ(b->movCBTestPoints, nullptr);
  // After the release the accessor still gives a usable collection, but an empty one that is bound
  // to no board.
  auto fresh = b->colNets();
  EXPECT_EQ(fresh->Count(), 0);
  EXPECT_EQ(fresh->pfCB(), nullptr);
  EXPECT_NE(b->Pads(), pads);
  EXPECT_EQ(b->Parts().Count(), 0);
}

TEST_F(PerBoard, PadsLoadedFlagAndNameLengths) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  // Asking for the pad count of side 1 and side 2 leaves both loaded flags set, which the checks
  // below start from.
  net->PadCount(1);
  net->PadCount(2);
  ASSERT_TRUE(net->TopPadsLoaded && net->BottomPadsLoaded);
  b->SetPadsLoaded(true);
  EXPECT_TRUE(net->TopPadsLoaded && net->BottomPadsLoaded);
  b->SetPadsLoaded(false);
  EXPECT_FALSE(net->TopPadsLoaded || net->BottomPadsLoaded);

  EXPECT_EQ(b->MaxNetNameLen(), 7);  // BOTHNET, ONEEACH
  nets[0]->SetName("A_MUCH_LONGER_NAME");
  // The length is cached: the 18-letter name set above is not seen here. pfGetMaxNetNameLen walks
  // the nets again and does see it.
  EXPECT_EQ(b->MaxNetNameLen(), 7);  // kept from the first walk
  EXPECT_EQ(b->pfGetMaxNetNameLen(), 18);
  EXPECT_EQ(b->MaxPartNameLen(), 2);
}

TEST_F(PerBoard, LargePartsAreHiddenWhenWiderAndTallerThanHalfTheBoard) {
  MakeBoard();
  // Added before Load, because the load decides which parts are hidden. BIG is 6 by 6 and WIDE 6
  // by 1, so WIDE passes the limit in one direction only and stays visible.
  auto big = board->Parts()->Add("BIG", qsb::qviSides::qvTop, 5, 5, 6, 6);
  auto wide = board->Parts()->Add("WIDE", qsb::qviSides::qvTop, 5, 5, 6, 1);
  Load();
  EXPECT_FALSE(big->Visible());
  EXPECT_TRUE(wide->Visible());
  EXPECT_TRUE(u1->Visible());
}

TEST_F(PerBoard, NetLookUps) {
  MakeBoard();
  auto b = Load();
  for (int32_t id : {0, -1, 8388608}) EXPECT_EQ(b->GetNetFromNetID(id), nullptr) << id;
  auto net = b->GetNetFromNetID(nets[1]->ID());
  ASSERT_TRUE(net);
  EXPECT_EQ(net->Name, "BOTNET");
  EXPECT_EQ(b->GetNetNameFromNetID(nets[1]->ID()), "BOTNET");
  EXPECT_EQ(b->GetNetNameFromNetID(999), "");
  // A net stored under one ID that now carries another is found by walking.
  net->NetID = 4242;
  EXPECT_EQ(b->GetNetFromNetID(4242), net);
  EXPECT_EQ(b->GetNetFromName("bothnet"), NetOf(b, 2));
  EXPECT_EQ(b->GetNetFromName("BOTHNE"), nullptr);

  TestPlacement placement;
  clsPlaceProbes step;
  placement.Join(step);
  // The net name matches nothing, so the look-up goes on to the aliases, where "oneeach" at index
  // 1 finds ONEEACH regardless of case.
  placement.group->SetNet("nomatch");
  placement.group->SetAlias(1, "oneeach");
  EXPECT_EQ(b->GetNetFromPlace(step), NetOf(b, 5));
  // Alias 0 now holds a text that names no net, and the answer is null although alias 1 was left
  // as it was.
  placement.group->SetAlias(0, "none");
  EXPECT_EQ(b->GetNetFromPlace(step), nullptr);

  EXPECT_TRUE(b->colNets()->NetName(nets[0]->ID()) == "TOPNET");
  EXPECT_EQ(b->colNets()->NetName(777), "");
  EXPECT_FALSE(b->colNets()->NetHasProbe(777));
  EXPECT_EQ(b->colNets()->GetMyNetFromNet(nets[3].get()), NetOf(b, 3));
}

TEST_F(PerBoard, TreeNodeLookUps) {
  MakeBoard();
  auto b = Load();
  // TPAdd returns a position in the set, while the tree keys carry the test point's ID.
  // GetTPIndexFromNode has to turn the ID back into the position, and an ID of 0 gives position 0.
  const int32_t index = b->movCBTestPoints->TPAdd(5, "TP5", 1, 1, qsb::qviSides::qvTop, 0.05f);
  const int32_t tpid = b->movCBTestPoints->TPID(index);
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last,
           {.key = "CB|B|NT|" + std::to_string(nets[2]->ID()) + "|", .text = "BOTHNET"});
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|PO|" + std::to_string(tpid) + "|", .text = "5"});
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|PO|0|", .text = "none"});
  EXPECT_EQ(b->GetMyNetFromNode(*tree.Find("CB|B|NT|" + std::to_string(nets[2]->ID()) + "|")), NetOf(b, 2));
  EXPECT_EQ(b->GetTPIndexFromNode(*tree.Find("CB|B|PO|" + std::to_string(tpid) + "|")), index);
  EXPECT_EQ(b->GetTPIndexFromNode(*tree.Find("CB|B|PO|0|")), 0);
  // The net look-ups accept a null first argument and still find the test point, whereas
  // GetTPIndex below answers 0 for null even though the ID exists.
  EXPECT_EQ(b->GetNetIDFromTPID(nullptr, tpid), nets[0]->ID());
  EXPECT_EQ(b->GetMyNetFromTPID(nullptr, tpid), NetOf(b, 0));
  EXPECT_EQ(b->GetNetIDFromTPID(nullptr, 99999), 0);
  EXPECT_EQ(b->GetTPIndex(nullptr, tpid), 0);
}

TEST_F(PerBoard, ProbeArraysLinkPadsAndTestPoints) {
  MakeBoard();
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  // Added in the order 7, 3, 0 so that the sort during loading has work to do. Only OFF_PAD lies
  // where there is no pad.
  set->TPAdd(7, "ON_PAD", 3, 2, qsb::qviSides::qvTop, 0.05f);
  set->TPAdd(3, "OFF_PAD", 9, 9, qsb::qviSides::qvTop, 0.05f);
  set->TPAdd(0, "BOTTOM", 2, 1, qsb::qviSides::qvBottom, 0.05f);
  // Starts below the highest number in the set, so that loading has to raise it from 5 to 7.
  Program().flags.glLastProbeNumber = 5;
  auto b = Load();
  // Sorted by number: 0, 3, 7.
  const int32_t bottomID = set->TPID(1), offID = set->TPID(2), onID = set->TPID(3);
  const int32_t pad = top->FindPad(3, 2);
  ASSERT_GT(pad, 0);
  EXPECT_EQ(b->PadTPID(pad, 1), onID);
  EXPECT_EQ(b->PadIndexFromTPID(onID, 1), pad);
  EXPECT_EQ(b->PadTPID(0, 1), offID);  // a test point on no pad: entry 0
  EXPECT_EQ(b->PadTPID(bottom->FindPad(2, 1), 2), bottomID);
  for (int32_t id : {bottomID, offID, onID}) EXPECT_TRUE(b->TPNumbered(id, 0, false));
  EXPECT_EQ(Program().flags.glLastProbeNumber, 7);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(3));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(7));

  // PadTPID beyond the layer's pads is ignored; PadIndexFromTPID takes any TPID.
  b->SetPadTPID(top->PadsCount() + 1, 1, 55);
  EXPECT_EQ(b->PadTPID(top->PadsCount() + 1, 1), 0);
  b->SetPadIndexFromTPID(8000000, 2, 3);
  EXPECT_EQ(b->PadIndexFromTPID(8000000, 2), 3);
  EXPECT_EQ(b->PadIndexFromTPID(8000001, 2), 0);

  // Side 1 counts the two test points on top, and 3 takes both sides together, which adds the one
  // on the bottom.
  EXPECT_EQ(b->CountTestPoints(3), 3);
  EXPECT_EQ(b->CountTestPoints(1), 2);
  EXPECT_EQ(b->CountProbes(0, 4), 3);
  EXPECT_EQ(b->CountProbes(0, 2), 1);
  EXPECT_EQ(b->MaxPartID(), u1->ID());
  EXPECT_EQ(b->Parts().Count(), 1);
  float w = 0, h = 0;
  std::string type;
  int32_t shape = 0, access = -1, netID = 0;
  // The return value is the pad's position on the layer; size, type, shape, access and net ID come
  // back through the reference arguments. Where no pad lies, as at (8, 8), the answer is 0.
  EXPECT_EQ(b->GetPadIndexFromLocation(3, 2, 1, w, h, type, shape, access, netID), pad);
  EXPECT_EQ(netID, nets[2]->ID());
  EXPECT_FLOAT_EQ(w, 0.05f);
  EXPECT_EQ(b->GetPadIndexFromLocation(8, 8, 1, w, h, type, shape, access, netID), 0);
}

TEST_F(PerBoard, SecondLoadKeepsNetObjectsAndTheirState) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0);
  // A state set by hand on the net shows whether the second load reuses the objects; newly made
  // nets would have lost it, and earlier holders would keep stale ones.
  net->SetSubSet(true);
  const int32_t count = b->colNets()->Count();
  b->LoadArrays(false);
  EXPECT_EQ(b->colNets()->Count(), count);
  EXPECT_EQ(NetOf(b, 0), net);
  EXPECT_TRUE(net->SubSet());
}

TEST_F(PerBoard, PadsLoadOfALoadedBoardDoesNothing) {
  MakeBoard();
  auto b = Load();
  b->LoadPadsOnNets(false);
  ASSERT_TRUE(b->PadsLoaded());
  // Emptied after the first load, so any pointer change or progress text from the second call
  // would show up here.
  window->log.clear();
  b->LoadPadsOnNets(false);
  EXPECT_TRUE(window->log.empty());
}

TEST_F(PerBoard, PadsOnStrayNetIDsLoadWithoutSizingTables) {
  MakeBoard();
  // One more pad for the first net, which brings its count on top to 2 and shows that the stray
  // IDs below do not disturb ordinary pads.
  Pad(top, 7, 7, 0);
  top->pfAddPad(8, 8, round, -5, 0, 0, 0, "", "", 0, 0);       // on no net
  top->pfAddPad(8, 9, round, 9000000, 0, 0, 0, "", "", 0, 0);  // a pin reference, no net number
  auto b = Load();
  window->log.clear();
  b->LoadPadsOnNets(false);
  EXPECT_TRUE(b->PadsLoaded());
  EXPECT_EQ(NetOf(b, 0)->PadCount(1), 2);
  // The pad with net ID -5 is filed under net 0, and the text is that pad's number. The pad with
  // ID 9000000 is filed nowhere, so asking for that ID gives an empty text.
  const std::string none = b->colNets()->pfPadsOnNetText(1, 0);
  EXPECT_EQ(none, std::to_string(top->FindPad(8, 8)));
  EXPECT_EQ(b->colNets()->pfPadsOnNetText(1, 9000000), "");
  EXPECT_EQ(window->log.front(), "wait");
  EXPECT_EQ(window->log[1], "show Loading Pads Collection: B. (Press 'Esc' to Cancel)");
  EXPECT_EQ(window->log.back(), "default");
}

}  // namespace
}  // namespace qx::test
