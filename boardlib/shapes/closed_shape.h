#pragma once
// GCClosedShape: one closed outline of the GenCAM closed-shape vocabulary (circle, centred,
// rounded or chamfered rectangle, diamond, hexagon, octagon, oval, polygon, or a reference to a
// named primitive of one of these kinds) with its offset, colour, key, tag and pocket flag, the
// GenCAM descriptor it was built from and, for the polygon kind, its polygon.
//
// ShapeType drives drawing, hit tests, handles, sizes, mirroring and the XML element; the
// descriptor's Kind drives compiling and the definition extents. The public builders set both.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/gcpolygon.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Cutout;
class GCPackage;
class Product;
class Layer;
class Primitives;

class GCClosedShape : public PolyGonOwner, public std::enable_shared_from_this<GCClosedShape> {
 public:
  // --- GenCAM builders: size texts (or one reference name), line, paint and colour references,
  // and the place text "(X, Y[, rotation[,MIRROR...]])". Each returns 0. ---
  int16_t Circle1(std::string_view diameter, std::string_view lineDescRef, std::string_view paintDescRef,
                  std::string_view colorRef, std::string_view place);
  int16_t CircleRef(std::string_view circleReference, std::string_view lineDescRef,
                    std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t RectCenter(std::string_view xDimension, std::string_view yDimension, std::string_view lineDescRef,
                     std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t RectCenterRef(std::string_view reference, std::string_view lineDescRef,
                        std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t RectRound(std::string_view width, std::string_view height, std::string_view radius,
                    std::string_view lineDescRef, std::string_view paintDescRef, std::string_view colorRef,
                    std::string_view place);
  int16_t RectRoundRef(std::string_view reference, std::string_view lineDescRef,
                       std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t Diamond(std::string_view width, std::string_view height, std::string_view lineDescRef,
                  std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t DiamondRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                     std::string_view colorRef, std::string_view place);
  int16_t Hexagon(std::string_view pointToPoint, std::string_view lineDescRef, std::string_view paintDescRef,
                  std::string_view colorRef, std::string_view place);
  int16_t HexagonRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                     std::string_view colorRef, std::string_view place);
  int16_t Octagon(std::string_view pointToPoint, std::string_view lineDescRef, std::string_view paintDescRef,
                  std::string_view colorRef, std::string_view place);
  int16_t OctagonRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                     std::string_view colorRef, std::string_view place);
  int16_t Oval(std::string_view width, std::string_view height, std::string_view lineDescRef,
               std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t OvalRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                  std::string_view colorRef, std::string_view place);
  int16_t RectCham(std::string_view width, std::string_view height, std::string_view chamfer,
                   std::string_view lineDescRef, std::string_view paintDescRef, std::string_view colorRef,
                   std::string_view place);
  int16_t RectChamRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                      std::string_view colorRef, std::string_view place);
  int16_t PolyGonRef(std::string_view reference, std::string_view lineDescRef, std::string_view paintDescRef,
                     std::string_view colorRef, std::string_view place);
  // The shape's polygon (made on first call of a new or polygon shape); null for other kinds.
  std::shared_ptr<GCPolyGon> PolyGon(std::string_view lineDescRef, std::string_view paintDescRef,
                                     std::string_view colorRef);

  // --- Properties ---
  float Offset(qviAxes axis) const;
  void SetOffset(qviAxes axis, float value);
  // qvCSNone until the shape is built or read; 17 is a polygon shape.
  int32_t ShapeType() const { return static_cast<int32_t>(shapeType_); }
  qviClosedShapeType pfShapeKind() const { return shapeType_; }
  bool Selected() const { return selected_; }
  void SetSelected(bool value);
  float SizeParameters(qviSizeParameters paramType);
  void SetSizeParameters(qviSizeParameters paramType, float value);
  void Copy(GCClosedShape& copyTo) const;
  const std::string& Key() const { return key_; }
  void SetKey(std::string_view value) { key_ = value; }
  int32_t Color() const { return color_; }
  void SetColor(int32_t value) { color_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view value) { tag_ = value; }
  bool Pocket() const { return pocket_; }
  void SetPocket(bool value) { pocket_ = value; }
  float HandleSize() const { return handleSize_; }
  // The cutout that holds the shape, or null. Not owned: a cutout clears it from its shapes as
  // it ends; Copy does not copy it.
  Cutout* Container() const { return container_; }
  void SetContainer(Cutout* cutout) { container_ = cutout; }
  void psSetHandleSize(float value) { handleSize_ = value; }

  // --- For the other classes of the library ---
  const ClosedShapeDesc& pfDescriptor() const { return desc_; }
  void psSetDescriptor(const ClosedShapeDesc& desc) { desc_ = desc; }
  void psSetShapeType(int32_t kind) { shapeType_ = static_cast<qviClosedShapeType>(kind); }
  // The polygon, made empty (with no container) when there is none.
  std::shared_ptr<GCPolyGon> pfGetPolyGon();
  // Makes the polygon the shape's own (its container this shape).
  void psSetPolyGon(const std::shared_ptr<GCPolyGon>& polygon) { AttachPolyGon(polygon); }
  // The polygon when there is one; null otherwise.
  const std::shared_ptr<GCPolyGon>& pfPolyGonIfAny() const { return polyGon_; }
  void psSetFromGCFields(const std::vector<std::string>& fields, qviClosedShapeType kind);
  void psSetGCCircle(float x, float y, float diameter);
  void psSetGCRectCenter(float x, float y, float width, float height);

  bool pfPointInShape(float x, float y, float originX, float originY) const;
  bool pfFindHandle(float x, float y, float originX, float originY, float& handleX, float& handleY,
                    int32_t& handle) const;
  bool pfNearHandle(float x, float y, float handleX, float handleY) const;
  float pfGetHandleLoc(qviAxes axis, int32_t handle) const;
  void psDragHandle(qviAxes axis, int32_t handle, float coordinate);

  void psMirrorLeftToRight();
  void psMirrorTopToBottom();
  void psSwapShapeXY();
  // The shape's place: its container's location plus its offset on X and Y (Z 0); without a
  // container (after the system has given its plates' cutouts to their shapes) its offset.
  float pfGetAbsOffset(qviAxes axis) const;
  float pfGetShapeMetric(qviAxes axis, int32_t which, float origin) const;
  // Widens the bounds by the shape's definition about its own origin.
  void psGetShapeDefExtents(const Primitives* primitives, float& minX, float& minY, float& maxX,
                            float& maxY) const;
  // Compiles the shape into the layer's line array at the placement.
  void psPlaceOnLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t shapeCode,
                      float offsetX, float offsetY, float rotation, int32_t mirror, int32_t netID);
  // Compiles the shape into a package: a polygon shape through its polygon; otherwise the
  // shape's primitive (made for a circle or centred rectangle without a reference, else the
  // referenced one) gives the code handed to the package with the placement.
  void psPlaceInPackage(Product* product, GCPackage& package, const Primitives* primitives, float x, float y,
                        float rotation, int32_t mirror, int32_t use, int32_t pinNumber);
  // The primitive of a circle ("CSCircle<size>") or centred rectangle ("CSRectCD<w>x<h>"),
  // defined when missing; its name goes to RefName. The code, or 0 for other kinds.
  int32_t pfMakeShapePrimitive(Product* product, const Primitives* primitives);
  // Compiles the shape into a line array (a product's compile): the line description's code
  // (a missing one is logged; one without a code yet is added to the product's tables), a
  // polygon shape through its polygon.
  void psAddToLineArray(Product* product, LineArray& lines, const Primitives* primitives, bool useDefaultLine,
                        float offsetX, float offsetY, float rotation, int32_t mirror, int32_t netID,
                        int32_t& lastApertureIndex, int32_t& nextIndex);
  // Circles and rounded rectangles (as plain rectangles) at origin + Offset, mirrored about the
  // fulcrum; the other kinds write nothing.
  void psWriteClosedShapeDXF(platform::TextWriter& file, std::string_view layerName, float originX,
                             float originY, qviMirror mirror, float fulcrumX, float fulcrumY) const;

