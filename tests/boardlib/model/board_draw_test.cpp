// The board's drawing order on the recording surface: part bodies under the layers, then pins,
// drills, part and pin names, test points and drawing objects; what stops it and what the fixed
// colour changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// Raises the cancel flag at its first line, as a key pressed while the layers are drawn.
class CancellingSurface : public platform::RecordingSurface {
 public:
  CancellingSurface() : RecordingSurface(640, 640, 96) {}
  int16_t* cancel = nullptr;

 protected:
  void Render(const DrawCall& call) override {
    RecordingSurface::Render(call);
    if (cancel && call.kind == DrawKind::Line) *cancel = 1;
  }
};

class BoardDrawTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    gsInitDefaultColors();
    surface.Scale(0, 0, 10, 10);
    board.psSetReady(true);
    auto layer = board.Layers()->Add("top", qviLayerTypes::qvLTTrace, "Top");
    layer->SetLoaded(true);
    layer->SetViewTop(true);
    layer->SetColor(qviSetColor::qvSCScreen, 10);
    layer->AddTrace(1, 1, 4, 1, 0.01f, 0);
    const int32_t round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.1f, 0.1f, 0, 0);
    auto u1 = board.Parts()->Add("U1", qviSides::qvTop, 5, 5, 2, 1);
    for (int i = 1; i <= 2; ++i) {
      u1->PinAdd1(std::to_string(i), 4.5f + i * 0.3f, 5, qviSides::qvTop, 0, qviAccessType::qvATAccessible,
                  qviPinConnect::qviPMNone);
      board.Parts()->pfPinTable()[static_cast<size_t>(u1->pfPinIndexes()[i - 1])].ShapeCode = round;
    }
    u1->SetWidth(2);
    u1->SetHeight(1);
    u1->SetXCenter(5);
    u1->SetYCenter(5);
    auto set = board.Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(1, "TP1", 8, 8, qviSides::qvTop, 0.05f, 0);
    ModelRootState().testPointsPresent = true;
    PrintingState().probeTipPrintStyle = 0;
    pass.viewKey = "v";
    pass.surface = &surface;
    pass.side = qviSides::qvTop;
    pass.window = {0, 0, 10, 10};
  }
  void Draw(bool toScreen = true) {
    surface.ClearCalls();
    pass.toScreen = toScreen;
    board.psDrawBoard(true, cancel, pass, false, false);
  }
  // The kinds drawn, in order, without repeats in a row.
  std::vector<DrawKind> Order() const {
    std::vector<DrawKind> out;
    for (const auto& c : surface.Calls())
      if (out.empty() || out.back() != c.kind) out.push_back(c.kind);
    return out;
  }

  CircuitBoard board;
  CancellingSurface surface;
  DrawPass pass;
  int16_t cancel = 0;
};

TEST_F(BoardDrawTest, BodiesLayersPinsNamesThenTestPoints) {
  Draw();
  // Body box, trace line, two pads, the part's name, then the test point's circle, cross and label.
  EXPECT_EQ(Order(), (std::vector<DrawKind>{DrawKind::Box, DrawKind::Line, DrawKind::Circle, DrawKind::Text,
                                            DrawKind::Circle, DrawKind::Line, DrawKind::Text}));
  // With nothing shown no part, pin or name is drawn.
  board.SetView(qviCircuitBoardView::qvDrawNone);
  Draw();
  EXPECT_EQ(surface.Count(DrawKind::Box), 0u);
  EXPECT_EQ(surface.Count(DrawKind::Text), 1u);  // the test point's label only
}

TEST_F(BoardDrawTest, NotReadyHiddenOrCancelledDrawsNothing) {
  board.psSetReady(false);
  Draw();
  EXPECT_TRUE(surface.Calls().empty());
  board.psSetReady(true);
  board.InView()->SetVisible("v", false);
  Draw();
  EXPECT_TRUE(surface.Calls().empty());
  board.InView()->SetVisible("v", true);
  cancel = 1;
  Draw();
  EXPECT_TRUE(surface.Calls().empty());
}

TEST_F(BoardDrawTest, ACancelDuringTheLayersEndsTheDrawing) {
  surface.cancel = &cancel;
  Draw();
  EXPECT_EQ(cancel, 1);
  ASSERT_FALSE(surface.Calls().empty());
  EXPECT_EQ(surface.Calls().back().kind, DrawKind::Line);  // no pins, names or test points after it
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
  EXPECT_EQ(surface.Count(DrawKind::Text), 0u);
}

