// The overview control: persisted properties, layouts, fitting, the view-port outline, pointer
// gestures with their events, pop-up texts, arrows and hiding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/thumbnail.h"
#include "boardlib/model/model_state.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/property_store.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
using platform::RecordingSurface;

// The fixture turns the control's events into short strings in one log, so a test can compare a
// whole gesture, including the order of its events, with a single expected list. Tests usually
// clear the log after setting up, because fitting and drawing report events as well.
class ThumbNailTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    thumb = std::make_unique<ThumbNail>();
    auto& e = thumb->Events();
    // Builds the handlers that share one signature. An entry reads name, side, button, position:
    // "MouseDown 1 1 2,1.5" is the left button on the top side at (2, 1.5). The shift argument is
    // not logged. The name is captured as a pointer, which is fine for the string literals passed
    // here.
    auto mouse = [this](const char* name) {
      return [this, name](qviSides side, int32_t button, int32_t, float x, float y) {
        log.push_back(std::string(name) + " " + std::to_string(static_cast<int>(side)) + " " +
                      std::to_string(button) + " " + Num(x) + "," + Num(y));
      };
    };
    e.MouseDown = mouse("MouseDown");
    e.MouseUp = mouse("MouseUp");
    e.DoubleClick = mouse("DoubleClick");
    // The position logged here is the centre of the outline, while the resize event below gives
    // left, top, width and height. An outline at 1.5,2 sized 2,-1 therefore appears as "Moved
    // 2.5,1.5" and "Resized 1.5,2,2,-1".
    e.MovedViewPortOutLine = [this](float x, float y, qviSides s) {
      log.push_back("Moved " + Num(x) + "," + Num(y) + " " + std::to_string(static_cast<int>(s)));
    };
    e.ResizedViewPortOutline = [this](float l, float t, float w, float h, qviSides s) {
      log.push_back("Resized " + Num(l) + "," + Num(t) + "," + Num(w) + "," + Num(h) + " " +
                    std::to_string(static_cast<int>(s)));
    };
    e.ClickedOnProduct = [this](Product* p) { log.push_back("Product " + p->Name()); };
    e.ClickedOnCircuitBoard = [this](CircuitBoard* b) { log.push_back("Board " + b->Name()); };
    e.ClickedOnPart = [this](Part* p) { log.push_back("Part " + p->Name()); };
    e.PaintDone = [this] { log.push_back("PaintDone"); };
  }
  // The %g format drops trailing zeros and rounds to six significant digits, so 2.0f prints as "2"
  // and 2.2f as "2.2" despite its inexact binary value. The expected log strings depend on this.
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  // A product with boards of 4 x 2 inches side by side, each with a part U1 on top at (1, 1).
  void MakeModel(int boards = 1) {
    // Replaces the System and product held by the fixture, but boards is appended to: after a
    // second call, boards[0] is still a board of the first model.
    system = System::Create();
    product = system->Products().Add("P");
    for (int i = 0; i < boards; ++i) {
      auto board = product->CircuitBoards().Add("Panel");
      auto outline = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "Outline");
      // Boards start 5 inches apart and are 4 wide, so the first covers x 0 to 4 and the second 5
      // to 9. The gap between them serves as a place off every board.
      const float x0 = 5.0f * i;
      outline->pfAddLineSegment(x0, 0, x0 + 4, 0, 8192, 0);
      outline->pfAddLineSegment(x0 + 4, 0, x0 + 4, 2, 8192, 0);
      outline->pfAddLineSegment(x0 + 4, 2, x0, 2, 8192, 0);
      outline->pfAddLineSegment(x0, 2, x0, 0, 8192, 0);
      // Extents are brought up to date from the inside out: the layer here, then the board, and
      // the product after the loop.
      outline->psUpdateLayerExtents();
      auto part = board->Parts()->Add("U1", qviSides::qvTop, x0 + 1, 1, 0.4f, 0.4f);
      part->PinAdd1("1", x0 + 1, 1, qviSides::qvTop, 0, {}, {});
      part->psBuildOutlineLines(0);
      board->psUpdateBoardExtents();
      this->boards.push_back(board);
    }
    product->pfUpdateProductExtents();
  }
  // Picture 1 is the top side and picture 2 the bottom. The cast is unchecked and relies on the
  // control's surfaces being recording ones in the tests.
  RecordingSurface& Pic(int index) { return static_cast<RecordingSurface&>(*thumb->picThumb(index).surface); }

  std::unique_ptr<ThumbNail> thumb;
  std::shared_ptr<System> system;
  std::shared_ptr<Product> product;
  std::vector<std::shared_ptr<CircuitBoard>> boards;
  std::vector<std::string> log;
};

