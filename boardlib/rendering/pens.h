#pragma once
// Drawing pens and surface state: the pen slots of the drawing module (RenderingState()), the
// overlay pen and the fixed colour (State().fixedColorDraw), the visible area of a surface and
// pen widths that grow with the zoom.
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Sets the pen in this order: fore colour, fill style, fill colour, draw mode, width, and
// records each wanted value in the slot (0 to 2; another slot records nothing). Colours stay
// on the surface while a fixed colour is in force (still recorded); under the overlay pen every
// draw mode 1 to 16 becomes not-XOR (10); a mode outside 1 to 16 leaves the mode alone; widths
// below 1 give 1 and widths beyond the surface's widest pen give that. A member the surface
// refuses keeps its value and the next one is set.
void gsSetDrawPen(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle, int32_t fillColor,
                  int16_t drawMode, int16_t drawWidth, int16_t slot);
// The same, touching only the members in which the surface differs from the wanted pen (the
// surface it draws on is compared, not the slot, so that another view or a fixed-colour board
// drawn in between cannot leave a wrong colour in place).
void gsSetDrawPenIfChanged(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle,
                           int32_t fillColor, int16_t drawMode, int16_t drawWidth, int16_t slot);

// The visible area in the surface's scale units, min <= max on both axes.
void gsGetViewBounds(const platform::DrawingSurface& surface, float& minX, float& minY, float& maxX,
                     float& maxY);
void gsGetScaleBounds(const platform::DrawingSurface& surface, float& minX, float& minY, float& maxX,
                      float& maxY);

// The pen width in pixels of a line lineWidth wide at scale pixels per unit: 1 when not scaled,
// else |lineWidth x scale| rounded half to even, at least 1 and at most the widest pen.
int16_t gfScaledDrawWidth(bool scaled, float lineWidth, float scale);

// Draw mode 10 (not-XOR pen) when useNotXor is not 0, else 7 (XOR pen).
int16_t gfXorPenMode(int32_t useNotXor);

}  // namespace qsb
