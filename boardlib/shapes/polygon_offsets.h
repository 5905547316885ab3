#pragma once
// Offset copies of vertex lists (router cut lines, keepout outlines, the grown outline of the
// point test's allowance) and the hatch fill of a polygon's inside.
#include <cstdint>
#include <vector>

#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/polygon_vertex.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// One corner of a contour: its neighbours and its own point (stored, relative values).
struct CornerRecord {
  float PrevX = 0, PrevY = 0;
  float X = 0, Y = 0;
  float NextX = 0, NextY = 0;
};

// Corners indexed by slot number (entries before the first StartAt and after the last corner
// are unused). StartAt, LineTo and CircArcTo records are corners; the contour wraps around.
void gsBuildCornerList(const VertexList& source, std::vector<CornerRecord>& corners);
float gfGetOppositeAngle(float angle);
// Distance along a corner's bisector that puts a point `distance` from both of its edges.
float gfGetCornerOffset(float cornerAngle, float distance);

// The tool path for a tool of the diameter: a copy (centre), or every corner moved outwards or
// inwards by half the diameter. An inside path that does not fit gives an empty list and false.
bool gfBuildCutLine(VertexList& result, const VertexList& source, float toolDiam, qviCutLineType cutType);
// The outline grown by the X distance (a copy when both distances are 0). Always true.
bool gsBuildKeepoutVertices(VertexList& result, const VertexList& source, float xDistance, float yDistance);

// Paints the inside of the list with horizontal lines `spacing` apart (0.9 spacing in height)
// and its arcs as filled sectors or plain arcs; fills the arc records' CenterSide cache.
// Stops after an edge when more than 100 steps were drawn and the pumped events set `cancel`:
// the flag is the caller's own, read after each pump. toScreen false draws on the engine's
// printer (the surface when none is attached), the lines in `color`.
void gsFillPolyGonHatch(const bool& cancel, platform::DrawingSurface& surface, bool toScreen, float spacing,
                        VertexList& list, float offsetX, float offsetY, int32_t color, bool xFlipped,
                        bool yFlipped);
// The same with a drawing pass's Integer cancel flag (set when not 0).
void gsFillPolyGonHatch(const int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                        float spacing, VertexList& list, float offsetX, float offsetY, int32_t color,
                        bool xFlipped, bool yFlipped);

}  // namespace qsb
