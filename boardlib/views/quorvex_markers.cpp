/*
 * Draws the view's markers by inverting pixels and builds the texts that describe them. A record's
 * Set flag gates drawing, offsets and texts alike, so the marker records are the state they share.
 * Because an identical second drawing erases the first, an image must be removed with its old
 * record, style and circle size before any of these change. Coordinates stay in inches: an offset
 * is subtracted first, the difference is then converted to display units, and rounding to text
 * comes last. ViewMarkers supplies one view's records, styles and circle size to the drawing
 * functions.
 */
#include "boardlib/views/quorvex_markers.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/tip_symbols.h"
#include "boardlib/views/quorvex_click.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/control_label.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// Both modes undo themselves when repeated. XOR leaves the pen colour on black and NOT XOR leaves
// it on white, so the back colour decides which is used.
constexpr int16_t kNotXor = 10, kXor = 7;

// Marker 1 reads entry 15 and the datum entry 17. A table too short for the index gives colour 0
// instead of a read past its end.
int32_t MarkerColor(int32_t which) {
  const auto& table = RenderingState().highlightColors;
  const size_t i = static_cast<size_t>(14 + which);  // qvHLMarker1 .. qvHLDatum
  return i < table.size() ? table[i].Screen : 0;
}

bool IsSet(const MarkerRecords& m, qviWhichMarker which) { return m[static_cast<size_t>(which)].Set; }

std::string Pair(float x, float y, int32_t d) { return gfFormatValue(x, d) + ", " + gfFormatValue(y, d); }

}  // namespace

// Changes the record only and leaves PopUpText alone. Any image on the screen must be removed
// before this call, because the old position is lost here.
void gsSetMarkerRecord(int32_t which, qviSides side, float X, float Y, MarkerRecords& markers) {
  if (!ViewMarkers::Valid(which)) return;
  MarkerRecord& m = markers[static_cast<size_t>(which)];
  m.Set = true;
  m.X = X;
  m.Y = Y;
  m.Side = side;
}

void gsDrawMarker(platform::DrawingSurface& surface, bool toScreen, qviSides viewSide, int32_t which,
                  int32_t backColor, const MarkerRecords& markers, qviMarkerStyle style, float& circleSize) {
  if (!ViewMarkers::Valid(which)) return;
  const MarkerRecord& m = markers[static_cast<size_t>(which)];
  // Only qvBoth on the marker matches every view. A view whose own side is qvBoth does not show a
  // marker stored for a single side.
  if (!m.Set || (viewSide != m.Side && m.Side != qviSides::qvBoth)) return;
  platform::DrawingSurface* target = &surface;
  const int32_t color = MarkerColor(which);
  try {
    if (toScreen) {
      gsSetDrawPen(surface, color, 1, color, backColor != 0 ? kNotXor : kXor, 1, 0);
    } else {
      // Printing ignores the surface passed in; without a printer nothing is drawn.
      target = RenderingState().printer;
      if (!target) return;
      gsSetPrinterDrawWidth(0);
      target->SetForeColor(color);
      target->SetFillColor(color);
      target->SetFillStyle(platform::FillStyle::Transparent);
      target->SetDrawMode(platform::DrawMode::CopyPen);
    }
    platform::DrawingSurface& s = *target;
    const float L = static_cast<float>(s.ScaleLeft()), T = static_cast<float>(s.ScaleTop());
    const float W = static_cast<float>(s.ScaleWidth()), H = static_cast<float>(s.ScaleHeight());
    float dx = 0, dy = 0;
    // Gives both arms the same length, each with the sign of its axis, since a scale may run
    // backwards. W = 10 and H = -8 take the else branch: dx = 0.4, dy = -0.4. The sizes are
    // compared with their signs, so a negative height leaves the choice to a positive width.
    if (H > W) {
      dy = 0.04f * H;
      dx = std::copysign(std::fabs(dy), W);
    } else {
      dx = 0.04f * W;
      dy = std::copysign(std::fabs(dx), H);
    }
    const float X = m.X, Y = m.Y;
    switch (style) {
      case qviMarkerStyle::qvMSLargeCross:
      case qviMarkerStyle::qvMSBombSight:
        s.Line(L, Y, L + W, Y);
        s.Line(X, T, X, T + H);
        if (style == qviMarkerStyle::qvMSBombSight) {
          // Written back through the reference, so later drawings reuse this radius even when the
          // width has changed. A width of -20 gives 1.
          if (circleSize == 0) circleSize = std::fabs(0.05f * W);
          s.Circle(X, Y, circleSize);
        }
        break;
      case qviMarkerStyle::qvMSSmallCross:
      case qviMarkerStyle::qvMSBoxedSmallCross:
      case qviMarkerStyle::qvMSCircleAngledCross:
        // Ticks at the left and top edges, level with the marker, appear on the screen only.
        if (toScreen) {
          s.Line(L, Y, L + dx, Y);
          s.Line(X, T, X, T + dy);
        }
        // dx and dy reach from the centre, so each line is two arms long.
        s.Line(X - dx, Y, X + dx, Y);
        s.Line(X, Y - dy, X, Y + dy);
        // The box is one arm wide and high, centred on the marker; the circle symbol takes 0.3 of
        // an arm instead.
        if (style == qviMarkerStyle::qvMSBoxedSmallCross)
          s.Box(X - 0.5f * dx, Y - 0.5f * dy, X + 0.5f * dx, Y + 0.5f * dy, false);
        else if (style == qviMarkerStyle::qvMSCircleAngledCross)
          gsDrawCircleAngledCross(s, color, X, Y, std::fabs(0.3f * dx), H > 0 ? 1 : (H < 0 ? -1 : 0));
        break;
      default: break;
    }
  } catch (const platform::Error&) {
    // A surface that fails ends the drawing; the caller goes on.
  }
}

