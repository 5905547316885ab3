// The stack's and a layer's drawing passes on the recording surface, and the board's drawing
// order through the system's drawing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using T = qviLayerTypes;
using platform::DrawKind;

class LayersDrawTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    gsInitDefaultColors();
    surface.Scale(0, 0, 10, 10);
  }
  // A loaded layer in the board's stack holding one trace of `net` from (1, y) to (4, y) and, when
  // asked, one round pad of `net` at (5, y).
  std::shared_ptr<Layer> AddLayer(const char* name, T type, const char* order, int32_t color, float y,
                                  int32_t net = 0, bool pad = false) {
    auto layer = board.Layers()->Add(name, type, order);
    layer->SetLoaded(true);
    layer->SetViewTop(true);
    layer->SetViewBottom(true);
    layer->SetColor(qviSetColor::qvSCScreen, color);
    layer->AddTrace(1, y, 4, y, 0.01f, net);
    if (pad)
      layer->pfAddPad(5, y, board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.2f, 0.2f, 0, 0), net, 0,
                      0, 0, "", "", 0, 0);
    return layer;
  }
  // The colours of the lines drawn, in order, without repeats in a row.
  std::vector<int32_t> LineColors() const {
    std::vector<int32_t> out;
    for (const auto& call : surface.Calls())
      if (call.kind == DrawKind::Line && (out.empty() || out.back() != call.color)) out.push_back(call.color);
    return out;
  }
  // A graphic layer (77), the top trace (10), the bottom trace (20) and the top silkscreen (30).
  void AddExample() {
    AddLayer("graphic", T::qvLTGRAPHIC, "", 77, 1);
    AddLayer("top trace", T::qvLTTrace, "Top", 10, 2, 0, true);
    AddLayer("bottom trace", T::qvLTTrace, "Bottom", 20, 3);
    AddLayer("top silk", T::qvLTSilkScreen, "Top", 30, 4);
  }
  LayersDrawRequest Request(qviSides side) {
    LayersDrawRequest r;
    r.Surface = &surface;
    r.Side = side;
    r.Window = {0, 0, 10, 10};
    return r;
  }
  CircuitBoard board;
  platform::RecordingSurface surface;
  bool cancel = false;
};

TEST_F(LayersDrawTest, StackOrderFollowsTheSideWithGraphicLayersFirst) {
  AddExample();
  for (qviSides side : {qviSides::qvTop, qviSides::qvBottom}) {
    surface.ClearCalls();
    auto r = Request(side);
    board.Layers()->psDrawLayers(r, cancel);
    if (side == qviSides::qvTop)  // graphic behind, then bottom trace, top trace; top silkscreen in front
      EXPECT_EQ(LineColors(), (std::vector<int32_t>{77, 20, 10, 30}));
    else
      EXPECT_EQ(LineColors(), (std::vector<int32_t>{77, 30, 10, 20}));
    EXPECT_TRUE(r.ViewSideHasTrace);
    EXPECT_TRUE(r.OuterTraceVisible);
  }
}

TEST_F(LayersDrawTest, PassesFollowTheBoardViewAndCancelStops) {
  AddExample();
  // Parts only: no trace artwork; the silkscreen is still drawn.
  auto r = Request(qviSides::qvTop);
  r.Show = LayerShowFlags{false, false, true};
  board.Layers()->psDrawLayers(r, cancel);
  EXPECT_EQ(LineColors(), (std::vector<int32_t>{77, 30}));
  EXPECT_FALSE(r.PadsDrawnOnViewSide);
  // Pads shown: the viewed side's trace layer reports its pads.
  surface.ClearCalls();
  r = Request(qviSides::qvTop);
  board.Layers()->psDrawLayers(r, cancel);
  EXPECT_TRUE(r.PadsDrawnOnViewSide);
  // A cancel set before the drawing draws nothing.
  surface.ClearCalls();
  cancel = true;
  board.Layers()->psDrawLayers(r, cancel);
  EXPECT_TRUE(surface.Calls().empty());
}

