#pragma once
// GCPolyGon: the general polygon and polyline of line and arc elements, with its vertex editing,
// building from GenCAM text, geometry (extents, metrics, point tests, searches, transforms,
// joining of pieces), cut line and its "PolyGon" XML element.
//
// Public points are absolute: the owner's offset (closed shape, plate or board) is added to the
// stored, relative values by the getters and subtracted by the setters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/geometry.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/shapes/drag_points.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class GCPackage;
class Layer;
class Primitives;
class Product;

// Something a polygon's stored points are relative to: a closed shape, a plate or a board.
class PolyGonOwner {
 public:
  virtual ~PolyGonOwner() = default;
  // The owner's absolute offset on the X (1) or Y (2) axis.
  virtual float PolyGonOwnerOffset(qviAxes axis) const = 0;
  // Called when the polygon is emptied by VertexDelete(-1): a closed shape sets its offset to 0.
  virtual void PolyGonEmptied() {}
};

class GCPolyGon : public std::enable_shared_from_this<GCPolyGon> {
 public:
  GCPolyGon();

  // Building from GenCAM text (position texts "(X, Y)"; directions "CLKW" / "CCLKW"). Each adds
  // an element to the current GenCAM polygon definition and a record to the vertex list.
  int16_t StartAt(std::string_view startXY);
  int16_t LineTo(std::string_view endXY);
  int16_t CircArcTo(std::string_view endXY, std::string_view center, std::string_view direction);
  int16_t EllipArcTo(std::string_view endXY, std::string_view focus1, std::string_view focus2,
                     std::string_view direction);
  int16_t EndCircArc(std::string_view center, std::string_view direction);
  int16_t EndEllipArc(std::string_view focus1, std::string_view focus2, std::string_view direction);
  int16_t EndLine();
  // The same from numbers (final coordinates, unit factor applied): no position text is built
  // or parsed, the point table gets the same point.
  int16_t StartAt(float x, float y);
  int16_t LineTo(float x, float y);
  int16_t CircArcTo(float endX, float endY, float centerX, float centerY, std::string_view direction);
  // One line segment: StartAt(startX, startY) when `starts`, then LineTo(endX, endY), as one
  // append to the tables.
  void psAppendLine(bool starts, float startX, float startY, float endX, float endY);

  // A polygon that lives only as its GenCAM definition (the polylines of net routes, placed by
  // the compile and dropped with the workspace): its elements go to the definition alone, the
  // vertex list stays empty, so that a route's points are held once rather than twice.
  bool DefinitionOnly() const { return definitionOnly_; }
  void psSetDefinitionOnly(bool value) { definitionOnly_ = value; }

  // Vertices (slot numbers; slot 0 is the placeholder). Reads above the upper bound give 0,
  // False or ""; writes there are ignored; a negative index raises the subscript error.
  int32_t VertexCount() const;
  float VertexLoc(qviAxes axis, int32_t index) const;
  void SetVertexLoc(qviAxes axis, int32_t index, float value);
  bool VertexSelect(int32_t index) const;
  void SetVertexSelect(int32_t index, bool value);
  qviPolyGonElementType VertexType(int32_t index) const;
  void SetVertexType(int32_t index, qviPolyGonElementType value);
  std::string VertexTag(int32_t index) const;
  void SetVertexTag(int32_t index, std::string_view value);
  qviRotateDirection ArcRotationDir(int32_t index) const;
  void SetArcRotationDir(int32_t index, qviRotateDirection value);
  float ArcCenter(qviAxes axis, int32_t index) const;
  void SetArcCenter(qviAxes axis, int32_t index, float value);
  void VertexAdd(int32_t index, qviPolyGonElementType type, float endX, float endY, float centerX = 0,
                 float centerY = 0, float focus2X = 0, float focus2Y = 0,
                 qviRotateDirection dir = qviRotateDirection::qvDCLKW);
  void VertexDelete(int32_t index);

  // Searches and point tests.
  int32_t FindVertex(float x, float y) const;
  int32_t FindLine(float x, float y, float& lineX, float& lineY) const;
  int32_t HasSegment(float startX, float startY, float endX, float endY) const;
  bool PointInside(float x, float y, float allowance = 0) const;

  // Extents and measures.
  float Max(qviAxes axis) const;
  float Min(qviAxes axis) const;
  float Center(qviAxes axis) const;
  void SetCenter(qviAxes axis, float value);
  float Metric(qviMetric which, qviAxes axis);
  qviRotateDirection VertexDir() const;
  void SetVertexDir(qviRotateDirection) {}

  // Transforms and repair.
  void fsMirrorTopToBottom();
  void fsMirrorLeftToRight();
  void Move(float shiftX, float shiftY);
  bool Resize(float resizeValue);
  bool FixContinuity();

  // Closing and copying.
  bool Closed() const { return pfIsClosed(); }
  void SetClosed(bool value);
  void Copy(GCPolyGon& copyTo) const;

