#include "boardlib/layers/line_builders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/shapes/closed_shape_desc.h"

namespace qsb {

namespace {

constexpr int32_t kGrowth = 500;
constexpr int32_t kMessageReferenceNotFound = 1014;

// Grows the array (keeping its content) so that index `last` exists.
void EnsureIndex(LineArray& lines, int64_t last) {
  if (last < 0) return;
  if (last >= static_cast<int64_t>(lines.size())) lines.resize(static_cast<size_t>(last) + 1);
}

// Writes a record at nextIndex (growing the array when a caller's room was too small) and
// advances nextIndex.
void PutLine(LineArray& lines, int32_t& nextIndex, float x, float y, int32_t code, int32_t netID) {
  if (nextIndex < 0) nextIndex = 0;
  if (nextIndex >= static_cast<int32_t>(lines.size()))
    EnsureIndex(lines, static_cast<int64_t>(nextIndex) + kGrowth);
  LineRecord& r = lines[static_cast<size_t>(nextIndex)];
  r.X = x;
  r.Y = y;
  r.Pen = code;
  r.NetID = netID;
  ++nextIndex;
}

// Puts a record at point p and remembers p as the pen's position.
void PutPenAt(LineArray& lines, int32_t& nextIndex, const GCPoint& p, int32_t code, int32_t netID,
              float& penX, float& penY) {
  PutLine(lines, nextIndex, p.X, p.Y, code, netID);
  penX = p.X;
  penY = p.Y;
}

int32_t PenAt(const LineArray& lines, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(lines.size())) return 0;
  return lines[static_cast<size_t>(index)].Pen;
}

bool Continues(const LineArray& lines, int32_t nextIndex, float x, float y) {
  if (nextIndex < 1 || nextIndex - 1 >= static_cast<int32_t>(lines.size())) return false;
  const LineRecord& r = lines[static_cast<size_t>(nextIndex - 1)];
  return r.Pen == pen::kDraw && r.X == x && r.Y == y;
}

void WidenGCExtents(float x, float y) {
  GenCamTables& gc = State().gencam;
  if (gc.extentsFrozen) return;
  gsAddGCPointToExtents(x, y, 0.0f, 0, gc.extMinX, gc.extMinY, gc.extMaxX, gc.extMaxY);
}

bool TransformApplies(float rotation, int32_t mirror) { return rotation != 0.0f || mirror != 0; }

// A width stored in a 32-bit net field: rounded half to even, clamped to the field's range.
int32_t WidthAsNet(float width) {
  const double w = std::nearbyint(static_cast<double>(width));
  if (!(w >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (w > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(w);
}

}  // namespace

void gsAddApertureSelect(LineArray& lines, int32_t& nextIndex, int32_t& lastApertureIndex, int32_t aperture,
                         int32_t room) {
  if (nextIndex < 0) nextIndex = 0;
  if (UpperBound(lines) < static_cast<int64_t>(nextIndex) + room)
    EnsureIndex(lines, static_cast<int64_t>(nextIndex) + kGrowth);
  if (aperture == 0) return;
  if (aperture == PenAt(lines, lastApertureIndex)) return;
  EnsureIndex(lines, nextIndex);
  lines[static_cast<size_t>(nextIndex)].Pen = aperture;  // X, Y and NetID stay as they are
  lastApertureIndex = nextIndex;
  ++nextIndex;
}

void gsAddLineToLineArray(LineArray& lines, float x1, float y1, float x2, float y2, int32_t aperture,
                          int32_t netID, int32_t& nextIndex, int32_t& lastApertureIndex) {
  gsAddApertureSelect(lines, nextIndex, lastApertureIndex, aperture, 3);
  if (!Continues(lines, nextIndex, x1, y1)) PutLine(lines, nextIndex, x1, y1, pen::kMove, netID);
  PutLine(lines, nextIndex, x2, y2, pen::kDraw, netID);
}

void gsAddArcToLineArray(LineArray& lines, float startX, float startY, float endX, float endY, float centreX,
                         float centreY, int32_t aperture, int32_t netID, int32_t direction,
                         int32_t& nextIndex, int32_t& lastApertureIndex) {
  const float i = centreX - startX, j = centreY - startY;
  const int32_t code = direction == 1 ? pen::kArcCCW : pen::kArcCW;
  gsAddApertureSelect(lines, nextIndex, lastApertureIndex, aperture, 4);
  if (!Continues(lines, nextIndex, startX, startY)) PutLine(lines, nextIndex, startX, startY, pen::kMove, netID);
  PutLine(lines, nextIndex, i, j, code, netID);
  PutLine(lines, nextIndex, endX, endY, pen::kDraw, netID);
}

void gsSetFlashPointRecord(LineRecord& record, float x, float y, int32_t netID) {
  record.X = x;
  record.Y = y;
  record.Pen = pen::kPointFlash;
  record.NetID = netID;
}

void gsAddRectangleToLineArray(float width, float height, float rotation, int32_t mirror, LineArray& lines,
                               float centreX, float centreY, int32_t aperture, int32_t netID,
                               int32_t& lastApertureIndex, int32_t& nextIndex) {
  gsAddApertureSelect(lines, nextIndex, lastApertureIndex, aperture, 6);
  const float hw = width / 2, hh = height / 2;
  GCPoint corners[4] = {{hw, hh}, {hw, -hh}, {-hw, -hh}, {-hw, hh}};
  for (GCPoint& c : corners) {
    gsTransformGCPoint(rotation, mirror, c.X, c.Y);
    c.X += centreX;
    c.Y += centreY;
    WidenGCExtents(c.X, c.Y);
  }
  PutLine(lines, nextIndex, corners[0].X, corners[0].Y, pen::kMove, netID);
  for (int k = 1; k < 4; ++k) PutLine(lines, nextIndex, corners[k].X, corners[k].Y, pen::kDraw, netID);
  PutLine(lines, nextIndex, corners[0].X, corners[0].Y, pen::kDraw, netID);
}

void gsAddVerticesToLineArray(int32_t polyDef, LineArray& lines, const Primitives* primitives, float rotation,
                              int32_t mirror, float offsetX, float offsetY, int32_t aperture, int32_t netID,
                              int32_t& lastApertureIndex, int32_t& nextIndex) {
  const GenCamTables& gc = State().gencam;
  if (polyDef < 0 || static_cast<size_t>(polyDef) >= gc.polyDefs.size()) return;
  const GCPolyDef& def = gc.polyDefs[static_cast<size_t>(polyDef)];
  const bool transform = TransformApplies(rotation, mirror);
  const int64_t count = static_cast<int64_t>(def.LastElement) - def.FirstElement;
  if (count == 0) return;
  const int64_t step = count > kGrowth ? count + 1 : kGrowth;
  gsAddApertureSelect(lines, nextIndex, lastApertureIndex, aperture,
                      static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max())));

  int32_t polyAperture = aperture;
  if (!def.LineDescRef.empty() && primitives) {
    if (auto p = primitives->Item(def.LineDescRef)) polyAperture = p->pfGetShapeCode(0.0f, 0, 1.0f);
  }
  if (def.FirstElement >= def.LastElement) return;

  // Only elements that exist are walked; a definition reaching past the element table is cut.
  const int64_t first = std::max<int64_t>(def.FirstElement, 0);
  const int64_t last =
      std::min<int64_t>(def.LastElement, static_cast<int64_t>(gc.polyDefElements.size()) - 1);
  // Every point of the definition is placed: transformed, then moved by the offset.
  auto point = [&](int32_t index) {
    GCPoint p = gc.Point(index);
    if (transform) gsTransformGCPoint(rotation, mirror, p.X, p.Y);
    p.X += offsetX;
    p.Y += offsetY;
    return p;
  };
  const GCPolyDefElement* firstElement =
      def.FirstElement >= 0 && static_cast<size_t>(def.FirstElement) < gc.polyDefElements.size()
          ? &gc.polyDefElements[static_cast<size_t>(def.FirstElement)]
          : nullptr;
  auto firstPoint = [&]() { return point(firstElement ? firstElement->Point : 0); };

  float penX = 0.0f, penY = 0.0f;
  for (int64_t e = first; e <= last; ++e) {
    const GCPolyDefElement& el = gc.polyDefElements[static_cast<size_t>(e)];
    if (UpperBound(lines) - 3 < nextIndex) EnsureIndex(lines, static_cast<int64_t>(nextIndex) + step);
    const int32_t widthNet = netID != 0 ? netID : WidthAsNet(el.Width);
    switch (el.Kind) {
      case 1: {
        const GCPoint p = point(el.Point);
        if (PenAt(lines, lastApertureIndex) != polyAperture) {
          EnsureIndex(lines, nextIndex);
          lines[static_cast<size_t>(nextIndex)].Pen = polyAperture;
          lastApertureIndex = nextIndex;
          ++nextIndex;
        }
        PutPenAt(lines, nextIndex, p, pen::kMove, widthNet, penX, penY);
        break;
      }
      case 2: {
        PutPenAt(lines, nextIndex, point(el.Point), pen::kDraw, widthNet, penX, penY);
        break;
      }
      case 3: {
        const GCPoint end = point(el.Point), centre = point(el.Point2);
        const int32_t code = el.Direction == 1 ? pen::kArcCCW : pen::kArcCW;
        PutLine(lines, nextIndex, centre.X - penX, centre.Y - penY, code, netID);
        PutPenAt(lines, nextIndex, end, pen::kDraw, netID, penX, penY);
        break;
      }
      case 6: {
        const GCPoint end = firstPoint(), centre = point(el.Point);
        const int32_t code = el.Direction == 1 ? pen::kArcCCW : pen::kArcCW;
        PutLine(lines, nextIndex, centre.X - penX, centre.Y - penY, code, netID);
        PutLine(lines, nextIndex, end.X, end.Y, pen::kDraw, widthNet);
        break;
      }
      case 5: {
        PutPenAt(lines, nextIndex, firstPoint(), pen::kDraw, widthNet, penX, penY);
        break;
      }
      default: break;  // elliptical arcs (4, 7) write nothing
    }
    if (el.Kind != 0) WidenGCExtents(penX, penY);
  }
}

void gsAddShapeElementsToLineArray(const std::vector<GCShapeElement>& elements, LineArray& lines,
                                   float offsetX, float offsetY, float rotation, int32_t mirror,
                                   int32_t netID, int32_t& nextIndex, int32_t& lastApertureIndex) {
  const GenCamTables& gc = State().gencam;
  const bool transform = TransformApplies(rotation, mirror);
  auto place = [&](int32_t index) {
    GCPoint p = gc.Point(index);
    if (transform) gsTransformGCPoint(rotation, mirror, p.X, p.Y);
    p.X += offsetX;
    p.Y += offsetY;
    return p;
  };
  for (size_t k = 1; k < elements.size(); ++k) {
    const GCShapeElement& el = elements[k];
    if (el.Kind == 1) {
      if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeArcs.size()) continue;
      const GCShapeArc& arc = gc.shapeArcs[static_cast<size_t>(el.Index)];
      const GCPoint s = place(arc.Start), e = place(arc.End), c = place(arc.Centre);
      // Any direction but 0 is counter-clockwise; a mirror turns it round.
      int32_t direction = arc.Direction != 0 ? 1 : 0;
      if (mirror == 1) direction = 1 - direction;
      gsAddArcToLineArray(lines, s.X, s.Y, e.X, e.Y, c.X, c.Y, 8192, netID, direction, nextIndex,
                          lastApertureIndex);
      WidenGCExtents(s.X, s.Y);
      WidenGCExtents(e.X, e.Y);
    } else if (el.Kind == 7) {
      if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeLines.size()) continue;
      const GCShapeLine& line = gc.shapeLines[static_cast<size_t>(el.Index)];
      const GCPoint s = place(line.Start), e = place(line.End);
      gsAddLineToLineArray(lines, s.X, s.Y, e.X, e.Y, 8192, netID, nextIndex, lastApertureIndex);
      WidenGCExtents(s.X, s.Y);
      WidenGCExtents(e.X, e.Y);
    }
  }
}