TEST_F(ThumbNailTest, PersistedPropertiesReadWithTheirDefaultsAndRanges) {
  // The getters return different enum types, so each row converts its own to int32_t. The lambdas
  // capture nothing and can therefore be stored as plain function pointers. Values outside an enum
  // give the default (draw mode 4 and 7 read as 2, view 3 as 0), while a stored outline width of
  // 12 is kept as it is.
  const struct {
    const char* key;
    int32_t stored;
    int32_t (*read)(const ThumbNail&);
    int32_t expected;
  } cases[] = {
      {"ThumbNailDrawMode", 4, [](const ThumbNail& t) { return int32_t(t.CircuitBoardView()); }, 2},
      {"ThumbNailDrawMode", 7, [](const ThumbNail& t) { return int32_t(t.CircuitBoardView()); }, 2},
      {"ThumbNailDrawMode", 3, [](const ThumbNail& t) { return int32_t(t.CircuitBoardView()); }, 3},
      {"BackColor", 0x808080, [](const ThumbNail& t) { return int32_t(t.BackColor()); }, 0xFFFFFF},
      {"BackColor", 0, [](const ThumbNail& t) { return int32_t(t.BackColor()); }, 0},
      {"BottomViewFlip", 3, [](const ThumbNail& t) { return int32_t(t.BottomViewFlip()); }, 0},
      {"ThumbNailView", 3, [](const ThumbNail& t) { return int32_t(t.View()); }, 0},
      {"ThumbNailView", 2, [](const ThumbNail& t) { return int32_t(t.View()); }, 2},
      {"OutlineWidth", 12, [](const ThumbNail& t) { return t.OutlineWidth(); }, 12},
      {"MouseAction", 1, [](const ThumbNail& t) { return int32_t(t.MouseAction()); }, 1},
  };
  for (const auto& c : cases) {
    // A new control for each row, so a refused value is seen to give the default and not the
    // result of the row before.
    ThumbNail t;
    platform::PropertyStore store;
    store.Put(c.key, c.stored);
    t.ReadProperties(store);
    EXPECT_EQ(c.read(t), c.expected) << c.key << " " << c.stored;
  }
  ThumbNail fresh;
  platform::PropertyStore empty;
  fresh.ReadProperties(empty);
  EXPECT_EQ(fresh.CircuitBoardView(), qviCircuitBoardView::qvDrawParts);
  EXPECT_EQ(fresh.SideIndicator(), qviSideIndicator::qvSIOutline);
  EXPECT_TRUE(fresh.DrawsParts());
  // Written with their defaults: a store keeps only what differs.
  fresh.SetOutlineColor(0x00FF00);
  platform::PropertyStore out;
  fresh.WriteProperties(out);
  EXPECT_EQ(out.Keys(), (std::vector<std::string>{"OutlineColor"}));
}

