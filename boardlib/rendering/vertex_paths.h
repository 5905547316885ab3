#pragma once
// Strokes a polygon's vertex path once: start, line and circular-arc vertices, and end lines that
// close a contour to its start.
#include "boardlib/geometry/polygon_vertex.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Every point and arc centre is moved by the offset; flipX and flipY are the surface's axis
// flags for the arcs. A path without a start vertex starts at its first point (nothing is
// stroked from the origin) and an end line closes it there; an
// elliptical arc vertex is not drawn but moves the current point to its end. With showMarks, on
// the screen only, selected start vertices get the vertex mark in 16744448 and selected line
// and arc vertices in 11513775. onScreen false draws on the engine's printer in its fore colour.
void gsDrawPolyGonVertices(platform::DrawingSurface& surface, bool onScreen, const VertexList& vertices,
                           float offsetX, float offsetY, bool flipX, bool flipY, bool showMarks);

}  // namespace qsb
