// The overview control on raster pictures: the view-port outline, its drag, the zoom rectangle
// and the arrows are inverted drawings, so that taking them away leaves the picture as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/thumbnail.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/platform/qt/raster_pixels.h"

namespace qsb {
namespace {

using platform::test::Pixels;

TEST(ThumbNailOverlayRasterTest, OverlaysTakenAwayLeaveThePictureAsItWas) {
  ResetLibraryState();
  platform::ResetServices();
  auto system = System::Create();
  auto board = system->Products().Add("P")->CircuitBoards().Add("B");
  auto outline = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "Outline");
  outline->pfAddLineSegment(0, 0, 4, 0, 8192, 0);
  outline->pfAddLineSegment(4, 0, 4, 2, 8192, 0);
  outline->pfAddLineSegment(4, 2, 0, 2, 8192, 0);
  outline->pfAddLineSegment(0, 2, 0, 0, 8192, 0);
  outline->psUpdateLayerExtents();
  board->Parts()->Add("U1", qviSides::qvTop, 1, 1, 0.4f, 0.4f);
  board->psUpdateBoardExtents();

  auto top = std::make_shared<platform::QtRasterSurface>(200, 150);
  auto bottom = std::make_shared<platform::QtRasterSurface>(200, 150);
  ThumbNail thumb(top, bottom);
  thumb.SetPictureResizer([&](int32_t index, float w, float h) {
    (index == 2 ? bottom : top)->SetPixelSize(int32_t(w / 15), int32_t(h / 15));
  });
  thumb.SetMouseAction(qviThumbNailMouseAction::qvMMLeftZoomRightDrag);
  thumb.Resize(6090, 2400);
  thumb.FitObjectInView({nullptr, [](float& a, float& b, float& c, float& d) { a = 0, b = 0, c = 4, d = 2; }},
                        80);
  const std::vector<int32_t> before = Pixels(*top);

  thumb.DrawViewPortOutline(1, 1.8f, 2, -1, qviSides::qvTop);
  EXPECT_NE(Pixels(*top), before);
  // Drag the outline with the right button, then a zoom rectangle with the left.
  thumb.PictureMouseMove(1, 0, 0, 2, 1.3f);
  thumb.PictureMouseDown(1, 2, 0, 2, 1.3f);
  thumb.PictureMouseMove(1, 2, 0, 2.3f, 1.1f);
  thumb.PictureMouseUp(1, 2, 0, 2.3f, 1.1f);
  thumb.PictureMouseDown(1, 1, 0, 0.5f, 0.5f);
  thumb.PictureMouseMove(1, 1, 0, 1.5f, 1.0f);
  thumb.PictureMouseMove(1, 1, 0, 2.5f, 1.5f);
  thumb.PictureMouseUp(1, 1, 0, 2.5f, 1.5f);
  thumb.SetArrow(1, true, 3, 1, qviSides::qvTop, 0x00FF00, qviArrowDirection::qvFromRight,
                 qviArrowType::qvATStandard, 2);
  thumb.SetArrowBox(1, qviArrowBoxShape::qvABSRectangle, 0.3f, 0.3f, 0, 1, 0xFF0000);
  EXPECT_NE(Pixels(*top), before);
  thumb.SetArrow(1, false, 3, 1, qviSides::qvTop);
  thumb.ClearViewPortOutline();
  EXPECT_EQ(Pixels(*top), before);
}

}  // namespace
}  // namespace qsb
