/*
 * Turns a polygon into text for two drawing formats. For DXF the vertices, with the owner's offset
 * added, are split into contours and each point is mirrored before it is written; GenCAD gets the
 * stored list with zero offsets. Both only read the polygon and send the text to the caller's
 * writer.
 */
#include "boardlib/shapes/gcpolygon_output.h"

#include "boardlib/drawings/dxf_contours.h"
#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/gencad_text.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

void psWritePolyGonDXF(const GCPolyGon& polygon, platform::TextWriter& file, std::string_view layerName,
                       float /*X*/, float /*Y*/, qviMirror mirror, float fulcrumX, float fulcrumY) {
  const float offsetX = polygon.pfGetOwnerOffset(qviAxes::qvXAxis);
  const float offsetY = polygon.pfGetOwnerOffset(qviAxes::qvYAxis);
  // A mirror turns every arc the other way round.
  const double bulgeSign = mirror == qviMirror::qvMNone ? 1.0 : -1.0;
  const DXFPairWriter pairs(file);
  for (DXFContour& contour : gfDXFContoursOf(polygon.Vertices(), offsetX, offsetY)) {
    // Closed by its first vertex again, not by a flag.
    if (contour.closed)
      contour.points.push_back(DXFPolyPoint{contour.points.front().x, contour.points.front().y, 0});
    // In DXF an entity's name is the value of group code 0. That code must already be in the file
    // when a contour begins, and the Code(0) after SEQEND leaves it ready for what follows.
    pairs.Value("POLYLINE");
    pairs.Pair(8, layerName);
    pairs.Pair(66, "1");  // vertices follow
    pairs.Code(0);
    for (const DXFPolyPoint& p : contour.points) {
      float x = 0, y = 0;
      gsMirrorPoint(p.x, p.y, fulcrumX, fulcrumY, mirror, x, y);
      gsWriteDXFVertex(file, layerName, x, y, p.bulge * bulgeSign);
    }
    pairs.Value("SEQEND");
    pairs.Pair(8, layerName);
    pairs.Code(0);
  }
}

void psWriteGenCADShape(const GCPolyGon& polygon, platform::TextWriter& file) {
  gsWriteGenCADVertices(polygon.Vertices(), 0, 0, file);
}

}  // namespace qsb
