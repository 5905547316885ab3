// A polygon dragged over a picture on the raster surface: each step takes the previous not-XOR
// image away, so that once the first and the last images are drawn again the picture is as it was.
#include <gtest/gtest.h>

#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"

namespace qsb {
namespace {

TEST(PolygonDragRasterTest, TheDragImageRestoresThePicture) {
  ResetLibraryState();
  platform::ResetServices();
  platform::QtRasterSurface surface(400, 300);
  surface.Scale(0, 15, 20, 0);
  surface.SetBackColor(0xFFFFFF);
  surface.Cls();
  surface.SetFillStyle(platform::FillStyle::Solid);
  surface.SetFillColor(0x00C000);
  surface.Box(4, 4, 9, 9, false, 0x008000);
  std::vector<int32_t> before;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x) before.push_back(surface.Pixel(x, y));

  GCPolyGon polygon;
  polygon.VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 2, 2);
  polygon.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 8, 2);
  polygon.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 5, 7);
  polygon.VertexAdd(0, qviPolyGonElementType::qvPGDENDLINE, 0, 0);
  surface.SetForeColor(0x0000FF);
  int16_t cancel = 0;
  psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, false, 0);  // its colour
  surface.Cls();
  surface.SetFillStyle(platform::FillStyle::Solid);
  surface.SetFillColor(0x00C000);
  surface.Box(4, 4, 9, 9, false, 0x008000);

  const VertexList start = polygon.Vertices();
  polygon.SetDrag(0, true);
  bool handled = false;
  for (float x : {0.0f, 1.0f, 2.0f, 3.5f, 5.0f}) psDragPolyGon(polygon, surface, x, x / 2, handled);
  ASSERT_TRUE(handled);
  bool changed = false;
  for (int32_t y = 0; y < 300 && !changed; ++y)
    for (int32_t x = 0; x < 400 && !changed; ++x) changed = surface.Pixel(x, y) != before[y * 400 + x];
  EXPECT_TRUE(changed);  // the image is on the picture
  bool xFlip = false, yFlip = false;
  // The last image, and the one the first move left where the polygon stood (the object's own
  // drawing there, in the view), taken away: every step between left no trace.
  gsDrawPolyGonVertices(surface, true, polygon.Vertices(), 0, 0, xFlip, yFlip, true);
  gsDrawPolyGonVertices(surface, true, start, 0, 0, xFlip, yFlip, true);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x) ASSERT_EQ(surface.Pixel(x, y), before[y * 400 + x]) << x << "," << y;
  ResetLibraryState();
}

}  // namespace
}  // namespace qsb
