// Plates and cutouts on the raster surface: the drag images are XOR images, so that drawing each
// once more leaves the picture as it was.
#include <gtest/gtest.h>

#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/common/plate_samples.h"

namespace qsb {
namespace {

using test::MakeCircle;
using test::MakeCutout;
using test::MakeShape;

constexpr int32_t kDragWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;

class PlateDragRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    platform::ResetServices();
    surface_.Scale(0, 15, 20, 0);  // 20 pixels a unit, Y up
    surface_.SetBackColor(kDragWhite);
    surface_.Cls();
    // Something on the picture already, that the images pass over.
    surface_.SetFillStyle(platform::FillStyle::Solid);
    surface_.SetFillColor(0x00C000);
    surface_.Box(4, 4, 9, 9, false, 0x008000);
    surface_.SetFillStyle(platform::FillStyle::Transparent);

    plate_ = std::make_shared<Plate>();
    test::AddRectangle(plate_->Outline(), 0, 0, 18, 13);
    cutout_ = MakeCutout("C", 6, 6, qviSides::qvTop);
    cutout_->SetColor(kRed);
    cutout_->Shapes().Add(MakeCircle(2));
    cutout_->Shapes().Add(MakeShape(qviClosedShapeType::qvCSRectRound, 3, 2, 0.5f, 3, 0));
    plate_->Cutouts().Add(cutout_, "C");
    auto keepout = std::make_shared<KeepOut>();
    test::AddRectangle(keepout->Outline(), 12, 1, 16, 4);
    keepout->SetSide(qviSides::qvBoth);
    keepout->SetColor(0xFF0000);
    keepout->SetVisible(true);  // keepouts start hidden
    plate_->KeepOuts().Add(keepout);
  }
  void TearDown() override {
    ResetLibraryState();
    platform::ResetServices();
  }

  std::vector<int32_t> Pixels() const {
    std::vector<int32_t> out;
    for (int32_t y = 0; y < surface_.PixelHeight(); ++y)
      for (int32_t x = 0; x < surface_.PixelWidth(); ++x) out.push_back(surface_.Pixel(x, y));
    return out;
  }
  void DrawPlate() {
    DrawPass pass;
    pass.surface = &surface_;
    pass.side = qviSides::qvTop;
    pass.window = ViewWindow{0, 0, 20, 15};
    pass.settings.backColor = kDragWhite;
    int16_t cancel = 0;
    plate_->psDrawPlate(pass, true, cancel);
    plate_->psDrawPlate(pass, false, cancel);
  }
  // The drag image of the cutout where it stands now.
  void DrawImage() {
    bool cancel = false;
    cutout_->psDrawCutout(cancel, surface_, true, qviSides::qvAny, qviSides::qvAny, false, false, -1000,
                          -1000, 1000, 1000, 0.05f, kDragWhite, 0, true, 0);
  }
  int32_t At(float x, float y) const {
    return surface_.Pixel(static_cast<int32_t>(surface_.UserToPixelX(x)),
                          static_cast<int32_t>(surface_.UserToPixelY(y)));
  }

  platform::QtRasterSurface surface_{400, 300};
  std::shared_ptr<Plate> plate_;
  std::shared_ptr<Cutout> cutout_;
};

TEST_F(PlateDragRasterTest, PlateDrawsItsUnderlayAndOutline) {
  plate_->DrawingObjects().Add("HOLES")->ElementAdd(qviDrawingShapes::qvDSCircle, 16, 10, 0, 0, 1,
                                                    qviFillStyle::qvFillSolid, 0, 0x00FF00, 0x00FF00);
  DrawPlate();
  EXPECT_EQ(At(16, 10), 0x00FF00);  // a hole of the plate's drawing objects
  EXPECT_EQ(At(7, 6), kRed);        // the circle's right edge
  EXPECT_EQ(At(14, 1), 0xFF0000);   // the keepout
  EXPECT_EQ(At(10, 13), 0);         // the outline in the plate's colour (black)
  EXPECT_EQ(At(10, 10), kDragWhite);
  // A hidden keepout draws nothing.
  surface_.Cls();
  plate_->KeepOuts().Item(1)->SetVisible(false);
  DrawPlate();
  EXPECT_EQ(At(14, 1), kDragWhite);
}

