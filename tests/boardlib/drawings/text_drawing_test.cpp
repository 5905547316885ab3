// Text objects on the recording surface: the print position per origin code and angle, mirrors,
// greeking of texts too small to read, and the surface's font put back.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/drawings/text_objects.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

// 100 pixels per unit, Y up. With the headless metrics (a character 0.6 em wide, a line 1.2 em
// high) a text object 1 unit high draws characters 0.5 wide, and its line step is 1.2.
class TextDrawingTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    surface.Scale(0, 10, 10, 0);
  }
  const platform::DrawCall& Draw(TextObject& t) {
    surface.ClearCalls();
    int16_t cancel = 0;
    t.psDrawTextObject(cancel, surface, true, 0, 0, 10, 10);
    return surface.Last(DrawKind::Text);
  }
  platform::RecordingSurface surface{1000, 1000, 100};
};

TEST_F(TextDrawingTest, PrintPositionByOriginCodeAngleAndMirror) {
  struct Case {
    int16_t origin;
    float angle;
    qviMirror mirror;
    double x, y;
    int32_t rotation;  // tenths of a degree of the font
  } cases[] = {
      {1, 0, qviMirror::qvMNone, 5, 6.2, 0},
      {2, 0, qviMirror::qvMNone, 5, 5.6, 0},
      {3, 0, qviMirror::qvMNone, 5, 3.8, 0},
      {4, 0, qviMirror::qvMNone, 4.5, 6.2, 0},
      {5, 0, qviMirror::qvMNone, 4.5, 5.6, 0},
      {6, 0, qviMirror::qvMNone, 4.5, 3.8, 0},
      {7, 0, qviMirror::qvMNone, 4, 6.2, 0},
      {8, 0, qviMirror::qvMNone, 4, 5.6, 0},
      {9, 0, qviMirror::qvMNone, 4, 3.8, 0},
      {0, 0, qviMirror::qvMNone, 5, 6.2, 0},  // none: as 1
      {1, 90, qviMirror::qvMNone, 3.8, 5, 900},
      {1, 180, qviMirror::qvMNone, 5, 3.8, 1800},
      {5, 90, qviMirror::qvMNone, 4.4, 4.5, 900},
      {1, 45, qviMirror::qvMNone, 5 - 1.2 * std::sqrt(0.5), 5 + 1.2 * std::sqrt(0.5), 450},
      {5, 0, qviMirror::qvMLeftToRight, 4, 5.6, 0},  // ends at its point
      {9, 0, qviMirror::qvMTopToBottom, 4, 3.8, 0},
  };
  for (const Case& c : cases) {
    TextObject t;
    t.SetFontHeight(1);
    t.AddText("AB", 5, 5, c.angle, c.origin);
    if (c.origin == 0) t.SetTextOffset(1, 0);  // ignored: AddText gave 1; draw an entry of origin 0 below
    t.SetMirror(1, c.mirror);
    const auto& call = Draw(t);
    EXPECT_NEAR(call.args[0], c.x, 1e-4) << c.origin << " " << c.angle;
    EXPECT_NEAR(call.args[1], c.y, 1e-4) << c.origin << " " << c.angle;
    EXPECT_EQ(call.state.font.rotation, c.rotation) << c.origin << " " << c.angle;
    EXPECT_EQ(call.text, "AB");
  }
  // An entry without an origin code draws as origin 1.
  TextObject none;
  none.SetFontHeight(1);
  none.AddText("AB", 5, 5, 0, int16_t{-1});
  EXPECT_NEAR(Draw(none).args[1], 6.2, 1e-4);
  // Character and line offsets.
  TextObject shifted;
  shifted.SetFontHeight(1);
  shifted.AddText("AB", 5, 5, 0);
  shifted.psSetTextCharOffset(1, 2);
  EXPECT_NEAR(Draw(shifted).args[0], 6, 1e-4);
}

TEST_F(TextDrawingTest, TinyTextsAreBoxesAndFarPointsAreLeftOut) {
  TextObject t;
  t.SetFontHeight(0.001f);
  t.AddText("ABCD", 5, 5, 0);
  t.AddText("UP", 5, 5, 90);
  t.AddText("FAR", 13, 5, 0);      // beyond the window widened by a fifth of 10
  t.AddText("NEAR", 11.5f, 5, 0);  // within it
  surface.ClearCalls();
  int16_t cancel = 0;
  t.psDrawTextObject(cancel, surface, true, 0, 0, 10, 10);
  EXPECT_EQ(surface.Count(DrawKind::Text), 0u);
  EXPECT_EQ(surface.Count(DrawKind::Box), 2u);  // the horizontal texts in the view only
  const auto& box =
      surface.Calls()[0].kind == DrawKind::Box ? surface.Calls()[0] : surface.Last(DrawKind::Box);
  EXPECT_NEAR(box.args[1], 5, 1e-6);
}

TEST_F(TextDrawingTest, TheCollectionPutsTheFontBackAndDrawsItsSide) {
  platform::FontSpec font = surface.Font();
  font.name = "Arial";
  font.size = 10;
  font.bold = true;
  surface.SetFont(font);
  TextObjects texts;
  auto top = texts.Add("T", "T");
  top->SetFontHeight(1);
  top->SetSide(qviSides::qvTop);
  top->AddText("TOP", 5, 5, 0);
  auto any = texts.Add("A", "A");
  any->SetFontHeight(1);
  any->AddText("ANY", 5, 5, 0);
  int16_t cancel = 0;
  texts.psDrawTextObjects(cancel, surface, true, 0, 0, 10, 10, qviSides::qvBottom);
  EXPECT_EQ(surface.Count(DrawKind::Text), 1u);
  EXPECT_EQ(surface.Last(DrawKind::Text).text, "ANY");
  EXPECT_EQ(surface.Font().name, "Arial");
  EXPECT_EQ(surface.Font().size, 10);
  EXPECT_TRUE(surface.Font().bold);
  EXPECT_EQ(any->FontName(), "Arial");  // an empty face takes the surface's
  EXPECT_EQ(top->FontName(), "");       // not drawn on a bottom view
}

}  // namespace
}  // namespace qsb
