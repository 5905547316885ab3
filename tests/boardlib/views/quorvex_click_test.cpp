// Clicks on the board view: what the search finds, the order of every event of a click, the
// drawings view's search, the double click and the flashing of the current part.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/quorvex_click.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/timer.h"
#include "tests/boardlib/views/board_view_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

using QuorvexClickTest = BoardViewTest;

TEST_F(QuorvexClickTest, APinPadReportsEveryObjectAfterTheBoardsOwnEvents) {
  Click(1, 0, 1.6f, 2.0f);
  EXPECT_EQ(log, (Log{"MouseDownLoc 1.6 2", "MouseDown 1 0 1.6 2 0", "board part R1", "board pin 1",
                      "board net R1_NET", "MouseUp 1 0 1.6 2 0", "MouseUpLoc 1.6 2", "ClickedOnProduct P",
                      "ClickedOnCircuitBoard B", "ClickedOnPart R1", "ClickedOnNet R1_NET", "ClickedOnPin 1",
                      "ClickedOnDone 1 0 1.6 2 0"}));
}

TEST_F(QuorvexClickTest, ClicksByPlaceAndModifier) {
  struct Case {
    int32_t button, shift;
    float x, y;
    Log events;
  };
  const Case cases[] = {
      // Inside the board where nothing lies: the product and the board.
      {1, 0, 7, 1, {"ClickedOnProduct P", "ClickedOnCircuitBoard B", "ClickedOnDone 1 0 7 1 0"}},
      // Outside every product: nothing but the end of the click.
      {1, 0, 20, 20, {"ClickedOnDone 1 0 20 20 0"}},
      // Ctrl held: no search.
      {1, 2, 1.6f, 2.0f, {"ClickedOnDone 1 2 1.6 2 0"}},
      // A right click is searched like a left one.
      {2, 0, 7, 1, {"ClickedOnProduct P", "ClickedOnCircuitBoard B", "ClickedOnDone 2 0 7 1 0"}},
      // A test point: the set, then the point.
      {1,
       1,
       6,
       6,
       {"board point 1", "ClickedOnProduct P", "ClickedOnCircuitBoard B", "ClickedOnFixture",
        "ClickedOnTestPoint 1", "ClickedOnDone 1 1 6 6 0"}},
  };
  for (const Case& c : cases) {
    Click(c.button, c.shift, c.x, c.y);
    Log tail;
    for (const auto& s : log)
      if (s.rfind("Mouse", 0) != 0) tail.push_back(s);
    EXPECT_EQ(tail, c.events) << c.x << " " << c.y << " shift " << c.shift;
    log.clear();
  }
}

TEST_F(QuorvexClickTest, TheDrawingsViewReportsTheFirstVisibleDrawingAndItsTextUnderThePoint) {
  view->Events().ClickedOnDrawingText = [this](TextObject* t, int32_t i) {
    log.push_back(Fmt(("ClickedOnDrawingText " + t->Key()).c_str(), {double(i)}));
  };
  // The board's drawing: "ABCD" one unit high, two wide, from (2, 5) to (4, 6).
  auto boardDrawing = board->Drawings()->Add("", "BD");
  auto texts = boardDrawing->TextObjects().Add("BT");
  texts->SetFontHeight(1);
  texts->AddText("ABCD", 2, 5, 0, int16_t{1});
  boardDrawing->SetVisible(true);
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  auto clickTail = [this](float x, float y) {
    log.clear();
    Click(1, 0, x, y);
    Log tail;
    for (const auto& s : log)
      if (s.rfind("Mouse", 0) != 0) tail.push_back(s);
    return tail;
  };
  // On the text: the drawing's product and board, then the text; the board itself is not searched.
  EXPECT_EQ(clickTail(3, 5.5f), (Log{"ClickedOnProduct P", "ClickedOnCircuitBoard B",
                                     "ClickedOnDrawingText BT 1", "ClickedOnDone 1 0 3 5.5 0"}));
  // Over a pin pad, away from the text: no part, no text.
  EXPECT_EQ(clickTail(1.6f, 2.0f),
            (Log{"ClickedOnProduct P", "ClickedOnCircuitBoard B", "ClickedOnDone 1 0 1.6 2 0"}));

  // A visible drawing of the product comes before the boards': no board is reported.
  auto productDrawing = product->Drawings()->Add("", "PD");
  productDrawing->SetVisible(true);
  EXPECT_EQ(clickTail(3, 5.5f), (Log{"ClickedOnProduct P", "ClickedOnDone 1 0 3 5.5 0"}));

  // With no drawing shown nothing is found.
  productDrawing->SetVisible(false);
  boardDrawing->SetVisible(false);
  EXPECT_EQ(clickTail(3, 5.5f), (Log{"ClickedOnDone 1 0 3 5.5 0"}));
}