TEST_F(PlateDragRasterTest, PlacingImageFollowsThePointerAndErasesWithoutATrace) {
  DrawPlate();
  const auto before = Pixels();
  CutoutDrag().cutout = cutout_;
  CutoutDrag().active = true;
  for (float x : {3.0f, 5.0f, 8.5f, 11.0f}) cutout_->psDrawCutoutDrag(surface_, x, 10, kDragWhite, false);
  EXPECT_NE(Pixels(), before);
  EXPECT_EQ(cutout_->XLoc(), 11);
  EXPECT_EQ(At(12, 10), 9408399);  // the grey image
  cutout_->psDrawCutoutDrag(surface_, 0, 0, kDragWhite, true);
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(cutout_->XLoc(), 11);                           // erasing leaves the cutout where it was placed
  cutout_->psDrawCutoutDrag(surface_, 0, 0, kDragWhite, true);  // nothing shown: nothing drawn
  EXPECT_EQ(Pixels(), before);
}

TEST_F(PlateDragRasterTest, MovingKeepsTheGrabOffsetAndErasesWithoutATrace) {
  DrawPlate();
  const auto before = Pixels();
  plate_->SetDragCutout(cutout_);
  EXPECT_TRUE(CutoutDrag().active);
  bool moved = false;
  cutout_->psDragCutout(surface_, 6.5f, 6, kDragWhite, moved);  // the press, on the circle
  cutout_->psDragCutout(surface_, 6.6f, 6, kDragWhite, moved);  // inside the dead zone
  EXPECT_FALSE(moved);
  EXPECT_EQ(Pixels(), before);
  cutout_->psDragCutout(surface_, 7.5f, 6, kDragWhite, moved);
  EXPECT_TRUE(moved);
  EXPECT_EQ(cutout_->XLoc(), 6);  // on a shape the pointer keeps its offset from the location
  cutout_->psDragCutout(surface_, 9.5f, 8, kDragWhite, moved);
  EXPECT_EQ(cutout_->XLoc(), 8);
  EXPECT_EQ(cutout_->YLoc(), 8);
  // The image at the new place and the one that took the normal drawing away at the old place.
  DrawImage();
  cutout_->SetXLoc(6);
  cutout_->SetYLoc(6);
  DrawImage();
  EXPECT_EQ(Pixels(), before);

  // Pressing beside the shapes makes the cutout jump to the pointer.
  plate_->SetDragCutout(cutout_);
  moved = false;
  cutout_->psDragCutout(surface_, 1, 12, kDragWhite, moved);
  cutout_->psDragCutout(surface_, 2, 12, kDragWhite, moved);
  EXPECT_TRUE(moved);
  EXPECT_EQ(cutout_->XLoc(), 2);
  EXPECT_EQ(cutout_->YLoc(), 12);
}

TEST_F(PlateDragRasterTest, ShapeDragMovesOneShapeAndErasesWithoutATrace) {
  const auto before = Pixels();
  auto circle = cutout_->Shapes().Item(1);
  cutout_->SetDragShape(0, circle);
  EXPECT_TRUE(CutoutDrag().shapeDrag);
  bool started = false;
  cutout_->psDragCutoutShape(surface_, 6, 6, kDragWhite, started);  // the press
  cutout_->psDragCutoutShape(surface_, 7, 6, kDragWhite, started);  // leaves the dead zone
  EXPECT_TRUE(started);
  cutout_->psDragCutoutShape(surface_, 7.5f, 6.5f, kDragWhite, started);
  cutout_->psDragCutoutShape(surface_, 8, 7, kDragWhite, started);
  // The pointer keeps its offset from the shape taken at the first move.
  EXPECT_EQ(circle->Offset(qviAxes::qvXAxis), 0.5f);
  EXPECT_EQ(circle->Offset(qviAxes::qvYAxis), 0.5f);
  // The first image took the place of the normal drawing, which is not on this picture: put
  // both images away.
  bool cancel = false;
  circle->psDrawClosedShape(cancel, surface_, true, 0, false, false, 6, 6, -1000, -1000, 1000, 1000, 0.05f,
                            kDragWhite, false, false, true, 0, false, 0);
  circle->SetOffset(qviAxes::qvXAxis, 0);
  circle->SetOffset(qviAxes::qvYAxis, 0);
  circle->psDrawClosedShape(cancel, surface_, true, 0, false, false, 6, 6, -1000, -1000, 1000, 1000, 0.05f,
                            kDragWhite, false, false, true, 0, false, 0);
  EXPECT_EQ(Pixels(), before);
  cutout_->SetDragShape(0, nullptr);
  EXPECT_FALSE(CutoutDrag().active);
}

}  // namespace
}  // namespace qsb