  // Draws the shape at origin + Offset: on a picture box (toScreen) or the printer, in the copy
  // pen, or as a drag image in XOR (black background) or not-XOR with its handles. The cancel
  // flag, the polygon mode and the pixel size are for the polygon's drawing.
  void psDrawClosedShape(bool& cancel, platform::DrawingSurface& surface, bool toScreen, int32_t polyMode,
                         bool xFlipped, bool yFlipped, float originX, float originY, float winMinX,
                         float winMinY, float winMaxX, float winMaxY, float pixelSize, int32_t backColor,
                         bool containerSelected, bool selectedOnly, bool dragImage, int32_t keepColor,
                         bool fill, int32_t fillColor);
  // Grab handles: small boxes inverted under the not-XOR pen, so drawing them twice removes them.
  void psDrawCircleHandles(platform::DrawingSurface& surface, float cx, float cy, float r);
  void psDrawRectHandles(platform::DrawingSurface& surface, float x1, float y1, float x2, float y2);

  // The board's outline: its polygon closed, its bounds, moving it and showing it.
  bool pfPolygonClosed() const { return polyGon_ && polyGon_->pfIsClosed(); }
  bool pfPolygonExtents(float& minX, float& minY, float& maxX, float& maxY) const;
  void psSetPolygonVisible(bool value);
  bool pfPolygonVisible() const { return polyGon_ && polyGon_->Visible(); }
  void psMoveShape(float deltaX, float deltaY);

  // PolyGonOwner
  float PolyGonOwnerOffset(qviAxes axis) const override { return pfGetAbsOffset(axis); }
  void PolyGonEmptied() override { offset_[0] = offset_[1] = 0; }

 private:
  void psSetFromGCText(qviClosedShapeType kind, std::string_view reference, std::string_view size1,
                       std::string_view size2, std::string_view size3, std::string_view lineDescRef,
                       std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  void AttachPolyGon(const std::shared_ptr<GCPolyGon>& polygon);

  qviClosedShapeType shapeType_ = qviClosedShapeType::qvCSNone;
  std::array<float, 3> offset_{};
  std::string key_, tag_;
  int32_t color_ = 0;
  bool pocket_ = false;
  bool selected_ = false;
  float handleSize_ = 0;
  ClosedShapeDesc desc_;
  std::shared_ptr<GCPolyGon> polyGon_;
  Cutout* container_ = nullptr;
};

// Reads the element after its "<ClosedShape>" line, up to "</ClosedShape>" or the end.
void psReadClosedShapeXML(GCClosedShape& shape, platform::TextReader& file);
// Writes the "ClosedShape" element, one value per line without indentation (the indent is not used).
void psWriteClosedShapeXML(const GCClosedShape& shape, platform::TextWriter& file,
                           std::string_view indent = {});

}  // namespace qsb
