#pragma once
// A polygon's vertex list as the contours DXF polylines take: one per run of joined edges, each
// arc kept as the bulge of the point it starts from, and a contour that comes back to its start
// marked closed (its last point, the start again, left off).
#include <vector>

#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/geometry/polygon_vertex.h"

namespace qsb {

struct DXFContour {
  std::vector<DXFPolyPoint> points;
  bool closed = false;
};

// The contours of the list with every stored point moved by the offset.
std::vector<DXFContour> gfDXFContoursOf(const VertexList& list, float offsetX, float offsetY);

}  // namespace qsb
