// A board built in code (two layers, traces, pads of several shapes, a part, a highlighted net,
// test points), saved by our writer, read back and drawn on the raster surface: the pixels at pad
// centres, a trace middle, a highlighted pad, the part body and the background, from the top and
// from the bottom side (mirrored).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/render_state.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kTopColour = 0x00A000;
constexpr int32_t kBottomColour = 0xA00000;

class BoardDrawPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    platform::ResetServices();
    gsInitDefaultColors();
    dir_ = folder_.Path().string();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    ResetLibraryState();
    platform::ResetServices();
  }

  // Two trace layers, pads of three shapes, a two-pin part on nets 1 and 2, a test point.
  void Build(CircuitBoard& board) {
    auto top = board.Layers()->Add("top", qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board.Layers()->Add("bottom", qviLayerTypes::qvLTTrace, "Bottom");
    for (auto& [layer, colour] : {std::pair{top, kTopColour}, std::pair{bottom, kBottomColour}}) {
      layer->SetLoaded(true);
      layer->SetViewTop(true);
      layer->SetViewBottom(true);
      layer->SetColor(qviSetColor::qvSCScreen, colour);
    }
    auto nets = board.Nets();
    nets->Add("N1");
    nets->Add("N2");
    top->AddTrace(1, 10, 9, 10, 0.05f, 1);
    bottom->AddTrace(1, 12, 9, 12, 0.05f, 2);
    const int32_t round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.6f, 0.6f, 0, 0);
    const int32_t square = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.6f, 0.6f, 0, 0);
    const int32_t oblong = board.pfGetBoardShapeCode(qviShapesTypes::qvSTOblong, 0.9f, 0.4f, 0, 0);
    top->pfAddPad(4, 5, round, 1, 0, 0, 0, "", "", 0, 0);
    top->pfAddPad(8, 5, square, 2, 0, 0, 0, "", "", 0, 0);
    top->pfAddPad(12, 5, oblong, 0, 0, 0, 0, "", "", 0, 0);
    auto u1 = board.Parts()->Add("U1", qviSides::qvTop, 6, 5, 5, 2);
    u1->PinAdd1("1", 4, 5, qviSides::qvTop, 1, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    u1->PinAdd1("2", 8, 5, qviSides::qvTop, 2, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    u1->SetWidth(5);
    u1->SetHeight(2);
    u1->SetXCenter(6);
    u1->SetYCenter(5);
    board.Parts()->MergePinsToLayer();
    auto set = board.Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(1, "TP1", 15, 12, qviSides::qvTop, 0.4f, 0);
  }
  std::shared_ptr<CircuitBoard> SavedAndReadBack() {
    CircuitBoard source;
    Build(source);
    const std::string path = (fs::path(dir_) / "board.qxb").string();
    source.Save(path);
    auto board = std::make_shared<CircuitBoard>();
    EXPECT_EQ(board->pfLoadCircuitBoardFile(path), 0);
    return board;
  }
  void Draw(CircuitBoard& board, qviSides side) {
    surface_.SetBackColor(kWhite);
    surface_.Cls();
    if (side == qviSides::qvTop)
      surface_.Scale(0, 15, 20, 0);  // 20 pixels an inch, Y up
    else
      surface_.Scale(20, 15, 0, 0);  // seen from below: X mirrored
    DrawPass pass;
    pass.viewKey = "v";
    pass.surface = &surface_;
    pass.side = side;
    pass.window = {0, 0, 20, 15};
    int16_t cancel = 0;
    board.psDrawBoard(true, cancel, pass, false, false);
  }
  int32_t At(float x, float y) const {
    return surface_.Pixel(static_cast<int32_t>(surface_.UserToPixelX(x)),
                          static_cast<int32_t>(surface_.UserToPixelY(y)));
  }

  quorvex::test::TempFolder folder_{"qx_board_pixels"};
  std::string dir_;
  platform::QtRasterSurface surface_{400, 300};
};

TEST_F(BoardDrawPixelsTest, PadsTracesHighlightsAndBodyFromBothSides) {
  auto board = SavedAndReadBack();
  ASSERT_TRUE(board);
  ModelRootState().testPointsPresent = true;
  gfHighlightNet(*board, 1, false, 1, false, false);
  Draw(*board, qviSides::qvTop);
  const int32_t net1 = RenderingState().highlightColors[1].Screen;
  const int32_t padColour = At(8, 5);
  EXPECT_EQ(At(4, 5), net1);     // the highlighted pad
  EXPECT_NE(padColour, kWhite);  // a plain square pad
  EXPECT_NE(padColour, net1);
  EXPECT_EQ(At(12, 5), padColour);  // the oblong's middle, in the same pad colour
  EXPECT_EQ(At(5, 10), net1);       // the top trace of the highlighted net
  EXPECT_EQ(At(6, 5.8f), board->Parts()->Item("U1")->FillColor(qviSetColor::qvSCScreen));  // the body
  EXPECT_EQ(At(18, 2), kWhite);                                                            // the background
  EXPECT_EQ(At(15, 12), RenderingState().highlightColors[5].Screen);  // the test point's cross
  const int32_t traceRow = static_cast<int32_t>(surface_.UserToPixelY(10));
  EXPECT_NE(surface_.Pixel(100, traceRow), kWhite);  // model x 5: on the trace
  EXPECT_EQ(surface_.Pixel(300, traceRow), kWhite);  // model x 15: beyond its end

  Draw(*board, qviSides::qvBottom);
  EXPECT_NE(surface_.Pixel(300, traceRow), kWhite);  // seen from below model x 5 lies on the right
  EXPECT_EQ(surface_.Pixel(100, traceRow), kWhite);
  EXPECT_NE(At(5, 12), kWhite);                                                            // the bottom trace
  EXPECT_NE(At(6, 5.8f), board->Parts()->Item("U1")->FillColor(qviSetColor::qvSCScreen));  // a top part
  EXPECT_EQ(At(18, 2), kWhite);
}

}  // namespace
}  // namespace qsb
