#pragma once
// GCShapeBuilder: collects the graphic content of one GenCAM shape description (primitive
// entries, closed shapes, polygons, polyline and polygon builders) and later places all of it,
// in one call, on a layer or a package. It draws, joins and approximates nothing itself.
//
// A primitive entry is a pair (kind, slot) naming a record in the workspace table of its kind
// (State().gencam: kinds 1 CIRCARC, 2 DONUT, 3 DONUTREF, 4 DSHAPE, 5 DSHAPEREF, 6 ELLIPARC,
// 7 LINE, 8 RECTCORNER, 9 RECTCORNERREF). The element list keeps slot 0 unused. The records live
// only as long as the workspace: once it is reset, the builder's entries place nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class Product;
class GCClosedShape;
class GCPackage;
class GCPolyGon;
class GCPolyGonBuilder;
class GCPolyLineBuilder;
class Layer;
class Primitives;

class GCShapeBuilder {
 public:
  GCShapeBuilder();
  ~GCShapeBuilder();

  // ---- Public members: each adds one primitive entry and returns 0. Points are GenCAM
  // positions "(x, y)"; a place is a position optionally followed by a rotation and a mirror
  // keyword. ----
  int16_t LineShape(std::string_view startXY, std::string_view endXY, std::string_view lineDescRef = {},
                    std::string_view colorRef = {});
  int16_t CircArc(std::string_view startXY, std::string_view endXY, std::string_view center,
                  std::string_view direction = {}, std::string_view lineDescRef = {},
                  std::string_view colorRef = {});
  int16_t EllipArc(std::string_view startXY, std::string_view endXY, std::string_view focus1,
                   std::string_view focus2, std::string_view direction = {},
                   std::string_view lineDescRef = {}, std::string_view colorRef = {});
  int16_t RectCorner(std::string_view p1, std::string_view p2, std::string_view lineDescRef,
                     std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t RectCornerRef(std::string_view rectCornerReference, std::string_view lineDescRef,
                        std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t DShape(std::string_view endShape, std::string_view width, std::string_view height,
                 std::string_view corner, std::string_view lineDescRef, std::string_view paintDescRef,
                 std::string_view colorRef, std::string_view place);
  int16_t DShapeRef(std::string_view dShapeReference, std::string_view lineDescRef,
                    std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  int16_t Donut(std::string_view donutShape, std::string_view outerDiam, std::string_view innerDiam,
                std::string_view lineDescRef, std::string_view paintDescRef, std::string_view colorRef,
                std::string_view place);
  int16_t DonutRef(std::string_view donutReference, std::string_view lineDescRef,
                   std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  // New members of the builder's collections, kept by the builder and returned.
  std::shared_ptr<GCClosedShape> ClosedShape();
  std::shared_ptr<GCPolyLineBuilder> PolyLineBuilder();
  std::shared_ptr<GCPolyGonBuilder> PolyGonBuilder();

  // ---- For the other classes of the library ----
  // An entry of kind 1..9 from a statement's "|"-separated items; false only when the entry
  // itself could not be added (a kind outside 1..9).
  bool pfAddGCPrimitive(const GCStatement& statement, int32_t kind);
  // A pattern shape record given by numbers: LINE (x1, y1, x2, y2), ARC (x1, y1, x2, y2, xc, yc),
  // RECTANGLE (x, y, width, height), CIRCLE (x, y, size), the keyword's first letter and the
  // keyword both exact. False for any other record or too few numbers (nothing is added then).
  bool pfAddShapeTextRecord(std::string_view keyword, std::string_view params, int32_t firstLetter);
  bool pfAddShapeTextRecord(const GCStatement& statement) {
    return pfAddShapeTextRecord(statement.Keyword, statement.Params, statement.Code);
  }
  void psAddLineShapeXY(float x1, float y1, float x2, float y2, std::string_view lineDescRef,
                        std::string_view colorRef);
  void psAddCircArcShapeXY(float startX, float startY, float centerX, float centerY, float endX, float endY,
                           int32_t direction, std::string_view lineDescRef, std::string_view colorRef);
  void psAddRectCornerShapeXY(float x1, float y1, float x2, float y2, std::string_view lineDescRef,
                              std::string_view colorRef);
  void psAddCircleShapeXY(float x, float y, float size);
  void psAddRectCenterShapeXY(float x, float y, float size1, float size2);

  // The collections (created empty on first request). Polygons are keyed by their Key.
  platform::KeyedCollection<GCPolyGon>& pfBuilderPolyGons();
  platform::KeyedCollection<GCClosedShape>& pfBuilderClosedShapes();
  platform::KeyedCollection<GCPolyLineBuilder>& pfBuilderPolyLineBuilders();
  platform::KeyedCollection<GCPolyGonBuilder>& pfBuilderPolyGonBuilders();
  // Older names of the polygon and closed-shape collections.
  platform::KeyedCollection<GCPolyGon>& pfGetPolyLines() { return pfBuilderPolyGons(); }
  platform::KeyedCollection<GCClosedShape>& pfGetClosedShapes() { return pfBuilderClosedShapes(); }
  // Null when the collection was never asked for.
  const platform::KeyedCollection<GCPolyGon>* pfPolyGonsIfAny() const { return polyGons_.get(); }
  const platform::KeyedCollection<GCClosedShape>* pfClosedShapesIfAny() const { return closedShapes_.get(); }
  const platform::KeyedCollection<GCPolyLineBuilder>* pfPolyLineBuildersIfAny() const {
    return polyLineBuilders_.get();
  }
  const platform::KeyedCollection<GCPolyGonBuilder>* pfPolyGonBuildersIfAny() const {
    return polyGonBuilders_.get();
  }

  // The element list (slot 0 unused). Empty of entries (only slot 0) once the workspace that
  // holds their records was reset.
  const std::vector<GCShapeElement>& pfElements() const;
  // The list for adding entries directly; entries added here belong to the current workspace.
  std::vector<GCShapeElement>& pfElements();
  // Whether the element list's records are still those of the current workspace.
  bool pfEntriesValid() const;

  // Places everything on the layer: the entries (through the layer), then every polygon and
  // closed shape, then the polyline builders and the polygon builders.
  void psAddBuiltShapesToLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                               int32_t lineCode, float x, float y, float rotation, int32_t mirror,
                               int32_t netID);
  // Places the entries, polygons and closed shapes on the package: target 1 the body outline,
  // target 0 the shape of pin `pinIndex`, with the product's tables. Builders are not placed on
  // packages.
  void psAddBuiltShapesToPackage(Product* product, GCPackage& package, const Primitives* primitives,
                                 int32_t lineCode, float x, float y, float rotation, int32_t mirror,
                                 int32_t target, int32_t pinIndex);
  // Widens the bounds by every polygon's and closed shape's definition; entries do not count.
  void psGrowBuiltShapeExtents(const Primitives* primitives, float& minX, float& minY, float& maxX,
                               float& maxY) const;
  // The built shape's width and height, measured once (0 without polygons and closed shapes).
  float pfBuiltShapeWidth(const Primitives* primitives);
  float pfBuiltShapeHeight(const Primitives* primitives);

 private:
  // Appends the entry (kind, next slot of the kind's table) and fills the record from the items;
  // the filling stops quietly at a missing required item or one that does not convert.
  void AddEntry(int32_t kind, const std::vector<std::string>& items);
  void MeasureBuiltShape(const Primitives* primitives);

  std::vector<GCShapeElement> elements_ = std::vector<GCShapeElement>(1);
  int64_t epoch_ = -1;  // the workspace the entries' records belong to
  std::unique_ptr<platform::KeyedCollection<GCPolyGon>> polyGons_;
  std::unique_ptr<platform::KeyedCollection<GCClosedShape>> closedShapes_;
  std::unique_ptr<platform::KeyedCollection<GCPolyLineBuilder>> polyLineBuilders_;
  std::unique_ptr<platform::KeyedCollection<GCPolyGonBuilder>> polyGonBuilders_;
  float width_ = 0.0f, height_ = 0.0f;
};

// Widens the bounds by the points of the polygon's definition (the definition's own extents
// replace rather than widen).
void gsWidenByPolyDef(const GCPolyGon& polygon, float& minX, float& minY, float& maxX, float& maxY);

}  // namespace qsb
