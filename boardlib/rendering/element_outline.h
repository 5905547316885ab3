#pragma once
// One drawing element in the simplified form of the overview control: lines, boxes, circles,
// rounded boxes, gun sights and oblongs in the surface's current pen; other shapes draw nothing.
#include <cstdint>

#include "boardlib/enums/drawing.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// (x1, y1) and (x2, y2) are the element's points (a circle's and gun sight's centre is the
// first), radius its radius; the window is used by rounded boxes only. An oblong is the slot in
// the box of its two points (any order) with half-circle ends of half its shorter side:
// outlineOnly not 0 gives its outline, 0 two full end circles and the box between them.
// Failures end the drawing silently.
void gsDrawElementOutline(platform::DrawingSurface& surface, bool xMirrored, bool yDown,
                          qviDrawingShapes shape, float x1, float y1, float x2, float y2, float radius,
                          int32_t outlineOnly, float winX1, float winY1, float winX2, float winY2);

}  // namespace qsb
