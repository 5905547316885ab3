#pragma once
// The line array renderer: walks the plotter-program records of a layer, outline, package body
// or drawing (see boardlib/geometry/line_array.h) and draws them: strokes with the current
// aperture, arcs, regions, aperture selects of the owner's shape tables and flashes of the
// selected shape. Draws on the surface, or on the engine's printer when onScreen is false (the
// surface then still gives the scale).
#include <cstdint>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// The colours, window and switches of one drawing call.
struct LineArrayStyle {
  // The visible window of the surface, ordered (gsGetViewBounds).
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  int32_t lineColor = 0;            // strokes; a record colour or a line-colour code replaces it for the call
  int32_t fillColor = 0;            // fill of strokes; a fill description replaces it
  int32_t flashColor = 0;           // outline of flashes
  int32_t flashFillColor = 0;       // fill of flashes without a colour of their own
  bool colorByNet = false;          // colour and hide records by their net (RenderingState().netDraw*)
  bool scaledWidths = false;        // aperture pens follow the aperture size and the zoom
  bool gerberSource = false;        // from a Gerber file: single-quadrant arcs, pens from the smaller side
  bool fillDrawingFlashes = false;  // circular drawing flashes (100) take the fill style
  bool keepFlashFill = false;       // without net colours a flash's own colour leaves the fill
  // A region (8036 .. 8037) is filled with the line colour, arcs followed, on the screen, where
  // otherwise it is outlined with a 1-pixel pen. Set by the drawings (their DXF solids), the
  // gerbv picture comparisons of tests/common/gerber_layer_picture.h, the printed-mask pictures
  // and the Gerber benchmark; the Gerber layer views outline their regions.
  bool fillRegions = false;
};

// Draws the records of `lines` in array order, or those the order list names when it has more
// than one entry (an entry of -1 is a break: the next draw is not stroked; other negative
// entries are passed over). Returns at once when cancel is set, and after a pause for window
// events (every 400 records while the views yield) that set it. A damaged record ends the drawing
// at that record and what was drawn stays: a shape kind outside the kind table, a complex
// primitive code outside its table, an order entry past the array, a surface that refuses a
// member. A code whose index lies outside another table selects nothing new. The surface the
// figures go to (the printer when not on the screen) is left with the pen, colours and fill style
// of the last record.
void gsDrawLineArray(bool& cancel, platform::DrawingSurface& surface, bool onScreen, const LineArray& lines,
                     const std::vector<int32_t>& order, const ShapeTables& tables,
                     const LineArrayStyle& style);

// A colour of 0 or more as it is; a negative (system) colour as its scheme colour.
int32_t gfSystemColorToRGB(int32_t color);

}  // namespace qsb
