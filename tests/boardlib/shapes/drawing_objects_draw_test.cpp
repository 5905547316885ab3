// Drawing drawing objects on the recording surface and printer: pens, partial passes and
// selection marks, sides, line clipping, printed figures, texts, drag and cancel.
#include <cmath>
#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Shape = qviDrawingShapes;
using platform::DrawKind;

class DrawingObjectDrawTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    surface_.Scale(0, 100, 100, 0);  // Y up; the view scale factor (mark half-size) is 0.2
    printer_.Scale(0, 100, 100, 0);
    // A screen as wide as the picture box: marks are a five-hundredth of its scale width.
    platform::Services().screen.pixelWidth = 500;
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    LibraryTest::TearDown();
  }
  DrawPass Pass(bool full, qviSides side = qviSides::qvTop, bool toScreen = true, float widthFactor = 1) {
    DrawPass pass;
    pass.surface = toScreen ? static_cast<platform::DrawingSurface*>(&surface_) : &printer_;
    pass.toScreen = toScreen;
    pass.side = side;
    pass.window = {0, 0, 100, 100};
    pass.settings.fullPass = full;
    pass.settings.widthFactor = widthFactor;
    return pass;
  }
  void Draw(DrawingObject& o, bool full, qviSides side = qviSides::qvTop, bool toScreen = true,
            float factor = 1) {
    int16_t cancel = 0;
    o.psDrawDrawingObject(Pass(full, side, toScreen, factor), cancel);
  }
  static std::vector<platform::DrawCall> Of(const std::vector<platform::DrawCall>& calls, DrawKind kind) {
    std::vector<platform::DrawCall> out;
    for (const auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  platform::RecordingSurface surface_{500, 500};
  platform::RecordingPrinter printer_;
};

TEST_F(DrawingObjectDrawTest, PartialPassesDrawNewElementsOnceAndToggleMarksOnce) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 10, 10, 20, 20);
  Draw(o, false);
  EXPECT_EQ(surface_.Count(DrawKind::Box), 1u);  // new: drawn by the partial pass
  surface_.ClearCalls();
  Draw(o, false);
  EXPECT_TRUE(surface_.Calls().empty());  // nothing changed

  o.SetElementSelected(1, true);
  EXPECT_TRUE(RenderingState().drawingObjectsChanged);
  Draw(o, false);
  const auto marks = Of(surface_.Calls(), DrawKind::Box);
  ASSERT_EQ(marks.size(), 4u);  // the four corners, the rectangle itself not again
  for (const auto& m : marks) {
    EXPECT_TRUE(m.filled);
    EXPECT_EQ(m.color, 0);
    EXPECT_EQ(m.state.drawMode, platform::DrawMode::NotXorPen);
  }
  EXPECT_NEAR(marks[0].args[0], 9.8, 1e-6);
  EXPECT_NEAR(marks[0].args[2], 10.2, 1e-6);
  surface_.ClearCalls();
  Draw(o, false);
  EXPECT_TRUE(surface_.Calls().empty());  // marks toggled once only
  // Setting the same value again changes nothing.
  o.SetElementSelected(1, true);
  Draw(o, false);
  EXPECT_TRUE(surface_.Calls().empty());
}

TEST_F(DrawingObjectDrawTest, MarksKeepTheirSizeOnTheScreen) {
  // On a screen twice as wide as the picture box the marks are twice the size in model units.
  platform::Services().screen.pixelWidth = 1000;
  DrawingObject o;
  o.ElementAdd(Shape::qvDSLine, 10, 10, 20, 20);
  o.SetElementSelected(1, true);
  Draw(o, true);
  const auto marks = Of(surface_.Calls(), DrawKind::Box);
  ASSERT_EQ(marks.size(), 2u);  // the two ends
  EXPECT_NEAR(marks[0].args[0], 9.6, 1e-5);
  EXPECT_NEAR(marks[0].args[2], 10.4, 1e-5);
}