TEST_F(ThumbNailTest, SettersRefuseOutOfRangeValuesAndNotifyTheStore) {
  platform::PropertyStore store;
  thumb->SetPropertyStore(&store);
  // This and the two widths that follow are refused: the properties keep white and 3, and the
  // store hears nothing. Widths 0 and 10 lie outside the range, and the 5 set later lies inside
  // it.
  thumb->SetBackColor(static_cast<qviBackColor>(0x808080));
  thumb->SetOutlineWidth(0);
  thumb->SetOutlineWidth(10);
  EXPECT_EQ(thumb->BackColor(), qviBackColor::qvBCWhite);
  EXPECT_EQ(thumb->OutlineWidth(), 3);
  EXPECT_TRUE(store.Changed().empty());
  thumb->SetOutlineWidth(5);
  thumb->SetCircuitBoardView(qviCircuitBoardView::qvDrawWireFrame);
  EXPECT_FALSE(thumb->DrawsParts());
  // The parts flag was switched off by the wire frame one step earlier and stays off. The mode
  // itself counts as a change, hence the second "ThumbNailDrawMode" in the list.
  thumb->SetCircuitBoardView(qviCircuitBoardView::qvDrawNone);  // leaves the parts flag
  EXPECT_FALSE(thumb->DrawsParts());
  EXPECT_EQ(store.Changed(),
            (std::vector<std::string>{"OutlineWidth", "ThumbNailDrawMode", "ThumbNailDrawMode"}));
  // An arrow index of 3 is out of range: reading it gives false, and setting it is ignored without
  // an error.
  EXPECT_FALSE(thumb->Arrow(3));
  thumb->SetArrow(3, true, 1, 1, qviSides::qvTop);
  EXPECT_FALSE(thumb->Arrow(3));
  EXPECT_EQ(thumb->ArrowBox(0), qviArrowBoxShape::qvABSNone);
}

TEST_F(ThumbNailTest, TheThreeLayoutsPlaceThePictures) {
  // Expected place of the second picture and the size of the first. For the single view, l2 and t2
  // are placeholders, since the second picture is hidden and its position is not compared.
  const struct {
    qviThumbNailView view;
    float l2, t2, w, h;
    bool second;
  } cases[] = {
      {qviThumbNailView::qvSideBySide, 30 + 1413 + 30, 30, 1413, 1920, true},
      {qviThumbNailView::qvTopToBottom, 30, 30 + 945 + 30, 2856, 945, true},
      {qviThumbNailView::qvSingleView, 0, 0, 2856, 1920, false},
  };
  // With a margin of 30 on every edge, 2916 x 1980 leaves 2856 x 1920. Side by side, a gap of 30
  // is taken off before halving: (2856 - 30) / 2 = 1413. Stacked, the height is (1920 - 30) / 2 =
  // 945.
  thumb->Resize(2916, 1980);
  for (const auto& c : cases) {
    thumb->SetView(c.view);
    const ThumbPicture& p1 = thumb->picThumb(1);
    EXPECT_EQ((std::vector<float>{p1.Left, p1.Top, p1.Width, p1.Height}),
              (std::vector<float>{30, 30, c.w, c.h}));
    EXPECT_EQ(thumb->picThumb(2).Visible, c.second);
    if (c.second) {
      EXPECT_EQ(thumb->picThumb(2).Left, c.l2);
      EXPECT_EQ(thumb->picThumb(2).Top, c.t2);
    }
  }
  // Too small for its pictures: they keep their last good size.
  thumb->Resize(80, 50);
  // Taking the margins from 80 x 50 leaves 20 by -10, which is no usable size. The 2856 still
  // found comes from the last layout of the loop, the single view.
  EXPECT_EQ(thumb->picThumb(1).Width, 2856);
}

