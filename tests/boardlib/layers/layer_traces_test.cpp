#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LayerTracesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
  }
  int32_t Circle(float d) { return board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, d, d, 0, 0); }
  static std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
  CircuitBoard board;
  Layer layer;
};

TEST_F(LayerTracesTest, TraceSearchesThroughTheLayer) {
  layer.psAddLine(0, 0, 1, 0, 0.01f, 4);
  layer.psAddLine(1, 0, 1, 1, 0.01f, 4);
  layer.psAddLine(2, 0, 3, 0, 0.02f, 5 | pen::kNetFlag);
  float xi = -1, yi = -1, w = -1, xs = -1, ys = -1, xe = -1, ye = -1;
  int32_t net = -1;
  ASSERT_TRUE(layer.FindTraceIntersept(0.5f, 0.003f, xi, yi, w, net, &xs, &ys, &xe, &ye));
  EXPECT_NEAR(xi, 0.5f, 1e-4f);
  EXPECT_NEAR(yi, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(w, 0.01f);
  EXPECT_EQ(net, 4);
  EXPECT_EQ((std::vector<float>{xs, ys, xe, ye}), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(LayersState().hit.Kind, 1);
  ASSERT_TRUE(layer.FindTraceIntersept(2.5f, 0.0f, xi, yi, w, net));
  EXPECT_EQ(net, 5);  // without the flag bit
  xi = -1;
  EXPECT_FALSE(layer.FindTraceIntersept(0.5f, 0.02f, xi, yi, w, net));
  EXPECT_EQ(xi, -1.0f);  // outputs untouched on a miss
  EXPECT_TRUE(layer.LineThruPoint(0.5f, 0.02f, 0.04f, &w));
  EXPECT_FALSE(layer.LineThruPoint(0.5f, 0.02f, 0.02f));
  ASSERT_TRUE(layer.FindCrossingLine(1.5f, 0.5f, 0.5f, 0.5f, &w, &xs, &ys, &xe, &ye));
  EXPECT_EQ((std::vector<float>{xs, ys, xe, ye}), (std::vector<float>{1, 0, 1, 1}));
  EXPECT_FALSE(layer.FindCrossingLine(5, 5, 6, 6));
  float cx = 0, cy = 0;
  ASSERT_TRUE(layer.FindTraceCorner(1.003f, 0.002f, 0.01f, cx, cy));
  EXPECT_EQ((std::vector<float>{cx, cy}), (std::vector<float>{1, 0}));
  ASSERT_TRUE(layer.FindTraceCornerOnNet(2.002f, 0, 0.01f, cx, cy, 5));
  EXPECT_EQ((std::vector<float>{cx, cy}), (std::vector<float>{2, 0}));  // the path's start
  EXPECT_FALSE(layer.FindTraceCornerOnNet(2.002f, 0, 0.01f, cx, cy, 4));
  EXPECT_EQ(layer.FindTraceCornerNetID(2.002f, 0, 0.01f), 5);
  EXPECT_EQ(layer.FindTraceCornerNetID(9, 9, 0.01f), 0);
  EXPECT_FALSE(layer.FindTrace(0, 0, xs, ys, xe, ye));
  EXPECT_FLOAT_EQ(layer.TraceLength(4), 2.0f);
  EXPECT_EQ(layer.pfCountDrawRecords(), 3);
  // Polylines: one per path of one aperture.
  ASSERT_EQ(layer.PolyLineCount(), 2);
  EXPECT_EQ(layer.pfPolyLineTable()[1].Records.size(), 3u);
  EXPECT_EQ(layer.PolyLine(2)->VertexCount(), 2);
}

// Without shorts the list keeps its empty slot at (0, 0); no mark is drawn for it.
TEST_F(LayerTracesTest, NoShortsDrawNoMarkAtTheOrigin) {
  layer.psAddLine(1, 1, 2, 1, 0.01f, 1);
  layer.psAddLine(1, 3, 2, 3, 0.01f, 2);
  layer.psHighlightNetOnLayer(1, {1}, false);
  layer.psHighlightNetOnLayer(2, {2}, false);
  ASSERT_EQ(layer.ShortsCount(0.01f, 0.05f), 0);
  layer.SetShortsDraw(qviShortsDrawStyle::qvSDStandard);
  platform::RecordingSurface surface;
  layer.psDrawShorts(surface, -1, -1, 10, 10);
  EXPECT_EQ(surface.Count(platform::DrawKind::Circle), 0u);
  EXPECT_EQ(surface.Count(platform::DrawKind::Line), 0u);
}

TEST_F(LayerTracesTest, ShortsBetweenTheHighlightedNets) {
  // Two parallel traces 0.005 apart, one per composite net, and a far pad of net 2.
  layer.psAddLine(1, 1, 2, 1, 0.01f, 1);
  layer.psAddLine(1, 1.005f, 2, 1.005f, 0.01f, 2);
  layer.pfAddPad(5, 5, Circle(0.05f), 2, 0, 0, 0, "", "", 0, 0);
  layer.psHighlightNetOnLayer(1, {1}, false);
  layer.psHighlightNetOnLayer(2, {2}, false);
  EXPECT_FLOAT_EQ(layer.pfGetHighlightLength1(), 1.0f);
  EXPECT_TRUE(layer.pfNet2HighlightHasTraces());
  EXPECT_EQ(layer.ShortsCount(0.01f, 0.05f), 2);  // one at each end; the segment short repeats
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  layer.ShortGet(1, x1, y1, x2, y2);
  EXPECT_EQ((std::vector<float>{x1, y1, x2, y2}), (std::vector<float>{1, 1, 1, 1.005f}));
  layer.ShortGet(2, x1, y1, x2, y2);
  EXPECT_EQ((std::vector<float>{x1, y1, x2, y2}), (std::vector<float>{2, 1, 2, 1.005f}));
  layer.ShortGet(3, x1, y1, x2, y2);
  EXPECT_EQ(x1, 2.0f);  // outside the list: untouched
  // The same separation keeps the settings; out-of-range separations change nothing.
  EXPECT_EQ(layer.ShortsCount(0.01f, 0.5f), 2);
  EXPECT_FLOAT_EQ(LayersState().shortExclusionRadius, 0.05f);
  EXPECT_EQ(layer.ShortsCount(1.0f), 2);
  EXPECT_FLOAT_EQ(LayersState().shortSeparation, 0.01f);
  // The marks: nothing while ShortsDraw is none; a circle of the exclusion radius about the
  // middle of each short in view, with its two diagonals.
  platform::RecordingSurface surface;
  layer.psDrawShorts(surface, 0, 0, 10, 10);
  EXPECT_TRUE(surface.Calls().empty());
  layer.SetShortsDraw(qviShortsDrawStyle::qvSDStandard);
  layer.psDrawShorts(surface, 0, 0, 1.5f, 10);  // only the short at X 1 is in view
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  const auto& circle = surface.Last(platform::DrawKind::Circle);
  EXPECT_NEAR(circle.args[0], 1.0, 1e-6);
  EXPECT_NEAR(circle.args[1], 1.0025, 1e-6);
  EXPECT_NEAR(circle.args[2], 0.05, 1e-6);
  EXPECT_EQ(circle.color, 255);
  EXPECT_EQ(surface.Count(platform::DrawKind::Line), 2u);
  std::vector<bool> flags(3, false);
  layer.psMarkNetsNearPoint(flags, 5.005f, 5, 1);
  EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));
  // With only one composite highlighted there is nothing to compare.
  layer.psClearNetHighlight(2);
  EXPECT_EQ(layer.pfGetShortsFound(), 0);
  EXPECT_EQ(layer.ShortsCount(0.01f), 0);
  layer.ShortGet(1, x1, y1, x2, y2);
  EXPECT_EQ(x1, 0.0f);  // the empty slot
}