void gsClearMarker(platform::DrawingSurface& surface, int32_t which, int32_t backColor, qviSides viewSide,
                   MarkerRecords& markers, qviMarkerStyle style, float circleSize) {
  if (!ViewMarkers::Valid(which)) return;
  // Must run while Set is still true, since a clear marker is not drawn and its image would stay
  // behind. The image has to be on the screen already, or this call would paint it.
  gsDrawMarker(surface, true, viewSide, which, backColor, markers, style, circleSize);
  markers[static_cast<size_t>(which)].Set = false;
}

float gfConvInchesToUnits(float value, qviUnits units) {
  switch (units) {
    case qviUnits::qvInches: return value;
    case qviUnits::qvCentimeters: return value * 2.54f;
    case qviUnits::qvMilliInches: return value * 1000.0f;
    case qviUnits::qvMilliMeters: return value * 25.4f;
    default: return 0;
  }
}

namespace {
// A mode whose marker is clear falls back to the plain coordinate. With the datum at X = 1, a
// point at X = 3 in millimetres reads (3 - 1) * 25.4 = 50.8.
float DisplayValue(qviOffset mode, float v, const MarkerRecords& markers, qviUnits units, bool xAxis) {
  const MarkerRecord& datum = markers[static_cast<size_t>(qviWhichMarker::qvMarkerDatum)];
  const MarkerRecord& m1 = markers[static_cast<size_t>(qviWhichMarker::qvMarker1)];
  if (mode == qviOffset::qvFromDatum && datum.Set)
    v -= xAxis ? datum.X : datum.Y;
  else if (mode == qviOffset::qvFromMarker1 && m1.Set)
    v -= xAxis ? m1.X : m1.Y;
  return gfConvInchesToUnits(v, units);
}
}  // namespace

float gfGetDisplayX(qviOffset mode, float X, const MarkerRecords& markers, qviUnits units) {
  return DisplayValue(mode, X, markers, units, true);
}

float gfGetDisplayY(qviOffset mode, float Y, const MarkerRecords& markers, qviUnits units) {
  return DisplayValue(mode, Y, markers, units, false);
}

std::string gfFormatValue(float value, int32_t decimals) {
  if (value == 0) return "0";
  const double scale = std::pow(10.0, decimals);
  // Ties go to the even digit: 0.125 with 2 decimals becomes 12.5, then 12, and reads 0.12.
  const double rounded = platform::RoundHalfEven(static_cast<double>(value) * scale) / scale;
  // Catches small values that round away, including negative ones: -0.0004 with 3 decimals reads
  // "0", without a minus sign.
  if (rounded == 0) return "0";
  std::string text = platform::FormatSingle(static_cast<float>(rounded));
  const char separator = State().localeDecimalSeparator;
  if (separator != '.')
    for (char& c : text)
      if (c == '.') c = separator;
  return text;
}

