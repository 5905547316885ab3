#pragma once
// Drawing a polygon's outline on a surface at its owner's placement.
#include <cstdint>

#include "boardlib/enums/sides_units.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class GCPolyGon;

// Draws the polygon's lines and circular arcs, its stored points placed at (offsetX, offsetY), in
// the surface's current pen; toScreen false draws on the engine's printer when one is attached.
void psDrawPolyGon(const GCPolyGon& polygon, platform::DrawingSurface& surface, bool toScreen, float offsetX,
                   float offsetY, qviSides viewSide, bool xFlipped, bool yFlipped, float minX, float minY,
                   float maxX, float maxY, float scale, int32_t backColor, bool selected);

}  // namespace qsb
