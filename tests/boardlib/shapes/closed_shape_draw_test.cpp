// Drawing a closed shape: pens, colours, fill and grab handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/services.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

using platform::DrawKind;
using platform::DrawMode;
using CS = qviClosedShapeType;
constexpr double kPi = 3.14159265358979323846;

class ClosedShapeDraw : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    surface.Scale(0, 10, 10, 0);                   // handle size 10 / 500
    platform::Services().screen.pixelWidth = 500;  // a screen as wide as the picture box
  }
  // Draws on the picture box at origin (1, 0) with the flags given.
  void Draw(GCClosedShape& s, bool selectedOnly, bool dragImage, int32_t backColor, int32_t keepColor,
            bool fill) {
    bool cancel = false;
    s.psDrawClosedShape(cancel, surface, true, 0, false, true, 1, 0, 0, 0, 10, 10, 0.01f, backColor, false,
                        selectedOnly, dragImage, keepColor, fill, 0x00FF00);
  }
  platform::RecordingSurface surface{500, 500};
};

TEST_F(ClosedShapeDraw, SelectedCircleDrawsItselfAndInvertingHandles) {
  GCClosedShape c;
  c.Circle1("2", "", "", "", "(2, 3)");
  c.SetColor(0xFF);
  c.SetSelected(true);
  Draw(c, false, false, 0xFFFFFF, 0, true);
  ASSERT_EQ(surface.Count(DrawKind::Circle), 1u);
  const auto& circle = surface.Last(DrawKind::Circle);
  EXPECT_EQ(circle.args[0], 3);
  EXPECT_EQ(circle.args[1], 3);
  EXPECT_EQ(circle.args[2], 1);
  EXPECT_EQ(circle.color, 0xFF);
  EXPECT_EQ(circle.state.drawMode, DrawMode::CopyPen);
  EXPECT_EQ(circle.state.fillColor, 0x00FF00);
  ASSERT_EQ(surface.Count(DrawKind::Box), 4u);
  const auto& handle = surface.Last(DrawKind::Box);  // the left one
  EXPECT_TRUE(handle.filled);
  EXPECT_EQ(handle.color, 0);
  EXPECT_EQ(handle.state.drawMode, DrawMode::NotXorPen);
  EXPECT_NEAR(handle.args[0], 2 - 0.02, 1e-6);
  EXPECT_NEAR(c.HandleSize(), 0.02f, 1e-7);
  EXPECT_EQ(surface.DrawMode(), DrawMode::CopyPen);  // put back after the handles
}

TEST_F(ClosedShapeDraw, ModesOfTheDragImageAndTheSelectedOnlyPass) {
  GCClosedShape r;
  r.RectRound("2", "1", "0.2", "", "", "", "");
  Draw(r, true, false, 0, 0, false);  // only selected shapes: this one is not
  EXPECT_TRUE(surface.Calls().empty());
  Draw(r, false, true, 0, 0, true);  // drag image on black: XOR, handles on
  ASSERT_FALSE(surface.Calls().empty());
  EXPECT_EQ(surface.Calls().front().state.drawMode, DrawMode::XorPen);
  EXPECT_EQ(surface.Count(DrawKind::Box) % 4, 0u);
  const size_t withHandles = surface.Calls().size();
  surface.ClearCalls();
  Draw(r, false, true, 0xFFFFFF, 1, true);  // keep colour 1: no handles
  EXPECT_EQ(surface.Calls().front().state.drawMode, DrawMode::NotXorPen);
  EXPECT_LT(surface.Calls().size(), withHandles);

  surface.ClearCalls();
  State().fixedColorDraw = true;
  surface.SetForeColor(0x123456);
  GCClosedShape h;
  h.Hexagon("1", "", "", "", "");
  h.SetColor(0xFF);
  Draw(h, false, false, 0, 0, false);
  ASSERT_FALSE(surface.Calls().empty());
  EXPECT_EQ(surface.Calls().front().color, 0x123456);  // the fixed colour stays
}