TEST_F(QuorvexClickTest, AClickOnABoardTextReportsItAfterTheBoardsOwnEvent) {
  view->Events().ClickedOnCircuitBoardText = [this](TextObject* t, int32_t i) {
    log.push_back(Fmt(("ClickedOnCircuitBoardText " + t->Text(i)).c_str(), {double(i)}));
  };
  board->Events().ClickedOnTextObject = [this](TextObject* t, int32_t) {
    log.push_back("board text " + t->Key());
  };
  // "ABCD" one unit high, two wide, from (2, 5) to (4, 6), away from the board's copper.
  auto texts = board->TextObjects()->Add("BT");
  texts->SetFontHeight(1);
  texts->AddText("ABCD", 2, 5, 0, int16_t{1});
  Click(1, 0, 3, 5.5f);
  Log tail;
  for (const auto& s : log)
    if (s.rfind("Mouse", 0) != 0) tail.push_back(s);
  EXPECT_EQ(tail, (Log{"board text BT", "ClickedOnProduct P", "ClickedOnCircuitBoard B",
                       "ClickedOnCircuitBoardText ABCD 1", "ClickedOnDone 1 0 3 5.5 0"}));
}

TEST_F(QuorvexClickTest, TheFirstVisibleDrawingComesWithItsProductAndBoard) {
  std::shared_ptr<Product> foundProduct = product;
  std::shared_ptr<CircuitBoard> foundBoard = board;
  EXPECT_EQ(gfFindVisibleDrawing(foundProduct, foundBoard), nullptr);
  EXPECT_EQ(foundProduct, nullptr);
  EXPECT_EQ(foundBoard, nullptr);

  // A second product's board holds the only visible drawing.
  auto second = view->System().Products().Add("P2");
  auto secondBoard = second->CircuitBoards().Add("B2");
  auto hidden = board->Drawings()->Add("", "H");
  auto shown = secondBoard->Drawings()->Add("", "S");
  shown->SetVisible(true);
  EXPECT_EQ(gfFindVisibleDrawing(foundProduct, foundBoard), shown);
  EXPECT_EQ(foundProduct, second);
  EXPECT_EQ(foundBoard, secondBoard);

  // A product's own drawing leaves the board as the caller gave it.
  auto own = product->Drawings()->Add("", "O");
  own->SetVisible(true);
  foundBoard = nullptr;
  EXPECT_EQ(gfFindVisibleDrawing(foundProduct, foundBoard), own);
  EXPECT_EQ(foundProduct, product);
  EXPECT_EQ(foundBoard, nullptr);
}

TEST_F(QuorvexClickTest, HiddenBoardsAreNotSearchedAndAutoSearchOffReportsTheRawPoint) {
  board->InView()->SetVisible("Main", false);
  Click(1, 0, 1.6f, 2.0f);
  EXPECT_EQ(log.back(), "ClickedOnDone 1 0 1.6 2 0");
  EXPECT_EQ(log.size(), 5u);
  board->InView()->SetVisible("Main", true);
  log.clear();
  view->SetMouseClickAutoSearch(false);
  view->SetMouseClickSnap(static_cast<int32_t>(qviSnapTo::qvSnapToPad));
  Click(1, 0, 1.61f, 2.01f);
  EXPECT_EQ(log, (Log{"MouseDownLoc 1.61 2.01", "MouseDown 1 0 1.6 2 1", "MouseUp 1 0 1.6 2 1",
                      "MouseUpLoc 1.61 2.01", "ClickedOnDone 1 0 1.61 2.01 0"}));
}

