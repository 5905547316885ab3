#pragma once
// View geometry helpers of the rendering engine: turned rectangles and their corners, point
// tests, the printer's scale area and the rubber-band pen.
#include <cstdint>
#include <vector>

#include "boardlib/rendering/render_state.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// One corner of a turned rectangle.
struct CornerPoint {
  float X = 0, Y = 0;
};
// Four corners, indices 0 to 3, in order around the rectangle.
using CornerList = std::vector<CornerPoint>;

// True when X lies between X1 and X2 and Y between Y1 and Y2, edges included, the corners in
// any order.
bool gfPointInRect(float X, float Y, float X1, float Y1, float X2, float Y2);
// True when the point lies no further than radius from the centre (the distance taken as a
// 32-bit float), the rim included.
bool gfPointInCircle(float X, float Y, float centerX, float centerY, float radius);

// True when the two points are no further apart than limit.
bool gfPointsWithinDistance(float x1, float y1, float x2, float y2, float limit);

// The surface's scale area: left = ScaleLeft, right = left + ScaleWidth, top = ScaleTop,
// bottom = top + ScaleHeight, each pair put in ascending order.
void gsGetPrinterScaleArea(const platform::DrawingSurface& printer, float& left, float& top, float& right,
                           float& bottom);

// The corners of a width x height rectangle about the centre turned by rotation (degrees):
// (-w/2, -h/2), (w/2, -h/2), (w/2, h/2), (-w/2, h/2) turned, exact at quarter turns.
void gsGetRotatedRectCorners(float centerX, float centerY, float width, float height, float rotation,
                             CornerList& corners);
// The closed outline through the four corners in the surface's fore colour. Fewer than four
// corners raise subscript-out-of-range.
void gsDrawCornerBox(platform::DrawingSurface& surface, const CornerList& corners);
// Centre and side lengths back from four corners, upright or turned. Fewer than four corners
// raise subscript-out-of-range.
void gsGetRectFromCorners(const CornerList& corners, float& centerX, float& centerY, float& width,
                          float& height);
// The rectangle turned by 45 (x2 > x1) or 135 degrees whose diagonal runs from (x1, y1) to
// (x2, y2): its width, height and angle in degrees.
void gsGetRectFromDiagonal(float x1, float y1, float x2, float y2, float& width, float& height, float& angle);

// The pen for the rubber bands of the board view: transparent fill, not-XOR (10) on a view
// whose back colour is not black and XOR (7) on black, so that drawing a band twice removes it;
// during a zoom or linked-view drag the view-port outline colour and width 2, otherwise grey
// and width 1. Colours stay while a fixed drawing colour is in force.
void gsSetRubberBandPen(platform::DrawingSurface& surface, int32_t backColor);

}  // namespace qsb
