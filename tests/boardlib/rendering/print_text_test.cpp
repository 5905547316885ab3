#include "boardlib/rendering/print_text.h"

#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

// A letter-size page at 720 pixels per inch in units of 120 pixels: a 10 point text line is
// one unit high and a character half a unit wide; the print window is 1 .. 50 by 1 .. 65.
class PrintText : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    RenderingState().printer = &printer_;
    RenderState& r = RenderingState();
    r.printXMin = 1, r.printXMax = 50, r.printYMin = 1, r.printYMax = 65;
    platform::FontSpec f;
    f.size = 10;
    printer_.SetFont(f);
    Page(false, false);
  }
  void Page(bool mirrored, bool yUp) {
    const double w = 51, h = 66;
    printer_.Scale(mirrored ? w : 0, yUp ? h : 0, mirrored ? 0 : w, yUp ? 0 : h);
  }
  size_t Texts() const {
    size_t n = 0;
    for (const auto& c : printer_.Calls()) n += c.kind == DrawKind::Text;
    return n;
  }
  const platform::DrawCall& LastText() const {
    for (auto it = printer_.Calls().rbegin(); it != printer_.Calls().rend(); ++it)
      if (it->kind == DrawKind::Text) return *it;
    throw std::runtime_error("no text");
  }
  platform::RecordingPrinter printer_{8.5, 11, 720};
};

TEST_F(PrintText, FitByTheWayTheAxesRun) {
  struct Case {
    bool mirrored, yUp;
    float x, y;
    bool fits;
  } cases[] = {
      {false, false, 1, 1, true},      {false, false, 0.9f, 5, false}, {false, false, 48, 5, true},
      {false, false, 49.5f, 5, false}, {false, false, 5, 64, true},    {false, false, 5, 64.5f, false},
      {false, true, 5, 1.5f, false},   {false, true, 5, 2, true},      {false, true, 5, 65, true},
      {true, false, 50, 5, true},      {true, false, 1, 5, false},     {true, false, 2, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mirrored ? "mirrored " : "") << (c.yUp ? "Y up " : "") << c.x
                                    << ", " << c.y);
    Page(c.mirrored, c.yUp);
    EXPECT_EQ(gfTextFitsPrintWindow(c.x, c.y, "AB"), c.fits);
  }
  EXPECT_FALSE(gfTextFitsPrintWindow(20, 20, ""));
}

TEST_F(PrintText, PrintsOnlyWhatFits) {
  gsPrintText(10, 20, "AB");
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().args, (std::vector<double>{10, 20}));
  EXPECT_EQ(LastText().text, "AB");
  gsPrintText(49.5f, 20, "AB");
  gsPrintText(10, 20, "");
  EXPECT_EQ(Texts(), 1u);
}

TEST_F(PrintText, RotatedTextFontAndFitAsTurned) {
  printer_.SetCurrentX(3);
  printer_.SetCurrentY(4);
  const platform::FontSpec before = printer_.Font();
  // Ten letters at 8 points: 4 units long, 0.8 high. Upwards at the right edge it fits.
  gsPrintRotatedText(0, 0, "ABCDEFGHIJ", 90, 8, 49, 30);
  ASSERT_EQ(Texts(), 1u);
  const auto& t = LastText();
  EXPECT_EQ(t.args, (std::vector<double>{49, 30}));
  EXPECT_EQ(t.state.font.rotation, 900);
  EXPECT_FLOAT_EQ(t.state.font.size, 8);  // 8 x -20 / 2 twips = -80 pixels of character height
  EXPECT_EQ(printer_.Font(), before);
  EXPECT_EQ(printer_.CurrentX(), 3);
  EXPECT_EQ(printer_.CurrentY(), 4);
  // Level at the same place it would cross the right edge; upwards from near the top it would
  // leave the page although the level text would fit.
  gsPrintRotatedText(0, 0, "ABCDEFGHIJ", 0, 8, 49, 30);
  gsPrintRotatedText(0, 0, "ABCDEFGHIJ", 90, 8, 10, 3);
  EXPECT_EQ(Texts(), 1u);
  // The font height follows the device: 8 points at 600 pixels per inch is -67 pixels.
  platform::RecordingPrinter fine(8.5, 11, 600);
  RenderingState().printer = &fine;
  fine.Scale(0, 0, 8.5, 11);
  RenderingState().printXMax = 8;
  RenderingState().printYMax = 10;
  gsPrintRotatedText(0, 0, "A", 45.26f, 8, 2, 5);
  ASSERT_EQ(fine.Calls().size(), 1u);
  EXPECT_FLOAT_EQ(fine.Calls()[0].state.font.size, 67 * 72 / 600.0f);
  EXPECT_EQ(fine.Calls()[0].state.font.rotation, 453);
}