TEST_F(ThumbNailTest, FitPutsTheExtentsInTheMiddleAtThePercentageGiven) {
  MakeModel();
  thumb->Resize(2916, 1980);  // pictures of 1413 x 1920 twips
  // Fits a fixed box, left 0, top 0, right 4, bottom 2, which the callback writes into its four
  // references, and returns the resulting scale of the top picture.
  auto fit = [&](float percent) {
    thumb->FitObjectInView(
        {nullptr, [](float& a, float& b, float& c, float& d) { a = 0, b = 0, c = 4, d = 2; }}, percent);
    const auto& s = Pic(1);
    return std::vector<double>{s.ScaleLeft(), s.ScaleTop(), s.ScaleWidth(), s.ScaleHeight()};
  };
  // The board is wider than the picture: the width limits.
  for (float p : {0.0f, 150.0f, 80.0f}) {
    // Percentages 0 and 150 are outside the range and act like 80: the 4 inches then fill 80 % of
    // the width, so the scale is 4 / 0.8 = 5 wide. The centre stays at (2, 1), and testing it as
    // start plus half the size works for a scale of either sign.
    const auto s = fit(p);
    EXPECT_NEAR(s[2], 4 / 0.8, 1e-4) << p;
    EXPECT_NEAR(s[0] + s[2] / 2, 2, 1e-4);
    EXPECT_NEAR(s[1] + s[3] / 2, 1, 1e-4);
  }
  EXPECT_NEAR(fit(100)[2], 4, 1e-4);
  EXPECT_NEAR(fit(50)[2], 8, 1e-4);
  // Mirrored bottom side: the scale width turns negative, the extents stay in the middle.
  thumb->SetBottomViewFlip(qviBottomViewFlip::qvBVFHorizontal);
  fit(100);
  // Mirroring runs the scale backwards, from 4 down to 0: left 4 and width -4 still have their
  // middle at 2. The top picture keeps its positive width.
  EXPECT_NEAR(Pic(2).ScaleWidth(), -4, 1e-4);
  EXPECT_NEAR(Pic(2).ScaleLeft(), 4, 1e-4);
  EXPECT_GT(Pic(1).ScaleWidth(), 0);
  // Extents without height leave the scale as it was.
  const double before = Pic(1).ScaleWidth();
  // Top and bottom are both 1 here. Such a box is ignored as a whole, even though its width of 9
  // could have been fitted.
  thumb->FitObjectInView(
      {nullptr, [](float& a, float& b, float& c, float& d) { a = 0, b = 1, c = 9, d = 1; }}, 80);
  EXPECT_EQ(Pic(1).ScaleWidth(), before);
}

TEST_F(ThumbNailTest, TheViewPortOutlineIsAnInvertedBoxThatASecondDrawingRemoves) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 80);
  RecordingSurface& top = Pic(1);
  // Drops what the fit recorded, so the counts below start with the outline.
  top.ClearCalls();
  thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvTop);
  ASSERT_EQ(top.Count(DrawKind::Box), 1u);
  const auto& box = top.Last(DrawKind::Box);
  // The inverting pen is what makes removal possible: the same box drawn twice restores the pixels
  // beneath it. The old box must therefore be redrawn with exactly the place, size and pen it had.
  EXPECT_EQ(box.state.drawMode, platform::DrawMode::NotXorPen);
  EXPECT_EQ(box.color, 255);
  EXPECT_EQ(box.state.drawWidth, 3);
  // The call gives left, top, width and height; the surface gets two corners: 1 + 2 = 3 on the
  // right and 2 - 1 = 1 at the bottom. The height is negative because Y grows upwards.
  EXPECT_EQ(box.args, (std::vector<double>{1, 2, 3, 1}));
  // A new place erases the old box first.
  thumb->DrawViewPortOutline(2, 2, 2, -1, qviSides::qvTop);
  // One box so far, plus one to erase it and one at the new place, makes three. Removing the
  // outline then adds a single erasing box, the fourth.
  EXPECT_EQ(top.Count(DrawKind::Box), 3u);
  // Width 0 removes it.
  thumb->DrawViewPortOutline(2, 2, 0, -1, qviSides::qvTop);
  EXPECT_EQ(top.Count(DrawKind::Box), 4u);
  EXPECT_FALSE(thumb->OutlineDrawn());
}

