#pragma once
// Unfilled symbol outlines in the target's fore colour: triangle, cross, octagon with angled
// cross, and the oval of closed shapes. onScreen false draws on the engine's printer.
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// An equilateral triangle of side `size`, apex up, its box centred on (X, Y).
void gsDrawTriangle(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y);
// A horizontal and a vertical line `size` long through (X, Y).
void gsDrawCross(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y);
// An octagon with its corners on the axes and diagonals at size/2 from (X, Y), and its two
// diagonals.
void gsDrawOctagonAngledCross(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y);
// The oval of a closed shape: a width x height box about (X, Y) turned by rotation degrees, its
// short sides rounded into half circles within the box (a circle when the sides are equal);
// flipX and flipY are the surface's axis flags. The window and colour that closed shapes pass
// are not used. On the printer the sides are clipped to the print window. Failures end the
// drawing silently.
void gsDrawOvalOutline(platform::DrawingSurface& surface, bool onScreen, bool flipX, bool flipY, float width,
                       float height, float X, float Y, float rotation, float winMinX, float winMinY, float winMaxX,
                       float winMaxY, int32_t colour);

}  // namespace qsb
