/*
 * Turns a plate into DXF text in two stages. Outline, cutout shapes and hole circles are first
 * reduced to circles and bulged polylines, mirrored as they are added to a memory buffer. The
 * layer table is then written from a separately gathered list of names, followed by the buffered
 * entities and the closing pairs. Shape coordinates are built unmirrored, so mirroring happens in
 * one place, the buffer class.
 */
#include "boardlib/drawings/plate_dxf.h"

#include <cmath>
#include <string_view>

#include "boardlib/drawings/dxf_contours.h"
#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/drawings/dxf_writer.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

constexpr float kSameDiameter = 0.00005f;

using PolyPoint = DXFPolyPoint;
using Contour = DXFContour;

// Entities go to a buffer first, so that the layer table can list every layer they use.
class DxfEntities {
 public:
  DxfEntities(qviMirror mirror, float fulcrumX, float fulcrumY)
      : mirror_(mirror), fulcrumX_(fulcrumX), fulcrumY_(fulcrumY) {}

  // The coordinates are passed by value, so mirroring them in place leaves the caller's untouched;
  // the radius is the same after a reflection.
  void Circle(const std::string& layer, float x, float y, float radius) {
    Mirror(x, y);
    gsWriteDXFCircle(out_, gfDXFLayerName(layer), x, y, radius);
  }

  void Polyline(const std::string& layer, const Contour& contour) {
    // A contour of fewer than two points has no segment to draw and is dropped silently.
    if (contour.points.size() < 2) return;
    // A reflection turns a counter-clockwise arc into a clockwise one. Moving the points alone
    // would make rounded corners bend inwards, so the bulge changes sign as well.
    const double bulgeSign = mirror_ == qviMirror::qvMNone ? 1.0 : -1.0;
    std::vector<PolyPoint> points = contour.points;
    for (PolyPoint& p : points) {
      Mirror(p.x, p.y);
      p.bulge *= bulgeSign;
    }
    gsWriteDXFPolyline(out_, gfDXFLayerName(layer), points, contour.closed);
  }

  const std::string& Text() const { return out_.Text(); }

 private:
  void Mirror(float& x, float& y) const { gsMirrorPoint(x, y, fulcrumX_, fulcrumY_, mirror_, x, y); }

  qviMirror mirror_;
  float fulcrumX_, fulcrumY_;
  platform::MemoryTextWriter out_;
};

Contour PointsContour(std::initializer_list<PolyPoint> points) {
  Contour c;
  c.points.assign(points);
  c.closed = true;
  return c;
}

// A box of half sizes w, h about (x, y) whose corners are rounded by r (cut by r when chamfered).
Contour RoundedBox(float x, float y, float w, float h, float r, bool chamfer) {
  if (r <= 0) return PointsContour({{x - w, y - h}, {x + w, y - h}, {x + w, y + h}, {x - w, y + h}});
  // A DXF bulge is the tangent of a quarter of the arc's angle: for 90 degrees tan(22.5°), about
  // 0.414. Zero gives a straight segment, which makes the chamfer.
  const double b = chamfer ? 0.0 : std::tan(kPiExact / 8);  // a quarter circle counter-clockwise
  // Runs counter-clockwise from the lower edge, two points per corner. A bulge belongs to the
  // segment that starts at its point, so it sits on the first point of each corner. With w = 10, h
  // = 5, r = 2 about the origin, the lower right corner goes from (8, -5) with the bulge to (10,
  // -3).
  return PointsContour({{x - w + r, y - h, 0},
                        {x + w - r, y - h, b},
                        {x + w, y - h + r, 0},
                        {x + w, y + h - r, b},
                        {x + w - r, y + h, 0},
                        {x - w + r, y + h, b},
                        {x - w, y + h - r, 0},
                        {x - w, y - h + r, b}});
}

// The size is measured across opposite corners, so half of it is the distance from centre to
// vertex; angles are in radians.
Contour RegularPolygon(float x, float y, float pointToPoint, int sides, double firstAngle) {
  Contour c;
  c.closed = true;
  for (int i = 0; i < sides; ++i) {
    const double a = firstAngle + 2 * kPiExact * i / sides;
    c.points.push_back(PolyPoint{static_cast<float>(x + pointToPoint / 2 * std::cos(a)),
                                 static_cast<float>(y + pointToPoint / 2 * std::sin(a)), 0});
  }
  return c;
}

// One cutout shape placed at (x, y) plus its offset.
void WriteShape(DxfEntities& out, const std::string& layer, GCClosedShape& shape, float x, float y) {
  using CS = qviClosedShapeType;
  const ClosedShapeDesc& d = shape.pfDescriptor();
  const float cx = x + shape.Offset(qviAxes::qvXAxis), cy = y + shape.Offset(qviAxes::qvYAxis);
  const float w = d.Size1 / 2, h = d.Size2 / 2;
  switch (shape.pfShapeKind()) {
    case CS::qvCSCircle: out.Circle(layer, cx, cy, w); break;
    case CS::qvCSRectCenter: out.Polyline(layer, RoundedBox(cx, cy, w, h, 0, false)); break;
    case CS::qvCSRectRound: out.Polyline(layer, RoundedBox(cx, cy, w, h, d.Size3, false)); break;
    // The radius is the smaller half size, so the two short ends become half circles of two
    // quarter arcs each. For w = 10, h = 5 the straight lower edge runs from cx - 5 to cx + 5.
    case CS::qvCSOval: out.Polyline(layer, RoundedBox(cx, cy, w, h, std::min(w, h), false)); break;
    case CS::qvCSRectCham: out.Polyline(layer, RoundedBox(cx, cy, w, h, d.Size3, true)); break;
    case CS::qvCSDiamond:
      out.Polyline(layer, PointsContour({{cx + w, cy}, {cx, cy + h}, {cx - w, cy}, {cx, cy - h}}));
      break;
    case CS::qvCSHexagon: out.Polyline(layer, RegularPolygon(cx, cy, d.Size1, 6, 0)); break;
    // Starting at 22.5 degrees puts flat sides, not corners, on the axes, whereas the hexagon
    // starts with a corner on the positive X axis.
    case CS::qvCSOctagon: out.Polyline(layer, RegularPolygon(cx, cy, d.Size1, 8, kPiExact / 8)); break;
    case CS::qvCSPolygon:
      if (const auto& polygon = shape.pfPolyGonIfAny())
        for (const Contour& c : gfDXFContoursOf(polygon->Vertices(), cx, cy)) out.Polyline(layer, c);
      break;
    default: break;
  }
}

