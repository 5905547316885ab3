#include "boardlib/shapes/drawing_objects_engine.h"

#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "platform/ui/surface.h"

namespace qsb::drawing_engine {

namespace {

constexpr double kPi = 3.14159265358979;

bool FixedColor() { return State().fixedColorDraw; }

void SetFillStyleChecked(platform::DrawingSurface& surface, int32_t fillStyle) {
  if (fillStyle >= 0 && fillStyle <= 7) surface.SetFillStyle(static_cast<platform::FillStyle>(fillStyle));
}

// A closed figure through the corners, as lines.
void Outline(platform::DrawingSurface& surface, const std::vector<double>& xy) {
  const size_t n = xy.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    surface.Line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
  }
}

// A regular figure of `corners` corners on a circle of half the size, the first on +X.
void RegularFigure(platform::DrawingSurface& surface, int corners, float size, float x, float y, double turn) {
  std::vector<double> xy;
  const double r = size / 2.0;
  for (int i = 0; i < corners; ++i) {
    const double a = turn + 2 * kPi * i / corners;
    xy.push_back(x + r * std::cos(a));
    xy.push_back(y + r * std::sin(a));
  }
  Outline(surface, xy);
}

}  // namespace

float gfGetViewScaleFactor(const platform::DrawingSurface& surface) {
  if (surface.PixelWidth() <= 0) return 0;
  return static_cast<float>(std::fabs(surface.ScaleWidth() / 500.0));
}

int32_t gfGetPaletteColor(int32_t viewColor, int32_t colorPrintColor, int32_t greyColor, bool onScreen) {
  if (onScreen) return viewColor;
  switch (State().views.printerPalette) {
    case 0: return greyColor;
    case 2: return colorPrintColor;
    default: return 0;
  }
}

int32_t gfViewColor(int32_t index) {
  const auto& table = State().views.highlightColors;
  return index >= 0 && index < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(index)].Screen : 0;
}

void gsSetDrawPen(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle, int32_t fillColor,
                  int16_t drawMode, int32_t drawWidth, int16_t /*slot*/) {
  if (!FixedColor()) surface.SetForeColor(foreColor);
  SetFillStyleChecked(surface, fillStyle);
  if (!FixedColor()) surface.SetFillColor(fillColor);
  if (drawMode >= 1 && drawMode <= 16) surface.SetDrawMode(static_cast<platform::DrawMode>(drawMode));
  surface.SetDrawWidth(drawWidth < 1 ? 1 : drawWidth);
}

void gsSetDrawPenIfChanged(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle,
                           int32_t fillColor, int16_t drawMode, int32_t drawWidth, int16_t /*slot*/) {
  if (!FixedColor() && surface.ForeColor() != foreColor) surface.SetForeColor(foreColor);
  if (static_cast<int32_t>(surface.FillStyle()) != fillStyle) SetFillStyleChecked(surface, fillStyle);
  if (!FixedColor() && surface.FillColor() != fillColor) surface.SetFillColor(fillColor);
  if (drawMode >= 1 && drawMode <= 16 && static_cast<int32_t>(surface.DrawMode()) != drawMode)
    surface.SetDrawMode(static_cast<platform::DrawMode>(drawMode));
  const int32_t width = drawWidth < 1 ? 1 : drawWidth;
  if (surface.DrawWidth() != width) surface.SetDrawWidth(width);
}

void gsClampPairToRange(float& value1, float& value2, float low, float high) {
  if (value1 < low) value1 = low;
  if (value1 > high) value1 = high;
  if (value2 < low) value2 = low;
  if (value2 > high) value2 = high;
}

bool gfPointInCircle(float X, float Y, float centerX, float centerY, float radius) {
  const double dx = static_cast<double>(X) - centerX, dy = static_cast<double>(Y) - centerY;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy)) <= radius;
}

void gsPrintLine(platform::DrawingSurface& printer, float x1, float y1, float x2, float y2, int32_t color,
                 int32_t width) {
  printer.SetDrawWidth(width < 1 ? 1 : width);
  printer.Line(x1, y1, x2, y2, color);
}

void gsPrintRectangle(platform::DrawingSurface& printer, float x1, float y1, float x2, float y2, bool filled,
                      float /*rotation*/, int32_t color, int32_t fillColor, bool thinPen) {
  if (thinPen) printer.SetDrawWidth(1);
  if (filled) {
    printer.SetFillColor(fillColor);
    printer.SetFillStyle(platform::FillStyle::Solid);
  } else {
    printer.SetFillStyle(platform::FillStyle::Transparent);
  }
  printer.Box(x1, y1, x2, y2, false, color);
}

void gsPrintCircle(platform::DrawingSurface& printer, float x, float y, float radius, int32_t fillStyle,
                   int32_t color, int32_t fillColor, int32_t width) {
  if (width >= 1) printer.SetDrawWidth(width);
  SetFillStyleChecked(printer, fillStyle);
  printer.SetFillColor(fillColor);
  printer.Circle(x, y, radius, color);
}