TEST_F(LayerTracesTest, GenCADPadNamesAndOutlineReadBack) {
  board.Parts()->Add("TP1");  // a part reference the generated labels must not repeat
  const int32_t thin = Circle(0.008f);
  int32_t pads = 0, vias = 0;
  EXPECT_EQ(layer.pfGetGenCADPadName(qviPadType::qvPTPad, 6, 6, 1, pads), "TP2");
  EXPECT_EQ(layer.pfGetGenCADPadName(qviPadType::qvPTPad, 8, 8, 2, pads), "TP3");
  EXPECT_EQ(pads, 3);
  EXPECT_EQ(layer.pfGetGenCADPadName(qviPadType::qvPTVia, 5, 5, 1, vias), "Via1");
  // A one-pin part standing over the point names the pad, wherever its pin lies on it.
  auto tp = board.Parts()->Add("TP7", qviSides::qvTop, 3, 3, 0.2f, 0.2f);
  tp->PinAdd1("1", 3.05f, 3, qviSides::qvTop, 0, {}, {});
  board.Parts()->psBuildPartsSearchTable();  // as after a load: the point search sees the part
  EXPECT_EQ(layer.pfGetGenCADPadName(qviPadType::qvPTPad, 3, 3, 1, pads), "TP7");
  EXPECT_EQ(pads, 3);

  Layer outline;
  outline.psSetLayerCircuitBoard(&board);
  outline.pfAddLineSegment(0, 0, 2, 0, thin, 0);
  outline.pfAddArc(2, 0, 2, 2, 2, 1, 1, thin, 0);
  platform::MemoryTextWriter edge;
  outline.psWriteGenCADLines(edge);
  EXPECT_EQ(LinesOf(edge.Text()), (std::vector<std::string>{"LINE 0 0 2 0", "LINE 2 0 2 2"}));
}

}  // namespace
}  // namespace qsb