TEST_F(ThumbNailTest, AnOutlineAskedForWhilePaintingIsDrawnAfterTheRepaint) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 80);
  // The host asks for the outline from inside the paint event. Drawn at once, it would be lost or
  // left half inverted by the drawing that follows, so the request is kept as pending.
  thumb->Events().Paint = [this](float, float, float, float, qviSides) {
    thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvTop);
    EXPECT_TRUE(thumb->OutlinePending());
  };
  Pic(1).ClearCalls();
  // PicturePaint serves the pending request before it returns, which is why the flag is already
  // clear and the box is the last call recorded.
  thumb->PicturePaint(1);
  EXPECT_FALSE(thumb->OutlinePending());
  ASSERT_EQ(Pic(1).Count(DrawKind::Box), 1u);
  // The box comes after the picture's clearing and drawing.
  const auto& calls = Pic(1).Calls();
  EXPECT_EQ(calls.back().kind, DrawKind::Box);
  // A drawing started by Redraw leaves it pending.
  thumb->Redraw();
  EXPECT_TRUE(thumb->OutlinePending());
  // Without the handler the next request does not come from within a paint, so it is drawn
  // directly and clears the flag.
  thumb->Events().Paint = nullptr;
  thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvTop);
  EXPECT_FALSE(thumb->OutlinePending());
}

TEST_F(ThumbNailTest, TheSingleViewSwitchesToTheSideOfAnOutline) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->SetView(qviThumbNailView::qvSingleView);
  thumb->FitObjectInView({}, 80, qviSides::qvTop);
  log.clear();
  // The outline is for the bottom while the top is showing. The control changes side and repaints
  // first, giving the one PaintDone in the log, and the outline is on the picture when the call
  // returns.
  thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvBottom);
  EXPECT_EQ(thumb->CurrentSide(), qviSides::qvBottom);
  EXPECT_TRUE(thumb->OutlineDrawn());  // drawn with the picture of the new side
  EXPECT_EQ(log, (std::vector<std::string>{"PaintDone"}));
}

TEST_F(ThumbNailTest, DraggingTheOutlineMovesItAndTellsTheHost) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 80);
  // Covers x 1 to 3 and y 1 to 2, so its centre is (2, 1.5), the point pressed below.
  thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvTop);
  log.clear();
  thumb->PictureMouseMove(1, 0, 0, 2, 1.5f);
  // Moving over the outline with no button down changes the pointer to show that it can be
  // dragged.
  EXPECT_EQ(thumb->picThumb(1).MousePointer, 5);
  thumb->PictureMouseDown(1, 1, 0, 2, 1.5f);
  thumb->PictureMouseMove(1, 1, 0, 2.5f, 1.5f);
  thumb->PictureMouseUp(1, 1, 0, 2.5f, 1.5f);
  // The drag of 0.5 takes the centre from 2 to 2.5 and the left edge from 1 to 1.5; top and size
  // stay the same. Moving the outline ends with the Moved and Resized events and no MouseUp.
  EXPECT_EQ(log,
            (std::vector<std::string>{"MouseDown 1 1 2,1.5", "Moved 2.5,1.5 1", "Resized 1.5,2,2,-1 1"}));
  EXPECT_FLOAT_EQ(thumb->OutlineLeft(), 1.5f);
  // A click inside without moving centres the outline on the click.
  log.clear();
  thumb->PictureMouseMove(1, 0, 0, 2.2f, 1.5f);
  // The outline now covers x 1.5 to 3.5, so 2.2 is inside it. Centred there with width 2, its left
  // edge becomes 2.2 - 1 = 1.2.
  thumb->PictureMouseDown(1, 1, 0, 2.2f, 1.5f);
  thumb->PictureMouseUp(1, 1, 0, 2.2f, 1.5f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"MouseDown 1 1 2.2,1.5", "Moved 2.2,1.5 1", "Resized 1.2,2,2,-1 1"}));
}