void gsAddClosedShapeToLineArray(const ClosedShapeDesc& shape, const Primitives* primitives, LineArray& lines,
                                 float rotation, int32_t mirror, float offsetX, float offsetY,
                                 int32_t aperture, int32_t netID, int32_t& lastApertureIndex,
                                 int32_t& nextIndex, int32_t firstAperture) {
  const GenCamTables& gc = State().gencam;
  if (firstAperture > 0) gsAddApertureSelect(lines, nextIndex, lastApertureIndex, firstAperture, 1);
  gsAddApertureSelect(lines, nextIndex, lastApertureIndex, aperture, 2);

  const bool ownTransform = TransformApplies(shape.PlaceRotation, shape.PlaceMirror);
  GCPoint p = gc.Point(shape.PlacePoint);
  if (ownTransform) gsTransformGCPoint(shape.PlaceRotation, shape.PlaceMirror, p.X, p.Y);
  if (TransformApplies(rotation, mirror)) gsTransformGCPoint(rotation, mirror, p.X, p.Y);
  p.X += offsetX;
  p.Y += offsetY;

  switch (shape.Kind) {
    case qviClosedShapeType::qvCSCircle:
      if (nextIndex < 0) nextIndex = 0;
      EnsureIndex(lines, nextIndex);
      gsSetFlashPointRecord(lines[static_cast<size_t>(nextIndex)], p.X, p.Y, netID);
      ++nextIndex;
      break;
    case qviClosedShapeType::qvCSRectCenter: {
      float w = shape.Size1, h = shape.Size2;
      if (ownTransform) gsTransformGCPoint(shape.PlaceRotation, shape.PlaceMirror, w, h);
      gsAddRectangleToLineArray(w, h, rotation, mirror, lines, p.X, p.Y, aperture, netID, lastApertureIndex,
                                nextIndex);
      break;
    }
    case qviClosedShapeType::qvCSRectCenterRef: {
      std::shared_ptr<Primitive> prim = primitives ? primitives->Item(shape.RefName) : nullptr;
      if (!prim) {
        gsAddCompileError("Shape", shape.RefName, "", kMessageReferenceNotFound);
        break;
      }
      const int32_t index = prim->pfGetPrimitiveIndex();
      if (index < 0 || static_cast<size_t>(index) >= gc.simplePrimitives.size()) break;
      const GCSimplePrimitive& sp = gc.simplePrimitives[static_cast<size_t>(index)];
      gsAddRectangleToLineArray(sp.D1, sp.D2, rotation, mirror, lines, p.X, p.Y, aperture, netID,
                                lastApertureIndex, nextIndex);
      break;
    }
    default: break;
  }
}

}  // namespace qsb