TEST_F(DrawingObjectDrawTest, ASelectedElementDrawsRedInCopyModeWithTheSelectionFill) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 10, 10, 20, 20, 0, qviFillStyle::qvFillSolid, 1, 65280, 123, false, 10);
  o.ElementAdd(Shape::qvDSRectangle, 30, 30, 40, 40, 0, qviFillStyle::qvFillSolid, 1, 65280, 123, false, 7);
  o.SetElementSelected(1, true);
  Draw(o, true);
  const auto boxes = Of(surface_.Calls(), DrawKind::Box);
  ASSERT_EQ(boxes.size(), 6u);  // first rectangle, its four marks, second rectangle
  EXPECT_EQ(boxes[0].state.foreColor, 255);
  EXPECT_EQ(boxes[0].state.drawMode, platform::DrawMode::CopyPen);
  EXPECT_EQ(boxes[0].state.fillColor, 10330054);
  EXPECT_EQ(boxes[0].state.fillStyle, platform::FillStyle::Solid);
  // After the marks the next element gets its own pen back, its draw mode included.
  EXPECT_EQ(boxes[5].state.foreColor, 65280);
  EXPECT_EQ(boxes[5].state.fillColor, 123);
  EXPECT_EQ(boxes[5].state.drawMode, platform::DrawMode::XorPen);
  EXPECT_FALSE(boxes[5].filled);
}

// Under fixed-colour drawing the first element's pen keeps the surface's colour but brings the
// element's solid fill colour.
TEST_F(DrawingObjectDrawTest, FixedColourDrawingKeepsThePenColourButNotTheFill) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 10, 10, 20, 20, 0, qviFillStyle::qvFillSolid, 1, 65280, 123);
  State().fixedColorDraw = true;
  surface_.SetForeColor(4444);
  surface_.SetFillColor(4444);
  Draw(o, true);
  State().fixedColorDraw = false;
  const auto boxes = Of(surface_.Calls(), DrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].state.foreColor, 4444);
  EXPECT_EQ(boxes[0].state.fillColor, 123);
}

TEST_F(DrawingObjectDrawTest, ElementSidesAgainstViewSides) {
  struct Case {
    qviSides element, view;
    bool drawn;
  } cases[] = {
      {qviSides::qvTop, qviSides::qvTop, true},     {qviSides::qvTop, qviSides::qvBottom, false},
      {qviSides::qvBottom, qviSides::qvTop, false}, {qviSides::qvNone, qviSides::qvBottom, true},
      {qviSides::qvBoth, qviSides::qvBottom, true}, {qviSides::qvAny, qviSides::qvTop, true},
  };
  for (const Case& c : cases) {
    DrawingObject o;
    o.ElementAdd(Shape::qvDSCircle, 50, 50, 0, 0, 2);
    o.SetElementSide(1, c.element);
    surface_.ClearCalls();
    Draw(o, true, c.view);
    EXPECT_EQ(surface_.Count(DrawKind::Circle), c.drawn ? 1u : 0u)
        << static_cast<int>(c.element) << " on " << static_cast<int>(c.view);
  }
}

TEST_F(DrawingObjectDrawTest, LinesAreClampedToTheWindowOrSkippedWhenWhollyOutside) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSLine, -1000, 50, 1000, 50);      // horizontal, far longer than the window
  o.ElementAdd(Shape::qvDSLine, -10, -10, 200, 50);        // diagonal across: drawn whole
  o.ElementAdd(Shape::qvDSLine, -20, 5, -10, 60);          // wholly left
  o.ElementAdd(Shape::qvDSAssemblyNote, 20, 500, 20, -3);  // vertical, drawn as a line
  o.ElementAdd(Shape::qvDSArc, 1, 1, 5, 5, 2);             // arcs are not drawn
  Draw(o, true);
  const auto lines = Of(surface_.Calls(), DrawKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{0, 50, 100, 50}));
  EXPECT_EQ(lines[1].args, (std::vector<double>{-10, -10, 200, 50}));
  EXPECT_EQ(lines[2].args, (std::vector<double>{20, 100, 20, 0}));
  EXPECT_EQ(surface_.Calls().size(), 3u);
}

