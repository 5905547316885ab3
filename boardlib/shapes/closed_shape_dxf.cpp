// The DXF form of a closed shape (fixture plate cutouts).
#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon_output.h"
#include "boardlib/util/value_conversions.h"

namespace qsb {

void GCClosedShape::psWriteClosedShapeDXF(platform::TextWriter& file, std::string_view layerName,
                                          float originX, float originY, qviMirror mirror, float fulcrumX,
                                          float fulcrumY) const {
  float cx = 0, cy = 0;
  gsMirrorPoint(originX + Offset(qviAxes::qvXAxis), originY + Offset(qviAxes::qvYAxis), fulcrumX, fulcrumY,
                mirror, cx, cy);
  switch (shapeType_) {
    case qviClosedShapeType::qvCSCircle: gsWriteDXFCircle(file, layerName, cx, cy, desc_.Size1 / 2); break;
    case qviClosedShapeType::qvCSRectRound:
      // The corner radius has no place in the plain polyline.
      gsWriteDXFRectangle(file, layerName, cx - desc_.Size1 / 2, cy - desc_.Size2 / 2, cx + desc_.Size1 / 2,
                          cy + desc_.Size2 / 2);
      break;
    default:
      // A polygon writes itself from the unmirrored centre, mirrored the same way.
      if (polyGon_)
        psWritePolyGonDXF(*polyGon_, file, layerName, originX + Offset(qviAxes::qvXAxis),
                          originY + Offset(qviAxes::qvYAxis), mirror, fulcrumX, fulcrumY);
      break;
  }
}

}  // namespace qsb
