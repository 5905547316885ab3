#pragma once
// The part of a stroke-built fill that a surface shows. Turned rectangles are filled with lines a
// pixel apart and hexagons, octagons and diamonds with nested outlines; a large pad seen at deep
// zoom would need millions of strokes, nearly all off the window. These helpers pick the strokes
// that can reach the window, so the visible part is filled whatever the pad's size.
#include <cstdint>
#include <functional>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// The most strokes one fill draws: a guard against absurd window sizes, far above what any
// real window needs.
constexpr int64_t kMaxFillStrokes = 100000;

// The surface's window in scale units, low and high on each axis, grown by margin on every side.
struct FillWindow {
  double minX, minY, maxX, maxY;
};
FillWindow gfFillWindow(const platform::DrawingSurface& surface, double margin);

// The least and greatest of (p - origin) . (ux, uy) over the window's points p.
void gsWindowProjection(const FillWindow& w, double originX, double originY, double ux, double uy, double& lo,
                        double& hi);

// Nested outlines 1, 2, ... last about (centreX, centreY), each inside the one before.
// gauge(i, x, y) measures the point (x, y) against outline i: convex in the point and least at the
// centre, growing with i, 1 on the outline, below inside and above outside. Gives the range of
// outlines that cross the window (first > lastVisible when none does).
void gsVisibleOutlines(const FillWindow& w, double centreX, double centreY, int64_t last,
                       const std::function<double(int64_t, double, double)>& gauge, int64_t& first,
                       int64_t& lastVisible);

}  // namespace qsb
