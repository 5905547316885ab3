#pragma once
// Small helpers of the rendering engine shared by the model's drawing passes: the point-in-box
// test, the printer's scale area and the rubber-band pen.
#include <cstdint>

#include "boardlib/rendering/render_state.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// True when X lies between X1 and X2 and Y between Y1 and Y2, edges included, the corners in
// any order.
bool gfPointInRect(float X, float Y, float X1, float Y1, float X2, float Y2);

// The surface's scale area: left = ScaleLeft, right = left + ScaleWidth, top = ScaleTop,
// bottom = top + ScaleHeight, each pair put in ascending order.
void gsGetPrinterScaleArea(const platform::DrawingSurface& printer, float& left, float& top, float& right,
                           float& bottom);

// Transparent fill, draw mode mask (10) when maskMode is not 0 and XOR (7) otherwise, and the
// rubber band's pen colour and width.
void gsSetRubberBandPen(platform::DrawingSurface& surface, int16_t maskMode);

}  // namespace qsb
