#pragma once
// Drawing a polygon on a picture box or the printer (hatch fill, outline with selection marks,
// cut line) and dragging it with the mouse, as a whole or by one vertex.
#include <cstdint>

#include "boardlib/enums/sides_units.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class GCPolyGon;

// Draws the polygon at the owner's offset: nothing when it is not Visible; a closed polygon with
// `filled` is hatched in fillColor (lines 2 pixels apart) first; then the outline in the
// surface's current pen (selected vertices marked with showSelection); then, when the cut line
// is shown, valid and not suppressed by noCutLine, the cut line in light grey. Sets the
// polygon's ViewScale. toScreen false draws on the engine's printer. The hatch reads `cancel`
// itself, so that an event handler that sets it while the hatch pumps the events stops it.
void psDrawPolyGon(GCPolyGon& polygon, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, float offsetX, float offsetY, bool showSelection, bool noCutLine,
                   bool filled, int32_t fillColor);
// The same with a Boolean cancel flag (the closed shapes' drawing pass).
void psDrawPolyGon(GCPolyGon& polygon, bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, float offsetX, float offsetY, bool showSelection, bool noCutLine,
                   bool filled, int32_t fillColor);

// The form the layer, plate, keepout and board drawings call: the outline only, in the current
// pen, without fill or cut line; `selected` shows the selection marks.
void psDrawPolyGon(GCPolyGon& polygon, platform::DrawingSurface& surface, bool toScreen, float offsetX,
                   float offsetY, qviSides viewSide, bool xFlipped, bool yFlipped, float minX, float minY,
                   float maxX, float maxY, float scale, int32_t backColor, bool selected);

// One mouse move of an armed drag (armed by the polygon's SetDrag) (and once more at mouse up): the first call records the press
// point, the first move out of the dead zone (1% of the view) starts the drag and sets
// `handled`; later moves take the not-XOR image away, move the polygon or vertex and draw it
// again.
void psDragPolyGon(GCPolyGon& polygon, platform::DrawingSurface& surface, float X, float Y, bool& handled);

}  // namespace qsb
