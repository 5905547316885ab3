#pragma once
// The product's GenCAM primitive library (`Primitives`) and its entries (`Primitive`).
//
// Defining a primitive writes one record into the workspace table of its kind (State().gencam)
// and keeps the record's index. Placing it on a board copies the record into the board's own
// shape tables at the wanted rotation and mirror and answers the shape code; the primitive
// remembers the copies made for the current board (the unturned one and one variant per
// rotation and mirror), so equal pads share one code and one record.
//
// Kinds (primkind:: in shape_tables.h): 1 line description, 2 paint description, 3 barrel
// description, 4 profile description, 5 circle, 6 centred rectangle, 7 corner rectangle,
// 8 chamfered rectangle, 9 rounded rectangle, 10 oval, 11 D-shape, 12 diamond, 13 hexagon,
// 14 octagon, 15 donut, 16 thermal, 17 polyline, 18 polygon, 19 colour, 20 moire, 21 line,
// 22 arc, 23 complex primitive; 0 not defined yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class GCPolyGon;
class Primitives;
class Product;
struct ShapeTables;

// A copy made for a rotation (file angle units, normalised as the lookup normalises it) and a
// mirror code; index 0 marks an empty entry.
struct PrimitiveVariant {
  float Rotation = 0.0f;
  int32_t Mirror = 0;
  int32_t Index = 0;
};

class Primitive {
 public:
  explicit Primitive(std::string key = {}) : key_(std::move(key)) {}
  // A primitive whose board code is known already (a reader that placed its shape itself): it
  // answers `shapeCode` until it is defined or placed.
  Primitive(std::string key, int32_t shapeCode, int32_t definitionIndex)
      : key_(std::move(key)), definitionIndex_(definitionIndex), presetCode_(shapeCode) {}
  ~Primitive();
  Primitive(const Primitive&) = delete;
  Primitive& operator=(const Primitive&) = delete;

  // ---- Public members ----
  const std::string& Key() const { return key_; }
  const std::string& Name() const { return key_; }
  // Appends a member to a complex primitive: the name, the offsets as dimensions, the rotation
  // in degrees (its leading number) stored in radians. Other kinds ignore the call. Returns 0.
  int16_t PrimitiveRef(std::string_view primitiveName, std::string_view xOffset, std::string_view yOffset,
                       std::string_view rotation, std::string_view mirror);

  // ---- For the other classes of the library ----
  void psSetPrimitiveKey(std::string key) { key_ = std::move(key); }
  int32_t pfGetKind() const { return kind_; }
  void psSetKind(int32_t kind) { kind_ = kind; }
  // The definition of a kind from its parameter array (statement fields from 0; see the
  // library for the members' arrays). False when a required position is missing or a whole
  // number does not convert; what was set before stays.
  bool pfDefinePrimitive(int32_t kind, const std::vector<std::string>& params);
  // A circle of that diameter (inches): an existing circle record is overwritten in place.
  void psDefineCircle(float diameter);
  void psDefineRectCorner(float x1, float y1, float x2, float y2);
  // Makes the primitive complex: a new COMPLEXPRIMITIVES record with no members.
  void psDefineComplex(Primitives* library);
  // The outline object of a polygon or polyline, created on first request.
  std::shared_ptr<GCPolyGon> pfGetPrimitivePolyGon();
  // The outline object; null when none was made.
  const std::shared_ptr<GCPolyGon>& pfPolyGon() const { return polyGon_; }
  void psSetPolyGon(std::shared_ptr<GCPolyGon> polyGon) { polyGon_ = std::move(polyGon); }
  int32_t pfGetPrimitiveIndex() const { return definitionIndex_; }
  // The code of an existing copy on the board (0 when none). A non-empty board key other than
  // the one the copies were made for forgets them first. Never copies anything. `scale` is not
  // used.
  int32_t pfGetShapeCode(float rotation, int32_t mirror, float scale = 1.0f, std::string_view boardKey = {});
  // Copies the record into the board's tables and returns the new shape code.
  int32_t pfAddPrimitiveToBoard(CircuitBoard& board, float rotation, int32_t mirror, float scale = 1.0f);
  // The copy into tables keyed by `ownerKey` (a board's tables and key); what
  // pfAddPrimitiveToBoard does without needing the board object.
  int32_t pfAddPrimitiveToTables(ShapeTables& tables, std::string_view ownerKey, float rotation,
                                 int32_t mirror);
  // The same into a product's tables, through the product's own find-or-add; the code also goes
  // to `shapeCode`.
  int32_t pfAddPrimitiveToProduct(Product& product, float rotation, int32_t mirror, int32_t& shapeCode);
  // Widens the four bounds by the primitive's extent about the origin.
  void psGetPrimitiveBounds(float& minX, float& minY, float& maxX, float& maxY) const;
  // Forgets every copy: no placed index, no board key, one empty variant.
  void psResetPrimitiveCodes();
  // Reads the "BARREL" statements after the barrel description at `index` into its record;
  // `index` is left on the last one. True when done.
  bool pfReadBarrelLayers(const std::vector<GCStatement>& statements, int32_t& index);

  int32_t pfPlacedIndex() const { return placedIndex_; }
  const std::string& pfPlacedBoardKey() const { return placedBoardKey_; }
  const std::vector<PrimitiveVariant>& pfVariants() const { return variants_; }
  Primitives* pfLibrary() const { return library_; }