// A click where a board has neither outline nor pad finds the board whose test-point set spans
// the point: the set's rectangle runs from its smallest to its largest X and Y, a 0 included.
TEST_F(QuorvexClickTest, AClickInsideATestPointSetsRectangleFindsItsBoard) {
  auto bare = product->CircuitBoards().Add("C");
  auto points = bare->Fixtures()->Add("Probes");
  points->TPAdd(1, "TP1", 20, 0, qviSides::qvTop, 0.05f);
  points->TPAdd(2, "TP2", 21, 1, qviSides::qvTop, 0.05f);
  log.clear();
  Click(1, 0, 20.5f, 0.5f);
  Log tail;
  for (const auto& s : log)
    if (s.rfind("Mouse", 0) != 0) tail.push_back(s);
  EXPECT_EQ(tail, (Log{"ClickedOnProduct P", "ClickedOnCircuitBoard C", "ClickedOnDone 1 0 20.5 0.5 0"}));
  // Outside the rectangle no board answers.
  log.clear();
  Click(1, 0, 21.5f, 0.5f);
  EXPECT_EQ(log.back(), "ClickedOnDone 1 0 21.5 0.5 0");
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(QuorvexClickTest, AGestureEndRaisesNoClickEvents) {
  view->PictureMouseDown(2, 0, 7, 1);
  view->PictureMouseMove(2, 0, 7 + 0.5f * std::fabs(view->ViewScaleWidth()), 1);
  view->PictureMouseUp(2, 0, 7, 1);
  for (const auto& s : log) EXPECT_EQ(s.rfind("Clicked", 0), std::string::npos) << s;
  EXPECT_EQ(log.back(), "MouseUpLoc 7 1");
}

TEST_F(QuorvexClickTest, ADoubleClickReportsThePartOfTheClickBefore) {
  Click(1, 0, 1.6f, 2.0f);
  log.clear();
  view->PictureDblClick();
  EXPECT_EQ(log, (Log{"DblClickedOnPart R1"}));
  // A click that found no part, and a press since the click, leave nothing to report.
  Click(1, 0, 7, 1);
  log.clear();
  view->PictureDblClick();
  Click(1, 0, 1.6f, 2.0f);
  view->PictureMouseDown(1, 0, 7, 1);
  log.clear();
  view->PictureDblClick();
  EXPECT_TRUE(log.empty());
  // The part is gone.
  view->PictureMouseUp(1, 0, 1.6f, 2.0f);
  board->Parts()->Remove("R1");
  log.clear();
  view->PictureDblClick();
  EXPECT_TRUE(log.empty());
}

TEST_F(QuorvexClickTest, TheCurrentPartFlashesEvery800Milliseconds) {
  r1->BodyOutline()->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1.5f, 1.75f);
  r1->BodyOutline()->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 2.5f, 1.75f);
  view->SetCurrentCircuitBoard(board);
  board->Parts()->SetCurrent(r1);
  r1->SetColor(0x00FF00);
  view->SetPartHighlight(qviPartHighlight::qvPHFlashOutline);
  auto& pic = static_cast<platform::RecordingSurface&>(view->Picture());
  const int32_t highlight =
      view->HighlightColors(qviHighlightTypes::qvHLCurrentPart, qviSetColor::qvSCScreen);
  auto lastLineColour = [&]() -> int32_t {
    for (auto it = pic.Calls().rbegin(); it != pic.Calls().rend(); ++it)
      if (it->kind == platform::DrawKind::Line) return it->color;
    return -1;
  };
  pic.ClearCalls();
  platform::Clock().Advance(799);
  EXPECT_EQ(lastLineColour(), -1);
  platform::Clock().Advance(1);
  EXPECT_EQ(lastLineColour(), highlight);
  platform::Clock().Advance(800);
  EXPECT_EQ(lastLineColour(), 0x00FF00);
  platform::Clock().Advance(800);
  EXPECT_EQ(lastLineColour(), highlight);
  // A band being drawn holds the flash; a highlight that does not flash stops the timer.
  ViewsState().mouse.bandActive = true;
  pic.ClearCalls();
  platform::Clock().Advance(800);
  EXPECT_EQ(lastLineColour(), -1);
  EXPECT_TRUE(view->tmrPart.Enabled());
  ViewsState().mouse.bandActive = false;
  view->SetPartHighlight(qviPartHighlight::qvPHOutline);
  EXPECT_FALSE(view->tmrPart.Enabled());
  // A paint draws the outline in the highlight colour; with the board hidden in the view it does not.
  pic.ClearCalls();
  view->Redraw();
  EXPECT_EQ(lastLineColour(), highlight);
  board->InView()->SetVisible("Main", false);
  pic.ClearCalls();
  view->Redraw();
  EXPECT_EQ(lastLineColour(), -1);
  // Nor with its product hidden in the view; the flash then stops at its next tick.
  board->InView()->SetVisible("Main", true);
  board->Container()->InView()->SetVisible("Main", false);
  pic.ClearCalls();
  view->Redraw();
  EXPECT_EQ(lastLineColour(), -1);
  view->SetPartHighlight(qviPartHighlight::qvPHFlashOutline);
  view->tmrPart.SetEnabled(true);
  platform::Clock().Advance(800);
  EXPECT_EQ(lastLineColour(), -1);
  EXPECT_FALSE(view->tmrPart.Enabled());
}

// A pop-up over the picture holds the flash; the tool-tip timer's tick takes it away and the
// flash goes on.
TEST_F(QuorvexClickTest, APopUpHoldsThePartFlashUntilTheToolTipTimerTicks) {
  r1->BodyOutline()->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1.5f, 1.75f);
  r1->BodyOutline()->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 2.5f, 1.75f);
  view->SetCurrentCircuitBoard(board);
  board->Parts()->SetCurrent(r1);
  view->SetMousePopUpShow(true);
  view->SetMousePopUpTimer(1000);
  view->SetPartHighlight(qviPartHighlight::qvPHFlashOutline);
  auto& pic = static_cast<platform::RecordingSurface&>(view->Picture());
  auto lines = [&] {
    int32_t n = 0;
    for (const auto& c : pic.Calls()) n += c.kind == platform::DrawKind::Line;
    return n;
  };
  view->PictureMouseMove(0, 0, 1.6f, 2.0f);
  view->PictureMouseMove(0, 0, 1.6f, 2.0f);
  ASSERT_FALSE(view->PictureToolTipText().empty());
  pic.ClearCalls();
  platform::Clock().Advance(800);
  EXPECT_EQ(lines(), 0);
  EXPECT_TRUE(view->tmrPart.Enabled());
  platform::Clock().Advance(200);
  EXPECT_EQ(view->PictureToolTipText(), "");
  platform::Clock().Advance(800);
  EXPECT_GT(lines(), 0);
}

