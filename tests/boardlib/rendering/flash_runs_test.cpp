// Figures painted straight as runs of pixels (on a surface that takes runs) against the same
// figures drawn through the pixel mask: the same pixels, each once, whatever figure came before
// (the scan keeps its working arrays from figure to figure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/geometry/shape_tables.h"
#include "boardlib/rendering/complex_primitive.h"
#include "boardlib/rendering/pixel_mask.h"
#include "platform/ui/recording_surface.h"

namespace qsb {
namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr int kRunSurfaceWidth = 48, kRunSurfaceHeight = 36;

// A recording surface that takes runs of pixels, or refuses them (its callers then draw boxes).
class RunSurface : public platform::RecordingSurface {
 public:
  explicit RunSurface(bool takesRuns)
      : RecordingSurface(kRunSurfaceWidth, kRunSurfaceHeight, 100), takesRuns_(takesRuns) {
    Scale(0, 0, kRunSurfaceWidth, kRunSurfaceHeight);  // user units are pixels, x right, y down
  }
  bool FillPixelRuns(const std::vector<PixelRun>& runs, int32_t) override {
    if (!takesRuns_) return false;
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    return true;
  }
  // The pixels painted by runs and filled boxes; `twice` counts pixels painted more than once.
  Pixels Painted(int& twice) const {
    Pixels out;
    twice = 0;
    auto add = [&](int x, int y) {
      if (!out.insert({x, y}).second) ++twice;
    };
    for (const PixelRun& r : runs_)
      for (int x = r.first; x <= r.last; ++x) add(x, r.row);
    for (const auto& c : Calls()) {
      if (c.kind != platform::DrawKind::Box || !c.filled) continue;
      const int x0 = static_cast<int>(std::floor(std::min(c.args[0], c.args[2])));
      const int x1 = static_cast<int>(std::floor(std::max(c.args[0], c.args[2])));
      const int y0 = static_cast<int>(std::floor(std::min(c.args[1], c.args[3])));
      const int y1 = static_cast<int>(std::floor(std::max(c.args[1], c.args[3])));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) add(x, y);
    }
    return out;
  }

 private:
  bool takesRuns_;
  std::vector<PixelRun> runs_;
};

struct Figure {
  std::string what;
  double x = 0, y = 0, radius = 0;  // a disc when radius > 0
  std::vector<double> xy;           // else polygon contours
  std::vector<size_t> starts{0};
};

std::vector<Figure> Figures() {
  std::vector<Figure> f;
  f.push_back({"small disc off the pixel grid", 10.3, 7.8, 2.6, {}, {}});
  f.push_back({"disc below a pixel", 20.5, 20.5, 0.4, {}, {}});
  f.push_back({"disc cut by the surface's corner", 2.2, 1.7, 9.1, {}, {}});
  f.push_back({"disc larger than the surface", 24, 18, 200, {}, {}});
  // A large polygon first, then small ones: nothing of the large one's scan may stay.
  {
    Figure star{"concave star", 0, 0, 0, {}, {0}};
    for (int k = 0; k < 40; ++k) {
      const double a = k * 3.14159265358979 / 20, r = k % 2 ? 6.3 : 17.2;
      star.xy.push_back(24.1 + r * std::cos(a));
      star.xy.push_back(18.2 + r * std::sin(a));
    }
    f.push_back(star);
  }
  f.push_back({"triangle", 0, 0, 0, {3.3, 3.1, 14.7, 5.2, 6.1, 12.9}, {0}});
  f.push_back({"turned rectangle", 0, 0, 0, {30, 4.3, 40.6, 11.2, 36.4, 17.9, 25.8, 11.2}, {0}});
  // Two overlapping squares in one figure: where they overlap the winding is 2, and the runs of a
  // row meet end to end.
  f.push_back({"overlapping contours",
               0,
               0,
               0,
               {4, 20, 16, 20, 16, 32, 4, 32, 10.4, 24, 22, 24, 22, 34.2, 10.4, 34.2},
               {0, 4}});
  // A square with a square hole (the inner contour turns the other way).
  f.push_back({"contour with a hole",
               0,
               0,
               0,
               {26, 20, 44, 20, 44, 34, 26, 34, 30, 24, 30, 30, 40, 30, 40, 24},
               {0, 4}});
  f.push_back({"polygon off the surface", 0, 0, 0, {-20, -20, -5, -20, -5, -5}, {0}});
  return f;
}

// The pixels whose centres lie inside the figure (non-zero winding for polygons), found point by
// point.
Pixels Inside(const Figure& fig) {
  Pixels out;
  for (int row = 0; row < kRunSurfaceHeight; ++row)
    for (int col = 0; col < kRunSurfaceWidth; ++col) {
      const double px = col + 0.5, py = row + 0.5;
      if (fig.radius > 0) {
        if ((px - fig.x) * (px - fig.x) + (py - fig.y) * (py - fig.y) < fig.radius * fig.radius)
          out.insert({col, row});
        continue;
      }
      int winding = 0;
      for (size_t s = 0; s < fig.starts.size(); ++s) {
        const size_t first = fig.starts[s];
        const size_t end = s + 1 < fig.starts.size() ? fig.starts[s + 1] : fig.xy.size() / 2;
        for (size_t i = first; i < end; ++i) {
          const size_t j = i + 1 < end ? i + 1 : first;
          const double ax = fig.xy[2 * i], ay = fig.xy[2 * i + 1], bx = fig.xy[2 * j], by = fig.xy[2 * j + 1];
          if ((ay <= py) == (by <= py)) continue;
          const double cross = ax + (py - ay) * (bx - ax) / (by - ay);
          if (cross < px) winding += by > ay ? 1 : -1;
        }
      }
      if (winding != 0) out.insert({col, row});
    }
  return out;
}

