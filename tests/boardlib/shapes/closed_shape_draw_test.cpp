// Drawing a closed shape: pens, colours, fill and grab handles.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/services.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

using platform::DrawKind;
using platform::DrawMode;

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

}  // namespace
}  // namespace qsb::test
