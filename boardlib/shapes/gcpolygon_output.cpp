#include "boardlib/shapes/gcpolygon_output.h"

#include <string>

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
  const std::string layer(layerName);
  const DXFPairWriter pairs(file);
  Skipping([&] { pairs.Value("POLYLINE"); });
  Skipping([&] { pairs.Pair(8, layer); });
  Skipping([&] { pairs.Pair(66, "1"); });  // vertices follow
  Skipping([&] { pairs.Code(0); });
  const float offsetX = polygon.pfGetOwnerOffset(qviAxes::qvXAxis);
  const float offsetY = polygon.pfGetOwnerOffset(qviAxes::qvYAxis);
  const VertexList& list = polygon.Vertices();
  float startX = 0, startY = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const PolyGonVertex& v = list[i];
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
    float mx = 0, my = 0;
    gsMirrorPoint(x + offsetX, y + offsetY, fulcrumX, fulcrumY, mirror, mx, my);
    Skipping([&] { gsWriteDXFVertex(file, layer, mx, my); });
  }
  Skipping([&] { pairs.Value("SEQEND"); });
  Skipping([&] { pairs.Pair(8, layer); });
  Skipping([&] { pairs.Code(0); });
}

void psWriteGenCADShape(const GCPolyGon& polygon, platform::TextWriter& file) {
  gsWriteGenCADVertices(polygon.Vertices(), 0, 0, file);
}

}  // namespace qsb
