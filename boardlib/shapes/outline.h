#pragma once
// Outline: the body outline of a part or a package. A vertex list of line and arc records with
// an X and a Y keepout, three dimensional tolerances and the outlines grown from them, a design
// source number and the "BodyOutline" XML element; the point tests, searches, resizing, repair
// of loose pieces, transformations, building from GenCAM shapes and the placement of a package
// outline on a part.
//
// Derived data (closed flag, rectangle flag, extents, keepout and tolerance outlines) is a cache:
// every edit marks the outline changed and the next reader rebuilds it. The transformations move
// the derived outlines with the vertices, so nothing derived ever describes an older outline.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/geometry.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/polygon_vertex.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Primitives;
struct ClosedShapeDesc;
struct GCShapeElement;

// One tolerance of an outline and the outline grown by it (empty = not built).
struct OutlineTolerance {
  float XTol = 0;
  float YTol = 0;
  bool Draw = false;
  VertexList ToleranceVertices;
};

class Outline {
 public:
  // A corner of the outline as a plain point (see pfVertices).
  struct Vertex {
    float X = 0.0f;
    float Y = 0.0f;
  };

  Outline();

  // --- Vertices (record numbers 1 .. upper bound; 0 is the placeholder slot) ---
  void VertexAdd(int32_t index, qviPolyGonElementType vertexType, float endX, float endY, float centerX = 0,
                 float centerY = 0, float focus2X = 0, float focus2Y = 0,
                 qviRotateDirection dir = qviRotateDirection::qvDCLKW);
  void VertexDelete(int32_t index);
  int32_t VertexCount() const;
  // Reads above the upper bound give 0; writes there are ignored. A negative index raises the
  // subscript error.
  qviPolyGonElementType VertexType(int32_t index) const;
  void SetVertexType(int32_t index, qviPolyGonElementType value);
  float VertexLoc(qviAxes axis, int32_t index) const;
  void SetVertexLoc(qviAxes axis, int32_t index, float value);
  float ArcLoc(qviArcLoc coordinate, int32_t index) const;
  void SetArcLoc(qviArcLoc coordinate, int32_t index, float value);
  qviRotateDirection ArcDir(int32_t index) const;
  void SetArcDir(int32_t index, qviRotateDirection value);
  bool VertexSelect(int32_t index) const;
  void SetVertexSelect(int32_t index, bool value);

  // The vertex list is closed (refreshed when changed).
  bool Closed() const;
  // Closes an open outline of three or more records with an EndLine; never opens one.
  void SetClosed(bool value);
  float Metric(qviMetric whichMetric, qviAxes axis) const;
  void Copy(Outline& copyTo) const;

  int32_t DesignSource() const { return designSource_; }
  void SetDesignSource(int32_t value) { designSource_ = value; }
  float KeepOut(qviAxes axis) const;
  void SetKeepOut(qviAxes axis, float value);
  bool DrawKeepout() const { return drawKeepout_; }
  void SetDrawKeepout(bool value) { drawKeepout_ = value; }
  float Tolerance(qviAxes axis, qviToleranceType type) const;
  void SetTolerance(qviAxes axis, qviToleranceType type, float value);
  bool DrawTolerance(qviToleranceType type) const;
  // The type's stored Draw flag itself (DrawTolerance also answers False while the type's own
  // tolerances are 0, though a lower type's keep its outline grown).
  bool pfToleranceDrawFlag(qviToleranceType type) const;
  void SetDrawTolerance(qviToleranceType type, bool value);

  // --- Geometry ---
  bool PointInside(float x, float y, float allowance);
  // Distance to the outline, 0 when it is not closed; the nearest point goes out.
  float PointDistance(float x, float y) const;
  float PointDistance(float x, float y, float& polyGonCoorX, float& polyGonCoorY) const;
  void Move(float shiftX, float shiftY);
  int32_t FindLine(float x, float y, float& lineX, float& lineY) const;
  int32_t FindVertex(float x, float y) const;
  bool FixContinuity();
  bool Resize(float resizeValue, qviAxes axis);

