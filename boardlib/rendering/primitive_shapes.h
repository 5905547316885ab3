#pragma once
// Primitives that take more than one stroke: donuts and thermals (PRIMITIVES2), moirés and the
// line and arc definitions (PRIMITIVES3), each drawn at a placement point. Coordinates in an
// entry are relative to that point; scale is pixels per unit; onScreen false draws on the
// engine's printer. backColor cuts holes and gaps. No colour changes while a fixed drawing
// colour is in force on a picture box.
#include <cstdint>

#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// A ring (outer D1, inner D2; I1 0 circular, 1 square) filled solid in the current fill colour
// around a hole in backColor; afterwards the fill style is fillStyle and the fill colour
// fillColor.
void gsDrawDonut(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry, float scale,
                 float X, float Y, int32_t fillStyle, int32_t color, int32_t fillColor, int32_t backColor);
// A circular ring in color cut by a horizontal and a vertical spoke gap (D3 wide) in backColor;
// square thermals draw nothing. Afterwards the fore colour is color, the fill colour fillColor
// and the pen the spoke pen.
void gsDrawThermal(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry,
                   float scale, float X, float Y, int32_t fillStyle, int32_t color, int32_t fillColor,
                   int32_t backColor);
// Kind 15 donut, 16 thermal; other kinds nothing.
void gsDrawPrimitives2Shape(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry,
                            float scale, float X, float Y, int32_t fillStyle, int32_t color,
                            int32_t fillColor, int32_t backColor);

// Concentric hollow circles (I1 of them, the last the outer diameter D1) and a cross hair, in
// color.
void gsDrawMoire(platform::DrawingSurface& surface, bool onScreen, const Primitive3Entry& entry, float scale,
                 float X, float Y, int32_t fillStyle, int32_t color);
// Kind 20 moiré; 21 the line (width D1) from (D2, D3) to (D4, D5); 22 the arc from (D1, D2) about
// (D5, D6) to (D3, D4), clockwise when I1 is 0, width D7. Lines and arcs take a pen of their
// width at the scale when `scaled` (else 1 pixel) and put the pen width back.
void gsDrawPrimitives3Shape(platform::DrawingSurface& surface, bool onScreen, const Primitive3Entry& entry,
                            float scale, float X, float Y, int32_t fillStyle, int32_t color,
                            int32_t fillColor, int32_t backColor, bool scaled, bool flipX, bool flipY);

}  // namespace qsb
