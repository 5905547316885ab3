// "Draw Net On All Layers": every board of the product changes its net highlight view and keeps
// its current net; no product changes nothing.
#include <gtest/gtest.h>

#include "app/model/net_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"

namespace qx {
namespace {

TEST(NetsHighlightView, EveryBoardOfTheProductFollowsTheButton) {
  qsb::Product product;
  auto a = product.CircuitBoards().Add("A");
  auto b = product.CircuitBoards().Add("B");
  auto net = a->Nets()->Add("GND");
  a->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net);
  for (const bool allLayers : {true, false}) {
    SCOPED_TRACE(allLayers);
    gsSetNetsHighlightAllLayers(&product, allLayers);
    const auto expected =
        allLayers ? qsb::qviNetsView::qvNetsHighlightNetAllLayers : qsb::qviNetsView::qvNetsHighlightNet;
    EXPECT_EQ(a->Nets()->View(), expected);
    EXPECT_EQ(b->Nets()->View(), expected);
    EXPECT_EQ(a->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
    EXPECT_FALSE(b->Nets()->Current(qsb::qviWhichNet::qvNet1));
  }
  gsSetNetsHighlightAllLayers(nullptr, true);
}

}  // namespace
}  // namespace qx