TEST_F(ThumbNailTest, WithRightDragTheLeftButtonDrawsAZoomRectangle) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->SetMouseAction(qviThumbNailMouseAction::qvMMLeftZoomRightDrag);
  // Set before the fit, so that the bottom picture gets the mirrored scale that the second gesture
  // depends on.
  thumb->SetBottomViewFlip(qviBottomViewFlip::qvBVFHorizontal);
  thumb->FitObjectInView({}, 80);
  thumb->DrawViewPortOutline(1, 2, 2, -1, qviSides::qvTop);
  log.clear();
  // Inside the outline, the left button drags a zoom rectangle.
  thumb->PictureMouseMove(1, 0, 0, 2, 1.5f);
  thumb->PictureMouseDown(1, 1, 0, 2, 1.5f);
  // Counted after the press, so that the difference covers the moves and the release alone.
  const size_t boxes = Pic(1).Count(DrawKind::Box);
  thumb->PictureMouseMove(1, 1, 0, 3, 1);
  thumb->PictureMouseMove(1, 1, 0, 3.5f, 0.5f);
  thumb->PictureMouseUp(1, 1, 0, 3.5f, 0.5f);
  EXPECT_EQ(Pic(1).Count(DrawKind::Box), boxes + 4);  // drawn, erased, drawn, erased
  // The rectangle runs from the press at (2, 1.5) to the release at (3.5, 0.5), hence width 1.5
  // and height -1. Unlike moving the outline, a zoom drag ends with a MouseUp, logged after the
  // Resized event.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 1 2,1.5", "Resized 2,1.5,1.5,-1 1",
                                           "MouseUp 1 1 3.5,0.5"}));
  // On the mirrored bottom picture: the larger X is Left and Width is negative.
  log.clear();
  thumb->PictureMouseDown(2, 1, 0, 1, 1.5f);
  thumb->PictureMouseMove(2, 1, 0, 3, 0.5f);
  thumb->PictureMouseUp(2, 1, 0, 3, 0.5f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"MouseDown 2 1 1,1.5", "Resized 3,1.5,-2,-1 2", "MouseUp 2 1 3,0.5"}));
  // The right button moves the outline.
  log.clear();
  thumb->PictureMouseMove(1, 0, 0, 2, 1.5f);
  thumb->PictureMouseDown(1, 2, 0, 2, 1.5f);
  thumb->PictureMouseMove(1, 2, 0, 2.4f, 1.5f);
  thumb->PictureMouseUp(1, 2, 0, 2.4f, 1.5f);
  // The outline still has its size of 2 by -1 from before the two zoom drags: a zoom rectangle is
  // reported to the host but does not replace the outline. Moved by 0.4, its left edge goes from 1
  // to 1.4.
  EXPECT_EQ(log,
            (std::vector<std::string>{"MouseDown 1 2 2,1.5", "Moved 2.4,1.5 1", "Resized 1.4,2,2,-1 1"}));
  EXPECT_EQ(thumb->picThumb(1).MousePointer, 1);
}

TEST_F(ThumbNailTest, AShortDragIsAClickThatPicksProductBoardAndPart) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 100);  // scale width 4: 5 % is 0.2
  log.clear();
  thumb->PictureMouseDown(1, 1, 0, 1, 1);
  // The move is 0.19, just under the limit of 0.2, so the release still counts as a click.
  thumb->PictureMouseMove(1, 1, 0, 1.19f, 1);  // within 5 %: no drag
  thumb->PictureMouseUp(1, 1, 0, 1.05f, 1);
  // The picks come after MouseUp and go from the outside in: product, board, part.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 1 1,1", "MouseUp 1 1 1.05,1", "Product P",
                                           "Board Panel", "Part U1"}));
  // Off the part: product and board only.
  log.clear();
  thumb->PictureMouseDown(1, 1, 0, 3, 1.5f);
  thumb->PictureMouseUp(1, 1, 0, 3, 1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 1 3,1.5", "MouseUp 1 1 3,1.5", "Product P",
                                           "Board Panel"}));
}

