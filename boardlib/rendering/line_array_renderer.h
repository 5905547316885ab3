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
  bool fillRegions = false;         // a region (8036 .. 8037) is filled with the line colour, not outlined
  // A negative image (Gerber %IPNEG): the window is filled with the line colour first and every
  // record is drawn in the surface's back colour, so that the artwork shows as clear areas.
  bool negativeImage = false;
};

// Draws the records of `lines` in array order, or those the order list names when it has more
// than one entry (an entry of -1 is a break: the next draw is not stroked; other negative
// entries and entries past the array are passed over). Returns at once when cancel is set, and
// after a pause for window events (every 400 records while the views yield) that set it. A
// record that cannot be drawn (a shape kind outside the kind table, a code whose index lies
// outside its table) is passed over and the rest draws. The surface is left with the pen,
// colours and fill style of the last record.
void gsDrawLineArray(bool& cancel, platform::DrawingSurface& surface, bool onScreen, const LineArray& lines,
                     const std::vector<int32_t>& order, const ShapeTables& tables,
                     const LineArrayStyle& style);

// A colour of 0 or more as it is; a negative (system) colour as its scheme colour.
int32_t gfSystemColorToRGB(int32_t color);

}  // namespace qsb