// Both the layer table and the holes take their name from here, which keeps the two in step for
// unmapped holes.
std::string ObjectLayer(const DrawingObject& object) {
  return object.Name().empty() ? object.Key() : object.Name();
}

}  // namespace

bool pfIsThroughCut(const Plate& plate, const GCClosedShape& shape) {
  const float depth = shape.Offset(qviAxes::qvZAxis);
  return depth == 0 || depth >= plate.Thickness();
}

// Layer and colour keep the caller's values when nothing matches, so the caller sets its defaults
// first.
void psFindDrillLayer(const std::vector<DrillLayerEntry>& map, float diameter, std::string& layer,
                      int32_t& color) {
  for (const DrillLayerEntry& e : map) {
    if (std::fabs(e.diameter - diameter) >= kSameDiameter) continue;
    if (!e.layerName.empty()) {
      layer = e.layerName;
      color = e.color;
    }
    // Stops even when the matching name is empty, so the order of the map matters: with 3.0
    // unnamed ahead of 3.0 named "A", a 3.0 hole keeps its default layer.
    return;
  }
}

void gsWritePlateDXF(platform::TextWriter& file, Plate& plate, qviSides side, qviIncludeSelections selections,
                     qviMirror mirror, float fulcrumX, float fulcrumY,
                     const std::vector<DrillLayerEntry>& drillLayers) {
  DxfEntities entities(mirror, fulcrumX, fulcrumY);
  // The table lists one entry per drawing object with elements, also when two share a name;
  // holes on a drill layer name it on their own entities only.
  std::vector<std::string> tableLayers{"Outline"};
  if (plate.pfHasDrawingObjects())
    for (const auto& object : plate.DrawingObjects())
      if (object->ElementCount() > 0) tableLayers.push_back(ObjectLayer(*object));
  // Depends on the cutouts alone: the layer is listed even if side or selection later leaves out
  // every shape.
  if (plate.pfHasCutouts() && plate.Cutouts().Count() > 0) tableLayers.push_back("Cutouts");

  // The outline is subject to neither the side nor the selection filter.
  if (plate.pfHasOutline())
    for (const Contour& c : gfDXFContoursOf(plate.Outline().Vertices(), plate.Offset(qviAxes::qvXAxis),
                                            plate.Offset(qviAxes::qvYAxis)))
      entities.Polyline("Outline", c);

  if (side != qviSides::qvNone) {
    if (plate.pfHasCutouts())
      for (const auto& cutout : plate.Cutouts()) {
        if (!cutout->pfHasShapes()) continue;
        const bool sameSide = cutout->Side() == side;
        for (const auto& shape : cutout->Shapes()) {
          // With qvAny, a cutout on another side still contributes its through cuts, judged shape
          // by shape; with a specific side, it contributes nothing.
          if (!sameSide && !(side == qviSides::qvAny && pfIsThroughCut(plate, *shape))) continue;
          if (!gfSelectionIncludes(shape->Selected(), selections)) continue;
          WriteShape(entities, "Cutouts", *shape, cutout->XLoc(), cutout->YLoc());
        }
      }
    if (plate.pfHasDrawingObjects())
      for (const auto& object : plate.DrawingObjects())
        for (int32_t i = 1; i <= object->ElementCount(); ++i) {
          const DrawingElement* e = object->pfElement(i);
          // Only circles with element ID 0 count as holes. Unlike cutouts, they are not matched
          // against the side.
          if (!e || e->shape != qviDrawingShapes::qvDSCircle || e->elementID != 0) continue;
          if (!gfSelectionIncludes(e->selected, selections)) continue;
          std::string layer = ObjectLayer(*object);
          int32_t color = 0;
          // The map is keyed by diameter, hence the doubled radius.
          psFindDrillLayer(drillLayers, 2 * e->radius, layer, color);
          entities.Circle(layer, e->xStart, e->yStart, e->radius);
        }
  }

  const DXFPairWriter pairs(file);
  std::vector<std::string> layers;
  // Names go through the same conversion as those on the entities, so that the table entries match
  // them.
  for (const std::string& name : tableLayers) layers.push_back(gfDXFLayerName(name));
  pairs.HeaderAndLayerTable(layers);
  pairs.Pair(0, "SECTION");
  pairs.Pair(2, "ENTITIES");
  // The code is written alone because the buffered text begins with the value belonging to it.
  // That text in turn leaves a code 0 open for ENDSEC; with an empty buffer, this one pairs with
  // ENDSEC directly.
  pairs.Code(0);
  file.Write(entities.Text());
  pairs.Value("ENDSEC");
  pairs.Pair(0, "EOF");
}

}  // namespace qsb
