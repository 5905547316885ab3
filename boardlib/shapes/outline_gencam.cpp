// Building a package's body outline from GenCAM shapes: a polygon definition, the arcs of a shape
// builder, a centred rectangle.
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_edits.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;
// Error number reported when a shape names a primitive that is not there or has no usable table
// entry.
constexpr int32_t kOutlineReferenceNotFound = 1014;

// A point of the GenCAM point table placed: turned and mirrored when either is set, then moved.
void PlacedPoint(int32_t point, float rotation, int32_t mirror, float offsetX, float offsetY, float& x,
                 float& y) {
  // The turn and mirror come before the offset, otherwise the offset would be turned as well.
  // Without either, point (10, 0) with offset (5, 5) lands on (15, 5).
  const GCPoint p = State().gencam.Point(point);
  x = p.X;
  y = p.Y;
  if (rotation != 0 || mirror != 0) gsTransformGCPoint(rotation, mirror, x, y);
  x += offsetX;
  y += offsetY;
}

// Only 1 gives qvDCCLKW; 0 and every other value give qvDCLKW.
qviRotateDirection Direction(int32_t gencamDirection) {
  return gencamDirection == 1 ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW;
}

}  // namespace

// Builds the new records in a separate list and hands it over at the end, so a definition number
// or element range that fails the checks leaves the present vertices as they were.
void Outline::psSetOutlineFromPolyDef(int32_t polyDef, const Primitives* primitives, float rotation,
                                      int32_t mirror, float offsetX, float offsetY) {
  // Counted before the checks, so a call that returns early also makes holders of derived data
  // work it out again.
  gsNoteOutlineEdit();
  const auto& tables = State().gencam;
  if (polyDef < 1 || static_cast<size_t>(polyDef) >= tables.polyDefs.size()) return;
  const auto& def = tables.polyDefs[static_cast<size_t>(polyDef)];
  const int32_t first = def.FirstElement, last = def.LastElement;
  // At least two elements are needed: a range whose last equals its first is turned away along
  // with an empty one.
  if (last <= first || first < 1 || static_cast<size_t>(last) >= tables.polyDefElements.size()) return;
  // The closing records carry no end point of their own; they end on the point of the first
  // element.
  const int32_t firstPoint = tables.polyDefElements[static_cast<size_t>(first)].Point;
  // Asking the definition's primitive for its code prepares its definition; the code is not kept.
  if (primitives && !def.Name.empty())
    if (const auto primitive = primitives->Item(def.Name)) (void)primitive->pfGetShapeCode(0, 0, 1, {});

  VertexList list = gfEmptyVertexList();
  // Room for the elements and the placeholder slot 0: elements 4 to 8 are 5 records, so 6 places.
  list.reserve(static_cast<size_t>(last - first) + 2);
  for (int32_t e = first; e <= last; ++e) {
    const auto& el = tables.polyDefElements[static_cast<size_t>(e)];
    PolyGonVertex v;
    // The element kinds use the same numbers as the vertex types, so the kind is cast here and
    // stored as the record's type below.
    switch (static_cast<VT>(el.Kind)) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO: PlacedPoint(el.Point, rotation, mirror, offsetX, offsetY, v.EndX, v.EndY); break;
      case VT::qvPGDCIRCARCTO:
        PlacedPoint(el.Point, rotation, mirror, offsetX, offsetY, v.EndX, v.EndY);
        PlacedPoint(el.Point2, rotation, mirror, offsetX, offsetY, v.CenterX, v.CenterY);
        v.Dir = Direction(el.Direction);
        break;
      case VT::qvPGDENDLINE:
        PlacedPoint(firstPoint, rotation, mirror, offsetX, offsetY, v.EndX, v.EndY);
        break;
      // Point means the centre here, whereas an arc that does not close the contour has its end in
      // Point and its centre in Point2.
      case VT::qvPGDENDCIRCARC:
        PlacedPoint(firstPoint, rotation, mirror, offsetX, offsetY, v.EndX, v.EndY);
        PlacedPoint(el.Point, rotation, mirror, offsetX, offsetY, v.CenterX, v.CenterY);
        v.Dir = Direction(el.Direction);
        break;
      default:
        // Elliptical arcs have no place in a body outline; they leave no empty record behind.
        continue;
    }
    v.VertexType = static_cast<VT>(el.Kind);
    list.push_back(v);
  }
  // The records are already placed, so the list goes in without another transformation.
  psReplaceOutlineVertices(list);
}

