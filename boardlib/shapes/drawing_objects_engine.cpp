#include "boardlib/shapes/drawing_objects_engine.h"

#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "platform/ui/surface.h"

namespace qsb::drawing_engine {

namespace {

bool FixedColor() { return State().fixedColorDraw; }

void SetFillStyleChecked(platform::DrawingSurface& surface, int32_t fillStyle) {
  if (fillStyle >= 0 && fillStyle <= 7) surface.SetFillStyle(static_cast<platform::FillStyle>(fillStyle));
}

}  // namespace

float gfGetViewScaleFactor(const platform::DrawingSurface& surface) {
  if (surface.PixelWidth() <= 0) return 0;
  return static_cast<float>(std::fabs(surface.ScaleWidth() / 500.0));
}

int32_t gfViewColor(int32_t index) {
  const auto& table = RenderingState().highlightColors;
  return index >= 0 && index < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(index)].Screen
                                                                  : 0;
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

void gsPrintArc(platform::DrawingSurface& printer, float x, float y, float radius, float startAngle,
                float endAngle, int32_t color) {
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

void gsDrawRoundedRectangle(platform::DrawingSurface& surface, bool toScreen, bool xFlipped, bool yFlipped,
                            float x1, float y1, float x2, float y2, float radius, float winMinX,
                            float winMinY, float winMaxX, float winMaxY, bool filled, int32_t fillColor) {
  qsb::gsDrawRoundedRectangle(surface, toScreen, xFlipped, yFlipped, x1, y1, x2, y2, radius, winMinX, winMinY,
                              winMaxX, winMaxY, filled, fillColor);
}

void gsDrawHexagon(platform::DrawingSurface& surface, bool toScreen, float size, float x, float y) {
  qsb::gsDrawHexagon(surface, toScreen, size, x, y, 0, 0, 0);
}

void gsDrawOctagon(platform::DrawingSurface& surface, bool toScreen, float size, float x, float y) {
  qsb::gsDrawOctagon(surface, toScreen, size, x, y, 0, 0, 0);
}

void gsDrawDiamond(platform::DrawingSurface& surface, bool toScreen, float width, float height, float x,
                   float y) {
  qsb::gsDrawDiamond(surface, toScreen, width, height, x, y, 0, 0, 0, 0);
}

void gsPrintTipSymbol(platform::DrawingSurface& printer, int32_t /*tipType*/, float x, float y, float size,
                      int32_t /*ySign*/, int32_t color) {
  printer.SetDrawWidth(1);
  printer.Circle(x, y, size, color);
}

}  // namespace qsb::drawing_engine