TEST(FlashRunsTest, FiguresPaintedAsRunsCoverWhatTheMaskPaints) {
  for (const Figure& fig : Figures()) {
    SCOPED_TRACE(fig.what);
    RunSurface straight(true), masked(true);
    const PixelMask direct(straight, 0, 0, kRunSurfaceWidth, kRunSurfaceHeight, false);
    PixelMask mask(masked, 0, 0, kRunSurfaceWidth, kRunSurfaceHeight);
    if (fig.radius > 0) {
      ASSERT_TRUE(direct.PaintDisc(straight, fig.x, fig.y, fig.radius, 0xFF));
      mask.Disc(fig.x, fig.y, fig.radius, true);
    } else {
      ASSERT_TRUE(direct.PaintPolygon(straight, fig.xy, fig.starts, 0xFF));
      mask.Polygon(fig.xy, fig.starts, true);
    }
    mask.Paint(masked, 0xFF);
    int twice = 0, maskTwice = 0;
    const Pixels painted = straight.Painted(twice), expected = masked.Painted(maskTwice);
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(painted, Inside(fig));
    EXPECT_EQ(static_cast<int64_t>(painted.size()), mask.LitCount());
    EXPECT_EQ(twice, 0);
  }
}

TEST(FlashRunsTest, SurfacesWithoutRunsLeaveTheStraightPaintUndone) {
  RunSurface boxes(false);
  const PixelMask direct(boxes, 0, 0, kRunSurfaceWidth, kRunSurfaceHeight, false);
  EXPECT_FALSE(direct.PaintDisc(boxes, 10, 10, 4, 0xFF));
  EXPECT_FALSE(direct.PaintPolygon(boxes, {3, 3, 14, 5, 6, 12}, {0}, 0xFF));
  int twice = 0;
  EXPECT_TRUE(boxes.Painted(twice).empty());
}

// Flashed apertures: straight as runs where the surface takes them (a round hole taken out of the
// runs), through the mask's boxes where it does not; with a rectangular hole both go through the
// mask.
TEST(FlashRunsTest, FlashesPaintTheSamePixelsWithAndWithoutRuns) {
  ShapeTables tables;
  auto primitive1 = [&](int32_t kind, float d1, float d2, float turn, float holeX, float holeY) {
    tables.Primitives1.push_back(Primitive1Entry{kind, d1, d2, turn, "", holeX, holeY});
    return shapecode::kPrimitives1 + static_cast<int32_t>(tables.Primitives1.size() - 1);
  };
  auto polygon = [&](std::vector<std::pair<float, float>> corners, float holeX) {
    PolyDefEntry e;
    for (size_t i = 0; i < corners.size(); ++i) {
      PolyDefElement el;
      el.VertexType = i == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO;
      el.EndX = corners[i].first;
      el.EndY = corners[i].second;
      e.Elements.push_back(el);
    }
    e.HoleX = holeX;
    tables.PolyDefs.push_back(e);
    return shapecode::kPolyDefs + static_cast<int32_t>(tables.PolyDefs.size() - 1);
  };
  struct Case {
    const char* what;
    int32_t code;
    double x, y;
  };
  const Case cases[] = {
      {"circle", primitive1(primkind::kCircle, 9.3f, 0, 0, 0, 0), 12.4, 9.7},
      {"circle with a hole", primitive1(primkind::kCircle, 9.3f, 0, 0, 3.1f, 0), 12.4, 9.7},
      {"rectangle", primitive1(primkind::kCentredRectangle, 11.2f, 5.3f, 0, 0, 0), 30.2, 9.6},
      {"turned rectangle", primitive1(primkind::kCentredRectangle, 11.2f, 5.3f, 0.6f, 0, 0), 30.2, 22.1},
      {"rectangle with a square hole", primitive1(primkind::kCentredRectangle, 11.2f, 7.3f, 0, 2.2f, 2.6f),
       14.9, 25.3},
      {"polygon", polygon({{-6, -4}, {7, -5}, {5, 6}, {-3, 7}}, 0), 33.3, 25.5},
      {"polygon with a hole", polygon({{-6, -4}, {7, -5}, {5, 6}, {-3, 7}}, 2.5f), 12.2, 24.8},
      {"flash on the surface's edge", primitive1(primkind::kCircle, 13.1f, 0, 0, 0, 0), 46.5, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSurface runs(true), boxes(false);
    ASSERT_TRUE(gfFlashShapeMask(runs, c.x, c.y, c.code, tables, 0xFF, 0xFF));
    ASSERT_TRUE(gfFlashShapeMask(boxes, c.x, c.y, c.code, tables, 0xFF, 0xFF));
    int twice = 0, boxTwice = 0;
    const Pixels painted = runs.Painted(twice), expected = boxes.Painted(boxTwice);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(boxTwice, 0);
  }
}

}  // namespace
}  // namespace qsb