// Loading a project stops the part and arrow flashing: what they flashed over goes with the model.
TEST_F(QuorvexClickTest, LoadingAProjectStopsTheFlashTimers) {
  quorvex::test::TempFolder folder("qsb_flash_load");
  const std::string path = (folder.Path() / "project.qxp").string();
  view->System().Save(path);
  view->tmrPart.SetEnabled(true);
  view->tmrPad[0].SetEnabled(true);
  view->tmrPad[1].SetEnabled(true);
  view->System().Load(path);
  ASSERT_EQ(view->System().Products().Count(), 1);
  EXPECT_FALSE(view->tmrPart.Enabled());
  EXPECT_FALSE(view->tmrPad[0].Enabled());
  EXPECT_FALSE(view->tmrPad[1].Enabled());
}

// The highlight draws the body outline as the outline draws itself: a rounded end is an arc
// in the highlight colour, not a chord.
TEST_F(QuorvexClickTest, TheHighlightDrawsTheBodyOutlineWithItsArcs) {
  auto outline = r1->BodyOutline();
  outline->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1.5f, 1.75f);
  outline->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 2.5f, 1.75f);
  outline->VertexAdd(3, qviPolyGonElementType::qvPGDCIRCARCTO, 2.5f, 2.25f, 2.5f, 2.0f);
  outline->VertexAdd(4, qviPolyGonElementType::qvPGDLINETO, 1.5f, 2.25f);
  outline->VertexAdd(5, qviPolyGonElementType::qvPGDENDLINE, 1.5f, 1.75f);
  view->SetCurrentCircuitBoard(board);
  board->Parts()->SetCurrent(r1);
  view->SetPartHighlight(qviPartHighlight::qvPHOutline);
  auto& pic = static_cast<platform::RecordingSurface&>(view->Picture());
  const int32_t highlight =
      view->HighlightColors(qviHighlightTypes::qvHLCurrentPart, qviSetColor::qvSCScreen);
  pic.ClearCalls();
  view->Redraw();
  const platform::DrawCall* arc = nullptr;
  size_t highlightLines = 0;
  for (const auto& c : pic.Calls()) {
    if (c.kind == platform::DrawKind::Arc && c.color == highlight) arc = &c;
    if (c.kind == platform::DrawKind::Line && c.color == highlight) ++highlightLines;
  }
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->args[0], 2.5, 1e-4);  // about the arc's centre
  EXPECT_NEAR(arc->args[1], 2.0, 1e-4);
  EXPECT_NEAR(arc->args[2], 0.25, 1e-4);
  EXPECT_EQ(highlightLines, 3u);  // the straight sides only
}

// Clearing the view's highlights clears the model's too: every board's highlighted nets, its
// current part and its parts' colours; the arrows go and the flashing stops.
TEST_F(QuorvexClickTest, ClearHighlightsClearsTheBoardsHighlightsAndTheArrows) {
  board->Nets()->SetCurrent(qviWhichNet::qvNet1, net);
  board->Nets()->SetCurrent(qviWhichNet::qvNet2, traceNet);
  view->SetCurrentCircuitBoard(board);
  board->Parts()->SetCurrent(r1);
  view->SetPartHighlight(qviPartHighlight::qvPHFlashOutline);
  ArrowArguments arrow;
  arrow.X = 2;
  arrow.Y = 2;
  arrow.Side = qviSides::qvTop;
  view->SetArrow(1, arrow, true);
  ASSERT_TRUE(view->Arrow(1));
  ASSERT_EQ(board->Nets()->Current(qviWhichNet::qvNet1), net);
  view->ClearHighlights();
  EXPECT_EQ(board->Nets()->Current(qviWhichNet::qvNet1), nullptr);
  EXPECT_EQ(board->Nets()->Current(qviWhichNet::qvNet2), nullptr);
  EXPECT_EQ(board->Parts()->Current(), nullptr);
  EXPECT_FALSE(view->Arrow(1));
  EXPECT_FALSE(view->tmrPart.Enabled());
  EXPECT_FALSE(view->tmrPad[0].Enabled());
}

}  // namespace
}  // namespace qsb::test