TEST_F(BoardDrawTest, FixedColourOnTheScreenOnly) {
  board.SetFixedColor(123);
  Draw();
  EXPECT_FALSE(State().fixedColorDraw);
  for (const auto& c : surface.Calls()) {
    if (c.kind == DrawKind::Line || c.kind == DrawKind::Box) {
      EXPECT_EQ(c.color, 123);
    }
  }
  EXPECT_EQ(surface.Count(DrawKind::Text), 1u);  // names are not drawn in the fixed colour; the label is

  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  RenderingState().printXMax = RenderingState().printYMax = 10;
  Draw(false);
  bool other = false;
  for (const auto& c : printer.Calls())
    if (c.kind == DrawKind::Line && c.color != 123) other = true;
  EXPECT_TRUE(other);
}

// A keepout draws in its own colour, but not on a board drawn in a fixed colour: there it, and the
// outline drawn after it, keep the board's one colour.
TEST_F(BoardDrawTest, AKeepOutsColourGivesWayToTheFixedColour) {
  auto keepout = std::make_shared<KeepOut>();
  keepout->SetSide(qviSides::qvTop);
  keepout->SetColor(255);
  keepout->SetVisible(true);
  keepout->Outline().VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 6, 6);
  keepout->Outline().VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 7, 6);
  keepout->Outline().VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 7, 7);
  board.KeepOuts().Add(keepout, "K1");
  auto outline = board.Outline()->PolyGon("", "", "");
  outline->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 0.5f, 0.5f);
  outline->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 9.5f, 0.5f);
  outline->VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 9.5f, 9.5f);
  outline->SetVisible(true);
  const auto colours = [&] {
    std::vector<int32_t> out;
    for (const auto& c : surface.Calls())
      if (c.kind == DrawKind::Line) out.push_back(c.color);
    return out;
  };
  Draw();
  const auto normal = colours();
  EXPECT_NE(std::find(normal.begin(), normal.end(), 255), normal.end());  // the keepout's own colour

  board.SetFixedColor(123);
  Draw();
  const auto fixed = colours();
  ASSERT_EQ(fixed.size(), normal.size());  // trace, keepout and outline are all drawn
  for (int32_t colour : fixed) EXPECT_EQ(colour, 123);
}

TEST_F(BoardDrawTest, HighlightingANetMarksTheCurrentSetsTestPoints) {
  auto set = board.Fixtures()->Current();
  set->TPAddWithNet(2, "TP2", 7, 7, qviSides::qvTop, 0.05f, 3);
  gfHighlightNet(board, 2, false, 3, false, false);
  EXPECT_EQ(set->pfHighlightList(2), (std::vector<int32_t>{2}));
  gsClearNetHighlight(board, 2);
  EXPECT_EQ(set->pfHighlightList(2), (std::vector<int32_t>{0}));
}

// A positive power plane takes a net's highlight with the conductor layers, so clearing the slot
// clears it there too: no plane keeps a stale highlight.
TEST_F(BoardDrawTest, ClearingASlotClearsThePlanesThatTookItsHighlight) {
  auto plane = board.Layers()->Add("VCC", qviLayerTypes::qvLTPower, "Mid1");
  plane->SetPosPolarity(true);
  plane->AddTrace(1, 1, 3, 1, 0.01f, 3);
  gfHighlightNet(board, 1, false, 3, false, false);
  ASSERT_TRUE(plane->pfHasNet1Highlight());
  gsClearNetHighlight(board, 1);
  EXPECT_FALSE(plane->pfHasNet1Highlight());
}

// A part read without a height is drawn square and keeps that height: the file saved after the
// view has drawn it holds the height.
TEST_F(BoardDrawTest, APartReadWithoutAHeightKeepsTheSquareItIsDrawnAs) {
  platform::MemoryTextReader reader(
      "<Part>\r\n<Key>R9</Key>\r\n<Name>R9</Name>\r\n<Loc>1|5|5|1|0</Loc>\r\n</Part>\r\n</Parts>\r\n");
  psReadPartsXML(*board.Parts(), reader, 10, 2, 7);
  auto r9 = board.Parts()->Item(std::string_view("R9"));
  ASSERT_TRUE(r9);
  ASSERT_EQ(r9->Height(), 0.0f);
  Draw();
  bool named = false;
  for (const auto& c : surface.Calls())
    if (c.kind == DrawKind::Text && c.text == "R9") named = true;
  EXPECT_TRUE(named);
  EXPECT_EQ(r9->Height(), 1.0f);
  platform::MemoryTextWriter saved;
  psWritePartsXML(*board.Parts(), saved, "");
  EXPECT_NE(saved.Text().find("<Loc>1|5|5|1|1</Loc>"), std::string::npos) << saved.Text();
}

}  // namespace
}  // namespace qsb
