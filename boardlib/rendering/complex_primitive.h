#pragma once
// A complex primitive (shape codes from 200000): a list of other shapes, each at an offset from
// the flash position, drawn through the renderer of its table.
#include <cstdint>

#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Draws the elements (from 1) at (X, Y) plus their offsets: PRIMITIVES1, PRIMITIVES2 and
// PRIMITIVES3 shapes and polygon definitions (outlined, and hatch-filled while the views' fill
// style is solid); other codes draw nothing. Normal elements are drawn with pen and fill in
// fillColour, clear ones in backColour (colour changes are made on `surface`, not while a fixed
// drawing colour is in force except for clear elements). An element whose code names no entry
// of its table ends the drawing there (false returned, the colours left as they are). Otherwise,
// when the pen was changed, the fore and fill colours are put back to foreColour and fillColour.
// `exact` (artwork drawn to scale on the screen, views filled solid): circles and straight-sided
// polygons cover the pixels whose centres lie inside them, without the one-pixel outline that the
// other drawings add all round; in the outline view it changes nothing.
// A filled round figure `diameter` user units across at (x, y) on the screen, covering the pixels
// whose centres lie inside it: an odd number of pixels across as a circle with its one-pixel pen,
// an even number without a pen about the pixel corner nearest the centre.
void gsDrawExactCircle(platform::DrawingSurface& surface, double x, double y, double diameter);

// Flashes a complex primitive as one figure on the screen, to scale: in part order, exposed
// parts light and clear parts darken the pixels whose centres lie inside them in a scratch mask
// of the flash, whose lit pixels are then painted in `colour`. Clear parts so cut holes in the
// flash only, never in what lies beneath it. False, with nothing drawn, when a part is of a kind
// the mask does not draw (the caller then draws the parts one by one).
bool gfFlashComplexPrimitiveMask(platform::DrawingSurface& surface, double X, double Y,
                                 const ComplexPrimitiveEntry& primitive, const ShapeTables& tables,
                                 int32_t colour);

// Flashes a circle, rectangle or oval of PRIMITIVES1 (turned by its rotation) or a polygon of
// straight sides on the screen to scale, through the same mask: the pixels whose centres lie
// inside it, those on its rim in `edgeColour`. False, with nothing drawn, for other shapes.
bool gfFlashShapeMask(platform::DrawingSurface& surface, double X, double Y, int32_t shapeCode,
                      const ShapeTables& tables, int32_t colour, int32_t edgeColour);

// Draws each element of a complex primitive at its offset from (X, Y). False when an element names
// an entry its table does not hold: the elements before it stay drawn, the rest are not, and the
// pen and fill are not put back.
bool gsDrawComplexPrimitive(platform::DrawingSurface& surface, bool onScreen, float pixelsPerUnit, float X,
                            float Y, const ComplexPrimitiveEntry& primitive, const ShapeTables& tables,
                            int32_t fillStyle, int32_t foreColour, int32_t fillColour, int32_t backColour,
                            bool allowWidth, bool flipX, bool flipY, bool exact = false);

}  // namespace qsb
