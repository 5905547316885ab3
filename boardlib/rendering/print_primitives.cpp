/*
 * Draws lines, boxes, circles and arcs on the shared printer and holds straight shapes to the
 * shared print window. The line and rectangle routines sort a shape with the inside and outside
 * tests, then draw it whole, squeeze it by clamping or pass its edges to the exact clipper.
 * Circles and arcs are judged by their centre alone. Without a printer, lines and rectangles
 * quietly do nothing, while circles and arcs raise an error. Pen, fill and fore colour stay set on
 * the printer after a call, so the order of calls affects later shapes.
 */
#include "boardlib/rendering/print_primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr const char* kSource = "Printer";

platform::PrinterSurface* Printer() { return RenderingState().printer; }

platform::PrinterSurface& NeedPrinter() {
  if (!Printer()) platform::Raise(platform::err::kObjectNotSet, kSource, "No printer is attached");
  return *Printer();
}

bool PointInWindow(double x, double y) {
  const RenderState& r = RenderingState();
  return x >= r.printXMin && x <= r.printXMax && y >= r.printYMin && y <= r.printYMax;
}

// Clips the segment to the window (edges included); false when nothing of it lies inside. A
// point where the segment meets an edge is computed on that edge exactly; an end inside the
// window stays first, and two crossings come in the order bottom, top, left, right edge.
bool ClipToWindow(double& x1, double& y1, double& x2, double& y2) {
  const RenderState& r = RenderingState();
  const double edgeValue[4] = {r.printYMin, r.printYMax, r.printXMin, r.printXMax};
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  int edge0 = -1, edge1 = -1;
  const double p[4] = {-dy, dy, -dx, dx};
  const double q[4] = {y1 - r.printYMin, r.printYMax - y1, x1 - r.printXMin, r.printXMax - x1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge never crosses it, so only the side it lies on counts;
    // skipping it also avoids a division by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Negative p means the segment runs inwards over this edge, so the latest entry wins;
    // otherwise the earliest exit wins. In a window of 0 to 10 both ways, (-5, 5) to (15, 5) gives
    // t0 = 5/20 = 0.25 at the left edge and t1 = 15/20 = 0.75 at the right.
    if (p[i] < 0) {
      if (t > t0) t0 = t, edge0 = i;
    } else if (t < t1) {
      t1 = t, edge1 = i;
    }
  }
  // Entry after exit means the segment passes a corner outside: in the same window (-5, 8) to (2,
  // 15) has t0 = 5/7 and t1 = 2/7.
  if (t0 > t1) return false;
  // An edge is recorded only when its p is not zero, so the divisor here is not zero either. x1
  // and y1 must keep their original values until both crossings are worked out.
  auto onEdge = [&](int edge, double& x, double& y) {
    if (edge < 2) {
      y = edgeValue[edge];
      x = x1 + (y - y1) * dx / dy;
    } else {
      x = edgeValue[edge];
      y = y1 + (x - x1) * dy / dx;
    }
  };
  double ax = x1, ay = y1, bx = x2, by = y2;
  if (edge0 >= 0) onEdge(edge0, ax, ay);
  if (edge1 >= 0) onEdge(edge1, bx, by);
  const bool firstInside = edge0 < 0, secondInside = edge1 < 0;
  // The result can run against the input's direction: (15, 5) to (-5, 5) enters at edge 3 and
  // leaves at edge 2, so it comes out as (0, 5) to (10, 5).
  if ((!firstInside && secondInside) || (!firstInside && !secondInside && edge1 < edge0)) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  x1 = ax, y1 = ay, x2 = bx, y2 = by;
  return true;
}

void ClippedLine(platform::PrinterSurface& printer, double x1, double y1, double x2, double y2,
                 std::optional<int32_t> colour) {
  if (ClipToWindow(x1, y1, x2, y2)) printer.Line(x1, y1, x2, y2, colour);
}

}  // namespace

bool pfLineInsidePrintWindow(float x1, float y1, float x2, float y2) {
  return PointInWindow(x1, y1) && PointInWindow(x2, y2);
}

// True only when both ends lie beyond the same edge. A diagonal that misses the window past a
// corner gives false and is left for ClipToWindow to reject.
bool pfLineOutsidePrintWindow(float x1, float y1, float x2, float y2) {
  const RenderState& r = RenderingState();
  return (x1 < r.printXMin && x2 < r.printXMin) || (x1 > r.printXMax && x2 > r.printXMax) ||
         (y1 < r.printYMin && y2 < r.printYMin) || (y1 > r.printYMax && y2 > r.printYMax);
}

void psClampToPrintWindow(float& x1, float& y1, float& x2, float& y2) {
  // std::clamp needs each minimum to be no greater than its maximum, so the window must be laid
  // out in that order.
  const RenderState& r = RenderingState();
  x1 = std::clamp(x1, r.printXMin, r.printXMax);
  x2 = std::clamp(x2, r.printXMin, r.printXMax);
  y1 = std::clamp(y1, r.printYMin, r.printYMax);
  y2 = std::clamp(y2, r.printYMin, r.printYMax);
}

void gsSetPrinterDrawWidth(int16_t width) {
  RenderState& r = RenderingState();
  // The shared minimum is corrected even when no printer is attached.
  if (r.minPenWidth == 0) r.minPenWidth = 1;
  if (!Printer()) return;
  try {
    Printer()->SetDrawWidth(width <= 0 || width < r.minPenWidth ? r.minPenWidth : width);
  } catch (const platform::Error&) {
  }
}