TEST_F(ClosedShapeDraw, TheViewsOverlayPenAndThePrintersPen) {
  GCClosedShape c;
  c.Circle1("2", "", "", "", "(2, 3)");
  RenderingState().overlayPen = 1;  // the views draw in their overlay pen: not-XOR
  Draw(c, false, false, 0xFFFFFF, 0, false);
  ASSERT_EQ(surface.Count(DrawKind::Circle), 1u);
  EXPECT_EQ(surface.Last(DrawKind::Circle).state.drawMode, DrawMode::NotXorPen);
  RenderingState().overlayPen = 0;
  surface.ClearCalls();
  Draw(c, false, false, 0xFFFFFF, 0, false);
  EXPECT_EQ(surface.Last(DrawKind::Circle).state.drawMode, DrawMode::CopyPen);

  // Printing, the engine's printer gets a pen 5 wide before the shape is drawn (a chamfered
  // rectangle draws nothing, so the width stays as the shape set it).
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  printer.SetDrawWidth(1);
  GCClosedShape chamfered;
  chamfered.RectCham("2", "1", "0.1", "", "", "", "");
  bool cancel = false;
  chamfered.psDrawClosedShape(cancel, surface, false, 0, false, true, 0, 0, 0, 0, 10, 10, 0.01f, 0xFFFFFF,
                              false, false, false, 0, false, 0);
  EXPECT_EQ(printer.DrawWidth(), 5);
  RenderingState().printer = nullptr;
}

// An oval is two sides and a half circle at each end, kept within its width x height box (where the
// shape is hit and handled), also when round; the window closed shapes pass does not hide it. A
// centred rectangle is one box from the rectangle pad drawing. The printer gets the same calls.
TEST_F(ClosedShapeDraw, OvalsKeepToTheirBoxAndCentredRectanglesDrawAsPads) {
  struct Line {
    double x1, y1, x2, y2;
  };
  struct Arc {
    double x, y, r;
  };
  struct Case {
    const char* name;
    CS kind;
    const char* size1;
    const char* size2;
    const char* place;
    std::vector<Line> lines;  // in either direction
    std::vector<Arc> arcs;    // each a half circle
    int circles;              // whole circles of radius size1 / 2
    bool box;
  };
  // Origin (1, 0): a place of (5, 5) puts the centre at (6, 5).
  const Case cases[] = {
      {"lying oval", CS::qvCSOval, "4", "2", "(5, 5)", {{5, 6, 7, 6}, {5, 4, 7, 4}}, {{7, 5, 1}, {5, 5, 1}}, 0, false},
      {"standing oval", CS::qvCSOval, "1", "3", "(5, 5)", {{6.5, 4, 6.5, 6}, {5.5, 4, 5.5, 6}},
       {{6, 6, 0.5}, {6, 4, 0.5}}, 0, false},
      {"round oval: the lying form, sides of no length", CS::qvCSOval, "2", "2", "(5, 5)",
       {{6, 4, 6, 4}, {6, 6, 6, 6}}, {{6, 5, 1}, {6, 5, 1}}, 0, false},
      {"oval outside the window", CS::qvCSOval, "4", "2", "(50, 50)", {{50, 51, 52, 51}, {50, 49, 52, 49}},
       {{52, 50, 1}, {50, 50, 1}}, 0, false},
      {"centred rectangle", CS::qvCSRectCenter, "3", "2", "(5, 5)", {}, {}, 0, true},
  };
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-5; };
  platform::RecordingPrinter printer;
  auto& r = RenderingState();
  r.printXMin = 0, r.printXMax = 100, r.printYMin = 0, r.printYMax = 100;
  for (const bool toScreen : {true, false}) {
    platform::DrawingSurface& target = toScreen ? static_cast<platform::DrawingSurface&>(surface) : printer;
    bool xFlipped = false, yFlipped = false;
    gsGetSurfaceFlip(target, xFlipped, yFlipped);
    if (toScreen) { ASSERT_FALSE(xFlipped || yFlipped) << "the picture box runs X right and Y up"; }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (toScreen ? " on the screen" : " on the printer"));
      GCClosedShape shape;
      if (c.kind == CS::qvCSOval)
        shape.Oval(c.size1, c.size2, "", "", "", c.place);
      else
        shape.RectCenter(c.size1, c.size2, "", "", "", c.place);
      shape.SetColor(0xFF);
      const double centreX = 1 + shape.Offset(qviAxes::qvXAxis), centreY = shape.Offset(qviAxes::qvYAxis);
      surface.ClearCalls();
      RenderingState().printer = toScreen ? nullptr : &printer;
      const size_t printedBefore = printer.Calls().size();
      target.SetFillStyle(platform::FillStyle::Transparent);
      bool cancel = false;
      shape.psDrawClosedShape(cancel, target, toScreen, 0, xFlipped, yFlipped, 1, 0, 0, 0, 10, 10, 0.01f,
                              0xFFFFFF, false, false, false, 0, true, 0x00FF00);
      RenderingState().printer = nullptr;
      const std::vector<platform::DrawCall> drawn =
          toScreen ? surface.Calls()
                   : std::vector<platform::DrawCall>(
                         printer.Calls().begin() + static_cast<std::ptrdiff_t>(printedBefore), printer.Calls().end());
      std::vector<Line> lines;
      std::vector<Arc> arcs;
      int circles = 0, boxes = 0;
      for (const auto& call : drawn) {
        const auto& a = call.args;
        switch (call.kind) {
          case platform::DrawKind::Line:
            lines.push_back({a[0], a[1], a[2], a[3]});
            EXPECT_EQ(call.color, 0xFF);
            break;
          case platform::DrawKind::Arc: {
            arcs.push_back({a[0], a[1], a[2]});
            const double sweep = std::fmod(std::fabs(a[4]) - std::fabs(a[3]) + 4 * kPi, 2 * kPi);
            EXPECT_NEAR(sweep, kPi, 1e-4) << "an arc that is no half circle";
            if (!xFlipped && !yFlipped) {
              // Device angles are the model's here: the arc's middle lies beyond its end centre,
              // seen from the oval's centre.
              const double mid = std::fabs(a[3]) + sweep / 2;
              const double mx = a[0] + a[2] * std::cos(mid), my = a[1] + a[2] * std::sin(mid);
              EXPECT_GT(std::hypot(mx - centreX, my - centreY), std::hypot(a[0] - centreX, a[1] - centreY) + a[2] / 2)
                  << "an end bulging inwards";
            }
            break;
          }
          case platform::DrawKind::Circle:
            ++circles;
            EXPECT_NEAR(a[0], 6, 1e-5);
            EXPECT_NEAR(a[2], 1, 1e-5);
            break;
          case platform::DrawKind::Box:
            ++boxes;
            EXPECT_NEAR(std::min(a[0], a[2]), 4.5, 1e-5);
            EXPECT_NEAR(std::max(a[0], a[2]), 7.5, 1e-5);
            EXPECT_NEAR(std::min(a[1], a[3]), 4, 1e-5);
            EXPECT_NEAR(std::max(a[1], a[3]), 6, 1e-5);
            EXPECT_FALSE(call.filled);  // the surface's own fill style fills it: the fill flag is not applied
            EXPECT_EQ(call.state.fillStyle, platform::FillStyle::Transparent);
            EXPECT_EQ(call.color, 0xFF);
            break;
          default: break;
        }
      }
      EXPECT_EQ(circles, c.circles);
      EXPECT_EQ(boxes, c.box ? 1 : 0);
      ASSERT_EQ(lines.size(), c.lines.size());
      for (const Line& want : c.lines) {
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
          return (near(l.x1, want.x1) && near(l.y1, want.y1) && near(l.x2, want.x2) && near(l.y2, want.y2)) ||
                 (near(l.x1, want.x2) && near(l.y1, want.y2) && near(l.x2, want.x1) && near(l.y2, want.y1));
        });
        EXPECT_TRUE(found) << "no side from (" << want.x1 << ", " << want.y1 << ")";
      }
      ASSERT_EQ(arcs.size(), c.arcs.size());
      for (const Arc& want : c.arcs) {
        const bool found = std::any_of(arcs.begin(), arcs.end(), [&](const Arc& a) {
          return near(a.x, want.x) && near(a.y, want.y) && near(a.r, want.r);
        });
        EXPECT_TRUE(found) << "no end about (" << want.x << ", " << want.y << ")";
      }
    }
  }
}

