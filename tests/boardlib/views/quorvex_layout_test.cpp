// Layout of the board view, its layer buttons, scroll bars, keys and view history.
#include <gtest/gtest.h>

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/timer.h"
#include "tests/boardlib/views/view_fixture.h"

namespace qsb::test {
namespace {

class QuorvexLayoutTest : public ViewTest {
 protected:
  // A board whose layers have the buttons 0 (outline), 2, 3 (top), 5, 6 (bottom).
  std::shared_ptr<CircuitBoard> Board() {
    auto product = System::Current()->Products().Add("P");
    auto board = product->CircuitBoards().Add("B");
    auto layers = board->Layers();
    struct L {
      const char* name;
      qviLayerTypes type;
      const char* stack;
      int32_t button;
    };
    const L list[] = {{"OUT", qviLayerTypes::qvLTOutline, "All", 0},
                      {"SILK_T", qviLayerTypes::qvLTSilkScreen, "Top", 2},
                      {"TOP", qviLayerTypes::qvLTConductor, "Top", 3},
                      {"BOT", qviLayerTypes::qvLTConductor, "Bottom", 5},
                      {"SILK_B", qviLayerTypes::qvLTSilkScreen, "Bottom", 6}};
    for (const L& l : list) {
      std::string key = l.name;
      EXPECT_TRUE(layers->Add(l.name, l.type, l.stack, &key));
    }
    for (const L& l : list)
      if (auto layer = layers->Item(l.name)) layer->psSetLayerButtonIndex(l.button);
    return board;
  }
};

TEST_F(QuorvexLayoutTest, SmallAndAbbreviationColumns) {
  view->SetLayerButtonWidth(144);
  view->Resize(6996, 7836);
  EXPECT_FLOAT_EQ(view->PictureLeft(), 174);
  EXPECT_FLOAT_EQ(view->PictureTop(), 10);
  EXPECT_FLOAT_EQ(view->HScroll1.Width, 6996 - view->VScroll1.Width - 40 - 164);
  EXPECT_FLOAT_EQ(view->lblLayers[0].Left, 10);
  EXPECT_FLOAT_EQ(view->lblLayers[1].Top, 154);
  EXPECT_FLOAT_EQ(view->lblLayers[2].Top, 298);

  view->SetCurrentCircuitBoard(Board());
  view->SetLayerSelectView(qviLayerSelectView::qvLSShowAbbreviation);
  EXPECT_FLOAT_EQ(view->PictureLeft(), 666);
  EXPECT_FLOAT_EQ(view->lblLDesc[0].Left, 20);
  EXPECT_FLOAT_EQ(view->lblLDesc[0].Width, 384);
  EXPECT_FLOAT_EQ(view->lblLayers[0].Left, 394);
  EXPECT_EQ(view->lblLayers[1].Tag, "Surface");
  EXPECT_EQ(view->lblLayers[1].Caption, "Top");
  EXPECT_FLOAT_EQ(view->lblLayers[1].Left, 20);
  EXPECT_FLOAT_EQ(view->lblLayers[1].Width, 636);
  EXPECT_FLOAT_EQ(view->cmdResetLayers.Width, 636);
  EXPECT_EQ(view->cmdResetLayers.Caption, "Rst");
  EXPECT_EQ(view->cmdLayerSelectView.Caption, "<<");

  view->SetLayerSelectView(qviLayerSelectView::qvLSLarge);
  EXPECT_EQ(view->cmdResetLayers.Caption, "R");
  EXPECT_EQ(view->cmdLayerSelectView.Caption, ">");
  EXPECT_EQ(view->lblLayers[4].Caption, "B");
  view->SetLayerSelectView(qviLayerSelectView::qvLSSmall);
  EXPECT_FALSE(view->lblLayers[1].Visible);
  EXPECT_FALSE(view->lblLayers[4].Visible);
  EXPECT_TRUE(view->lblLayers[5].Visible);
}

// Each button names its layer, its surface and its type; an outline names itself an outline.
// A board never drawn gets its rows numbered when it is shown.
TEST_F(QuorvexLayoutTest, ButtonsOfABoardNeverDrawnNameTheirLayers) {
  view->Resize(6996, 7836);
  auto product = System::Current()->Products().Add("P");
  auto board = product->CircuitBoards().Add("B");
  auto layers = board->Layers();
  for (const char* name : {"BOT", "OUT", "TOP"}) {
    std::string key = name;
    const auto type = key == "OUT" ? qviLayerTypes::qvLTOutline : qviLayerTypes::qvLTConductor;
    ASSERT_TRUE(layers->Add(name, type, key == "BOT" ? "Bottom" : key == "OUT" ? "All" : "Top", &key));
  }
  ASSERT_FALSE(layers->pfLayersSorted());
  view->SetCurrentCircuitBoard(board);
  std::vector<std::string> tips;
  for (const auto& b : view->lblLayers)
    if (b.Visible && b.Tag.empty()) tips.push_back(b.ToolTipText);
  std::sort(tips.begin(), tips.end());
  EXPECT_EQ(tips, (std::vector<std::string>{"BOT, Bottom Conductor", "OUT Outline", "TOP, Top Conductor"}));
}

// Showing a board fills its column: a refill the model asked for before is not done again by
// the next paint.
TEST_F(QuorvexLayoutTest, ShowingABoardAnswersARefillAskedForBefore) {
  view->Resize(6996, 7836);
  auto board = Board();
  view->SetCurrentCircuitBoard(board);
  board->Layers()->Item("TOP")->SetViewTop(false);  // the model asks for a refill
  view->SetCurrentCircuitBoard(board);
  view->lblLayers[3].ToolTipText = "kept";
  view->RequestPaint();
  EXPECT_EQ(view->lblLayers[3].ToolTipText, "kept");
}

// Right of the view, the none view and any value beyond the views keep the column where it was.
TEST_F(QuorvexLayoutTest, ARightColumnOfNoViewStaysWhereItWas) {
  view->SetLayerSelectAlignment(qviLayerSelectAlignment::qvLSARight);
  view->Resize(6996, 7836);
  const float left = view->lblLayers[0].Left;
  for (int32_t value : {0, 7}) {
    view->SetLayerSelectView(static_cast<qviLayerSelectView>(value));
    view->Resize(5000, 7836);
    EXPECT_FLOAT_EQ(view->lblLayers[0].Left, left) << value;
    view->Resize(6996, 7836);
  }
}

TEST_F(QuorvexLayoutTest, ShortControlsAndNarrowStatusBars) {
  view->SetCurrentCircuitBoard(Board());
  view->Resize(6996, 1330);  // only rows 0 .. 3 fit
  EXPECT_TRUE(view->lblLayers[3].Visible);
  EXPECT_FALSE(view->lblLayers[5].Visible);
  EXPECT_FLOAT_EQ(view->cmdResetLayers.Top, view->lblLayers[3].Top + view->lblLayers[3].Height + 40);

  view->Resize(3500, 7836);  // the offset label would start at or before 1000
  EXPECT_FALSE(view->lblOffset.Visible);
  EXPECT_FLOAT_EQ(view->lblObject.Width, view->lblXY.Left - 20);
}

TEST_F(QuorvexLayoutTest, LayerButtonsToggleTheirLayerOnTheSideShown) {
  auto board = Board();
  view->Resize(6996, 7836);
  view->SetCurrentCircuitBoard(board);
  std::vector<std::pair<int32_t, Layer*>> ups;
  view->Events().MouseUpOnLayerSelect = [&](int32_t b, Layer* l) { ups.emplace_back(b, l); };
  Layer* top = board->Layers()->Item("TOP").get();
  ASSERT_TRUE(top);
  const bool shown = top->ViewTop();
  view->LayerButtonMouseUp(3, 2);  // right button: nothing toggles
  EXPECT_EQ(top->ViewTop(), shown);
  view->LayerButtonMouseUp(3, 1);
  EXPECT_EQ(top->ViewTop(), !shown);
  EXPECT_EQ(view->lblLayers[3].BackColor, shown ? 0xF6F6F6 : top->Color());
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0], std::make_pair(2, top));
  view->LayerButtonMouseUp(1, 1);  // an empty row
  EXPECT_EQ(ups.back().second, nullptr);

