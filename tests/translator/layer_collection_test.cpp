#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

class LayerCollection : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    board_ = std::make_shared<qsb::CircuitBoard>();
    State().gCircuitBoard = board_;
  }
  void TearDown() override { ResetState(); }
  std::shared_ptr<qsb::CircuitBoard> board_;
};

TEST_F(LayerCollection, AddMakesKeysUniqueAndABoardLayerEach) {
  colLayers layers;
  const int32_t before = board_->Layers()->Count();
  auto a = layers.Add("Top"), b = layers.Add("Top", "title"), c = layers.Add("top");
  EXPECT_EQ(a->Key, "Top");
  EXPECT_EQ(b->Key, "Top1");
  EXPECT_EQ(c->Key, "top12");
  ASSERT_EQ(board_->Layers()->Count(), before + 3);
  for (const auto& l : layers) {
    const auto& bl = l->BoardLayer();
    ASSERT_TRUE(bl);
    EXPECT_EQ(bl->Name(), l->Key);
    EXPECT_EQ(bl->ID(), l->LayerID);
    EXPECT_EQ(bl->LayerType(), qsb::qviLayerTypes::qvLTOther);
    EXPECT_TRUE(platform::EqualsNoCase(bl->StackOrder(), "TOP"));
    EXPECT_EQ(bl->DataSource(), qsb::qviDataSource::qvDSGerber);
  }
  EXPECT_NE(a->LayerID, b->LayerID);
  EXPECT_EQ(layers.Item(2), b);
  EXPECT_EQ(layers.Item("TOP1"), b);
  EXPECT_EQ(layers.Exists("nope"), nullptr);
  EXPECT_THROW(layers.Item("nope"), platform::Error);
  EXPECT_THROW(layers.Item(4), platform::Error);
  layers.Remove("Top");
  EXPECT_EQ(layers.Count(), 2);
  layers.ClearCollection();
  EXPECT_EQ(layers.Count(), 0);
  // The board layers stay.
  EXPECT_EQ(board_->Layers()->Count(), before + 3);
  State().gCircuitBoard.reset();
  EXPECT_THROW(layers.Add("X"), platform::Error);
}

TEST_F(LayerCollection, PropertyWordsReachTheBoardLayer) {
  colLayers layers;
  auto l = layers.Add("L");
  const auto& bl = l->BoardLayer();
  l->SetLayerType("Solder Mask");
  EXPECT_EQ(bl->LayerType(), qsb::qviLayerTypes::qvLTSolderMask);
  l->SetLayerType("solder mask");  // exact case only
  EXPECT_EQ(bl->LayerType(), qsb::qviLayerTypes::qvLTSolderMask);
  EXPECT_EQ(l->LayerType(), "solder mask");
  l->SetLayerType("Solder Paste");
  EXPECT_EQ(bl->LayerType(), qsb::qviLayerTypes::qvLTSolderMask);
  l->SetLayerType("Trace");
  EXPECT_EQ(bl->LayerType(), qsb::qviLayerTypes::qvLTTrace);

  l->SetLayerSort("Mid3");
  EXPECT_EQ(bl->Surface(), qsb::qviSides::qvInternal);
  l->SetLayerSort("Bottom");
  EXPECT_EQ(bl->Surface(), qsb::qviSides::qvBottom);
  EXPECT_TRUE(platform::EqualsNoCase(bl->StackOrder(), "BOTTOM"));
  EXPECT_EQ(gfFindBoardLayer(*board_, 2, 0), bl);
  l->SetLayerSort("Sideways");
  EXPECT_EQ(bl->Surface(), qsb::qviSides::qvBottom);

  l->SetLayerPolarity("neg");
  EXPECT_FALSE(bl->PosPolarity());
  l->SetLayerPolarity("POS");
  EXPECT_TRUE(bl->PosPolarity());
  EXPECT_EQ(gfFindBoardLayer(*board_, 1, 0), nullptr);
}

TEST_F(LayerCollection, TraceLayerAndWords) {
  colLayers layers;
  auto silk = layers.Add("S"), trace = layers.Add("T");
  silk->SetLayerSort("Top");
  silk->SetLayerType("Silk Screen");
  trace->SetLayerSort("Top");
  trace->SetLayerType("Trace");
  EXPECT_EQ(layers.TraceLayer("top"), trace);
  EXPECT_EQ(layers.TraceLayer("Bottom"), nullptr);

  EXPECT_EQ(gfLayerTypeFromText("solder mask"), 5);
  EXPECT_EQ(gfLayerTypeFromText("Solder Paste"), 6);
  EXPECT_EQ(gfLayerTypeFromText("Board Outline"), 8);
  EXPECT_EQ(gfLayerTypeFromText("Copper"), 9);
  EXPECT_EQ(gfSideFromText("TOP"), 1);
  EXPECT_EQ(gfSideFromText("Both"), 3);
  EXPECT_EQ(gfSideFromText("btm"), 2);
  EXPECT_EQ(gfSideFromText("Mid2"), 0);
  EXPECT_EQ(gfLayerTypeName(1), "");
  EXPECT_EQ(gfLayerTypeName(9), "");
  EXPECT_EQ(gfLayerTypeName(5), "SolderMask");
  EXPECT_EQ(gfLayerTypeName(3), "CONDUCTOR");
  EXPECT_EQ(gfLayerTypeName(27), "GRAPHIC");
  EXPECT_EQ(gfLayerTypeName(28), "");
}

TEST_F(LayerCollection, SortSingles) {
  std::vector<float> values{5, 3, 0, 7};
  std::vector<size_t> order;
  EXPECT_EQ(pfLowestNonZeroIndex(values), 1u);
  gsSortSingles(values, order);
  EXPECT_EQ(values, (std::vector<float>{3, 5, 7, 0}));
  EXPECT_EQ(order, (std::vector<size_t>{1, 0, 3, 0}));
  values = {200000, 3};
  gsSortSingles(values, order);
  EXPECT_EQ(values, (std::vector<float>{3, 200000}));
  EXPECT_EQ(order, (std::vector<size_t>{1, 0}));
  // No cap: two thousand values all sort.
  values.clear();
  for (int i = 2000; i >= 1; --i) values.push_back(static_cast<float>(i));
  gsSortSingles(values, order);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.back(), 2000.0f);
  EXPECT_EQ(order.back(), 0u);
}

}  // namespace
}  // namespace ventrix
