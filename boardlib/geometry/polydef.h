#pragma once
// A polygon definition of the shape tables as the vertex list the polygon helpers take (its area
// and point test: boardlib/shapes/polydef_geometry.h).
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// The vertex list (slot 0 the placeholder) of a polygon definition, one vertex per element.
VertexList gfPolyDefVertexList(const PolyDefEntry& entry);

}  // namespace qsb