TEST_F(DrawingObjectDrawTest, PenWidthsFollowFixedWidthsAndTheWidthFactor) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSLine, 0, 1, 10, 1, 0, qviFillStyle::qvFillSolid, 0.4f);
  o.ElementAdd(Shape::qvDSLine, 0, 2, 10, 2, 0, qviFillStyle::qvFillSolid, 2.5f);
  o.ElementAdd(Shape::qvDSLine, 0, 3, 10, 3, 0, qviFillStyle::qvFillSolid, 3, 0, 0, true);
  o.ElementAdd(Shape::qvDSCircle, 5, 5, 0, 0, 1, qviFillStyle::qvFillSolid, 7);
  Draw(o, true, qviSides::qvTop, true, 3);
  const auto lines = Of(surface_.Calls(), DrawKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].state.drawWidth, 1);  // 0.4 x 3 = 1.2
  EXPECT_EQ(lines[1].state.drawWidth, 8);  // 7.5 goes to the even 8
  EXPECT_EQ(lines[2].state.drawWidth, 3);  // fixed: not scaled
  EXPECT_EQ(surface_.Last(DrawKind::Circle).state.drawWidth, 1);
}

TEST_F(DrawingObjectDrawTest, PrintedFiguresDifferFromTheScreen) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSGunSight, 50, 50, 0, 0, 1, qviFillStyle::qvFillSolid, 0, 255);
  o.ElementAdd(Shape::qvDSRectangleAngledCross, 10, 10, 20, 20);
  o.ElementAdd(Shape::qvDSPressureRod, 70, 70, 2, 3, 1);
  PrintingState().printerPalette = 2;  // colour printing
  // The figures print on the engine's printer, clipped to its print window.
  RenderState& r = RenderingState();
  r.printer = &printer_;
  r.printXMin = r.printYMin = 0;
  r.printXMax = r.printYMax = 100;
  Draw(o, true, qviSides::qvTop, false);
  const auto& calls = printer_.Calls();
  const auto lines = Of(calls, DrawKind::Line);
  ASSERT_EQ(lines.size(), 2u);  // the gun sight's cross only: no diagonals on paper
  EXPECT_EQ(lines[0].args, (std::vector<double>{50, 52, 50, 48}));  // twice the radius
  EXPECT_EQ(lines[0].color, 255);
  EXPECT_EQ(Of(calls, DrawKind::Box).size(), 1u);
  EXPECT_EQ(Of(calls, DrawKind::Circle).size(), 2u);  // the sight's and the rod's main circle only
  for (const auto& c : calls) EXPECT_EQ(c.state.drawMode, platform::DrawMode::CopyPen);

  // On screen the rod shows its further radii and the angled cross its diagonals.
  Draw(o, true);
  EXPECT_EQ(surface_.Count(DrawKind::Circle), 4u);
  EXPECT_EQ(surface_.Count(DrawKind::Line), 4u);
}

TEST_F(DrawingObjectDrawTest, AnOutlinedOblongPrintsItsArcsInItsOwnColour) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSOblong, 10, 10, 40, 20, 0, qviFillStyle::qvFillTransparent, 0, 0x00FF00);
  PrintingState().printerPalette = 2;
  RenderState& r = RenderingState();
  r.printer = &printer_;
  r.printXMin = r.printYMin = 0;
  r.printXMax = r.printYMax = 100;
  printer_.SetForeColor(0x0000FF);  // whatever an earlier figure left
  // A print pass draws through the view's picture box; the figures reach the engine's printer.
  DrawPass pass = Pass(true, qviSides::qvTop, false);
  pass.surface = &surface_;
  int16_t cancel = 0;
  o.psDrawDrawingObject(pass, cancel);
  const auto arcs = Of(printer_.Calls(), DrawKind::Arc);
  ASSERT_EQ(arcs.size(), 3u);
  for (const auto& a : arcs) EXPECT_EQ(a.color, 0x00FF00);
  const auto lines = Of(printer_.Calls(), DrawKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) EXPECT_EQ(l.color, 0x00FF00);
}

TEST_F(DrawingObjectDrawTest, TextsArePrintedAtTheirStartOrTurnedThroughTheObjectsFont) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSText, 10, 20, 0, 0, 0, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0, "flat");
  o.ElementAdd(Shape::qvDSText, 30, 40, 0, 0, 90, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0, "up");
  const platform::FontSpec before = surface_.Font();
  Draw(o, true);
  const auto texts = Of(surface_.Calls(), DrawKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "flat");
  EXPECT_EQ(texts[0].args, (std::vector<double>{10, 20}));
  EXPECT_EQ(texts[0].state.font, before);
  EXPECT_EQ(texts[1].text, "up");
  EXPECT_EQ(texts[1].state.font.rotation, 900);
  // The turned font's cell is twice the object's font size in pixels, rounded: 16.
  platform::RecordingSurface probe;
  probe.SetFont(texts[1].state.font);
  EXPECT_NEAR(
      std::fabs(probe.ScaleY(probe.TextHeight("A"), platform::ScaleUnits::User, platform::ScaleUnits::Pixel)),
      16, 1e-3);
  EXPECT_EQ(surface_.Font(), before);  // the surface keeps its own font
}

