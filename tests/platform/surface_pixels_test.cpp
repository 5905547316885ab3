#include <gtest/gtest.h>

#include "platform/ui/recording_surface.h"
#include "platform/ui/system_colors.h"

namespace platform {
namespace {

// Exposes the pixel form of the last call.
class PixelProbe : public RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  DrawCall LastInPixels() const { return InPixels(Calls().back()); }
};

TEST(SurfacePixels, PointsBecomeTheirPixelsRadiiPixelLengthsAnglesStay) {
  PixelProbe s(200, 100);
  s.Scale(-10, 5, 10, -5);  // Y up, 10 pixels a unit
  s.Line(-10, 5, 9.99, -4.99);
  EXPECT_EQ(s.LastInPixels().args, (std::vector<double>{0, 0, 199, 99}));
  s.Arc(0, 0, 2.04, 0.5, 1.5);
  const auto arc = s.LastInPixels().args;
  EXPECT_EQ(arc[0], 100);
  EXPECT_EQ(arc[1], 50);
  EXPECT_EQ(arc[2], 20);  // radius along X, rounded
  EXPECT_EQ(arc[3], 0.5);
  EXPECT_EQ(arc[4], 1.5);
  s.Scale(10, -5, -10, 5);  // mirrored both ways: radii stay positive
  s.Circle(0, 0, 3);
  EXPECT_EQ(s.LastInPixels().args[2], 30);
  s.Polygon({10, -5, -9.95, 4.95, 0, 0}, true);
  EXPECT_EQ(s.LastInPixels().args, (std::vector<double>{0, 0, 199, 99, 100, 50}));
  EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 15);
}

TEST(SurfacePixels, SystemColoursResolveToTheScheme) {
  EXPECT_EQ(ResolveColor(0x123456), 0x123456);
  EXPECT_EQ(ResolveColor(static_cast<int32_t>(0x80000005u)), 0xFFFFFF);  // window background
  EXPECT_EQ(ResolveColor(static_cast<int32_t>(0x80000008u)), 0);         // window text
  EXPECT_EQ(ResolveColor(static_cast<int32_t>(0x8000000Fu)), RGB(240, 240, 240));
  EXPECT_EQ(ResolveColor(static_cast<int32_t>(0x800000FFu)), 0);  // no such entry
}

}  // namespace
}  // namespace platform