  // Cut line (router tool path).
  bool CutLine(qviCutLineType = qviCutLineType::qvCLCenter, float = 0) const { return cutLineValid_; }
  void SetCutLine(qviCutLineType cutType, float toolDiam, bool value);
  float CutLineVertexLoc(qviAxes axis, int32_t index) const;
  bool DrawCutLine() const { return drawCutLine_; }
  void SetDrawCutLine(bool value) { drawCutLine_ = value; }

  // Mouse drag: the one drag of a polygon or part outline in the process (PolyGonDrag()), with
  // the press and last points the polygon's own. Drag get: armed for this polygon and the vertex
  // is 0 or the one dragged. SetDrag true resets the drag and arms this polygon's vertex (0: the
  // whole polygon); false disarms it. FinishVertexDrag ends a vertex drag with the vertex (and
  // the record that closes on it) at (X, Y).
  bool Drag(int32_t dragVertex = 0) const;
  void SetDrag(int32_t dragVertex, bool value);
  void FinishVertexDrag(float X, float Y);
  // Clears the dragged vertex, the press point and the started flag.
  void psResetDrag();
  // Sets Selected of every slot, the placeholder included.
  void psSelectAllVertices(bool flag);
  float DragPressX() const { return dragPoints_.pressX; }
  float DragPressY() const { return dragPoints_.pressY; }
  float DragLastX() const { return dragPoints_.lastX; }
  float DragLastY() const { return dragPoints_.lastY; }
  ShapeDragPoints& psDragPoints() { return dragPoints_; }
  // The fore colour of the last drawing; the drag image takes it.
  int32_t DrawColor() const { return drawColor_; }
  void psSetDrawColor(int32_t value) { drawColor_ = value; }

