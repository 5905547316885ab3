#pragma once
// Pad shapes without a surface primitive of their own: hexagons, octagons and diamonds drawn as
// outlines and filled with nested outlines; turned rectangles filled with lines a pixel apart;
// the stroke of an oblong pad; and the dispatcher that draws a PRIMITIVES1 entry.
//
// Sizes and positions are in the surface's scale units; scale is pixels per unit; onScreen
// false draws on the engine's printer.
#include <cstdint>

#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Outlines only, in the target's fore colour.
void gsDrawHexagonOutline(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y);
void gsDrawOctagonOutline(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y);
void gsDrawDiamondOutline(platform::DrawingSurface& surface, bool onScreen, float width, float height,
                          float X, float Y, float rotation);

// The outline with a 2-pixel pen in the current fore colour; with scale > 0 and a solid fill
// style on the given surface, filled by ever smaller outlines 4.5 pixels apart drawn with a
// 3-pixel pen in fillColor, after which the fore colour is penColor. Scale 0 asks for the
// outline alone and leaves the fore colour as it was. The pen width is put back on a picture
// box and left at 1 on the printer. A hexagon and octagon's size is their width across corners.
// A fill of more than 20000 rings draws only those that reach the window of the surface drawn on.
void gsDrawHexagon(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y,
                   float scale, int32_t penColor, int32_t fillColor);
void gsDrawOctagon(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y,
                   float scale, int32_t penColor, int32_t fillColor);
void gsDrawDiamond(platform::DrawingSurface& surface, bool onScreen, float width, float height, float X,
                   float Y, float rotation, float scale, int32_t penColor, int32_t fillColor);

// A rectangular pad. Unturned: one box in the caller's pen and fill. Turned (radians, about the
// centre): with a solid fill style, lines a pixel apart in fillColor across its width (those that
// reach the window of the surface drawn on), then the outline in penColor; leaves a 2-pixel pen
// and the fore colour penColor.
void gsDrawRectPad(platform::DrawingSurface& surface, bool onScreen, float width, float height, float X,
                   float Y, float rotation, int32_t penColor, int32_t fillColor);

// The round-ended stroke that draws an oblong turned by rotation: its pen width in pixels (the
// shorter side at the scale, rounded half to even, at most the widest pen) and the half vector
// from its centre to one stroke end.
void gsGetOblongStroke(float width, float height, float rotation, int16_t& penWidth, float& halfDX,
                       float& halfDY, float scale);

// One PRIMITIVES1 entry at (X, Y): circles, centred rectangles, diamonds, hexagons and octagons
// (the last three as outlines, leaving the fore colour alone); other kinds draw nothing.
void gsDrawPrimitiveShape(platform::DrawingSurface& surface, bool onScreen, const Primitive1Entry& entry,
                          float X, float Y, int32_t penColor, int32_t fillColor);

}  // namespace qsb