  // A new Net 1 colour recolours the buttons and drops their marks.
  view->lblLayers[3].Caption = "~";
  view->SetHighlightColors(qviHighlightTypes::qvHLNet1, qviSetColor::qvSCScreen, 0x123456);
  EXPECT_EQ(view->lblLayers[3].Caption, "");
  EXPECT_EQ(view->lblLayers[3].ForeColor, 0x123456);
  view->SetHideView(true);
  EXPECT_FALSE(view->lblLayers[3].Enabled);
  EXPECT_FALSE(view->cmdResetLayers.Enabled);
}

TEST_F(QuorvexLayoutTest, MarksCutShortByARestartedPaintAreFinished) {
  view->Resize(6996, 7836);
  auto board = Board();
  view->SetCurrentCircuitBoard(board);
  for (int row : {0, 2, 3, 5, 6}) view->lblLayers[row].Caption = "~";  // stale marks
  gsAnnounceModelChange(ModelChange::HighlightSets, board.get());
  // The second pending-event call falls inside the marking of the first pass.
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(2, [this] { view->RequestPaint(); }));
  view->Redraw();
  EXPECT_EQ(Count("Paint"), 2);
  for (int row : {0, 2, 3, 5, 6}) EXPECT_EQ(view->lblLayers[row].Caption, "") << row;
  EXPECT_FALSE(view->pfHighlightMarksPending());
}

