// Pins on the pads of the outer trace layers and on nets: the merge, a pin's net passed on to
// its pads, the nets a highlighted net stands for, the pins of a part on nets, and moving pins
// to the other side.
#include <gtest/gtest.h>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PinsOnPadsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  }
  void AddOuterLayers() {
    top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
    bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "BOTTOM");
  }
  int32_t PadAt(Layer& layer, float x, float y) { return layer.FindPad(x, y); }
  int32_t Pin(Part& part, int32_t index) { return part.pfPinIndexes()[static_cast<size_t>(index - 1)]; }
  const PinRecord& Record(Part& part, int32_t index) {
    return parts.pfPinTable()[static_cast<size_t>(Pin(part, index))];
  }

  CircuitBoard board;
  Parts& parts = *board.Parts();
  std::shared_ptr<Layer> top, bottom;
  int32_t code = 0;
};

TEST_F(PinsOnPadsTest, MergeGivesPinsTheirPadsOnce) {
  AddOuterLayers();
  top->pfAddPad(1.01f, 1, code, 7, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, code, 8, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(3, 1, code, 9, 0, 0, 0, "", "", 0, 0);
  auto u1 = parts.Add("U1");
  u1->PinAdd1("1", 1, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  u1->PinAdd1("2", 2, 1, qviSides::qvTop, -1, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  u1->PinAdd1("3", 3, 1, qviSides::qvBottom, 12, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  parts.MergePinsToLayer();
  EXPECT_EQ(Record(*u1, 1).ShapeCode, code);
  EXPECT_NEAR(Record(*u1, 1).PadOffsetX, 0.01f, 1e-6);
  EXPECT_EQ(Record(*u1, 1).NetID, 7);  // no net: takes the pad's
  EXPECT_EQ(Record(*u1, 2).NetID, 0);  // -1: stays without, the pad keeps its own
  EXPECT_EQ(top->PadNetID(PadAt(*top, 2, 1)), 8);
  EXPECT_EQ(bottom->PadNetID(PadAt(*bottom, 3, 1)), 12);  // the pin's net goes to the pad

  top->SetPadNetID(PadAt(*top, 1.01f, 1), 55);
  parts.MergePinsToLayer();  // merged pins have a shape code: nothing changes
  EXPECT_EQ(Record(*u1, 1).NetID, 7);
}

// A pin that takes its pad's net, in the merge or when its net is set to none, shows in the net's
// pin list asked for before.
TEST_F(PinsOnPadsTest, MergedPinsShowInTheirNetsPinList) {
  AddOuterLayers();
  top->pfAddPad(1, 1, code, 7, 0, 0, 0, "", "", 0, 0);
  auto net = board.Nets()->Add("N7", 7);
  parts.Add("R1")->PinAdd1("1", 5, 5, qviSides::qvTop, 7, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  auto r2 = parts.Add("R2");
  r2->PinAdd1("1", 1, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  ASSERT_EQ(net->PinsList(), "R1.1");
  parts.MergePinsToLayer();
  ASSERT_EQ(r2->PinNetID(1), 7);
  EXPECT_EQ(net->PinsList(), "R1.1,R2.1");

  // Setting a pin's net to none binds it to its pad again, which gives it the pad's net.
  auto r3 = parts.Add("R3");
  r3->PinAdd1("1", 2, 2, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  top->pfAddPad(2, 2, code, 7, 0, 0, 0, "", "", 0, 0);
  ASSERT_EQ(net->PinsList(), "R1.1,R2.1");
  r3->SetPinNetID(1, 0);
  ASSERT_EQ(r3->PinNetID(1), 7);
  EXPECT_EQ(net->PinsList(), "R1.1,R2.1,R3.1");
}

TEST_F(PinsOnPadsTest, ABoardWithoutPinsShowsItsPinlessParts) {
  parts.SetShowZeroPinParts(false);
  parts.MergePinsToLayer();
  EXPECT_TRUE(parts.ShowZeroPinParts());
}

TEST_F(PinsOnPadsTest, APinsNewNetReachesItsPads) {
  AddOuterLayers();
  top->pfAddPad(1, 1, code, 0, 0, 0, 0, "TH Pin", "", 0, 0);
  bottom->pfAddPad(1, 1, code, 0, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2.02f, 1, code, 0, 0, 0, 0, "SM Pin", "", 0, 0);
  auto j1 = parts.Add("J1");
  j1->PinAdd1("1", 1, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  j1->PinAdd1("2", 2, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  j1->SetPinNetID(1, 4);
  EXPECT_EQ(top->PadNetID(PadAt(*top, 1, 1)), 4);
  EXPECT_EQ(bottom->PadNetID(PadAt(*bottom, 1, 1)), 4);  // through the hole
  j1->SetPinNetID(2, 5);
  EXPECT_FLOAT_EQ(j1->PinX(2), 2.02f);  // a surface pin moves onto its pad's centre
  EXPECT_EQ(Record(*j1, 2).PadOffsetX, 0.0f);
}

// Net 12 carries pins moved from nets 30 and 31: highlighting 12 shows those too, and a scan
// that found nothing for another net must not stop later scans.
TEST_F(PinsOnPadsTest, MergedNetsFollowEveryScan) {
  auto u1 = parts.Add("U1");
  for (int32_t i = 1; i <= 3; ++i)
    u1->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qviSides::qvTop, 12,
                qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  u1->PinAdd1("4", 4, 0, qviSides::qvTop, 5, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  PinTable& table = parts.pfPinTable();
  table[static_cast<size_t>(Pin(*u1, 1))].OriginalNetID = 30;
  table[static_cast<size_t>(Pin(*u1, 2))].OriginalNetID = 31;
  table[static_cast<size_t>(Pin(*u1, 3))].OriginalNetID = 30;
  table[static_cast<size_t>(Pin(*u1, 4))].OriginalNetID = 5;

  std::vector<int32_t> list(1, 0);
  parts.psAddNetWithMerged(12, list);
  EXPECT_EQ(list, (std::vector<int32_t>{12, 30, 31}));
  EXPECT_FALSE(parts.pfMergedNetsEmpty());
  list.assign(1, 0);
  parts.psAddNetWithMerged(5, list);
  EXPECT_EQ(list, (std::vector<int32_t>{5}));
  EXPECT_TRUE(parts.pfMergedNetsEmpty());
  parts.psAddNetWithMerged(12, list);
  EXPECT_EQ(list, (std::vector<int32_t>{5, 12, 30, 31}));
  parts.psAddNetWithMerged(8388610, list);  // a pin reference: added alone
  EXPECT_EQ(list.back(), 8388610);
  EXPECT_EQ(list.size(), 5u);

  // Showing an empty composite net walks net 0: pins off every net (here pin 4, taken off net 5)
  // must not bring their old nets into the highlight.
  table[static_cast<size_t>(Pin(*u1, 4))].NetID = 0;
  board.Nets()->CompositeNetShow(qviWhichNet::qvNet1);
  EXPECT_EQ(NetsState().highlightLists[0], std::vector<int32_t>{0});
}

TEST_F(PinsOnPadsTest, PartOnNets) {
  auto u1 = parts.Add("U1");
  u1->PinAdd1("1", 0, 0, qviSides::qvTop, 5, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  u1->PinAdd1("2", 1, 0, qviSides::qvTop, 6, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  struct Case {
    std::vector<int32_t> nets;
    int32_t match;
    bool expected;
  };
  const Case cases[] = {{{5, 9}, 1, true}, {{9, 6}, 1, true},  {{5, 9}, 2, false}, {{5, 6}, 2, true},
                        {{0, 6}, 2, true}, {{0, 9}, 2, false}, {{6, 9}, 0, false}, {{9, 6}, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(u1->OnNets(c.nets, c.match), c.expected) << c.nets[0] << "," << c.nets[1] << " / " << c.match;
}

TEST_F(PinsOnPadsTest, ASurfacePartMovesToANewBottomLayer) {
  top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
  auto drill = board.DrillCollection()->Add("Main");
  drill->SetHoleType(qviGCHoleType::qvHTElectrical);
  ASSERT_EQ(board.DrillCollection()->MainDrill(), drill);
  top->pfAddPad(1, 1, code, 3, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, code, 4, 0, 0, 0, "", "", 0, 0);
  auto r1 = parts.Add("R1", qviSides::qvTop);
  r1->PinAdd1("1", 1, 1, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r1->PinAdd1("2", 2, 1, qviSides::qvTop, 4, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  parts.MergePinsToLayer();
  r1->SetSide(qviSides::qvBottom);

  bottom = board.Layers()->pfGetBottomTraceLayer();
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->Name(), "Bottom");
  EXPECT_EQ(drill->FromLayer(), "Top");  // a layer was added: the main drill spans the outer two
  EXPECT_EQ(drill->ToLayer(), "Bottom");
  EXPECT_EQ(r1->PinSide(1), qviSides::qvBottom);
  EXPECT_EQ(PadAt(*top, 1, 1), 0);  // the surface pads left the top
  const int32_t moved = PadAt(*bottom, 2, 1);
  ASSERT_GT(moved, 0);
  EXPECT_EQ(bottom->PadNetID(moved), 4);
  EXPECT_FALSE(parts.pfPartsSearchTableValid());

  // With neither layer there, the bottom one is made first (the lower layer ID), then the top one.
  CircuitBoard bare;
  auto main = bare.DrillCollection()->Add("Main");
  main->SetHoleType(qviGCHoleType::qvHTElectrical);
  auto c1 = bare.Parts()->Add("C1", qviSides::qvTop);
  c1->PinAdd1("1", 1, 1, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  c1->SetSide(qviSides::qvBottom);
  auto madeBottom = bare.Layers()->pfGetBottomTraceLayer();
  auto madeTop = bare.Layers()->pfGetTopTraceLayer();
  ASSERT_TRUE(madeBottom && madeTop);
  EXPECT_EQ(madeBottom->Name(), "Bottom");
  EXPECT_EQ(madeTop->Name(), "Top");
  EXPECT_LT(madeBottom->ID(), madeTop->ID());
  EXPECT_EQ(main->FromLayer(), "Top");
  EXPECT_EQ(main->ToLayer(), "Bottom");
}

TEST_F(PinsOnPadsTest, AThroughHolePinKeepsItsPadAndTakesTheOtherSidesNet) {
  AddOuterLayers();
  board.DrillCollection()->Add("Main")->DrillAdd(1, 1, 0.03f, true);
  top->pfAddPad(1, 1, code, 3, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(1, 1, code, 8, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, code, 4, 0, 0, 0, "", "", 0, 0);
  auto j1 = parts.Add("J1", qviSides::qvTop);
  j1->PinAdd1("1", 1, 1, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  j1->PinAdd1("2", 2, 1, qviSides::qvTop, 4, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  parts.MergePinsToLayer();

  parts.psMovePinsToSideKeepHoles(j1->pfPinIndexes(), j1->PinCount(), qviSides::qvBottom);
  EXPECT_GT(PadAt(*top, 1, 1), 0);     // the hole's pad stays
  EXPECT_EQ(PadAt(*top, 2, 1), 0);     // the surface pad is hidden
  EXPECT_EQ(PadAt(*bottom, 2, 1), 0);  // and nothing is placed: a hole was met

  j1->SetSide(qviSides::qvBottom);     // the pins are there already: placed on the bottom now
  EXPECT_EQ(Record(*j1, 1).NetID, 8);  // from the existing pad
  EXPECT_GT(PadAt(*bottom, 2, 1), 0);
}

// Without a conductor layer on the side the pins leave, the pins still take the new side
// before they are placed on the other layer.
TEST_F(PinsOnPadsTest, KeepingHolesWithoutASourceLayerStillMovesThePins) {
  bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "BOTTOM");
  auto r1 = parts.Add("R1", qviSides::qvTop);
  r1->PinAdd1("1", 1, 1, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  parts.pfPinTable()[static_cast<size_t>(Pin(*r1, 1))].ShapeCode = code;
  parts.psMovePinsToSideKeepHoles(r1->pfPinIndexes(), r1->PinCount(), qviSides::qvBottom);
  EXPECT_EQ(board.Layers()->pfGetTopTraceLayer(), nullptr);  // no layer is made
  EXPECT_EQ(r1->PinSide(1), qviSides::qvBottom);
  const int32_t pad = PadAt(*bottom, 1, 1);
  ASSERT_GT(pad, 0);
  EXPECT_EQ(bottom->PadNetID(pad), 3);
}

TEST_F(PinsOnPadsTest, OtherTargetsAndPinsWithoutSide) {
  AddOuterLayers();
  auto p = parts.Add("P");
  p->PinAdd1("1", 1, 1, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  p->pfAddPin("2", 2, 1, 0, false, code, 0, 0, false, 0);  // side 0
  parts.psBuildPartsSearchTable();
  parts.psMovePinsToSide(p->pfPinIndexes(), p->PinCount(), qviSides::qvBoth);
  EXPECT_EQ(p->PinSide(1), qviSides::qvTop);
  EXPECT_FALSE(parts.pfPartsSearchTableValid());

  parts.psMovePinsToSideOnePass(p->pfPinIndexes(), p->PinCount(), qviSides::qvBottom);
  EXPECT_EQ(PadAt(*bottom, 2, 1), 0);  // one pass: the pin without side is left alone
  EXPECT_EQ(p->PinSide(2), qviSides::qvNone);
  parts.psMovePinsToSide(p->pfPinIndexes(), p->PinCount(), qviSides::qvBottom);
  EXPECT_GT(PadAt(*bottom, 2, 1), 0);  // two passes: a pad for it, its side unchanged
  EXPECT_EQ(p->PinSide(2), qviSides::qvNone);
}

}  // namespace
}  // namespace qsb