void gsPrintArc(platform::DrawingSurface& printer, float x, float y, float radius, float startAngle, float endAngle,
                int32_t color) {
  printer.Arc(x, y, radius, startAngle, endAngle, color);
}

void gsDrawRotatedText(platform::DrawingSurface& surface, const std::string& faceName, float size, bool bold,
                       std::string_view text, float angle, float x, float y) {
  const platform::FontSpec kept = surface.Font();
  platform::FontSpec turned = kept;
  turned.name = faceName;
  turned.size = size;
  turned.bold = bold;
  turned.rotation = static_cast<int32_t>(std::lround(angle * 10.0f));
  surface.SetFont(turned);
  surface.DrawText(x, y, text);
  surface.SetFont(kept);
}

void gsPrintRotatedText(platform::DrawingSurface& printer, double /*originX*/, double /*originY*/,
                        std::string_view text, float angle, float size, float x, float y) {
  gsDrawRotatedText(printer, printer.Font().name, size, false, text, angle, x, y);
}

void gsDrawRoundedRectangle(platform::DrawingSurface& surface, bool /*toScreen*/, bool /*xFlipped*/,
                            bool /*yFlipped*/, float x1, float y1, float x2, float y2, float radius, float winMinX,
                            float winMinY, float winMaxX, float winMaxY, bool /*filled*/, int32_t /*fillColor*/) {
  const float left = std::fmin(x1, x2), right = std::fmax(x1, x2);
  const float bottom = std::fmin(y1, y2), top = std::fmax(y1, y2);
  if (right < winMinX || left > winMaxX || top < winMinY || bottom > winMaxY) return;
  const float r = radius;
  surface.Line(left + r, bottom, right - r, bottom);
  surface.Line(left + r, top, right - r, top);
  surface.Line(left, bottom + r, left, top - r);
  surface.Line(right, bottom + r, right, top - r);
  if (r > 0) {
    surface.Arc(left + r, top - r, r, kPi / 2, kPi);
    surface.Arc(left + r, bottom + r, r, kPi, 3 * kPi / 2);
    surface.Arc(right - r, bottom + r, r, 3 * kPi / 2, 2 * kPi);
    surface.Arc(right - r, top - r, r, 0, kPi / 2);
  }
}

void gsDrawRotatedBox(platform::DrawingSurface& surface, bool /*toScreen*/, float x1, float y1, float x2, float y2,
                      float /*rotation*/) {
  surface.Box(x1, y1, x2, y2, false);
  const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  surface.Line(cx, y1, cx, y2);
  surface.Line(x1, cy, x2, cy);
}

void gsDrawTriangleSymbol(platform::DrawingSurface& surface, bool /*toScreen*/, float size, float x, float y) {
  const float h = size * 0.8660254037844f / 2;
  Outline(surface, {x - size / 2, y - h, x, y + h, x + size / 2, y - h});
}

void gsDrawHexagon(platform::DrawingSurface& surface, bool /*toScreen*/, float size, float x, float y) {
  RegularFigure(surface, 6, size, x, y, 0);
}

void gsDrawOctagon(platform::DrawingSurface& surface, bool /*toScreen*/, float size, float x, float y) {
  RegularFigure(surface, 8, size, x, y, kPi / 8);
}

void gsDrawDiamond(platform::DrawingSurface& surface, bool /*toScreen*/, float width, float height, float x, float y) {
  Outline(surface, {x - width / 2, y, x, y + height / 2, x + width / 2, y, x, y - height / 2});
}

void gsDrawCrossSymbol(platform::DrawingSurface& surface, bool /*toScreen*/, float size, float x, float y) {
  surface.Line(x, y - size / 2, x, y + size / 2);
  surface.Line(x - size / 2, y, x + size / 2, y);
}

void gsDrawOctagonCrossSymbol(platform::DrawingSurface& surface, bool /*toScreen*/, float size, float x, float y) {
  const float r = size / 2, d = r * 0.7071067811865f;
  Outline(surface, {x + r, y, x + d, y + d, x, y + r, x - d, y + d, x - r, y, x - d, y - d, x, y - r, x + d, y - d});
  surface.Line(x - d, y - d, x + d, y + d);
  surface.Line(x - d, y + d, x + d, y - d);
}

void gsDrawTipSymbol(platform::DrawingSurface& surface, int32_t /*tipType*/, float x, float y, float size,
                     int32_t /*ySign*/) {
  surface.Circle(x, y, size);
}

void gsPrintTipSymbol(platform::DrawingSurface& printer, int32_t /*tipType*/, float x, float y, float size,
                      int32_t /*ySign*/, int32_t color) {
  printer.SetDrawWidth(1);
  printer.Circle(x, y, size, color);
}

}  // namespace qsb::drawing_engine