// Works through the elements in order, and the order matters: arcs add to the vertices already
// there, while a rectangle throws them away. Arc, rectangle, arc leaves the rectangle and the
// second arc.
void Outline::psAddShapeBuilderElements(const std::vector<GCShapeElement>& elements,
                                        const Primitives* primitives, float offsetX, float offsetY,
                                        float rotation, int32_t mirror) {
  gsNoteOutlineEdit();
  const auto& tables = State().gencam;
  // Takes the corners as they stand in the tables, because gsMakeCornerRectVertices receives the
  // offset, rotation and mirror itself; corners placed beforehand would be transformed twice.
  const auto cornerRect = [&](float x1, float y1, float x2, float y2) {
    VertexList list;
    gsMakeCornerRectVertices(list, offsetX, offsetY, x1, y1, x2, y2, rotation, mirror);
    vertices_ = std::move(list);
  };
  // Entry 0 is skipped, as in the vertex lists. Kinds other than 1, 8 and 9 add nothing.
  for (size_t i = 1; i < elements.size(); ++i) {
    const auto& element = elements[i];
    const auto slot = static_cast<size_t>(element.Index);
    // A negative index has become a huge slot number by now; this test drops it, and 0 too, before
    // a table is read.
    if (element.Index < 1) continue;
    if (element.Kind == 1 && slot < tables.shapeArcs.size()) {
      const auto& arc = tables.shapeArcs[slot];
      float sx, sy, ex, ey, cx, cy;
      PlacedPoint(arc.Start, rotation, mirror, offsetX, offsetY, sx, sy);
      PlacedPoint(arc.End, rotation, mirror, offsetX, offsetY, ex, ey);
      PlacedPoint(arc.Centre, rotation, mirror, offsetX, offsetY, cx, cy);
      // Each arc becomes a contour of its own, a StartAt at its start point followed by the arc
      // record, even when it begins where the one before it ended.
      VertexAdd(0, VT::qvPGDStartAt, sx, sy);
      // Any direction other than 0 counts as 1 here, so a 2 gives qvDCCLKW, though Direction alone
      // would turn it into qvDCLKW.
      VertexAdd(0, VT::qvPGDCIRCARCTO, ex, ey, cx, cy, 0, 0, Direction(arc.Direction != 0 ? 1 : 0));
    } else if (element.Kind == 8 && slot < tables.shapeRectCorners.size()) {
      // A rectangle replaces whatever the outline held before it.
      const auto& rect = tables.shapeRectCorners[slot];
      const GCPoint a = tables.Point(rect.Corner1), b = tables.Point(rect.Corner2);
      cornerRect(a.X, a.Y, b.X, b.Y);
    } else if (element.Kind == 9 && slot < tables.shapeRectCornerRefs.size()) {
      const std::string& name = tables.shapeRectCornerRefs[slot].Name;
      const auto primitive = primitives ? primitives->Item(name) : nullptr;
      // The index is used on primitives2 only for a corner rectangle. A missing primitive or
      // another kind gives 0, which the next test reports as not found.
      const int32_t index = primitive && primitive->pfGetKind() == primkind::kCornerRectangle
                                ? primitive->pfGetPrimitiveIndex()
                                : 0;
      if (index < 1 || static_cast<size_t>(index) >= tables.primitives2.size()) {
        // Only this element is lost: the vertices gathered so far stay and the loop goes on.
        gsAddCompileError("Shape", name, "", kOutlineReferenceNotFound);
        continue;
      }
      const auto& r = tables.primitives2[static_cast<size_t>(index)];
      cornerRect(r.D1, r.D2, r.D3, r.D4);
    }
  }
  // The rectangles write vertices_ directly, so the change is marked here, once for all elements,
  // before the derived data is rebuilt.
  MarkChanged();
  psRefreshOutline();
}

// Places a centred rectangle through two nested placements: the shape's own turn and mirror act on
// its place point first, then the package's, and the offset comes last. With no turns, place point
// (10, 0) and offset (5, 5) centre it on (15, 5); place point 0 means the shape starts from the
// origin.
void Outline::psAddClosedShapeOutline(const ClosedShapeDesc& shape, const Primitives* primitives,
                                      float rotation, int32_t mirror, float offsetX, float offsetY) {
  gsNoteOutlineEdit();
  try {
    float x = 0, y = 0;
    if (shape.PlacePoint != 0) {
      const GCPoint p = State().gencam.Point(shape.PlacePoint);
      x = p.X;
      y = p.Y;
      if (shape.PlaceRotation != 0 || shape.PlaceMirror != 0)
        gsTransformGCPoint(shape.PlaceRotation, shape.PlaceMirror, x, y);
    }
    if (rotation != 0 || mirror != 0) gsTransformGCPoint(rotation, mirror, x, y);
    x += offsetX;
    y += offsetY;

    float width = 0, height = 0;
    bool sized = false;
    if (shape.Kind == qviClosedShapeType::qvCSRectCenter) {
      width = shape.Size1;
      height = shape.Size2;
      sized = true;
    } else if (shape.Kind == qviClosedShapeType::qvCSRectCenterRef) {
      const auto primitive = primitives ? primitives->Item(shape.RefName) : nullptr;
      const auto& table = State().gencam.simplePrimitives;
      const int32_t index = primitive ? primitive->pfGetPrimitiveIndex() : -1;
      // Index 0 is accepted in this table, so a missing primitive is given -1 instead.
      if (!primitive || index < 0 || static_cast<size_t>(index) >= table.size()) {
        gsAddCompileError("Shape", shape.RefName, "", kOutlineReferenceNotFound);
      } else {
        width = table[static_cast<size_t>(index)].D1;
        height = table[static_cast<size_t>(index)].D2;
        sized = true;
      }
    }
    // Other shape kinds and a failed reference leave sized false and the present vertices
    // untouched.
    if (sized) {
      // The shape's own placement has to go into the size here, since gsMakeRectVertices is given
      // only the package's rotation and mirror. A quarter turn exchanges width and height, sign
      // aside.
      if (shape.PlaceRotation != 0 || shape.PlaceMirror != 0)
        gsTransformGCPoint(shape.PlaceRotation, shape.PlaceMirror, width, height);
      VertexList list;
      gsMakeRectVertices(list, width, height, rotation, mirror, x, y);
      // Assigned only once the list is complete, so a platform error thrown while it is built
      // leaves the old vertices for the refresh below.
      vertices_ = std::move(list);
    }
  } catch (const platform::Error&) {
    // building goes on; the outline is refreshed below in every case
  }
  MarkChanged();
  psRefreshOutline();
}

}  // namespace qsb