void gsPrintLine(float x1, float y1, float x2, float y2, int32_t colour, int16_t width) {
  gsSetPrinterDrawWidth(width);
  platform::PrinterSurface* printer = Printer();
  if (!printer) return;
  try {
    if (pfLineOutsidePrintWindow(x1, y1, x2, y2)) return;
    if (pfLineInsidePrintWindow(x1, y1, x2, y2)) {
      printer->Line(x1, y1, x2, y2, colour);
      return;
    }
    float cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    psClampToPrintWindow(cx1, cy1, cx2, cy2);
    // Nearly upright or level lines need only their long direction clamped. Clamping both
    // coordinates of a slanted line would change its slope, so that case goes to the clipper.
    if (std::fabs(x1 - x2) < 0.0001f) {
      printer->Line(x1, cy1, x2, cy2, colour);
    } else if (std::fabs(y1 - y2) < 0.0001f) {
      printer->Line(cx1, y1, cx2, y2, colour);
    } else {
      ClippedLine(*printer, x1, y1, x2, y2, colour);
    }
  } catch (const platform::Error&) {
  }
}

void psPrintRotatedRectOutline(float maxX, float maxY, float minX, float minY, float rotation) {
  platform::PrinterSurface* printer = Printer();
  if (!printer) return;
  CornerList corners;
  gsGetRotatedRectCorners(gfGetMidValue(minX, maxX), gfGetMidValue(minY, maxY), maxX - minX, maxY - minY,
                          rotation, corners);
  for (size_t i = 0; i < 4; ++i) {
    const CornerPoint& a = corners[i];
    const CornerPoint& b = corners[(i + 1) % 4];
    // No colour is passed, so the edges take the fore colour that gsPrintRectangle has set
    // beforehand.
    ClippedLine(*printer, a.X, a.Y, b.X, b.Y, std::nullopt);
  }
}

void gsPrintRectangle(float x1, float y1, float x2, float y2, bool filled, float rotation, int32_t colour,
                      int32_t fillColour, bool thinPen) {
  platform::PrinterSurface* printer = Printer();
  // Without thinPen the box is drawn with whatever pen width an earlier call left.
  if (thinPen) gsSetPrinterDrawWidth(1);
  if (!printer) return;
  try {
    if (filled) {
      printer->SetFillStyle(platform::FillStyle::Solid);
      printer->SetFillColor(fillColour);
    } else {
      printer->SetFillStyle(platform::FillStyle::Transparent);
    }
    printer->SetForeColor(colour);
    const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (!gfIsRightAngle(rotation)) {
      psPrintRotatedRectOutline(maxX, maxY, minX, minY, rotation);
      return;
    }
    // A right-angle turn prints the box between the corners as given: callers pass the box in
    // board orientation (a part's body box), as the screen draws it.
    if (pfLineOutsidePrintWindow(x1, y1, x2, y2)) return;
    // Two opposite corners inside mean the whole box is inside. Otherwise, in a window of 0 to 10,
    // a box from (-5, -5) to (5, 5) is squeezed to (0, 0) to (5, 5).
    if (!pfLineInsidePrintWindow(x1, y1, x2, y2)) {
      // Squeezed into the window; a filled box is painted whole in the outline colour.
      psClampToPrintWindow(x1, y1, x2, y2);
      printer->Box(x1, y1, x2, y2, filled);
      return;
    }
    if (filled) {
      printer->Box(x1, y1, x2, y2, false);
      return;
    }
    // The outline goes in its own colour with the fore colour left black: arcs printed after an
    // open rectangle take that black.
    printer->SetForeColor(0);
    printer->Box(x1, y1, x2, y2, false, colour);
  } catch (const platform::Error&) {
  }
}

void gsPrintCircle(float x, float y, float radius, int32_t fillStyle, int32_t colour, int32_t fillColour,
                   int16_t width) {
  gsSetPrinterDrawWidth(width);
  platform::PrinterSurface& printer = NeedPrinter();
  // Checked before the narrowing cast; by then only the pen width has been changed.
  if (fillStyle < INT16_MIN || fillStyle > INT16_MAX) platform::Raise(platform::err::kOverflow, kSource);
  printer.SetFillStyle(static_cast<platform::FillStyle>(fillStyle));
  printer.SetFillColor(fillColour);
  // A circle centred near an edge may reach beyond the window, and one centred outside is dropped
  // even if part of it would show.
  if (PointInWindow(x, y)) printer.Circle(x, y, radius, colour);
}

void gsPrintArc(float x, float y, float radius, float startAngle, float endAngle, std::optional<int32_t> colour) {
  gsSetPrinterDrawWidth(0);
  platform::PrinterSurface& printer = NeedPrinter();
  if (PointInWindow(x, y)) printer.Arc(x, y, radius, startAngle, endAngle, colour);
}

int32_t gfGetPrintColor(int16_t index) {
  const int32_t palette = PrintingState().printerPalette;
  // Black and white returns before the table is consulted, so here even an index outside it gives
  // 0 instead of an error.
  if (palette == 1) return 0;
  const auto& colors = RenderingState().highlightColors;
  if (index < 0 || static_cast<size_t>(index) >= colors.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetPrintColor");
  const HighlightColor& c = colors[static_cast<size_t>(index)];
  return palette == 0 ? c.GreyScale : c.Printer;
}

// Adds half the difference to the smaller value, so 6 and 2 give 2 + 4/2 = 4.
float gfGetMidValue(float a, float b) { return a >= b ? b + (a - b) / 2 : a + (b - a) / 2; }

}  // namespace qsb
