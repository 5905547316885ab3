#pragma once
// A Gerber layer's records drawn filled, the way Gerber viewers show a file, for the tests that
// set our pictures beside theirs: regions filled, and a negative image (%IPNEG) shown on its own,
// the window in the line colour with the artwork cleared out of it in the back colour. The views
// draw a negative layer through a mask of their own (boardlib/layers/layer_draw.cpp).
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/ui/surface.h"

namespace quorvex::test {

inline void DrawGerberPicture(platform::DrawingSurface& surface, const qsb::LineArray& lines,
                              const qsb::ShapeTables& tables, qsb::LineArrayStyle style, bool negative) {
  style.fillRegions = true;
  if (negative) {
    surface.Box(style.minX, style.minY, style.maxX, style.maxY, true, style.lineColor);
    const int32_t back = qsb::gfSystemColorToRGB(surface.BackColor());
    style.colorByNet = false;
    style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = back;
  }
  bool cancel = false;
  qsb::gsDrawLineArray(cancel, surface, true, lines, {}, tables, style);
}

}  // namespace quorvex::test