TEST_F(ThumbNailTest, PopUpTextsNameTheBoardInstanceAndThePart) {
  MakeModel(2);
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 100);
  thumb->SetMousePopUpShow(true);
  ASSERT_EQ(boards[1]->Instance(), 2);
  // x = 6 is the place of U1 on the second board, which starts at 5.
  thumb->PictureMouseMove(1, 0, 0, 6, 1);
  EXPECT_EQ(thumb->picThumb(1).ToolTipText, "Panel(2) U1");
  // A part that is not drawn is not named either, so the same point now gives the board alone.
  thumb->SetCircuitBoardView(qviCircuitBoardView::qvDrawWireFrame);
  thumb->PictureMouseMove(1, 0, 0, 6, 1);
  EXPECT_EQ(thumb->picThumb(1).ToolTipText, "Panel(2)");
  // Off every board the text is cleared.
  thumb->PictureMouseMove(1, 0, 0, 4.5f, 1);
  EXPECT_EQ(thumb->picThumb(1).ToolTipText, "");

  // With a single board in the model, its name and instance number are left out and the part
  // stands alone.
  MakeModel(1);
  thumb->SetCircuitBoardView(qviCircuitBoardView::qvDrawParts);
  thumb->PictureMouseMove(1, 0, 0, 1, 1);
  EXPECT_EQ(thumb->picThumb(1).ToolTipText, "U1");
}

TEST_F(ThumbNailTest, HideViewBlanksThePicturesAndIgnoresThePointerButDoubleClicks) {
  MakeModel();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 80);
  thumb->SetHideView(true);
  // The blanking must be the last call on both pictures; anything drawn after it would show
  // through.
  EXPECT_EQ(Pic(1).Calls().back().kind, DrawKind::Cls);
  EXPECT_EQ(Pic(2).Calls().back().kind, DrawKind::Cls);
  log.clear();
  thumb->PictureMouseDown(1, 1, 0, 1, 1);
  thumb->PictureMouseUp(1, 1, 0, 1, 1);
  thumb->Redraw();
  // While hidden, even Redraw reports nothing, not only the press and release.
  EXPECT_TRUE(log.empty());
  thumb->PictureDblClick(1);
  EXPECT_EQ(log, (std::vector<std::string>{"DoubleClick 1 0 0,0"}));
  log.clear();
  thumb->SetHideView(false);
  // Showing the view again repaints both pictures, with one PaintDone for each.
  EXPECT_EQ(log, (std::vector<std::string>{"PaintDone", "PaintDone"}));
}

TEST_F(ThumbNailTest, DrawingSkipsHiddenProductsButNotTheirSubProducts) {
  MakeModel();
  auto child = product->Products().Add("Child");
  auto inner = child->CircuitBoards().Add("Inner");
  auto outline = inner->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "Outline");
  // A single diagonal line is enough to give the sub-product's board an outline that can be
  // counted.
  outline->pfAddLineSegment(0, 0, 1, 1, 8192, 0);
  outline->psUpdateLayerExtents();
  inner->psUpdateBoardExtents();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView(
      {nullptr, [](float& a, float& b, float& c, float& d) { a = 0, b = 0, c = 4, d = 2; }}, 80);
  // Part outlines and board outlines (2 wide) as line records.
  auto count = [&](size_t& wide, size_t& parts) {
    // Redraws and counts from zero, telling lines apart by how they are drawn: width 2 is a board
    // outline, colour 0xDFDFDF a part. Each comparison adds 0 or 1, and calls that are not lines
    // are skipped.
    wide = parts = 0;
    Pic(1).ClearCalls();
    thumb->Redraw();
    for (const auto& c : Pic(1).Calls()) {
      if (c.kind != DrawKind::Line) continue;
      wide += c.state.drawWidth == 2;
      parts += c.color == 0xDFDFDF;
    }
  };
  size_t wide = 0, parts = 0;
  count(wide, parts);
  EXPECT_GT(parts, 0u);
  // The count with both products showing. With the parent hidden, the number must fall below it as
  // Panel's outline goes, yet stay above 0 for Inner's.
  const size_t allWide = wide;
  // Hidden: no part outline of its board, but the sub-product's board outline still.
  product->SetVisible(false);
  count(wide, parts);
  EXPECT_GT(wide, 0u);
  EXPECT_LT(wide, allWide);
  EXPECT_EQ(parts, 0u);
  // The wire frame draws no parts.
  product->SetVisible(true);
  thumb->SetCircuitBoardView(qviCircuitBoardView::qvDrawWireFrame);
  count(wide, parts);
  EXPECT_EQ(parts, 0u);
}