TEST_F(QuorvexLayoutTest, TheSideIndicatorMarksTheSideShown) {
  auto control = std::make_shared<platform::RecordingSurface>(466, 522, 96.0);
  view->SetControlSurface(control);
  view->Resize(6996, 7836);
  view->SetSide(qviSides::qvBottom);
  const auto& mark = control->Last(platform::DrawKind::Box);
  EXPECT_EQ(mark.color, 0x00FF00);  // the bottom indicator colour, below the line
  const double cy = view->VScroll1.Top + view->VScroll1.Height + view->HScroll1.Height / 2;
  EXPECT_NEAR((mark.args[1] + mark.args[3]) / 2, cy + view->HScroll1.Height / 4, 1e-3);
  view->SetSideIndicator(qviSideIndicator::qvSINone);
  const size_t boxes = control->Count(platform::DrawKind::Box);
  view->SetSide(qviSides::qvTop);
  EXPECT_EQ(control->Count(platform::DrawKind::Box), boxes);  // nothing drawn
}

// The control has a surface of its own on every host: the side indicator is drawn without one
// given.
TEST_F(QuorvexLayoutTest, TheSideIndicatorIsDrawnWithoutAHostSurface) {
  view->Resize(6996, 7836);
  auto* control = dynamic_cast<platform::RecordingSurface*>(view->ControlSurface());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->PixelWidth(), 466);  // sized to the control, 15 twips a pixel
  view->SetSide(qviSides::qvBottom);
  EXPECT_EQ(control->Last(platform::DrawKind::Box).color, 0x00FF00);
  // A host's own surface takes its place and keeps its size.
  auto own = std::make_shared<platform::RecordingSurface>(100, 100, 96.0);
  view->SetControlSurface(own);
  view->Resize(6996, 7836);
  EXPECT_EQ(own->PixelWidth(), 100);
  view->SetSide(qviSides::qvTop);
  EXPECT_GT(own->Count(platform::DrawKind::Box), 0u);
}

