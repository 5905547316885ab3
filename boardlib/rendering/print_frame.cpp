/*
 * Paints the white margin strips and the frame of the printed area, both measured inward from the
 * bounds that gsGetScaleBounds reports. Each function leaves some pen settings changed, so code
 * that draws afterwards must set its own.
 */
#include "boardlib/rendering/print_frame.h"

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/pens.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kFrameWhite = 16777215;
}

void gsClearPrintMargins(platform::DrawingSurface& surface, float margin) {
  const int32_t fore = surface.ForeColor(), fill = surface.FillColor();
  surface.SetForeColor(kFrameWhite);
  surface.SetFillColor(kFrameWhite);
  surface.SetDrawWidth(1);
  surface.SetDrawMode(platform::DrawMode::CopyPen);
  surface.SetFillStyle(platform::FillStyle::Solid);
  float minX, minY, maxX, maxY;
  gsGetScaleBounds(surface, minX, minY, maxX, maxY);
  // The four strips run the full length of their sides and overlap in the corners, which leaves no
  // corner unpainted.
  surface.Box(minX + margin, minY, minX, maxY, true, kFrameWhite);
  surface.Box(maxX - margin, minY, maxX, maxY, true, kFrameWhite);
  surface.Box(minX, minY + margin, maxX, minY, true, kFrameWhite);
  surface.Box(minX, maxY - margin, maxX, maxY, true, kFrameWhite);
  surface.SetForeColor(fore);
  surface.SetFillColor(fill);
}

void gsDrawPrintAreaFrame(platform::DrawingSurface& surface, float margin) {
  float minX, minY, maxX, maxY;
  gsGetScaleBounds(surface, minX, minY, maxX, maxY);
  surface.SetDrawWidth(2);
  // With a fixed colour in force the frame takes the surface's present fore colour.
  if (!State().fixedColorDraw) surface.SetForeColor(0);
  surface.SetFillStyle(platform::FillStyle::Transparent);
  surface.Box(minX + margin, minY + margin, maxX - margin, maxY - margin, false);
}

}  // namespace qsb
