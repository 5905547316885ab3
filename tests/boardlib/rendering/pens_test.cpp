/*
 * Checks how a pen request reaches a surface and is recorded in a numbered slot, then the width,
 * mode and bounds helpers. A request carries colours, fill style, draw mode, width and slot, and
 * shared state can bend it: an overlay pen replaces the mode, and fixed colours hold back the two
 * colours. The change-only call has to look at the surface as well as the slot, since one slot can
 * serve several surfaces and can record colours that never reached one.
 */
#include "boardlib/rendering/pens.h"

#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawMode;
using platform::FillStyle;

class Pens : public test::LibraryTest {
 protected:
  platform::RecordingSurface surface_;
  const PenSlot& Slot(size_t i) const { return RenderingState().penSlots[i]; }
};

TEST_F(Pens, SetsEveryMemberAndRecordsItInTheSlot) {
  gsSetDrawPen(surface_, 255, 0, 65280, 7, 3, 0);
  EXPECT_EQ(surface_.ForeColor(), 255);
  EXPECT_EQ(surface_.FillStyle(), FillStyle::Solid);
  EXPECT_EQ(surface_.FillColor(), 65280);
  EXPECT_EQ(surface_.DrawMode(), DrawMode::XorPen);
  EXPECT_EQ(surface_.DrawWidth(), 3);
  EXPECT_EQ(Slot(0).foreColor, 255);
  // The slot keeps plain numbers, 0 for solid and 7 for xor, where the surface holds enum values.
  EXPECT_EQ(Slot(0).fillStyle, 0);
  EXPECT_EQ(Slot(0).fillColor, 65280);
  EXPECT_EQ(Slot(0).drawMode, 7);
  EXPECT_EQ(Slot(0).drawWidth, 3);
  EXPECT_EQ(Slot(1).drawWidth, 0);  // other slots untouched
}

TEST_F(Pens, OddWidthsModesStylesAndSlots) {
  struct Case {
    int16_t mode, width;
    int32_t fillStyle;
    int16_t slot;
    DrawMode wantMode;
    int32_t wantWidth;
    FillStyle wantStyle;
  } cases[] = {
      {13, 0, 1, 0, DrawMode::CopyPen, 1, FillStyle::Transparent},   // width 0 gives 1
      {13, -5, 1, 0, DrawMode::CopyPen, 1, FillStyle::Transparent},  // negative too
      {0, 2, 1, 0, DrawMode::XorPen, 2, FillStyle::Transparent},     // mode 0 leaves the mode
      {17, 2, 1, 0, DrawMode::XorPen, 2, FillStyle::Transparent},    // so does 17
      {16, 2, 1, 0, DrawMode::Whiteness, 2, FillStyle::Transparent},
      {13, 32767, 9, 0, DrawMode::CopyPen, 32767,
       FillStyle::Transparent},                               // fill style 9 refused, the rest set
      {13, 4, 0, 5, DrawMode::CopyPen, 4, FillStyle::Solid},  // slot 5: set, not recorded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width << " slot " << c.slot);
    // The surface starts each row with xor mode and a transparent fill, so a refused mode or style
    // shows as the old value left in place. The slots are emptied so that a request for slot 5 can
    // be seen to leave slot 0 at 0.
    surface_.SetDrawMode(DrawMode::XorPen);
    surface_.SetFillStyle(FillStyle::Transparent);
    RenderingState().penSlots = {};
    gsSetDrawPen(surface_, 1, c.fillStyle, 2, c.mode, c.width, c.slot);
    EXPECT_EQ(surface_.DrawMode(), c.wantMode);
    EXPECT_EQ(surface_.DrawWidth(), c.wantWidth);
    EXPECT_EQ(surface_.FillStyle(), c.wantStyle);
    EXPECT_EQ(surface_.ForeColor(), 1);
    // The slot records the width after correction: 1 for a request of 0 or -5.
    EXPECT_EQ(Slot(0).drawWidth, c.slot == 0 ? c.wantWidth : 0);
  }
}