// The drawings view fills the column with the current board's drawings, one shown at a time.
TEST_F(QuorvexLayoutTest, TheDrawingsViewButtonsShowOneDrawingAtATime) {
  view->Resize(6996, 7836);
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  std::vector<std::string> released;
  view->Events().MouseUpOnDrawingSelect = [&](int32_t button, Drawing* d) {
    released.push_back(std::to_string(button) + " " + (d ? d->Key() : "none"));
  };
  bool layerEvent = false;
  view->Events().MouseUpOnLayerSelect = [&](int32_t, Layer*) { layerEvent = true; };
  // Without a board the first button alone stands, greyed.
  view->SetCurrentCircuitBoard(nullptr);
  EXPECT_TRUE(view->lblLayers[0].Visible);
  EXPECT_EQ(view->lblLayers[0].BackColor, 0xAFAFAF);
  EXPECT_FALSE(view->lblLayers[1].Visible);

  auto board = Board();
  auto first = board->Drawings()->Add("", "D1");
  first->SetName("Assembly");
  first->SetVisible(true);
  auto second = board->Drawings()->Add("", "D2");
  second->SetVisible(false);
  view->SetCurrentCircuitBoard(board);
  struct Button {
    bool visible;
    std::string tag, tip;
    int32_t color;
  };
  auto button = [&](int32_t i) {
    const auto& b = view->lblLayers[i];
    return Button{b.Visible, b.Tag, b.ToolTipText, b.BackColor};
  };
  auto expectButtons = [&](std::initializer_list<Button> want, const char* when) {
    int32_t i = 0;
    for (const Button& w : want) {
      const Button got = button(i);
      EXPECT_EQ(got.visible, w.visible) << when << " button " << i;
      EXPECT_EQ(got.tag, w.tag) << when << " button " << i;
      EXPECT_EQ(got.tip, w.tip) << when << " button " << i;
      EXPECT_EQ(got.color, w.color) << when << " button " << i;
      ++i;
    }
  };
  expectButtons({{true, "D1", "Assembly", 0xFF0000}, {true, "D2", "D2", 0xF6F6F6}}, "filled");
  EXPECT_FALSE(view->lblLayers[2].Visible);
  EXPECT_FALSE(view->cmdResetLayers.Visible);

  view->LayerButtonMouseUp(1, 1);  // the second drawing is shown, the first put away
  EXPECT_TRUE(second->Visible());
  EXPECT_FALSE(first->Visible());
  expectButtons({{true, "D1", "Assembly", 0xAFAFAF}, {true, "D2", "D2", 0xFF0000}}, "clicked");
  view->LayerButtonMouseUp(0, 2);  // another button shows nothing
  EXPECT_TRUE(second->Visible());
  EXPECT_EQ(released, (std::vector<std::string>{"1 D2", "2 none"}));
  EXPECT_TRUE(layerEvent);  // the left button also tells of the layer row

  // Colouring follows the drawings' own visibility.
  first->SetVisible(true);
  view->SetHideView(false);
  EXPECT_EQ(view->lblLayers[0].BackColor, 0xFF0000);
  // A button whose drawing has gone keeps its colour; the others are recoloured.
  board->Drawings()->Remove("D2");
  first->SetVisible(false);
  view->SetHideView(true);
  EXPECT_EQ(view->lblLayers[1].BackColor, 0xFF0000) << "the button of a removed drawing";
  EXPECT_EQ(view->lblLayers[0].BackColor, 0xF6F6F6);
}

// A fit that turns the drawings view to the other side colours the drawing buttons for what
// is shown now.
TEST_F(QuorvexLayoutTest, AFitToTheOtherSideRecoloursTheDrawingButtons) {
  view->Resize(6996, 7836);
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  auto board = Board();
  auto first = board->Drawings()->Add("", "D1");
  first->SetVisible(false);
  view->SetCurrentCircuitBoard(board);
  ASSERT_NE(view->lblLayers[0].BackColor, 0xFF0000);
  first->SetVisible(true);
  ASSERT_NE(view->lblLayers[0].BackColor, 0xFF0000);
  view->FitObjectInView(first.get(), 0, view->Side() == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop);
  EXPECT_EQ(view->lblLayers[0].BackColor, 0xFF0000);
}

