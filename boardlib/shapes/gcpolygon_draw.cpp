#include "boardlib/shapes/gcpolygon_draw.h"

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_vertex.h"
#include "platform/ui/surface.h"

namespace qsb {

void psDrawPolyGon(const GCPolyGon& polygon, platform::DrawingSurface& surface, bool toScreen, float offsetX,
                   float offsetY, qviSides /*viewSide*/, bool xFlipped, bool yFlipped, float /*minX*/,
                   float /*minY*/, float /*maxX*/, float /*maxY*/, float /*scale*/, int32_t /*backColor*/,
                   bool /*selected*/) {
  const VertexList& list = polygon.Vertices();
  PolyGonEdgeWalk walk(list, offsetX, offsetY, true);
  for (PolyGonEdge edge; walk.Next(edge);) {
    if (!edge.IsArc()) {
      surface.Line(edge.FromX, edge.FromY, edge.ToX, edge.ToY);
      continue;
    }
    const PolyGonVertex& v = list[static_cast<size_t>(edge.Index)];
    gsDrawArc(surface, toScreen, edge.FromX, edge.FromY, offsetX + v.CenterX, offsetY + v.CenterY, edge.ToX,
              edge.ToY, v.Dir != qviRotateDirection::qvDCCLKW, xFlipped, yFlipped, false);
  }
}

}  // namespace qsb
