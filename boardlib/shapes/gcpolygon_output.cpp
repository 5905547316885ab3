#include "boardlib/shapes/gcpolygon_output.h"

#include <string>
#include <vector>

#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/gencad_text.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_file.h"

namespace qsb {
namespace {

using VT = qviPolyGonElementType;

template <typename F>
void Skipping(F&& write) {
  try {
    write();
  } catch (...) {
    // A line that cannot be written is left out; the rest follows.
  }
}

}  // namespace

void psWritePolyGonDXF(const GCPolyGon& polygon, platform::TextWriter& file, std::string_view layerName,
                       float /*X*/, float /*Y*/, qviMirror mirror, float fulcrumX, float fulcrumY) {
  const float offsetX = polygon.pfGetOwnerOffset(qviAxes::qvXAxis);
  const float offsetY = polygon.pfGetOwnerOffset(qviAxes::qvYAxis);
  struct Point {
    float x, y;
  };
  std::vector<Point> points;
  float startX = 0, startY = 0;
  for (const PolyGonVertex& v : polygon.Vertices()) {
    float x = 0, y = 0;
    if (v.VertexType == VT::qvPGDStartAt) {
      startX = v.EndX;
      startY = v.EndY;
      x = v.EndX;
      y = v.EndY;
    } else if (v.VertexType == VT::qvPGDLINETO) {
      x = v.EndX;
      y = v.EndY;
    } else if (v.VertexType == VT::qvPGDENDLINE) {
      x = startX;
      y = startY;
    } else {
      continue;
    }
    Point& p = points.emplace_back();
    gsMirrorPoint(x + offsetX, y + offsetY, fulcrumX, fulcrumY, mirror, p.x, p.y);
  }
  // A POLYLINE without vertices is no valid DXF entity: an empty outline writes nothing.
  if (points.empty()) return;
  const std::string layer(layerName);
  const DXFPairWriter pairs(file);
  Skipping([&] { pairs.Value("POLYLINE"); });
  Skipping([&] { pairs.Pair(8, layer); });
  Skipping([&] { pairs.Pair(66, "1"); });  // vertices follow
  Skipping([&] { pairs.Code(0); });
  for (const Point& p : points) Skipping([&] { gsWriteDXFVertex(file, layer, p.x, p.y); });
  Skipping([&] { pairs.Value("SEQEND"); });
  Skipping([&] { pairs.Pair(8, layer); });
  Skipping([&] { pairs.Code(0); });
}

void psWriteGenCADShape(const GCPolyGon& polygon, platform::TextWriter& file) {
  gsWriteGenCADVertices(polygon.Vertices(), 0, 0, file);
}

}  // namespace qsb
