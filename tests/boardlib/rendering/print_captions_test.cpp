#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// A view of 10 x 7.5 inches at 96 pixels per inch, scaled in inches with Y down: one drawing
// unit is one inch of paper, the margin 0.1.
class Captions : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    view_.Scale(0, 0, 10, 7.5);
  }
  void Draw(bool onScreen = true) {
    view_.ClearCalls();
    pc_.psDrawCaptions(view_, onScreen, 0, 0, 10, 7.5f, 96);
  }
  std::vector<DrawCall> Of(DrawKind kind) const {
    std::vector<DrawCall> out;
    for (const auto& c : view_.Calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  platform::RecordingSurface view_{960, 720, 96};
  PrintControl pc_;
};

void ExpectArgs(const DrawCall& call, std::vector<double> want) {
  ASSERT_EQ(call.args.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(call.args[i], want[i], 1e-4) << "arg " << i;
}

TEST_F(Captions, FirstTextMakesTheCellAndTheBoxSitsInTheLowerRightCorner) {
  pc_.SetCaptionText(1, 1, "Fixture 12");  // made before any default font exists
  EXPECT_EQ(pc_.CaptionFont(1, 1), nullptr);
  pc_.SetCaptionVisible(true);
  Draw();
  const auto boxes = Of(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectArgs(boxes[0], {8.9, 7.15, 9.9, 7.4});
  const auto texts = Of(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Fixture 12 ");
  // Drawn with the default caption font, made from the surface's face at size 8.
  EXPECT_EQ(texts[0].state.font.size, 8);
  EXPECT_EQ(texts[0].state.font.name, view_.Font().name);
  ASSERT_TRUE(pc_.DefaultCaptionFont());
  // Box 2 goes to the left corner; it has no rows until some are set.
  pc_.SetCaptionBox(2);
  pc_.SetCaptionText(1, 1, "Left");
  pc_.SetCaptionVisible(true);
  Draw();
  ExpectArgs(Of(DrawKind::Box)[1], {0.1, 7.4, 0.1, 7.4});
  pc_.SetCaptionRows(1);
  pc_.SetCaptionVisible(true);
  Draw();
  ASSERT_EQ(Of(DrawKind::Box).size(), 2u);
  ExpectArgs(Of(DrawKind::Box)[1], {0.1, 7.15, 1.1, 7.4});
  // The font of box 1 survives the switch.
  pc_.SetCaptionBox(1);
  EXPECT_EQ(pc_.CaptionText(1, 1), "Fixture 12");
}

TEST_F(Captions, RowsAndColumns) {
  pc_.SetCaptionRows(0);
  pc_.SetCaptionRows(3);
  for (int16_t r = 1; r <= 3; ++r) EXPECT_EQ(pc_.CaptionRowColumns(r), 1) << r;
  pc_.SetCaptionRows(5);
  pc_.SetCaptionRowColumns(5, 2);
  pc_.SetCaptionRows(3);  // rows 4 and 5 are detached
  EXPECT_EQ(pc_.CaptionRowColumns(5), 0);
  pc_.SetCaptionRows(5);
  EXPECT_EQ(pc_.CaptionRowColumns(5), 1);
  pc_.SetCaptionRowColumns(2, 3);
  pc_.SetCaptionRowColumns(2, 1);
  EXPECT_EQ(pc_.CaptionRowColumns(2), 3);

  struct Width {
    float value;
    float kept;
  } widths[] = {{0.1f, 1}, {20, 1}, {0.11f, 0.11f}, {19.9f, 19.9f}};
  for (const auto& w : widths) {
    pc_.SetCaptionColumnWidth(2, 2, 1);
    pc_.SetCaptionColumnWidth(2, 2, w.value);
    EXPECT_EQ(pc_.CaptionColumnWidth(2, 2), w.kept) << w.value;
  }
  pc_.SetCaptionRowHeight(2, 0.05f);
  pc_.SetCaptionRowHeight(2, 5);
  EXPECT_EQ(pc_.CaptionRowHeight(2), 0.25f);
  pc_.SetCaptionRowHeight(2, 0.5f);
  EXPECT_EQ(pc_.CaptionRowHeight(2), 0.5f);
  EXPECT_EQ(pc_.CaptionColumnWidth(9, 9), 0);  // no such cell
}

TEST_F(Captions, RowsOfDifferentWidthAndHeight) {
  pc_.SetCaptionRows(2);
  pc_.SetCaptionRowColumns(1, 2);
  pc_.SetCaptionColumnWidth(1, 2, 2);  // row 1: 3 inches
  pc_.SetCaptionRowHeight(2, 0.5f);    // row 2: 1 inch by 0.5
  pc_.SetCaptionVisible(true);
  Draw();
  ExpectArgs(Of(DrawKind::Box)[0], {6.9, 6.65, 9.9, 7.4});
  const auto lines = Of(DrawKind::Line);
  // Row separators at the top of each row, then each cell's left border.
  ExpectArgs(lines[0], {6.9, 6.65, 9.9, 6.65});
  ExpectArgs(lines[1], {6.9, 6.9, 9.9, 6.9});
  ExpectArgs(lines[2], {6.9, 6.65, 6.9, 6.9});
  ExpectArgs(lines[3], {7.9, 6.65, 7.9, 6.9});
  ExpectArgs(lines[4], {6.9, 6.9, 6.9, 7.4});
  EXPECT_EQ(lines.size(), 5u);
}

TEST_F(Captions, TextColourByPaletteAndFontSizeLimits) {
  pc_.SetCaptionRowColumns(1, 2);
  pc_.SetCaptionText(1, 1, "a");
  pc_.SetCaptionText(1, 2, "b");
  pc_.SetCaptionColor(1, 1, 255);
  pc_.SetCaptionColor(1, 2, 255);
  pc_.SetCaptionVisible(true);
  struct Case {
    bool preview;
    qviPrinterPalette palette;
    int32_t colour;
  } cases[] = {{false, qviPrinterPalette::qvGrayScale, 255},
               {true, qviPrinterPalette::qvGrayScale, 0},
               {true, qviPrinterPalette::qvBlackAndWhite, 0},
               {true, qviPrinterPalette::qvColor, 255}};
  for (const auto& c : cases) {
    PrintingState().printPreviewOn = c.preview;
    PrintingState().printerPalette = static_cast<int32_t>(c.palette);
    Draw();
    const auto texts = Of(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& t : texts) EXPECT_EQ(t.state.foreColor, c.colour);
  }
  PrintingState().printPreviewOn = false;
  for (float size : {1.9f, 50.0f}) {
    auto font = std::make_shared<platform::FontSpec>();
    font->size = size;
    pc_.SetCaptionFont(1, 1, font);
    Draw();
    EXPECT_EQ(Of(DrawKind::Text).size(), 1u) << size;  // the other cell only
  }
}

TEST_F(Captions, ShapeAtTheRightEndOfTheCell) {
  pc_.CaptionShapeAdd(1, 1, qviDrawingShapes::qvDSCircle, 255);
  EXPECT_EQ(pc_.CaptionColor(1, 1), 255);  // the text takes the shape's colour
  pc_.SetCaptionVisible(true);
  Draw();
  const auto circles = Of(DrawKind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].args[0], 9.9 - 0.25, 1e-4);
  EXPECT_NEAR(circles[0].args[1], 7.15 + 0.125, 1e-4);
  EXPECT_NEAR(circles[0].args[2], 0.1, 1e-4);
  EXPECT_EQ(circles[0].color, 255);
  // The filled form leaves the text a fixed near-black (4), whatever the shape's colours.
  pc_.SetCaptionRowColumns(1, 2);
  pc_.SetCaptionText(1, 2, "Probe");
  pc_.CaptionShapeAdd_FillStyle(1, 2, qviDrawingShapes::qvDSRectangle, qviFillStyle::qvFillSolid, 65280, 255);
  EXPECT_EQ(pc_.CaptionColor(1, 2), 4);
  Draw();
  int drawn = 0;
  for (const auto& t : Of(DrawKind::Text)) {
    if (t.text != "Probe ") continue;
    ++drawn;
    EXPECT_EQ(t.state.foreColor, 4);
  }
  EXPECT_EQ(drawn, 1);
}

// On the screen the text keeps the cell's colour unless the preview is shown; there the printer
// palette decides.
TEST_F(Captions, TextColourOnScreenFollowsOnlyThePreview) {
  pc_.SetCaptionText(1, 1, "Fixture 12");
  pc_.SetCaptionColor(1, 1, 255);
  pc_.SetCaptionVisible(true);
  PrintingState().printerPalette = static_cast<int32_t>(qviPrinterPalette::qvGrayScale);
  struct Case {
    bool page, preview;
    int32_t colour;
  } cases[] = {{false, false, 255}, {true, false, 255}, {true, true, 0}};
  for (const Case& c : cases) {
    PrintingState().printPageOn = c.page;
    PrintingState().printPreviewOn = c.preview;
    Draw();
    const auto texts = Of(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].state.foreColor, c.colour) << c.page << c.preview;
  }
  PrintingState().printPageOn = PrintingState().printPreviewOn = false;
}

// Fixed-colour drawing leaves the frame's pen alone, not the text: each text takes its cell's
// colour (by the palette in the preview), and that colour is the pen the next cell's border is
// drawn in after a cell's shapes.
TEST_F(Captions, TextColourAndItsSetBackHoldUnderFixedColourDrawing) {
  pc_.SetCaptionRowColumns(1, 3);
  pc_.SetCaptionText(1, 1, "a");
  pc_.SetCaptionColor(1, 1, 255);
  pc_.SetCaptionText(1, 2, "b");
  pc_.CaptionShapeAdd_FillStyle(1, 2, qviDrawingShapes::qvDSRectangle, qviFillStyle::qvFillSolid, 65280, 65280);
  pc_.SetCaptionText(1, 3, "c");
  pc_.SetCaptionColor(1, 3, 4);
  pc_.SetCaptionVisible(true);
  State().fixedColorDraw = true;
  struct Case {
    bool preview;
    int32_t first;
  } cases[] = {{false, 255}, {true, 0}};
  PrintingState().printerPalette = static_cast<int32_t>(qviPrinterPalette::qvGrayScale);
  for (const Case& c : cases) {
    PrintingState().printPreviewOn = PrintingState().printPageOn = c.preview;
    PrintingState().previewFontScale = 1;
    PrintingState().pageMargin = 0.1f;
    view_.SetForeColor(7);
    view_.ClearCalls();
    pc_.SetBorderStyle(qviBorderStyle::qvNoBorder);
    pc_.psDrawPageParts(view_, true, qviUnits::qvInches, 0, 0, 10, 7.5f, 96);
    std::map<std::string, int32_t> textColour;
    for (const auto& t : Of(DrawKind::Text)) textColour[t.text] = t.state.foreColor;
    EXPECT_EQ(textColour["a "], c.first) << c.preview;
    EXPECT_EQ(textColour["b "], c.preview ? 0 : 4) << c.preview;
    // The border of cell (1, 3) is the first line after the shape of cell (1, 2).
    const auto& calls = view_.Calls();
    auto shape = std::find_if(calls.begin(), calls.end(), [](const DrawCall& k) { return k.kind == DrawKind::Box && k.args[0] > 8; });
    ASSERT_NE(shape, calls.end());
    auto border = std::find_if(shape + 1, calls.end(), [](const DrawCall& k) { return k.kind == DrawKind::Line; });
    ASSERT_NE(border, calls.end());
    EXPECT_EQ(border->state.foreColor, c.preview ? 0 : 4) << c.preview;
  }
  State().fixedColorDraw = false;
  PrintingState().printPreviewOn = PrintingState().printPageOn = false;
}

TEST_F(Captions, OutOfRangeRowsEmptyTheBox) {
  pc_.SetCaptionText(1, 1, "x");
  pc_.SetCaptionVisible(true);
  pc_.SetCaptionRows(21);
  EXPECT_EQ(pc_.CaptionRows(), 1);
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
  EXPECT_TRUE(pc_.CaptionVisible());
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

// On paper the box keeps its size in inches whatever the print scale: a letter page whose user
// scale spans 17 units across prints one inch as 2 units.
TEST_F(Captions, OnThePrinterSizedInInchesOfPaper) {
  platform::RecordingPrinter printer(8.5, 11, 100);
  RenderingState().printer = &printer;
  PrintingState().printPageOn = true;
  psSetUpPrinterPage(printer, 0, 22, 17, -22, "Arial");
  pc_.SetCaptionText(1, 1, "Plate 3");
  pc_.SetCaptionVisible(true);
  pc_.psDrawCaptions(printer, false, 0, 0, 17, 22, 100);
  const DrawCall* box = nullptr;
  const DrawCall* text = nullptr;
  for (const auto& c : printer.Calls()) {
    if (c.kind == DrawKind::Box) box = &c;
    if (c.kind == DrawKind::Text) text = &c;
  }
  ASSERT_TRUE(box && text);
  ExpectArgs(*box, {14.83, 0.67, 16.83, 0.17});  // 2 units wide, 0.5 high, Y up
  EXPECT_EQ(text->text, "Plate 3 ");
  EXPECT_EQ(text->state.foreColor, 0);  // grey scale prints black
  RenderingState().printer = nullptr;
}

}  // namespace
}  // namespace qsb