// The drawings view paints the drawing its button shows; the normal view paints the board
// without its drawings.
TEST_F(QuorvexLayoutTest, TheDrawingsViewPaintsTheShownDrawingAndTheNormalViewLeavesItOut) {
  view->Resize(6996, 7836);
  platform::Clock().Advance(200);  // the resize timer lets the view paint again
  auto board = Board();
  board->psSetReady(true);
  board->TextObjects()->Add("BT", "BT")->AddText("BOARD", 2, 2, 0);
  std::shared_ptr<Drawing> drawings[2];
  const char* names[] = {"ONE", "TWO"};
  for (int32_t i = 0; i < 2; ++i) {
    drawings[i] = board->Drawings()->Add("", std::string("D") + names[i]);
    drawings[i]->TextObjects().Add("T", "T")->AddText(names[i], 3, 3, 0);
    drawings[i]->SetVisible(i == 0);
  }
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  auto painted = [&picture] {
    std::vector<std::string> texts;
    for (const auto& c : picture.Calls())
      if (c.kind == platform::DrawKind::Text) texts.push_back(c.text);
    return texts;
  };
  using Texts = std::vector<std::string>;

  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  view->SetCurrentCircuitBoard(board);
  picture.ClearCalls();
  view->LayerButtonMouseUp(1, 1);  // the second drawing's button
  EXPECT_EQ(painted(), (Texts{"TWO"}));

  view->SetView(qviQuorvexViewMode::qvQXVNormal);
  view->SetCurrentCircuitBoard(board);
  picture.ClearCalls();
  view->Redraw();
  EXPECT_EQ(painted(), (Texts{"BOARD"}));
}

// A drawing the host shows or adds reaches the buttons at the next paint, and the markers and
// arrows are drawn over the drawings.
TEST_F(QuorvexLayoutTest, TheDrawingsViewButtonsFollowTheDrawingsAndOverlaysAreDrawn) {
  view->Resize(6996, 7836);
  platform::Clock().Advance(200);  // the resize timer lets the view paint again
  auto board = Board();
  auto first = board->Drawings()->Add("", "D1");
  first->SetVisible(true);
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  view->SetCurrentCircuitBoard(board);
  ASSERT_TRUE(view->lblLayers[0].Visible);
  ASSERT_FALSE(view->lblLayers[1].Visible);
  auto added = board->Drawings()->Add("", "D2");
  added->SetVisible(true);  // told to the views
  view->Redraw();
  EXPECT_TRUE(view->lblLayers[1].Visible);
  EXPECT_EQ(view->lblLayers[1].Tag, "D2");

  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  qviSides side = qviSides::qvTop;
  view->SetMarker(qviWhichMarker::qvMarker1, 3, 4, side, true);
  view->SetArrow(1, {.X = 6, .Y = 7, .Side = qviSides::qvTop, .ArrowType = qviArrowType::qvATStandard}, true);
  picture.ClearCalls();
  view->Redraw();
  // The marker's cross has a line along y = 4 through x = 3; the arrow's pointer line ends at (6, 7).
  bool marker = false, arrow = false;
  for (const auto& c : picture.Calls()) {
    if (c.kind != platform::DrawKind::Line || c.args.size() < 4) continue;
    marker |= c.args[1] == 4 && c.args[3] == 4 && std::min(c.args[0], c.args[2]) <= 3 &&
              std::max(c.args[0], c.args[2]) >= 3;
    arrow |= (c.args[0] == 6 && c.args[1] == 7) || (c.args[2] == 6 && c.args[3] == 7);
  }
  EXPECT_TRUE(marker);
  EXPECT_TRUE(arrow);
}

// A board the model released is dropped the next time the view asks for its board.
TEST_F(QuorvexLayoutTest, AReleasedBoardIsDroppedAndItsButtonsGo) {
  view->Resize(6996, 7836);
  auto board = Board();
  auto kept = System::Current()->Products().Item(1)->CircuitBoards().Add("C");
  view->SetCurrentCircuitBoard(kept);
  EXPECT_EQ(view->CurrentCircuitBoard(), kept);
  view->SetCurrentCircuitBoard(board);
  EXPECT_EQ(view->CurrentCircuitBoard(), board);
  EXPECT_TRUE(view->lblLayers[3].Visible);
  EXPECT_NE(view->lblLayers[3].BackColor, 0xDFDFDF);
  board->psReleaseBoardChildren();
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  // The column shows the sample of no board: rows 0 to 6 greyed.
  for (int32_t i = 0; i <= 6; ++i) EXPECT_EQ(view->lblLayers[i].BackColor, 0xDFDFDF) << i;
}

