// The board view's markers and arrows on the raster surface: each is an inverting image, so
// that once removed the picture is as it was, on a white and on a black view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"

namespace qsb {
namespace {

// Each test copies the picture, puts overlays on it, checks that it changed, takes them off and
// compares it with the first copy. The parameter is the view's back colour, so every test body
// runs once for each colour in the list at the end.
class ViewOverlaysRasterTest : public ::testing::TestWithParam<qviBackColor> {
 protected:
  void SetUp() override {
    ResetLibraryState();
    platform::ResetServices();
    platform::EnsureGuiApplication();
    // The fixture keeps its own pointer to the surface it hands to the view, so that Pixels can
    // read what the view drew.
    picture = std::make_shared<platform::QtRasterSurface>(200, 150);
    view = Quorvex::Create(picture);
    view->SetBackColor(GetParam());
    // Units 0 to 20 lie across a surface made 200 wide, which is ten to the unit.
    view->ScaleView(0, 15, 20, -15, qviSides::qvTop);
    picture->Cls();
    // Something on the picture that the overlays pass over.
    picture->SetDrawMode(platform::DrawMode::CopyPen);
    picture->Box(4, 4, 9, 9, true, 0x008000);
    picture->Line(0, 7, 20, 7, 0x0000FF);
  }
  void TearDown() override {
    // The view goes first, so that it is not destroyed after the state and services it was made
    // with are reset.
    view.reset();
    ResetLibraryState();
    platform::ResetServices();
  }
  std::vector<int32_t> Pixels() const {
    std::vector<int32_t> out;
    for (int32_t y = 0; y < picture->PixelHeight(); ++y)
      for (int32_t x = 0; x < picture->PixelWidth(); ++x) out.push_back(picture->Pixel(x, y));
    return out;
  }
  std::shared_ptr<platform::QtRasterSurface> picture;
  std::shared_ptr<Quorvex> view;
};

TEST_P(ViewOverlaysRasterTest, MarkersOfEveryStyleLeaveNoTrace) {
  const std::vector<int32_t> before = Pixels();
  const qviWhichMarker which[] = {qviWhichMarker::qvMarker1, qviWhichMarker::qvMarker2,
                                  qviWhichMarker::qvMarkerDatum};
  for (int32_t style = 0; style <= 4; ++style) {
    for (int32_t i = 0; i < 3; ++i) view->SetMarkerStyle(which[i], 0.5f, static_cast<qviMarkerStyle>(style));
    qviSides side = qviSides::qvTop;
    view->SetMarker(qviWhichMarker::qvMarker1, 5, 5, side, true);
    view->SetMarker(qviWhichMarker::qvMarker2, 8, 6, side, true);
    view->SetMarker(qviWhichMarker::qvMarkerDatum, 6.5f, 7, side, true);
    // The first image of the marker has to go when it moves; one left at 5, 5 would still show in
    // the last comparison.
    view->SetMarker(qviWhichMarker::qvMarker1, 5.5f, 5, side, true);  // moved
    EXPECT_NE(Pixels(), before) << style;
    // The place passed is 0, 0 and not where the marker stands, so the view must remember where it
    // drew it. The order is that of drawing, not its reverse, which is no matter for inverting
    // images that overlap.
    for (auto w : which) view->SetMarker(w, 0, 0, side, false);
    EXPECT_EQ(Pixels(), before) << style;
  }
}

TEST_P(ViewOverlaysRasterTest, ArrowsWithBoxesLeaveNoTrace) {
  const std::vector<int32_t> before = Pixels();
  view->SetArrow(1,
                 {.X = 6,
                  .Y = 6,
                  .Side = qviSides::qvTop,
                  .Color = 0xFF0000,
                  .FromDirection = qviArrowDirection::qvFromLeft,
                  .ArrowType = qviArrowType::qvATPointerCrossTip,
                  .ArrowWidth = 2},
                 true);
  // Arrow 1 is already on the picture when its box is added.
  view->SetArrowBox(1, {.Width = 2, .Height = 1, .Angle = 30, .LineWidth = 2, .Color = 0x00FFFF},
                    qviArrowBoxShape::qvABSRectangle);
  view->SetArrow(2,
                 {.X = 10,
                  .Y = 5,
                  .Side = qviSides::qvBoth,
                  .Color = 0x00FF00,
                  .ArrowType = qviArrowType::qvATLargeCross},
                 true);
  view->SetArrowBox(2, {.Width = 1.5f, .Height = 1}, qviArrowBoxShape::qvABSCircle);
  EXPECT_NE(Pixels(), before);
  view->SetArrow(1, {}, false);
  view->SetArrow(2, {}, false);
  EXPECT_EQ(Pixels(), before);
}

INSTANTIATE_TEST_SUITE_P(BackColours, ViewOverlaysRasterTest,
                         ::testing::Values(qviBackColor::qvBCWhite, qviBackColor::qvBCBlack));

}  // namespace
}  // namespace qsb