// A printed oval's sides are clipped to the print window like every printed line.
TEST_F(ClosedShapeDraw, PrintedOvalSidesKeepToThePrintWindow) {
  platform::RecordingPrinter printer;
  printer.Scale(0, 10, 10, 0);
  auto& r = RenderingState();
  r.printer = &printer;
  r.printXMin = 0, r.printXMax = 6.5f, r.printYMin = 0, r.printYMax = 10;
  GCClosedShape shape;
  shape.Oval("4", "2", "", "", "", "(5, 5)");  // centre (6, 5): sides from x 5 to 7
  shape.SetColor(0xFF);
  bool cancel = false;
  shape.psDrawClosedShape(cancel, printer, false, 0, false, false, 1, 0, 0, 0, 10, 10, 0.01f, 0xFFFFFF, false,
                          false, false, 0, false, 0);
  r.printer = nullptr;
  size_t sides = 0;
  for (const auto& call : printer.Calls()) {
    if (call.kind != DrawKind::Line) continue;
    ++sides;
    EXPECT_NEAR(std::min(call.args[0], call.args[2]), 5, 1e-5);
    EXPECT_NEAR(std::max(call.args[0], call.args[2]), 6.5, 1e-5);
    EXPECT_EQ(call.color, 0xFF);
  }
  EXPECT_EQ(sides, 2u);
}

}  // namespace
}  // namespace qsb::test