TEST_F(LayersDrawTest, TheStackDrawsLayerTextsInAFullPictureAndTheShortsOfOuterTraceLayers) {
  auto top = AddLayer("top trace", T::qvLTTrace, "Top", 10, 2);
  auto inner = AddLayer("inner", T::qvLTTrace, "Inner", 40, 6);
  auto silk = AddLayer("top silk", T::qvLTSilkScreen, "Top", 30, 4);
  auto label = silk->TextObjects()->Add("L");
  label->SetFontHeight(1);
  label->AddText("J1", 5, 5, 0);
  // Two traces closer than the separation, one of each composite net, on both trace layers.
  for (const auto& layer : {top, inner}) {
    layer->psAddLine(1, 8, 3, 8, 0.01f, 1);
    layer->psAddLine(1, 8.005f, 3, 8.005f, 0.01f, 2);
    layer->psHighlightNetOnLayer(1, {1}, false);
    layer->psHighlightNetOnLayer(2, {2}, false);
    layer->SetShortsDraw(qviShortsDrawStyle::qvSDStandard);
    ASSERT_GT(layer->ShortsCount(0.01f, 0.05f), 0);
  }
  struct Case {
    bool drawAll;
    qviSides side;
    size_t texts, shortMarks;
  } cases[] = {
      {true, qviSides::qvTop, 1, 2},      // the outer top layer's two shorts; the inner layer's none
      {false, qviSides::qvTop, 0, 2},     // a partial picture: no texts, the shorts still
      {true, qviSides::qvBottom, 0, 0},   // the top layers are hidden from the bottom
  };
  for (const Case& c : cases) {
    top->SetViewBottom(false);
    silk->SetViewBottom(false);
    surface.ClearCalls();
    auto r = Request(c.side);
    r.DrawAll = c.drawAll;
    board.Layers()->psDrawLayers(r, cancel);
    EXPECT_EQ(surface.Count(DrawKind::Text), c.texts) << c.drawAll << static_cast<int>(c.side);
    EXPECT_EQ(surface.Count(DrawKind::Circle), c.shortMarks) << c.drawAll << static_cast<int>(c.side);
  }
}

TEST_F(LayersDrawTest, ArtworkColourByPaletteAndNetColours) {
  auto top = AddLayer("top trace", T::qvLTTrace, "Top", 10, 2, 3);
  RenderingState().netDrawColors = {0, 0, 0, 4444};
  RenderingState().netDrawVisible = {true, true, true, true};
  // The default palette is grey scale; the screen outside the preview keeps its colours.
  PrintingState().printerPalette = 0;
  top->psDrawLayer(cancel, 0, surface, true, {0, 0, 10, 10}, {}, 16777215, 0);
  EXPECT_EQ(surface.Last(DrawKind::Line).color, 4444);  // the net's own colour on a trace layer
  struct Case {
    int32_t palette, back, expected;
  };
  const Case cases[] = {{1, 16777215, 0}, {1, 0, 16777215}, {2, 0, 10}, {0, 0, 14671839}};
  // Print preview: the screen shows the printer palette's colours.
  RenderingState().netDrawColors = {0};
  PrintingState().printPreviewOn = true;
  for (const Case& c : cases) {
    PrintingState().printerPalette = c.palette;
    surface.ClearCalls();
    top->psDrawLayer(cancel, 0, surface, true, {0, 0, 10, 10}, {}, c.back, 0);
    ASSERT_GT(surface.Count(DrawKind::Line), 0u);
    EXPECT_EQ(surface.Last(DrawKind::Line).color, c.expected) << c.palette << " " << c.back;
  }
}

// Printed, a layer's traces take the pen the layer set on the view's picture box (1 pixel, the
// apertures unscaled), not the width an earlier drawing left on the printer; its arcs, which the
// printer draws with its own pen, take that pen too.
TEST_F(LayersDrawTest, APrintedLayerStartsFromThePenItSetNotThePrintersLastWidth) {
  auto top = AddLayer("top trace", T::qvLTTrace, "Top", 10, 2);
  top->pfAddArc(6, 5, 5, 6, 5, 5, 1, board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0), 0);
  platform::RecordingPrinter printer;
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  auto& r = RenderingState();
  r.printXMin = 0, r.printXMax = 10, r.printYMin = 0, r.printYMax = 10;
  printer.SetDrawWidth(7);
  top->psDrawLayer(cancel, 0, surface, false, {0, 0, 10, 10}, {}, 16777215, 0);
  int lines = 0, arcs = 0;
  for (const auto& call : printer.Calls()) {
    if (call.kind != DrawKind::Line && call.kind != DrawKind::Arc) continue;
    ++(call.kind == DrawKind::Line ? lines : arcs);
    EXPECT_EQ(call.state.drawWidth, 1) << static_cast<int>(call.kind);
  }
  EXPECT_GT(lines, 0);
  EXPECT_GT(arcs, 0);
  EXPECT_TRUE(surface.Calls().empty()) << "every figure goes to the printer";
  RenderingState().printer = nullptr;
}

