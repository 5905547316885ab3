#pragma once
// The axis-aligned rectangle with rounded corners of pads, arrow boxes, overview elements,
// closed shapes and drawing objects, outlined or filled, on a picture box or the printer.
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Each of A and B below low becomes low, else above high becomes high (bounds as passed).
void gsClampPairToRange(float& A, float& B, float low, float high);

// The rectangle with corners (X1, Y1) and (X2, Y2) (any order) and corner radius, skipped when
// it misses the window (winX1..winX2, winY1..winY2, edges included). Filled: four solid corner
// circles and two solid bands in `colour`, the fore colour put back, fill style left solid and
// fill colour `colour`. Outline in the current fore colour: on the screen the edges whose own
// coordinate lies in the window, clamped to it, on the printer every edge clipped to the print
// window; and the four corner arcs, each the quarter that faces outwards as seen on a surface
// with the given axis flags. Failures end the drawing silently.
void gsDrawRoundedRectangle(platform::DrawingSurface& surface, bool onScreen, bool xMirrored, bool yDown,
                            float X1, float Y1, float X2, float Y2, float radius, float winX1, float winY1,
                            float winX2, float winY2, bool filled, int32_t colour);

}  // namespace qsb
