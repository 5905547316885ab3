// The highlight slots: the current net of a slot and composite nets.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class NetsHighlightTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    a = nets.Add("A");
    b = nets.Add("B");
  }
  CircuitBoard board;
  Nets& nets = *board.Nets();
  std::shared_ptr<Net> a, b;
  static constexpr qviWhichNet k1 = qviWhichNet::qvNet1, k2 = qviWhichNet::qvNet2;
};

TEST_F(NetsHighlightTest, CompositeListsKeepEachNetOnce) {
  EXPECT_EQ(nets.CompositeNetCount(k1), 0);
  nets.CompositeNetAdd(k1, "a");
  nets.CompositeNetAdd(k1, "A");
  EXPECT_EQ(nets.CompositeNetCount(k1), 1);
  nets.CompositeNetAdd(k1, "", b->ID());
  nets.CompositeNetAdd(k1, "unknown");
  EXPECT_EQ(nets.CompositeNetCount(k1), 2);
  EXPECT_EQ(nets.CompositeNet(k1, 2), b);
  EXPECT_EQ(nets.CompositeNet(k1, 3), nullptr);
  EXPECT_EQ(nets.CompositeNetCount(k2), 0);  // the other slot is apart
  nets.CompositeNetDelete(k1, "", a->ID());
  EXPECT_EQ(nets.CompositeNet(k1, 1), b);
  nets.CompositeNetDelete(k1, "B");
  EXPECT_EQ(nets.CompositeNetCount(k1), 0);
  nets.CompositeNetAdd(static_cast<qviWhichNet>(7), "A");  // any other value is slot 2
  EXPECT_EQ(nets.CompositeNetCount(k2), 1);
}

TEST_F(NetsHighlightTest, CurrentNetAndShowingAComposite) {
  auto top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, code, a->ID(), 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, code, b->ID(), 0, 0, 0, "", "", 0, 0);

  EXPECT_EQ(nets.Current(k1), nullptr);
  nets.SetCurrent(k1, a);
  EXPECT_EQ(nets.Current(k1), a);
  EXPECT_EQ(NetsState().highlightLists[0], std::vector<int32_t>{a->ID()});
  EXPECT_TRUE(top->pfNet1HighlightBuilt());
  EXPECT_GT(top->pfNetHighlight(1).List.size(), 1u);

  CircuitBoard other;
  nets.SetCurrent(k1, other.Nets()->Add("A"));  // a net of another board: nothing
  EXPECT_EQ(nets.Current(k1), a);

  nets.CompositeNetAdd(k2, "A");
  nets.CompositeNetAdd(k2, "B");
  nets.CompositeNetShow(k2);
  EXPECT_EQ(nets.pfGetCurrentNetID(2), -1);
  EXPECT_EQ(nets.Current(k2), nullptr);
  EXPECT_EQ(NetsState().highlightLists[1], (std::vector<int32_t>{a->ID(), b->ID()}));

  nets.CompositeNetClear(k2);
  EXPECT_EQ(nets.pfGetCurrentNetID(2), 0);
  EXPECT_EQ(nets.CompositeNetCount(k2), 0);
  EXPECT_FALSE(top->pfNet2HighlightBuilt());
  nets.SetCurrent(k1, nullptr);
  EXPECT_EQ(nets.Current(k1), nullptr);
  EXPECT_THROW(nets.Current(static_cast<qviWhichNet>(3)), platform::Error);
  nets.SetCurrent(static_cast<qviWhichNet>(3), a);  // passed over
}

// A composite net marks the current test-point set's points on each of its nets; a single net
// marks them only once a test-point set was ever added; the layers mark a hidden loaded trace
// layer too (the drawing decides what is seen), and a new highlight starts the net's pad search
// on the top side again.
TEST_F(NetsHighlightTest, HighlightsReachTestPointsHiddenLayersAndThePadSearch) {
  auto top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
  top->SetViewTop(false);
  top->SetViewBottom(false);
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, code, a->ID(), 0, 0, 0, "", "", 0, 0);
  auto set = board.Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "TP1", 1, 1, qviSides::qvTop, 0.05f, a->ID());
  set->TPAddWithNet(2, "TP2", 2, 1, qviSides::qvTop, 0.05f, b->ID());
  set->TPAddWithNet(3, "TP3", 3, 1, qviSides::qvTop, 0.05f, 0);

  nets.CompositeNetAdd(k2, "A");
  nets.CompositeNetAdd(k2, "B");
  nets.CompositeNetShow(k2);
  EXPECT_EQ(set->pfHighlightList(2), (std::vector<int32_t>{1, 2}));
  nets.CompositeNetDelete(k2, "A");
  nets.CompositeNetShow(k2);  // shown afresh: the set's list too
  EXPECT_EQ(set->pfHighlightList(2), (std::vector<int32_t>{2}));

  LayersState().locateNetSide = 2;
  ModelRootState().testPointSetsPresent = false;  // as after a load with no set ever added
  nets.SetCurrent(k1, a);
  EXPECT_EQ(LayersState().locateNetSide, 0);
  EXPECT_TRUE(top->pfNet1HighlightBuilt());  // hidden, but loaded: marked
  EXPECT_EQ(set->pfHighlightList(1), (std::vector<int32_t>{0}));
  ModelRootState().testPointSetsPresent = true;
  nets.SetCurrent(k1, a);
  EXPECT_EQ(set->pfHighlightList(1), (std::vector<int32_t>{1}));
  nets.SetCurrent(k1, nullptr);
  EXPECT_EQ(set->pfHighlightList(1), (std::vector<int32_t>{0}));
  EXPECT_FALSE(top->pfNet1HighlightBuilt());
}

TEST_F(NetsHighlightTest, ViewSetsAllLayersHighlight) {
  EXPECT_EQ(nets.View(), qviNetsView::qvNetsHighlightNet);
  nets.SetView(qviNetsView::qvNetsHighlightNetAllLayers);
  EXPECT_TRUE(nets.pfAllLayersHighlight());
  nets.SetView(qviNetsView::qvNetsHighlightNone);
  EXPECT_FALSE(nets.pfAllLayersHighlight());
}

}  // namespace
}  // namespace qsb