using QuorvexNavigationTest = ViewTest;

TEST_F(QuorvexNavigationTest, ScrollBarsMapTheWorldRectangle) {
  view->SetViewPortZoom(1);
  EXPECT_EQ(view->HScroll1.Value(), 5000);
  EXPECT_EQ(view->VScroll1.Value(), 5000);
  const struct {
    float zoom;
    int32_t small, large;
  } steps[] = {{0.25f, 8000, 32000}, {1000, 2, 8}, {0.2f, 2, 8}};
  for (const auto& s : steps) {
    view->SetViewPortZoom(s.zoom);
    EXPECT_EQ(view->HScroll1.SmallChange(), s.small) << s.zoom;
    EXPECT_EQ(view->VScroll1.LargeChange(), s.large) << s.zoom;
  }
  view->SetViewPortZoom(2);
  log.clear();
  view->HScroll1.SetValue(6000);  // a click on the bar
  EXPECT_NEAR(view->CenterX(), 6000 * 0.0024f - 2, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"ScalingView", "Paint", "PaintDone", "ScaledView"}));
  log.clear();
  view->VScroll1.DragThumb(4000, false);  // dragging: scaling only
  EXPECT_EQ(log, (std::vector<std::string>{"ScalingView"}));
}

TEST_F(QuorvexNavigationTest, KeysPanZoomAndTurnTheBoard) {
  view->SetViewPortZoom(2);
  const int32_t v = view->HScroll1.Value();
  view->SendKey(39, 0);  // right
  EXPECT_EQ(view->HScroll1.Value(), v + view->HScroll1.SmallChange());
  view->HScroll1.SetValue(10000);
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  view->SendKey(39, 0);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  view->HScroll1.SetValue(9000);  // the bar still works
  EXPECT_EQ(view->HScroll1.Value(), 9000);

  view->SetViewPortZoom(800);
  view->SendKey(33, 0);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 800);
  view->SetViewPortZoom(799);
  view->SendKey(33, 0);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 998.75f);
  view->SetViewPortZoom(0.00125f);
  view->SendKey(34, 0);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 0.001f);

  view->SendKey(35, 0);  // End
  EXPECT_EQ(view->Side(), qviSides::qvBottom);
  EXPECT_EQ(view->History()[view->HistoryIndex()].Side, qviSides::qvBottom);
  view->SendKey(36, 0);  // Home
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 1);
}

TEST_F(QuorvexNavigationTest, HistoryKeepsElevenViews) {
  for (int i = 0; i < 12; ++i) view->SetSide(qviSides::qvTop, 1.0f + i, 1);
  EXPECT_EQ(view->HistoryCount(), 11);
  EXPECT_FLOAT_EQ(view->History()[0].X, 2);
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  view->ViewPortTab(qviDirection::qvForward);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  for (int i = 0; i < 10; ++i) view->ViewPortTab(qviDirection::qvBackward);
  EXPECT_EQ(view->HistoryIndex(), 0);
  EXPECT_FLOAT_EQ(view->CenterX(), 2);
  view->ViewPortTab(qviDirection::qvBackward);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 2);
}

TEST_F(QuorvexNavigationTest, ResizeRepaintsOnTheTimer) {
  view->Resize(6996, 7836);
  EXPECT_TRUE(log.empty());
  platform::Clock().Advance(199);
  EXPECT_TRUE(log.empty());
  platform::Clock().Advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ScalingView", "ScaledView", "Paint", "PaintDone"}));
  EXPECT_FALSE(view->tmrResize.Enabled());
}

}  // namespace
}  // namespace qsb::test
