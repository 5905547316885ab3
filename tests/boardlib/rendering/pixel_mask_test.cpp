// The pixel mask: figures set and clear the pixels whose centres lie inside them, in order, and
// the lit pixels reach the surface as filled boxes (one per run, rows with equal runs merged).
#include "boardlib/rendering/pixel_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "platform/ui/recording_surface.h"

namespace qsb {
namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr int kW = 40, kH = 30;

// A surface whose user units are its pixels (x right, y down).
platform::RecordingSurface& PixelScale(platform::RecordingSurface& s) {
  s.Scale(0, 0, kW, kH);
  return s;
}

// The pixels the painted boxes of `colour` cover; each pixel painted once at most.
Pixels Painted(const platform::RecordingSurface& s, int32_t colour, int& overlaps) {
  Pixels out;
  overlaps = 0;
  for (const auto& c : s.Calls()) {
    if (c.kind != platform::DrawKind::Box || c.color != colour) continue;
    EXPECT_TRUE(c.filled);
    const int x0 = static_cast<int>(std::floor(std::min(c.args[0], c.args[2])));
    const int x1 = static_cast<int>(std::floor(std::max(c.args[0], c.args[2])));
    const int y0 = static_cast<int>(std::floor(std::min(c.args[1], c.args[3])));
    const int y1 = static_cast<int>(std::floor(std::max(c.args[1], c.args[3])));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!out.insert({x, y}).second) ++overlaps;
  }
  return out;
}

// The pixels of the surface whose centres satisfy `inside`.
Pixels Expected(const std::function<bool(double, double)>& inside) {
  Pixels out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (inside(x + 0.5, y + 0.5)) out.insert({x, y});
  return out;
}

TEST(PixelMaskTest, ClearFiguresCutOnlyWhatEarlierFiguresLit) {
  platform::RecordingSurface s(kW, kH, 100);
  PixelScale(s);
  PixelMask mask(s, 0, 0, kW, kH);
  // A square from 4 to 24 both ways, a hole of radius 5 about (14, 14), then a disc of radius 3
  // about (14, 14) again: the disc lights the middle of the hole back up.
  mask.Polygon({4, 4, 24, 4, 24, 24, 4, 24}, {0}, true);
  mask.Disc(14, 14, 5, false);
  mask.Disc(14, 14, 3, true);
  mask.Paint(s, 0xFF);
  int overlaps = 0;
  const Pixels painted = Painted(s, 0xFF, overlaps);
  const Pixels expected = Expected([](double x, double y) {
    const double d2 = (x - 14) * (x - 14) + (y - 14) * (y - 14);
    const bool square = x > 4 && x < 24 && y > 4 && y < 24;
    return (square && d2 >= 25) || d2 < 9;
  });
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(mask.LitCount(), static_cast<int64_t>(expected.size()));
  // Rows with the same runs are merged: far fewer boxes than rows of runs.
  EXPECT_LT(s.Count(platform::DrawKind::Box), 40u);
}

TEST(PixelMaskTest, ContoursFillByNonZeroWinding) {
  struct Case {
    const char* what;
    std::vector<double> xy;
    std::vector<size_t> starts;
    std::function<bool(double, double)> inside;
  };
  const std::vector<Case> cases = {
      {"two squares turning the same way: their union",
       {2, 2, 12, 2, 12, 12, 2, 12, 8, 8, 18, 8, 18, 18, 8, 18},
       {0, 4},
       [](double x, double y) {
         return (x < 12 && y < 12 && x > 2 && y > 2) || (x > 8 && y > 8 && x < 18 && y < 18);
       }},
      {"a square with a smaller one turning the other way: a hole",
       {2, 2, 22, 2, 22, 22, 2, 22, 7, 7, 7, 17, 17, 17, 17, 7},
       {0, 4},
       [](double x, double y) {
         const bool outer = x > 2 && x < 22 && y > 2 && y<22, inner = x> 7 && x < 17 && y > 7 && y < 17;
         return outer && !inner;
       }},
      {"a triangle", {0, 0, 30, 0, 0, 30}, {0}, [](double x, double y) { return x + y < 30; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RecordingSurface s(kW, kH, 100);
    PixelScale(s);
    PixelMask mask(s, 0, 0, kW, kH);
    mask.Polygon(c.xy, c.starts, true);
    mask.Paint(s, 1);
    int overlaps = 0;
    EXPECT_EQ(Painted(s, 1, overlaps), Expected(c.inside));
    EXPECT_EQ(overlaps, 0);
  }
}

TEST(PixelMaskTest, RimPixelsTakeTheEdgeColour) {
  platform::RecordingSurface s(kW, kH, 100);
  PixelScale(s);
  PixelMask mask(s, 0, 0, kW, kH);
  mask.Polygon({5, 5, 15, 5, 15, 12, 5, 12}, {0}, true);  // 10 by 7 pixels
  mask.Paint(s, 1, 2);
  int overlaps = 0;
  const Pixels inner = Painted(s, 1, overlaps), rim = Painted(s, 2, overlaps);
  EXPECT_EQ(inner.size(), 8u * 5u);
  EXPECT_EQ(rim.size(), 70u - 40u);
  for (const auto& p : inner) EXPECT_EQ(rim.count(p), 0u);
}

TEST(PixelMaskTest, IsCutToTheSurfaceAndEmptyOffIt) {
  platform::RecordingSurface s(kW, kH, 100);
  PixelScale(s);
  PixelMask off(s, 100, 100, 120, 120);
  EXPECT_TRUE(off.Empty());
  off.Disc(110, 110, 5, true);
  off.Paint(s, 1);
  EXPECT_EQ(s.Count(platform::DrawKind::Box), 0u);
  // A disc over the corner paints the surface's part of it only.
  PixelMask corner(s, -10, -10, 10, 10);
  corner.Disc(0, 0, 10, true);
  corner.Paint(s, 1);
  int overlaps = 0;
  EXPECT_EQ(Painted(s, 1, overlaps), Expected([](double x, double y) { return x * x + y * y < 100; }));
}

}  // namespace
}  // namespace qsb