  // Plain properties.
  std::shared_ptr<PolyGonOwner> Container() const { return container_.lock(); }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view value) { tag_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string_view value) { key_ = value; }
  const std::string& LineDescRef() const { return lineDescRef_; }
  void SetLineDescRef(std::string_view value) { lineDescRef_ = value; }
  int32_t NetID() const { return netID_; }
  void SetNetID(int32_t value) { netID_ = value; }
  float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float value) { lineWidth_ = value; }

  // For the other classes of the library.
  void psSetContainer(const std::shared_ptr<PolyGonOwner>& container) { container_ = container; }
  void psSetOwnerPlate(const std::shared_ptr<PolyGonOwner>& plate) { ownerPlate_ = plate; }
  void psSetOwnerBoard(const std::shared_ptr<PolyGonOwner>& board) { ownerBoard_ = board; }
  float pfGetOwnerOffset(qviAxes axis) const;
  void psCopyVerticesFrom(const GCPolyGon& source);
  void psWritePolyGonXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads the element's lines after the "<PolyGon>" line, up to "</PolyGon>" or the end.
  void psReadPolyGonXML(platform::TextReader& file);
  void psAddGenCAMElement(qviPolyGonElementType type, int32_t point1, int32_t point2, int32_t point3,
                          int32_t dir, int32_t width);
  bool pfFindSelectedVertexAt(float x, float y, float offsetX, float offsetY, float& pointX, float& pointY,
                              int32_t& index) const;
  bool pfPointInsideAt(float x, float y, float offsetX, float offsetY) const;
  void psGetPolyGonBounds(float& minX, float& minY, float& maxX, float& maxY) const;
  void psSwapPolyGonXY();
  void psShiftVertices(float dx, float dy);
  void psTruncateVertices(int32_t count);
  bool pfIsClosed() const;
  float pfGetLength();
  float pfGetPolyGonArea() const;
  float pfGetShortestStep() const;
  float pfGetLongestStep() const;
  // Two angle helpers kept with the polygon for offset work. The rays run from (x0, y0) to
  // (x1, y1) and to (x2, y2), each direction taken in -pi to pi: `angle` is the angle between them
  // and `bisector` the direction halfway between them, in 0 to 2 pi.
  static void psGetBisector(float x0, float y0, float x1, float y1, float x2, float y2, float& angle,
                            float& bisector);
  // The distance of a mitred corner's tip for an offset of `distance` at a corner of `angle`:
  // the angle folded into 0 to pi, the distance divided by the sine of its half; a straight or
  // zero angle gives the distance itself.
  static float pfGetMiterDistance(float angle, float distance);

  // GenCAM references (kind 0 a polygon definition, 1 a reference to a polygon primitive, 2 an
  // inline polygon) and the placement of the polygon's definition.
  void psSetRefKind(int32_t kind) { refKind_ = kind; }
  int32_t pfGetRefKind() const { return refKind_; }
  // Reads a GenCAM reference text ("|"-separated) by the reference kind; a number that does not
  // convert raises the type-mismatch error, a kind 1 text of fewer than four fields the
  // subscript error (the fields before it kept). Kind 0 ("name|number" as the statement reader
  // gives a definition) keys the polygon by the name and takes the number.
  void psSetGenCAMRef(std::string_view text);
  void psSetLineDescRef(std::string_view value) { lineDescRef_ = value; }
  void psSetPaintDescRef(std::string_view value) { paintDescRef_ = value; }
  void psSetColorRef(std::string_view value) { colorRef_ = value; }
  const std::string& PaintDescRef() const { return paintDescRef_; }
  const std::string& ColorRef() const { return colorRef_; }
  const std::string& PrimitiveRef() const { return primitiveRef_; }
  int32_t PlacePoint() const { return placePoint_; }
  float PlaceRotation() const { return placeRotation_; }
  int32_t PlaceMirror() const { return placeMirror_; }
  int32_t pfGetPolyDefIndex() const { return polyDefIndex_; }
  // Adds the polygon's definition to the layer: a shape code of 0 becomes the code of the line
  // description (8192 when there is none); a net of 0 the polygon's own. Errors end it silently.
  void psPlaceOnLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t shapeCode,
                      float x, float y, float rotation, int32_t mirror, int32_t netID);
  // Hands the definition to the package (shape code 8192): use 1 makes a closed polygon the
  // body outline, use 0 the shape of pin `pinNumber`. A kind-1 polygon without a definition
  // takes its polygon primitive's. Whether the polygon is closed is noted at the first call.
  void psPlaceInPackage(Product* product, GCPackage& package, const Primitives* primitives, float x,
                        float y, float rotation, int32_t mirror, int32_t use, int32_t pinNumber);
  // Adds the definition to a line array with the line description's code (8192 with
  // useDefaultLine, or when the description is missing, which is logged); a description without
  // a code yet is added to the product's tables.
  void psAddToLineArray(Product* product, LineArray& lines, const Primitives* primitives, bool useDefaultLine,
                        float x, float y, float rotation, int32_t mirror, int32_t netID,
                        int32_t& lastApertureIndex, int32_t& nextIndex);
  // The bounds of the points of the polygon's definition; untouched without points.
  void psGetPolyDefExtents(float& minX, float& minY, float& maxX, float& maxY) const;
  // The layer clears itself and draws the vertex list (default line, no net).
  void psCopyToLayer(Layer& layer) const;

  const VertexList& Vertices() const { return vertices_; }
  // Replaces the vertex list (an empty vector is taken as the empty list).
  void psSetVertices(VertexList list);
  // The list for operations that fill per-record caches (the hatch fill's arc sides).
  VertexList& psVerticesForCache() {
    arcSidesCached_ = true;
    return vertices_;
  }
  const VertexList& CutLineVertices() const { return cutLineVertices_; }
  float ViewScale() const { return viewScale_; }
  void psSetViewScale(float value) { viewScale_ = value; }
  int32_t PolyDefIndex() const { return polyDefIndex_; }
  void psSetPolyDefIndex(int32_t value) { polyDefIndex_ = value; }

 private:
  // Every change of the vertex list's geometry ends here: the arcs' cached centre sides are
  // dropped. The perimeter, once measured, stays cached; only another polygon taking this one's
  // place (copy, element read, list replaced) drops it.
  void GeometryChanged();
  // The StartAt element of point `point` (the definition exists), noted as the first element.
  void StartAtPoint(int32_t point);
  const PolyGonVertex* Slot(int32_t index) const;
  PolyGonVertex* Slot(int32_t index);
  float OffsetX() const { return pfGetOwnerOffset(qviAxes::qvXAxis); }
  float OffsetY() const { return pfGetOwnerOffset(qviAxes::qvYAxis); }
  void MirrorVertices(bool topToBottom);

  std::string tag_, key_, lineDescRef_;
  int32_t refKind_ = 0;
  std::string primitiveRef_, paintDescRef_, colorRef_;
  int32_t placePoint_ = 0;
  float placeRotation_ = 0;
  int32_t placeMirror_ = 0;
  bool visible_ = true;
  int32_t netID_ = 0;
  float lineWidth_ = 0;
  bool drawCutLine_ = false;
  std::weak_ptr<PolyGonOwner> container_, ownerPlate_, ownerBoard_;
  VertexList vertices_;
  // False only while no record of vertices_ holds a cached arc centre side, so that a polyline
  // growing a vertex at a time does not walk its whole list at every vertex.
  bool arcSidesCached_ = true;
  VertexList cutLineVertices_;
  bool cutLineValid_ = false;
  float lengthCache_ = 0;
  float viewScale_ = 0;
  int32_t drawColor_ = 0;
  ShapeDragPoints dragPoints_;
  int32_t polyDefIndex_ = 0;
  // The definition the GenCAM elements of this polygon go to: its own, else the workspace's
  // current one; 0 when neither exists (any more).
  int32_t OwnPolyDef() const;
  int8_t packageClosed_ = -1;  // noted by the first psPlaceInPackage: -1 not yet, 0 open, 1 closed
  bool definitionOnly_ = false;
};

}  // namespace qsb