std::string gfMarkerText(int32_t which, const MarkerRecords& markers, qviOffset mode, qviUnits units) {
  const MarkerRecord& m1 = markers[1];
  const MarkerRecord& m2 = markers[2];
  const int32_t d = gfGetUnitsDecimals(units);
  auto plain = [&](float v) { return gfConvInchesToUnits(v, units); };
  std::string text;
  if (m1.Set && !m2.Set) {
    // Marker 1 measured from itself would read 0, 0, so only the datum offset is honoured here.
    const qviOffset p1Mode = mode == qviOffset::qvFromDatum && IsSet(markers, qviWhichMarker::qvMarkerDatum)
                                 ? qviOffset::qvFromDatum
                                 : qviOffset::qvNoOffset;
    text = " Mk1 (" +
           Pair(gfGetDisplayX(p1Mode, m1.X, markers, units), gfGetDisplayY(p1Mode, m1.Y, markers, units), d) +
           ")";
  } else if (m1.Set && m2.Set) {
    // Offsets play no part once both markers are set. Markers at (1, 1) and (4, 5) in inches give
    // " Mk1-2 (3, 4) R: 5" for which 0.
    const float x1 = plain(m1.X), y1 = plain(m1.Y), x2 = plain(m2.X), y2 = plain(m2.Y);
    if (which == 0)
      text =
          " Mk1-2 (" + Pair(x2 - x1, y2 - y1, d) + ") R: " + gfFormatValue(std::hypot(x2 - x1, y2 - y1), d);
    else if (which == 1)
      text = " Mk1 (" + Pair(x1, y1, d) + ")";
    else if (which == 2)
      text = " Mk2 (" + Pair(x2, y2, d) + ")";
  } else if (m2.Set) {
    // Returns at once, so Marker 2 on its own gets no board coordinates.
    return " Mk2 (" + Pair(plain(m2.X), plain(m2.Y), d) + ")";
  } else {
    return {};
  }
  if (which > 0 && ViewMarkers::Valid(which)) {
    const MarkerRecord& m = markers[static_cast<size_t>(which)];
    std::shared_ptr<Product> product;  // the board search of the views, with the empty view key
    if (auto board = gfFindCircuitBoardAtXY(product, m.Side, m.X, m.Y, {}, false)) {
      float bx = 0, by = 0;
      gsToBoardDatumXY(*board, m.X, m.Y, bx, by);
      text += ", CB (" + Pair(plain(bx), plain(by), d) + ")";
    }
  }
  return text;
}

void gsShowPosition(float X, float Y, platform::ControlLabel& label, const MarkerRecords& markers,
                    qviOffset mode, qviUnits units) {
  if (mode != qviOffset::qvNoOffset && mode != qviOffset::qvFromDatum && mode != qviOffset::qvFromMarker1)
    return;
  const int32_t d = gfGetUnitsDecimals(units);
  const float x = gfGetDisplayX(mode, X, markers, units), y = gfGetDisplayY(mode, Y, markers, units);
  std::string text = " X: " + gfFormatValue(x, d) + ",  Y: " + gfFormatValue(y, d);
  // x and y are already offset and converted, so R is in display units too: 3 and 4 give 5.
  if (mode != qviOffset::qvNoOffset) text += ", R: " + gfFormatValue(std::sqrt(x * x + y * y), d);
  label.Caption = std::move(text);
}

void gsShowOffsetMode(qviOffset mode, platform::ControlLabel& label) {
  switch (mode) {
    case qviOffset::qvNoOffset: label.Caption = "No Offset"; break;
    case qviOffset::qvFromDatum: label.Caption = "From Datum"; break;
    case qviOffset::qvFromMarker1: label.Caption = "From Mark"; break;
    default: break;
  }
}

void gsStepOffsetMode(bool advance, const MarkerRecords& markers, qviOffset& mode) {
  if (advance) {
    const auto n = static_cast<int32_t>(mode);
    mode = n >= 2 ? qviOffset::qvNoOffset : static_cast<qviOffset>(n + 1);
  }
  // The datum test must come before the Marker 1 test, because skipping the datum can land on a
  // clear Marker 1. Advancing from No Offset with both clear goes 0, 1, 2 and back to 0.
  if (mode == qviOffset::qvFromDatum && !IsSet(markers, qviWhichMarker::qvMarkerDatum))
    mode = advance ? qviOffset::qvFromMarker1 : qviOffset::qvNoOffset;
  if (mode == qviOffset::qvFromMarker1 && !IsSet(markers, qviWhichMarker::qvMarker1))
    mode = qviOffset::qvNoOffset;
}

void ViewMarkers::Draw(platform::DrawingSurface& surface, qviSides viewSide, int32_t which,
                       int32_t backColor) {
  if (!Valid(which)) return;
  gsDrawMarker(surface, true, viewSide, which, backColor, records, styles[static_cast<size_t>(which)],
               circleSize);
}

void ViewMarkers::DrawAll(platform::DrawingSurface& surface, bool toScreen, qviSides viewSide,
                          int32_t backColor) {
  // All three markers share circleSize, so the first bomb sight drawn fixes the radius for the
  // others. On the screen this needs a picture without marker images, as a marker already there
  // would be erased.
  for (int32_t which = 1; which <= 3; ++which)
    gsDrawMarker(surface, toScreen, viewSide, which, backColor, records, styles[static_cast<size_t>(which)],
                 circleSize);
}

}  // namespace qsb
