#pragma once
// The printer primitives: lines, rectangles, circles and arcs printed on the engine's printer
// (RenderingState().printer) clipped to the print window (RenderingState().printX/YMin/Max), the
// thinnest pen (minPenWidth) and print colours by palette.
#include <cstdint>
#include <optional>

namespace qsb {

// Sets the printer's pen width: the thinnest pen when width is 0 or thinner than it.
void gsSetPrinterDrawWidth(int16_t width);
// Prints the part of the segment inside the print window (edges included) in colour.
void gsPrintLine(float x1, float y1, float x2, float y2, int32_t colour, int16_t width);
// Prints the rectangle with corners (x1, y1), (x2, y2) turned by rotation degrees about its
// centre: filled ones solid in fillColour inside an outline in colour. Turned by other than a
// right angle (gfIsRightAngle) it prints its turned outline, clipped. Partly outside, an upright
// rectangle is squeezed into the window. ForeColor is left colour, except after an open upright
// rectangle wholly inside, which leaves it black (0).
void gsPrintRectangle(float x1, float y1, float x2, float y2, bool filled, float rotation, int32_t colour,
                      int32_t fillColour, bool thinPen);
// The whole circle when its centre lies in the print window, else nothing.
void gsPrintCircle(float x, float y, float radius, int32_t fillStyle, int32_t colour, int32_t fillColour,
                   int16_t width);
// The arc (radians, counter-clockwise) in the thinnest pen and ForeColor when its centre lies
// in the print window.
// In the printer's current ForeColor, or in `colour` where the caller gives one.
void gsPrintArc(float x, float y, float radius, float startAngle, float endAngle,
                std::optional<int32_t> colour = {});
// The colour to print a view colour with under the printer palette: black under black and white,
// else the entry's grey or colour print colour (an index outside the table raises
// subscript-out-of-range).
int32_t gfGetPrintColor(int16_t index);
// The value halfway between a and b.
float gfGetMidValue(float a, float b);

// Window tests and clamping (edges belong to the window).
bool pfLineInsidePrintWindow(float x1, float y1, float x2, float y2);
bool pfLineOutsidePrintWindow(float x1, float y1, float x2, float y2);
void psClampToPrintWindow(float& x1, float& y1, float& x2, float& y2);
// The outline of the box turned by rotation degrees about its centre, each edge clipped.
void psPrintRotatedRectOutline(float maxX, float maxY, float minX, float minY, float rotation);

}  // namespace qsb