  // --- For the other classes of the library ---
  const VertexList& Vertices() const { return vertices_; }
  // The corner points in record order; a closing line gives its contour's start point.
  std::vector<Vertex> pfVertices() const;
  // Replaces the vertex list by one contour through the points (a StartAt and LineTo records).
  void psSetVertices(std::vector<Vertex> vertices);
  void psSetOutlineVertices(const LineArray& lines);
  void psReplaceOutlineVertices(const VertexList& list);
  void psCopyVerticesToOutline(const VertexList& list);
  void psCopyOutlineTo(Outline& target) const;
  void psSetOutlineCorners(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  void psSetOutlineName(std::string_view name) { ownerName_ = name; }
  const std::string& pfGetOutlineName() const { return ownerName_; }

  void psRefreshOutline() const;
  void psRefreshOutlineExtents() const;
  bool pfIsOutlineClosed() const;
  bool pfIsOutlineRectangle() const;
  float pfGetOutlineExtent(int32_t axis, int32_t which) const;
  bool pfChanged() const { return changed_; }

  void psSetGrownOutline(float allowance, bool show);
  bool pfGetShowGrownOutline() const { return showGrown_; }
  const VertexList& pfGrownVertices() const { return grownVertices_; }
  float pfGrowAllowance() const { return growAllowance_; }
  const VertexList& pfKeepoutVertices() const { return keepoutVertices_; }
  const VertexList& pfToleranceVertices(qviToleranceType type) const;
  // Builds the missing tolerance outlines; with a source, its positive X tolerances that differ
  // are taken over first (their outlines rebuilt).
  void psBuildToleranceOutlines(const Outline* source = nullptr) const;
  bool pfPointInsideTolerance(float x, float y, qviToleranceType type, const Outline* source);

  void psSwapOutlineXY();
  void psMirrorOutlineLeftToRight();
  void psMirrorOutlineTopToBottom();
  void psMoveOutline(float dx, float dy);
  void psRotateOutline(double angle, float centerX, float centerY);
  // The vertex list, less the offset, as GenCAD line and arc records.
  void psWriteOutlineGenCAD(float offsetX, float offsetY, platform::TextWriter& file) const;

  float pfGetShortestOutlineStep() const;
  float pfGetLongestOutlineStep() const;
  bool pfResizeVertexList(VertexList& list, float resizeValue, qviAxes axis) const;

  // GenCAM building of a package body (placement: rotation in GenCAM units, mirror code, offset).
  void psSetOutlineFromPolyDef(int32_t polyDef, const Primitives* primitives, float rotation, int32_t mirror,
                               float offsetX, float offsetY);
  void psAddShapeBuilderElements(const std::vector<GCShapeElement>& elements, const Primitives* primitives,
                                 float offsetX, float offsetY, float rotation, int32_t mirror);
  void psAddClosedShapeOutline(const ClosedShapeDesc& shape, const Primitives* primitives, float rotation,
                               int32_t mirror, float offsetX, float offsetY);
  // Places this (package) outline on a part's outline: the part's name becomes its owner name.
  // psApplyOutlineToPart below also has the part's board resize the part to its pins.
  void psApplyOutlineToOutline(Outline& partOutline, std::string_view partName, float partX, float partY,
                               float originX, float originY, float rotation, bool mirror);
  // Its two halves: the transformed vertices and the owner name (false when there is nothing to
  // place), then the design source and the tolerances (turned with a quarter turn).
  bool psPlaceVerticesOnOutline(Outline& partOutline, std::string_view partName, float partX, float partY,
                                float originX, float originY, float rotation, bool mirror);
  void psPassSourceAndTolerances(Outline& partOutline, float rotation);

  void psWriteOutlineXML(std::string_view tag, platform::TextWriter& file, std::string_view indent) const;
  void psReadOutlineXML(platform::TextReader& file, std::string_view tag);

 private:
  const PolyGonVertex* Slot(int32_t index) const;
  PolyGonVertex* Slot(int32_t index);
  void MarkChanged() { changed_ = true; }
  void RefreshIfChanged() const {
    if (changed_) psRefreshOutline();
  }
  // Runs the transformation on the outline and on every outline derived from it.
  template <typename F>
  void TransformAll(F&& f);

  VertexList vertices_;
  std::string ownerName_;
  int32_t designSource_ = 0;
  float xKeepout_ = 0, yKeepout_ = 0;
  bool drawKeepout_ = false;
  bool showGrown_ = false;
  // Derived data, rebuilt by the readers (hence mutable).
  mutable std::array<OutlineTolerance, 4> tolerances_{};  // 1 to 3 used
  mutable VertexList keepoutVertices_;
  mutable VertexList grownVertices_;
  mutable float growAllowance_ = 0;
  mutable bool isClosed_ = false, isRectangle_ = false, changed_ = false;
  mutable float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

// Replaces the outline's vertices by the move and draw records of the line array.
void psSetOutlineVertices(Outline& outline, const LineArray& lines);

// Places the package outline on the part: the part's BodyOutline() takes the transformed copy
// and the part's Name() as its owner name; the part's board then sizes the part and its body
// from its pins (the part's size, centre and body box follow the new outline) before the
// outline takes the package's design source and tolerances.
template <typename PartT>
void psApplyOutlineToPart(Outline& packageOutline, PartT& part, float partX, float partY, float originX,
                          float originY, float rotation, bool mirror) {
  auto body = part.BodyOutline();
  if (!packageOutline.psPlaceVerticesOnOutline(*body, part.Name(), partX, partY, originX, originY, rotation,
                                               mirror))
    return;
  if (auto* parts = part.pfOwner()) parts->psBuildPartBodyFromPins(part, true);
  packageOutline.psPassSourceAndTolerances(*body, rotation);
}

}  // namespace qsb