TEST_F(LayersDrawTest, HighlightColoursForShownAndHiddenLayersAndTheRestore) {
  auto top = AddLayer("top trace", T::qvLTTrace, "Top", 10, 2, 3, true);
  auto bottom = AddLayer("bottom trace", T::qvLTTrace, "Bottom", 20, 4, 3);
  bottom->SetViewTop(false);
  board.Layers()->psHighlightNetOnLayers(1, {3}, false, true);
  EXPECT_FLOAT_EQ(board.Layers()->pfGetNet1TraceLength(), 6.0f);
  // All-layers highlighting: the hidden bottom layer shows "Other Layer Net 1", the shown top
  // layer "Net 1"; the top layer's artwork lies between them.
  board.Nets()->SetView(qviNetsView::qvNetsHighlightNetAllLayers);
  auto r = Request(qviSides::qvTop);
  board.Layers()->psDrawLayers(r, cancel);
  EXPECT_EQ(LineColors(), (std::vector<int32_t>{255, 10, 16711935}));
  // Net 1's flashes are outlined 20 below the colour value, also below 0 (the surface resolves
  // such a number as a system colour).
  surface.ClearCalls();
  top->psDrawLayer(cancel, 2, surface, true, {0, 0, 10, 10}, {}, 0, 5);
  EXPECT_EQ(surface.Last(DrawKind::Line).color, 5);
  ASSERT_GT(surface.Count(DrawKind::Circle), 0u);
  EXPECT_EQ(surface.Last(DrawKind::Circle).color, -15);
  // Clearing the highlight clears the positive power planes too.
  auto power = AddLayer("power", T::qvLTPower, "Mid1", 40, 6, 3);
  power->SetPosPolarity(true);
  board.Layers()->psHighlightNetOnLayers(1, {3}, false, false);
  ASSERT_TRUE(power->pfNet1HighlightBuilt());
  board.Layers()->psClearNetHighlightOnLayers(1);
  EXPECT_FALSE(power->pfNet1HighlightBuilt());
  EXPECT_FALSE(top->pfNet1HighlightBuilt());
  // The restore pass draws the cleared highlight's records in the layer's own colour, on the
  // screen only: a printed restore draws nothing and keeps the list for the screen's, which
  // empties it.
  RenderingState().highlightRestore = true;
  struct Restore {
    bool toScreen;
    size_t lines;
  } restores[] = {{false, 0}, {true, 1}, {true, 0}};
  for (const Restore& r : restores) {
    surface.ClearCalls();
    top->psDrawLayer(cancel, 2, surface, r.toScreen, {0, 0, 10, 10}, {true, true, true}, 16777215, 5);
    EXPECT_EQ(surface.Count(DrawKind::Line), r.lines) << r.toScreen;
    if (r.lines > 0) {
      EXPECT_EQ(surface.Last(DrawKind::Line).color, 10);
    }
  }
  RenderingState().highlightRestore = false;
}

TEST_F(LayersDrawTest, AFailingDrawingObjectsStepLeavesTheLayersLaterStepsDrawn) {
  auto top = AddLayer("top trace", T::qvLTTrace, "Top", 10, 2, 3);
  top->DrawingObjects()->Add("D1");
  auto region = std::make_shared<GCPolyGon>();
  region->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 1, 1);
  region->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 3, 1);
  region->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 3, 3);
  region->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 1, 1);
  top->Regions()->Add(region);
  board.Layers()->psHighlightNetOnLayers(1, {3}, false, false);
  // The drawing objects let waiting events run; the first of them fails.
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [] { throw std::runtime_error("x"); }));
  auto r = Request(qviSides::qvTop);
  r.HighlightOnly = true;
  board.Layers()->psDrawLayers(r, cancel);
  platform::SetEventPump(nullptr);
  // The region's outline in the layer's colour, then Net 1's highlight.
  EXPECT_EQ(LineColors(), (std::vector<int32_t>{10, 16711935}));
}

TEST_F(LayersDrawTest, BoardDrawsOnlyWhenReadyAndShownAndLeavesNoFixedColour) {
  AddExample();
  DrawPass pass;
  pass.viewKey = "v";
  pass.surface = &surface;
  pass.side = qviSides::qvTop;
  pass.window = {0, 0, 10, 10};
  int16_t abort = 0;
  board.psSetReady(false);
  board.psDrawBoard(true, abort, pass, false, false);
  EXPECT_TRUE(surface.Calls().empty());
  board.psSetReady(true);
  board.InView()->SetVisible("v", false);
  board.psDrawBoard(true, abort, pass, false, false);
  EXPECT_TRUE(surface.Calls().empty());
  board.InView()->SetVisible("v", true);
  abort = 1;
  board.psDrawBoard(true, abort, pass, false, false);
  EXPECT_TRUE(surface.Calls().empty());
  abort = 0;
  board.psDrawBoard(true, abort, pass, false, false);
  EXPECT_EQ(LineColors(), (std::vector<int32_t>{77, 20, 10, 30}));
  // A fixed colour is in force on the screen only, and cleared after the drawing.
  board.SetFixedColor(123);
  surface.ClearCalls();
  board.psDrawBoard(true, abort, pass, false, false);
  EXPECT_FALSE(State().fixedColorDraw);
  EXPECT_EQ(LineColors(), (std::vector<int32_t>{123}));
  // Without reset or pass flag only the outline layer would be drawn: here there is none.
  surface.ClearCalls();
  board.psDrawBoard(false, abort, pass, false, false);
  EXPECT_EQ(surface.Count(DrawKind::Line), 0u);
}

}  // namespace
}  // namespace qsb