 private:
  bool DefineFromParams(int32_t kind, const std::vector<std::string>& params);
  int32_t PlaceComplex(ShapeTables& tables, std::string_view ownerKey, float rotation, int32_t mirror);
  void Remember(float rotation, int32_t mirror, int32_t index);
  void BoundsWalk(float& minX, float& minY, float& maxX, float& maxY, int32_t depth) const;

  std::string key_;
  int32_t kind_ = 0;
  int32_t definitionIndex_ = 0;
  int32_t presetCode_ = 0;
  std::shared_ptr<GCPolyGon> polyGon_;
  Primitives* library_ = nullptr;  // held by a complex primitive; not owned
  std::string placedBoardKey_;
  int32_t placedIndex_ = 0;
  std::vector<PrimitiveVariant> variants_ = std::vector<PrimitiveVariant>(1);
  bool placing_ = false;  // guards a complex primitive that contains itself
};

// Normalises a rotation as the shape-code lookup does: radians above 2 pi lose 2 pi once;
// degrees above 360 lose 360 until below 360 (360 itself stays).
float gfNormalisePrimitiveRotation(float rotation);

// The primitive's code without rotation or mirror; when it has none yet, the code of its new copy
// in the product's tables (0 without a product).
int32_t gfGetPrimitiveProductCode(Primitive& primitive, Product* product);

class Primitives {
 public:
  Primitives() = default;
  ~Primitives();
  Primitives(const Primitives&) = delete;
  Primitives& operator=(const Primitives&) = delete;

  // ---- Public members ----
  std::shared_ptr<Primitive> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Primitive> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  int16_t CircleDef(std::string_view name, std::string_view diameter);
  int16_t RectCenterDef(std::string_view name, std::string_view xDimension, std::string_view yDimension);
  int16_t RectCornerDef(std::string_view name, std::string_view p1, std::string_view p2);
  int16_t RectRoundDef(std::string_view name, std::string_view width, std::string_view height,
                       std::string_view radius);
  int16_t LineDesc(std::string_view name, std::string_view lineWidth, std::string_view lineEnd = {},
                   std::string_view colorRef = {}, std::string_view lineType = {});
  std::shared_ptr<GCPolyGon> PolyLineDef(std::string_view name);
  std::shared_ptr<GCPolyGon> PolyGonDef(std::string_view name);
  int16_t OvalDef(std::string_view name, std::string_view width, std::string_view height);
  int16_t DShapeDef(std::string_view name, std::string_view endShape, std::string_view width,
                    std::string_view height, std::string_view corner);
  int16_t DiamondDef(std::string_view name, std::string_view width, std::string_view height);
  int16_t HexagonDef(std::string_view name, std::string_view pointToPoint);
  int16_t OctagonDef(std::string_view name, std::string_view pointToPoint);
  int16_t DonutDef(std::string_view name, std::string_view donutShape, std::string_view outerDiameter,
                   std::string_view innerDiameter);
  int16_t ThermalDef(std::string_view name, std::string_view thermalShape, std::string_view outerDiameter,
                     std::string_view innerDiameter, std::string_view spokeCount, std::string_view spokeWidth,
                     std::string_view spokeStartAngle, std::string_view spokeEndShape);
  int16_t RectCenterDefAngled(std::string_view name, std::string_view xDimension, std::string_view yDimension,
                              std::string_view rotation);
  int16_t PaintDesc(std::string_view name, std::string_view paintType, std::string_view colorRef = {},
                    std::string_view lineWidth = {}, std::string_view pitch1 = {},
                    std::string_view angle1 = {}, std::string_view pitch2 = {}, std::string_view angle2 = {});
  int16_t MoireDef(std::string_view name, std::string_view outerDiameter, std::string_view lineThickness,
                   std::string_view gapThickness, std::string_view numberOfCircles,
                   std::string_view crosshairThickness, std::string_view crosshairLength,
                   std::string_view spokeStartAngle);
  int16_t LineDef(std::string_view name, std::string_view lineWidth, std::string_view startX,
                  std::string_view startY, std::string_view endX, std::string_view endY,
                  std::string_view lineDescRef = {});
  std::shared_ptr<Primitive> ComplexPrimitiveDef(std::string_view name);
  int16_t ArcDef(std::string_view name, std::string_view lineWidth, std::string_view startX,
                 std::string_view startY, std::string_view endX, std::string_view endY,
                 std::string_view centerX, std::string_view centerY, std::string_view direction,
                 std::string_view lineDescRef = {});

  // ---- For the other classes of the library ----
  // Adds a primitive under its key; false when it is null or the key is taken.
  bool Add(std::shared_ptr<Primitive> primitive);
  // The primitive under `key`; else a new one with `name` as its key, added under `key`.
  std::shared_ptr<Primitive> pfGetOrAddPrimitive(std::string_view name, std::string_view key);
  bool pfPrimitiveExists(std::string_view key) const { return items_.Contains(key); }
  // Reads a PRIMITIVES section's statements; problems go to the load error list.
  void psReadPrimitivesSection(const std::vector<GCStatement>& statements);
  void psClearPrimitives();
  // Forgets the board copies of every primitive (a board compile starts).
  void psResetPrimitiveCodes();

 private:
  // Fetches or makes the primitive, defines it and writes the log line.
  void Define(int32_t kind, std::string_view name, const std::vector<std::string>& params);

  platform::KeyedCollection<Primitive> items_;
};

}  // namespace qsb
