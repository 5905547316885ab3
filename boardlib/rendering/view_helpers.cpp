#include "boardlib/rendering/view_helpers.h"

#include <utility>

#include "boardlib/core/library_state.h"
#include "platform/ui/surface.h"

namespace qsb {

bool gfPointInRect(float X, float Y, float X1, float Y1, float X2, float Y2) {
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  return X >= X1 && X <= X2 && Y >= Y1 && Y <= Y2;
}

void gsGetPrinterScaleArea(const platform::DrawingSurface& printer, float& left, float& top, float& right,
                           float& bottom) {
  left = static_cast<float>(printer.ScaleLeft());
  right = static_cast<float>(printer.ScaleLeft() + printer.ScaleWidth());
  top = static_cast<float>(printer.ScaleTop());
  bottom = static_cast<float>(printer.ScaleTop() + printer.ScaleHeight());
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

void gsSetRubberBandPen(platform::DrawingSurface& surface, int16_t maskMode) {
  const RenderState& rs = State().render;
  surface.SetFillStyle(platform::FillStyle::Transparent);
  surface.SetDrawMode(maskMode != 0 ? platform::DrawMode::NotXorPen : platform::DrawMode::XorPen);
  surface.SetForeColor(rs.rubberBandColor);
  surface.SetDrawWidth(rs.rubberBandWidth < 1 ? 1 : rs.rubberBandWidth);
}

}  // namespace qsb