TEST_F(PrintText, RotatedTextWhoseFontCannotBeMadeGoesOutInTheFontInForce) {
  const platform::FontSpec before = printer_.Font();
  for (float size : {0.0f, 1e6f}) {  // no height, or past what a device makes
    SCOPED_TRACE(size);
    const size_t texts = Texts();
    gsPrintRotatedText(0, 0, "AB", 90, size, 10, 20);
    ASSERT_EQ(Texts(), texts + 1);
    EXPECT_EQ(LastText().args, (std::vector<double>{10, 20}));
    EXPECT_EQ(LastText().state.font, before);
    EXPECT_EQ(printer_.Font(), before);
  }
  // The fit is that of the text as it goes out: level at the right edge it does not fit.
  const size_t texts = Texts();
  gsPrintRotatedText(0, 0, "ABCDEFGHIJ", 90, 0, 48, 20);
  EXPECT_EQ(Texts(), texts);
}

TEST_F(PrintText, CellTextAlignment) {
  platform::RecordingSurface screen(400, 300, 96);  // 10 points: 8 pixels a letter, 16 a line
  platform::FontSpec f;
  f.size = 10;
  screen.SetFont(f);
  struct Case {
    qviAlignment align;
    double x;
  } cases[] = {
      {qviAlignment::qvAlignCenter, 52}, {qviAlignment::qvAlignLeft, 18}, {qviAlignment::qvAlignRight, 94}};
  for (const auto& c : cases) {
    gsPrintCellText(screen, true, 10, 10, 110, 50, "AB", c.align);
    EXPECT_DOUBLE_EQ(screen.Last(DrawKind::Text).args[0], c.x);
    EXPECT_DOUBLE_EQ(screen.Last(DrawKind::Text).args[1], 22);
  }
  // With Y upwards the text still sits centred on the cell.
  screen.Scale(0, 300, 400, 0);
  gsPrintCellText(screen, true, 10, 10, 110, 50, "AB", qviAlignment::qvAlignCenter);
  EXPECT_DOUBLE_EQ(screen.Last(DrawKind::Text).args[1], 38);
  // On the printer, through the fit test.
  gsPrintCellText(printer_, false, 10, 10, 20, 12, "AB", qviAlignment::qvAlignRight);
  EXPECT_EQ(LastText().args, (std::vector<double>{19, 10.5}));
}

TEST_F(PrintText, FontFitting) {
  EXPECT_TRUE(gfFitPrinterFontHeight(2));
  EXPECT_EQ(printer_.Font().size, 10);
  EXPECT_TRUE(gfFitPrinterFontHeight(0.5f));
  EXPECT_NEAR(printer_.Font().size, 5, 0.11);
  EXPECT_FALSE(gfFitPrinterFontHeight(0));
  EXPECT_LT(printer_.Font().size, 3);
  EXPECT_GT(printer_.Font().size, 2.85);
  // At most 20 points down.
  platform::FontSpec big;
  big.size = 100;
  printer_.SetFont(big);
  EXPECT_FALSE(gfFitPrinterFontHeight(0));
  EXPECT_NEAR(printer_.Font().size, 79.9, 0.01);
}

}  // namespace
}  // namespace qsb
