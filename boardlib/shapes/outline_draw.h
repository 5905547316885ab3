#pragma once
// Drawing a part or package body outline on a picture box or the printer, and dragging the whole
// outline or one of its vertices with the mouse (the package viewer's editing).
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

class Outline;

// Draws the outline: a rectangle as a box (filled by the surface's fill settings when fillStyle
// is 0), a closed outline hatched in fillColor when fillStyle is 0, then the vertex path in
// lineColor (edit also marks selected vertices and strokes a rectangle's path), the grown
// outline and the tolerance outlines whose Draw flag is set. toScreen false draws on the
// engine's printer. backColor is not used.
void psDrawOutline(const Outline& outline, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, int32_t backColor, bool edit, int32_t lineColor, int32_t fillStyle,
                   int32_t fillColor);

// Arms a drag of the outline (vertex 0: the whole outline): the drag state is cleared first.
void psResetOutlineDrag(const Outline& outline);
void psArmOutlineDrag(Outline& outline, int32_t vertex);
// One mouse step of an armed drag: records the press point, starts the drag once the pointer
// leaves the dead zone (started becomes true), then moves the image drawn with the not-XOR pen.
void psDragOutline(Outline& outline, platform::DrawingSurface& surface, float X, float Y, int32_t backColor,
                   bool& started);
// Places the dragged vertex at (X, Y) (vertex 1 too when the last record of a closed outline is
// dragged) and disarms the drag.
void psFinishOutlineVertexDrag(Outline& outline, float X, float Y);

}  // namespace qsb
