#include "boardlib/layers/outline_layer.h"

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

// The layer's figures as one vertex list: each move starts a contour, each draw is a line or,
// after an arc record (its centre as an offset from the pen), an arc to the draw's point.
VertexList OutlineVertices(const LineArray& lines) {
  VertexList list = gfEmptyVertexList();
  bool started = false, arcPending = false;
  float curX = 0, curY = 0, centerX = 0, centerY = 0;
  auto dir = qviRotateDirection::qvDCLKW;
  for (const LineRecord& r : lines) {
    if (pen::IsRemoved(r.Pen)) continue;
    if (r.Pen == pen::kMove) {
      PolyGonVertex v;
      v.VertexType = qviPolyGonElementType::qvPGDStartAt;
      v.EndX = curX = r.X;
      v.EndY = curY = r.Y;
      list.push_back(v);
      started = true;
      arcPending = false;
    } else if (pen::IsArc(r.Pen)) {
      arcPending = true;
      dir = pen::IsClockwiseArc(r.Pen) ? qviRotateDirection::qvDCLKW : qviRotateDirection::qvDCCLKW;
      centerX = curX + r.X;
      centerY = curY + r.Y;
    } else if (r.Pen == pen::kDraw && started) {
      PolyGonVertex v;
      v.VertexType = arcPending ? qviPolyGonElementType::qvPGDCIRCARCTO : qviPolyGonElementType::qvPGDLINETO;
      v.EndX = curX = r.X;
      v.EndY = curY = r.Y;
      if (arcPending) {
        v.CenterX = centerX;
        v.CenterY = centerY;
        v.Dir = dir;
      }
      list.push_back(v);
      arcPending = false;
    }
  }
  return list;
}

}  // namespace

bool pfPointInOutlineLayer(const Layer& layer, float x, float y, bool& inside) {
  const VertexList list = OutlineVertices(layer.Lines());
  inside = list.size() > 1 && gfPointInPolyGon(list, x, y, 0, 0, 0);
  return inside;
}

}  // namespace qsb
