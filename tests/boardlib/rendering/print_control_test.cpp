/*
 * Checks that PrintControl's setters keep only values in range, and that several of its settings
 * live in PrintingState and RenderingState, where other controls read them too. The fixture lends
 * a recording printer of 8.5 x 11 inches to RenderingState, from which the fitted scale and the
 * preview placement take the page size. Two tests later clear that pointer to see what happens
 * without a printer.
 */
#include "boardlib/rendering/print_control.h"

#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Scale = qviPrinterScale;

// Keeps the last rectangle it was moved to as left, top, width, height. An empty box means Move
// has not been called since the box was last cleared.
struct Moved : PreviewPicture {
  void Move(float l, float t, float w, float h) override { box = {l, t, w, h}; }
  std::vector<float> box;
};

class PrintControlMembers : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    RenderingState().printer = &printer_;
  }
  platform::RecordingPrinter printer_{8.5, 11, 600};
  PrintControl pc_;
};

TEST_F(PrintControlMembers, ScaleFactorAndPenRanges) {
  struct Case {
    float value;
    bool kept;
  } factors[] = {{0.1f, true}, {10, true}, {0.09f, false}, {10.01f, false}};
  for (const auto& c : factors) {
    // Back to 2 before each case, so a refused value reads as 2: 0.09 and 10.01 fall just outside
    // the accepted 0.1 to 10.
    pc_.SetScaleFactor(2);
    pc_.SetScaleFactor(c.value);
    pc_.SetScaleMode(Scale::qvSPFixedScale);
    EXPECT_EQ(pc_.ScaleFactor(), c.kept ? c.value : 2) << c.value;
  }
  pc_.SetScaleMode(Scale::qvSPActualSize);
  EXPECT_EQ(pc_.ScaleFactor(), 1);
  // Fitted to the view: paper inches per user unit of the printer's scale.
  pc_.SetScaleMode(Scale::qvSPToUser);
  // 8.5 inches of paper across 17 user units gives 0.5 inch per unit.
  printer_.Scale(0, 0, 17, 22);
  EXPECT_FLOAT_EQ(pc_.ScaleFactor(), 0.5f);
  RenderingState().printer = nullptr;
  EXPECT_EQ(pc_.ScaleFactor(), 0);

  for (int16_t w : {1, 999}) {
    pc_.SetMinPenWidth(w);
    EXPECT_EQ(pc_.MinPenWidth(), w);
  }
  pc_.SetMinPenWidth(0);
  pc_.SetMinPenWidth(1000);
  EXPECT_EQ(pc_.MinPenWidth(), 999);
  pc_.SetProbeTipPrintStyle(qviProbeTipPrintStyle::qvPTDrillOnly);
  EXPECT_EQ(PrintingState().probeTipPrintStyle, 5);
}

// The palette is one setting of the process: every print control reads what any of them wrote,
// and a new print control puts it back on grey scale for all.
TEST_F(PrintControlMembers, PaletteIsSharedAndANewPrintControlResetsIt) {
  PrintControl{};
  EXPECT_EQ(PrintingState().drawnSide, 1);
  pc_.SetPalette(qviPrinterPalette::qvColor);
  EXPECT_EQ(PrintingState().printerPalette, 2);
  PrintControl second;
  EXPECT_EQ(PrintingState().printerPalette, 0);
  EXPECT_EQ(pc_.Palette(), qviPrinterPalette::qvGrayScale);
  second.SetPalette(qviPrinterPalette::qvBlackAndWhite);
  EXPECT_EQ(pc_.Palette(), qviPrinterPalette::qvBlackAndWhite);
}

TEST_F(PrintControlMembers, PrintWindowIsOrderedThenNarrowed) {
  // The margin comes first, then a corner and a signed size: X runs from 10 to 10 - 8 = 2 and is
  // sorted to 2..10, then 0.5 comes off each end. Y likewise goes from 20 - 15 = 5 to 5..20.
  PrintControl::psSetPrintWindow(0.5f, 10, 20, -8, -15);
  const RenderState& r = RenderingState();
  EXPECT_EQ(r.printXMin, 2.5f);
  EXPECT_EQ(r.printXMax, 9.5f);
  EXPECT_EQ(r.printYMin, 5.5f);
  EXPECT_EQ(r.printYMax, 19.5f);
}

TEST_F(PrintControlMembers, PreviewBoxTakesThePageShape) {
  Moved picture;
  // The page takes 90% of the side that limits it: 0.9 x 800 = 720 high, about 556 wide. The 80
  // left over in height is split evenly, hence the top at 10 + 40.
  pc_.psPlacePreviewBox(picture, 0, 10, 1000, 800);  // portrait 8.5 x 11
  ASSERT_EQ(picture.box.size(), 4u);
  EXPECT_FLOAT_EQ(picture.box[3], 720);
  EXPECT_FLOAT_EQ(picture.box[2], 720 * 8.5f / 11);
  EXPECT_FLOAT_EQ(picture.box[0], (1000 - picture.box[2]) / 2);
  EXPECT_FLOAT_EQ(picture.box[1], 10 + 40);
  printer_.SetOrientation(platform::PrinterOrientation::Landscape);
  pc_.psPlacePreviewBox(picture, 0, 0, 1000, 800);
  EXPECT_FLOAT_EQ(picture.box[2], 900);
  EXPECT_FLOAT_EQ(picture.box[3], 900 * 8.5f / 11);
  platform::RecordingPrinter square(10, 10, 100);  // a square page is placed height first
  RenderingState().printer = &square;
  pc_.psPlacePreviewBox(picture, 0, 0, 1000, 500);
  EXPECT_EQ(picture.box, (std::vector<float>{275, 25, 450, 450}));
  RenderingState().printer = nullptr;  // without a printer nothing moves
  picture.box.clear();
  pc_.psPlacePreviewBox(picture, 0, 0, 1000, 500);
  EXPECT_TRUE(picture.box.empty());
}

}  // namespace
}  // namespace qsb