// The overview draws its line records without pumping messages, and pumping is on again after.
TEST_F(ThumbNailTest, LineRecordsAreDrawnWithoutPumpingMessages) {
  MakeModel();
  auto outline = boards[0]->Layers()->Outline();
  // The extra lines run from (0, 0) to x = 0 or 4 in turn at y = 2, so they lengthen the drawing
  // without enlarging the board.
  for (int i = 0; i < 1000; ++i) outline->pfAddLineSegment(0, 0, 4 * (i % 2), 2, 8192, 0);
  outline->psUpdateLayerExtents();
  thumb->Resize(2916, 1980);
  thumb->FitObjectInView({}, 80);
  auto pump = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(pump);
  // Switched on beforehand, so that 0 pump calls show the overview suspending it while it draws,
  // and the last check shows the flag put back.
  ModelRootState().yieldWhileDrawing = true;
  Pic(1).ClearCalls();
  thumb->Redraw();
  // The pump is shared by the whole process and is removed as soon as the drawing is done, so that
  // later tests do not run with it.
  platform::SetEventPump(nullptr);
  // Shows that the lines really were drawn; without this, 0 pump calls could simply mean that
  // nothing happened.
  EXPECT_GT(Pic(1).Count(DrawKind::Line), 1000u);
  EXPECT_EQ(pump->Calls(), 0);
  EXPECT_TRUE(ModelRootState().yieldWhileDrawing);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

// The host sets the System every control draws; setting none empties it for all of them.
TEST(ThumbNailSystemTest, TheSystemSetIsTheOneEveryControlSeesAndItsChangesAreFollowed) {
  // A plain test without the fixture, so it clears the shared state itself, here and again at its
  // end.
  ResetLibraryState();
  ThumbNail thumb;
  EXPECT_EQ(thumb.System(), nullptr);
  std::shared_ptr<System> system(System::Create());
  // The local pointer keeps the System alive when the reset drops it as the current one, so
  // SetSystem receives a valid System that the process no longer knows.
  ResetLibraryState();  // no System of the process any more
  ASSERT_EQ(System::Current(), nullptr);

  thumb.SetSystem(system);
  EXPECT_EQ(thumb.System(), system.get());
  EXPECT_EQ(System::Current(), system.get());
  // Drawing clears the changed mark, so the mark found after the next step must come from adding
  // the product and its board.
  thumb.Redraw();
  EXPECT_FALSE(thumb.pfModelChanged());
  system->Products().Add("P")->CircuitBoards().Add("B");  // announced: the overview draws again
  EXPECT_TRUE(thumb.pfModelChanged());

  // Setting none through this control also clears the System of the process, not just the one this
  // control shows.
  thumb.SetSystem(nullptr);
  EXPECT_EQ(thumb.System(), nullptr);
  EXPECT_EQ(System::Current(), nullptr);
  ResetLibraryState();
}

}  // namespace
}  // namespace qsb