TEST_F(DrawingObjectDrawTest, TheObjectsTextCollectionIsDrawnOfItsSideEvenWithTheElementsOutside) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 10, 10, 20, 20);
  auto top = o.TextObjects().Add("T");
  top->SetFontHeight(5);
  top->AddText("LABEL", 50, 50, 0);
  auto bottom = o.TextObjects().Add("B");
  bottom->SetSide(qviSides::qvBottom);
  bottom->SetFontHeight(5);
  bottom->AddText("UNDER", 60, 60, 0);
  Draw(o, true);
  auto texts = Of(surface_.Calls(), DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "LABEL");

  // The elements lie beyond the window, the text within it.
  DrawingObject far;
  far.ElementAdd(Shape::qvDSRectangle, 500, 500, 510, 510);
  auto t = far.TextObjects().Add("T");
  t->SetFontHeight(5);
  t->AddText("NOTE", 50, 50, 0);
  surface_.ClearCalls();
  Draw(far, true);
  EXPECT_EQ(surface_.Count(DrawKind::Box), 0u);
  texts = Of(surface_.Calls(), DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "NOTE");
}

TEST_F(DrawingObjectDrawTest, DraggedObjectsAreNotDrawnAndCancelEndsThePassAtABreak) {
  auto o = std::make_shared<DrawingObject>();
  for (int i = 0; i < 25; ++i) o->ElementAdd(Shape::qvDSRectangle, 1, 1, 2, 2);

  // An element drag: the object shows only through its outline.
  o->SetElementDrag(1, true);
  Draw(*o, true);
  EXPECT_TRUE(surface_.Calls().empty());
  o->SetElementDrag(1, false);

  // An object drag: nothing until the view ends it.
  o->SetDrag(true);
  Draw(*o, true);
  EXPECT_TRUE(surface_.Calls().empty());
  ModelRootState().drag.objectDrag = false;

  // A host handler that runs at the first break cancels the pass.
  int16_t cancel = 0;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] { cancel = 1; }));
  o->TextObjects().Add("T")->AddText("LATE", 1, 1, 0);
  o->psDrawDrawingObject(Pass(true), cancel);
  EXPECT_EQ(surface_.Count(DrawKind::Box), 10u);
  EXPECT_EQ(surface_.Count(DrawKind::Text), 0u);  // a cancelled pass draws no texts
}

TEST_F(DrawingObjectDrawTest, TheCollectionDrawsFittingSidesAndStopsAfterTheCancellingObject) {
  DrawingObjects objects;
  const qviSides sides[] = {qviSides::qvTop, qviSides::qvBottom, qviSides::qvBoth, qviSides::qvAny};
  int n = 0;
  for (qviSides side : sides) {
    auto o = objects.Add("O" + std::to_string(++n));
    o->SetSide(side);
    o->ElementAdd(Shape::qvDSCircle, static_cast<float>(n), 1, 0, 0, 1);
  }
  objects.Add("Hidden")->ElementAdd(Shape::qvDSCircle, 9, 1, 0, 0, 1);
  objects.Item("Hidden")->SetVisible(false);
  int16_t cancel = 0;
  objects.psDrawDrawingObjects(Pass(true, qviSides::qvTop), cancel);
  std::vector<double> xs;
  for (const auto& c : Of(surface_.Calls(), DrawKind::Circle)) xs.push_back(c.args[0]);
  EXPECT_EQ(xs, (std::vector<double>{1, 3, 4}));

  surface_.ClearCalls();
  objects.psDrawDrawingObjects(Pass(true, qviSides::qvAny), cancel);
  EXPECT_EQ(surface_.Count(DrawKind::Circle), 4u);

  surface_.ClearCalls();
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] { cancel = 1; }));
  objects.psDrawDrawingObjects(Pass(true, qviSides::qvAny), cancel);
  EXPECT_EQ(surface_.Count(DrawKind::Circle), 1u);
}

}  // namespace
}  // namespace qsb