TEST_F(Pens, OverlayPenAndFixedColour) {
  RenderingState().overlayPen = 1;
  gsSetDrawPen(surface_, 255, 1, 255, 13, 1, 0);
  EXPECT_EQ(surface_.DrawMode(), DrawMode::NotXorPen);
  // Mode 13 was asked for, but the overlay pen turns it into 10, and the slot holds the mode in
  // use, not the one requested.
  EXPECT_EQ(Slot(0).drawMode, 10);
  RenderingState().overlayPen = 0;

  surface_.SetForeColor(42);
  surface_.SetFillColor(42);
  State().fixedColorDraw = true;
  gsSetDrawPen(surface_, 255, 0, 65280, 13, 2, 0);
  EXPECT_EQ(surface_.ForeColor(), 42);
  EXPECT_EQ(surface_.FillColor(), 42);
  EXPECT_EQ(surface_.DrawWidth(), 2);  // widths and styles still change
  EXPECT_EQ(Slot(0).foreColor, 255);   // the wanted colours are recorded
  EXPECT_EQ(Slot(0).fillColor, 65280);
  State().fixedColorDraw = false;
  // After the fixed-colour board the same request must reach the surface.
  gsSetDrawPenIfChanged(surface_, 255, 0, 65280, 13, 2, 0);
  // The slot already equals this request, so a check of the slot alone would skip it and leave the
  // colours at 42.
  EXPECT_EQ(surface_.ForeColor(), 255);
  EXPECT_EQ(surface_.FillColor(), 65280);
}

TEST_F(Pens, ChangeOnlyPenComparesWithTheSurfaceItDrawsOn) {
  platform::RecordingSurface second;
  gsSetDrawPenIfChanged(surface_, 255, 0, 255, 7, 3, 0);
  // A second view with other settings: the slot matches the request, the surface does not.
  second.SetForeColor(7);
  gsSetDrawPenIfChanged(second, 255, 0, 255, 7, 3, 0);
  EXPECT_EQ(second.ForeColor(), 255);
  EXPECT_EQ(second.FillStyle(), FillStyle::Solid);
  EXPECT_EQ(second.FillColor(), 255);
  EXPECT_EQ(second.DrawMode(), DrawMode::XorPen);
  EXPECT_EQ(second.DrawWidth(), 3);
  RenderingState().overlayPen = 1;
  gsSetDrawPenIfChanged(second, 255, 0, 255, 13, 3, 0);
  EXPECT_EQ(second.DrawMode(), DrawMode::NotXorPen);
}

TEST_F(Pens, ScaledDrawWidthRoundsHalfToEvenAndSaturates) {
  struct Case {
    bool scaled;
    float width, scale;
    int16_t expected;
  } cases[] = {
      {true, 0.004f, 100, 1},  {true, 0.5f, 5, 2}, {true, 0.5f, 7, 4},        {true, 0.5f, -7, 4},
      {false, 50, 50, 1},      {true, 0, 10, 1},   {true, 1e6f, 1e6f, 32767}, {true, -1e6f, 1e6f, 32767},
      {true, 1, 32767, 32767}, {true, 2.6f, 1, 3},
  };
  // The product's size is rounded half to even and kept within 1 and 32767: 0.5 x 5 = 2.5 gives 2,
  // 0.5 x -7 = -3.5 gives 4, and 0.004 x 100 = 0.4 rounds to 0 and is raised to 1. The unscaled
  // row gives 1, although 50 x 50 is 2500.
  for (const auto& c : cases)
    EXPECT_EQ(gfScaledDrawWidth(c.scaled, c.width, c.scale), c.expected) << c.width << " x " << c.scale;
  EXPECT_EQ(gfXorPenMode(0), 7);
  EXPECT_EQ(gfXorPenMode(-1), 10);
}

TEST_F(Pens, BoundsAreOrdered) {
  // Left is greater than right and top greater than bottom, so both spans are negative and the
  // corners have to be sorted.
  surface_.Scale(100, 50, -100, -30);  // ScaleWidth -200, ScaleHeight -80
  float minX, minY, maxX, maxY;
  gsGetViewBounds(surface_, minX, minY, maxX, maxY);
  EXPECT_EQ(minX, -100);
  EXPECT_EQ(maxX, 100);
  EXPECT_EQ(minY, -30);
  EXPECT_EQ(maxY, 50);
  gsGetScaleBounds(surface_, minX, minY, maxX, maxY);
  EXPECT_EQ(minX, -100);
  EXPECT_EQ(maxY, 50);
}

}  // namespace
}  // namespace qsb
