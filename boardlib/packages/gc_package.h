#pragma once
// GCPackage: the footprint of a component kind. Its pins (positions, pad shapes, drills, pin
// types), bodies, body outline, height and stand-off, names and aliases, and a classification
// derived from them. Every package owns its own shape tables, so that its pads can be measured
// and drawn without the board they came from.
//
// Lists are 1-based: slot 0 of every vector is a placeholder that carries nothing, and the
// number of entries is size() - 1. Derived values (package class, package pin type, pin exit,
// solder process, pitch, pin centre) are computed on first read and then stored; nothing
// invalidates them when pins change later.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class ArtWorks;
class GCShapeBuilder;
class CircuitBoard;
class Outline;
class Part;
class Primitives;
class Product;
struct ClosedShapeDesc;
struct GCShapeElement;

// A board's pad stack as the package builder reads it: drill diameter, its own top shape (used
// before the pads when above 0) and its pads by layer name.
struct BoardPadStackRecord {
  struct Pad {
    std::string Layer;
    int32_t ShapeCode = 0;
    float Rotation = 0;  // degrees
  };
  float Drill = 0;
  int32_t TopShapeCode = 0;
  float TopRotation = 0;
  std::vector<Pad> Pads;
};
// A board's record of one footprint: name, body outline in package coordinates, the first
// part's rotation (degrees) and technology text, and per pin its name, pad stack (1-based into
// the board's list) and position.
struct BoardPackageRecord {
  struct Pin {
    std::string Name;
    int32_t PadStack = 0;
    float X = 0, Y = 0;
  };
  std::string Name;
  std::shared_ptr<Outline> BodyOutline;
  float Rotation = 0;
  std::string Technology;
  std::vector<Pin> Pins;
};

// A pin of a package, in package coordinates (inches).
struct GCPackagePin {
  std::string Name;       // the GenCAM pattern pin reference
  int32_t PinType = 0;    // qviPinType; 0: not set (PinType then answers the package's)
  int32_t PinExit = 0;    // qviPinExit
  std::string ShadowRef;  // the artwork that draws the pin's pad
  float X = 0, Y = 0;
  float Rotation = 0;      // as the source gave it (degrees from a board, GenCAM units otherwise)
  int32_t TopCode = 0;     // shape code in the package's own tables; 0: none
  int32_t BottomCode = 0;  // the same for the bottom side
  float Drill = 0;         // diameter; 0 for an undrilled pin
};

// A body: the artwork that draws it and the layers it goes on.
struct GCPackageBody {
  std::string ArtWorkRef;
  std::string LayersRef;
};

// The order in which pins and bodies were announced: kind 0 pin, 1 body; index into that list.
struct GCPackageElement {
  int32_t Kind = 0;
  int32_t Index = 0;
};

// The fields of a GenCAM line whose keyword begins with T.
struct GCPackageExtra {
  std::string Text1, Text2, Text3;
  int32_t Number = 0;
  float Value = 0;
};

// What a shape code reads as in the package's tables: qviShapesTypes, sizes, rotation (radians).
struct GCShapeDesc {
  int32_t Type = 0;
  float Width = 0, Height = 0, Rotation = 0;
};

class GCPackage {
 public:
  GCPackage();
  ~GCPackage();
  GCPackage(const GCPackage&) = delete;
  GCPackage& operator=(const GCPackage&) = delete;

  // ---- Names ----
  const std::string& Key() const { return key_; }
  void SetKey(std::string value) { key_ = std::move(value); }
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  const std::string& PinOne() const { return pinOne_; }
  void SetPinOne(std::string value) { pinOne_ = std::move(value); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string value) { tag_ = std::move(value); }
  const std::string& File() const { return file_; }
  void SetFile(std::string value) { file_ = std::move(value); }
  int32_t ID() const { return id_; }
  void SetID(int32_t value) { id_ = value; }
  bool Changed() const { return changed_; }
  void SetChanged(bool value) { changed_ = value; }
  // Index 1..AliasCount; a larger index answers "".
  std::string Alias(int32_t index) const;
  // A non-empty text equal (without regard to case) to an alias already held does nothing; an
  // index in range replaces that alias (an empty text removes it); any other index appends.
  void SetAlias(int32_t index, const std::string& text);
  int32_t AliasCount() const { return static_cast<int32_t>(aliases_.size()) - 1; }
  // 0 removes every alias; any other value does nothing.
  void SetAliasCount(int32_t value);

  // ---- Plain values ----
  float PackageHeight() const { return packageHeight_; }
  void SetPackageHeight(float value) { packageHeight_ = value; }
  float PackageStandOff() const { return packageStandOff_; }
  void SetPackageStandOff(float value) { packageStandOff_ = value; }
  qviPackageTechnology Technology() const { return technology_; }
  void SetTechnology(qviPackageTechnology value) { technology_ = value; }
  int32_t LoadType() const { return loadType_; }
  void SetLoadType(int32_t value) { loadType_ = value; }

  // ---- Pins and bodies ----
  int32_t PinCount() const { return static_cast<int32_t>(pins_.size()) - 1; }
  // Index 1..PinCount; outside that range the get answers "" and the let does nothing.
  std::string PinName(int32_t index) const;
  void SetPinName(int32_t index, std::string value);
  // A pin type of 0 answers (and stores) the package's PkgPinType. 0 outside 1..PinCount.
  qviPinType PinType(int32_t index);
  void SetPinType(int32_t index, qviPinType value);
  // Announces a pin (GenCAM PIN values); Position "(X, Y, rotation)" in file units. Answers the
  // new pin count.
  int16_t Pin(const std::string& PatternPinRef, const std::string& PinType, const std::string& PinExit,
              const std::string& PinShadow, const std::string& Position);
  // Announces a body.
  void Body(const std::string& ArtWorkRef, const std::string& LayersRef);
  // The body outline; an empty one is made when there is none.
  const std::shared_ptr<Outline>& BodyOutline();
  // Copies pins, shape tables, height, name, stored pin exit, package type and pitch, technology
  // and the body outline into the other package.
  void Copy(GCPackage& CopyTo) const;

  // ---- Derived values (stored when first derived) ----
  // An empty stored type computes the package class (again on every read while it is empty).
  std::string PackageType();
  void SetPackageType(std::string value) { packageType_ = std::move(value); }
  qviPinType PkgPinType();
  void SetPkgPinType(qviPinType value) { pkgPinType_ = value; }
  qviPinExit PinExit();
  void SetPinExit(qviPinExit value) { pinExit_ = value; }
  // A stored 0 becomes wave for through-hole and reflow for surface-mount packages.
  qviSolderProcessType SolderProcess();
  void SetSolderProcess(qviSolderProcessType value) { solderProcess_ = value; }
  float Pitch();
  // A value above 0 is answered from then on; any other makes the pitch compute again.
  void SetPitch(float value) { pitch_ = value; }
  // The centre of the pins' box; the lets keep nothing.
  float CentroidX();
  float CentroidY();
  void SetCentroidX(float) {}
  void SetCentroidY(float) {}

  // ---- Footprint geometry ----
  float FootPrint(int32_t index, qviPadMetric metric, qviSides side);
  // Only the drill does anything: the pin's drill, and its pin type through-hole round (or the
  // stored package pin type for a drill of 0).
  void SetFootPrint(int32_t index, qviPadMetric metric, qviSides side, float value);
  qviShapesTypes FootPrintShape(int32_t index, qviSides side);
  // The pad extents found by psComputeExtents; 0 until it runs.
  float Metric(qviMetric whichMetric, qviAxes axis) const;
  // Width and height of the package's own geometry: its extents, computed on the first call that
  // finds none and kept; 0 for a package without pins or body outline.
  void pfGetPackageSize(float& width, float& height);
  // The first pin whose pad holds the point; 0 when none.
  int32_t FindPin(float x, float y) const;
  // Makes the body outline the box around the pads.
  void ResetBodyOutline();

  // ---- Package file ----
  // 0 on success (or when refused while another load runs), else the failure's error number.
  int16_t Load(const std::string& FilePath);
  int16_t Save(const std::string& FileName);

  // ---- For the other parts of the library ----
  void psInitPackage();
  bool pfGetUsedMark() const { return usedMark_; }
  void psSetUsedMark() { usedMark_ = true; }
  const std::vector<GCPackagePin>& pfPins() const { return pins_; }
  const std::vector<GCPackageBody>& pfBodies() const { return bodies_; }
  const std::vector<GCPackageElement>& pfElementOrder() const { return elementOrder_; }
  const GCPackageExtra& pfExtra() const { return extra_; }
  ShapeTables& pfShapeTables() { return tables_; }
  const ShapeTables& pfShapeTables() const { return tables_; }
  const LineArray& pfLineArray() const { return lineArray_; }
  LineArray& pfLineArray() { return lineArray_; }
  // Stored values as they stand (never derived).
  const std::string& pfStoredPackageType() const { return packageType_; }
  qviPinType pfStoredPkgPinType() const { return pkgPinType_; }
  qviPinExit pfStoredPinExit() const { return pinExit_; }
  float pfStoredPitch() const { return pitch_; }
  qviSolderProcessType pfStoredSolderProcess() const { return solderProcess_; }
  float pfCentroidGC(qviAxes axis) const { return axis == qviAxes::qvXAxis ? gcCentroidX_ : gcCentroidY_; }
  void psSetCentroidGC(float x, float y) {
    gcCentroidX_ = x;
    gcCentroidY_ = y;
  }
  void psSetBodyOutline(std::shared_ptr<Outline> outline) { bodyOutline_ = std::move(outline); }
  // The body outline when the package has one (BodyOutline makes one on first use).
  const std::shared_ptr<Outline>& pfBodyOutlineIfAny() const { return bodyOutline_; }
  // Stores the alias at the position (from 1), the list growing to it; for the element reader.
  void psSetAliasAt(int32_t position, std::string text);
  // Replaces the pins and the five shape tables.
  void psSetPinsAndShapeTables(const std::vector<GCPackagePin>& pins, const ShapeTables& tables);

  // Record builders of the readers. Announcing a pin (body) counts it and records it in the
  // element order; the record then fills the pin (body) of that number, the list growing to it.
  int32_t psAnnouncePin();
  int32_t psAnnounceBody();
  // Fields: name, pin type word, pin exit word, shadow reference, point number, rotation. False
  // when a point number is given that names no point of the GenCAM point table (the pin is kept
  // without its position).
  bool psAddPinRecord(const std::vector<std::string>& params);
  void psAddBodyRecord(const std::vector<std::string>& params);
  void psSetExtra(const GCPackageExtra& extra) { extra_ = extra; }
  // A pin of the package file, appended after the pins read so far.
  void psAppendPin(const GCPackagePin& pin);
  GCPackagePin* pfPin(int32_t index);

  // Shape description of a shape code (false, leaving `desc` as it was, when the code names no
  // shape of the package's tables). A complex primitive's size is measured and stored first.
  bool pfGetShapeDesc(int32_t code, GCShapeDesc& desc);
  // The same for hit tests (FindPin).
  bool pfGetHitDesc(int32_t code, GCShapeDesc& desc) const;
  void psComputeExtents();

  // ---- Shapes from artworks (gc_package_shapes.cpp) ----
  // A shape builder's elements placed into the body outline (body flag 1); for a pin (body flag
  // 0) a list of one element makes its top shape that of the element's primitive reference (0
  // for another kind of element, a missing primitive or without a product).
  void psAddShapeFromElements(const GCShapeBuilder& builder, Product* product, const Primitives* primitives,
                              float x, float y, float rotation, int32_t mirror, int32_t bodyFlag,
                              int32_t pinNumber);
  // Empties the shape cache (source key -> package shape code) that keeps one copy per source.
  void psClearShapeCache();
  int32_t pfShapeCacheCount() const { return static_cast<int32_t>(shapeCacheKeys_.size()) - 1; }
  // A GenCAM polygon of the workspace as a new POLYDEFS entry (cached by polygon number): its
  // points transformed once by the placement and moved by the offset. 0 for a polygon of one
  // element.
  int32_t pfAddPolygonShape(int32_t polygon, float rotation, int32_t mirror, float offsetX, float offsetY);
  // A shape of a board's tables copied into the package's (cached by code): PRIMITIVES1 and 2
  // entries take the rotation (radians), polygon definitions are turned back by it, complex
  // primitives bring their element shapes. 0 for PRIMITIVES3 shapes, line colours, codes out of
  // range and indexes beyond the board's tables.
  int32_t pfImportBoardShape(int32_t code, float rotation, const ShapeTables& board);
  // A shape of the product's tables copied in the same way; polygon definitions are copied
  // unturned.
  int32_t pfImportProductShape(Product& product, int32_t code, float rotation);
  // The product's shape of the named primitive (added to the product when it has none) copied
  // into the package at the rotation; 0 for a missing primitive or a failure.
  int32_t pfShapeFromPrimitiveRef(const std::string& primitiveName, Product& product,
                                  const Primitives& primitives, float rotation);
  // The same for a shape builder's element: a rectangle-corner reference (kind 9) names the
  // primitive; any other element answers 0.
  int32_t pfShapeFromPrimitiveRef(const GCShapeElement& element, Product& product, const Primitives& primitives,
                                  float rotation);
  // A GenCAM polygon (definition number) handed by a shape builder: closed, it becomes the body
  // outline (body flag 1); as the top shape of pin `pinNumber` (body flag 0) it is copied into
  // the package's tables, and a number below 0 hands the product shape code -polygon instead
  // (nothing without a product). Number 0, a pin outside the package's, other flags: nothing.
  // The body outline is built through `primitives` (else the product's); the shape code comes
  // with the hand-over and is not needed here.
  void psAddShapeFromPolygon(int32_t polygon, Product* product, const Primitives* primitives,
                             int32_t shapeCode, float x, float y, float rotation, int32_t mirror,
                             int32_t bodyFlag, bool closed, int32_t pinNumber);
  // A closed shape handed by a shape builder: it becomes the body outline (body flag 1, sized
  // through `primitives`, else the product's), or its product shape code the top shape of pin
  // `pinNumber` (body flag 0, a code other than 0 and a product to copy it from).
  void psAddShapeFromClosedShape(const ClosedShapeDesc& shape, Product* product, const Primitives* primitives,
                                 int32_t shapeCode, float x, float y, float rotation, int32_t mirror,
                                 int32_t bodyFlag, int32_t pinNumber);
  void psSetPinShapeFromCode(int32_t pinNumber, int32_t shapeCode, Product& product, float rotation);
  // Hands the artworks of the bodies and of the pins' shadows to the artwork library, once; their
  // shapes are made with the product's tables and the primitives.
  void psCompilePackageArtworks(Product* product, const Primitives* primitives, const ArtWorks& artWorks);
  bool pfArtworksCompiled() const { return artworksCompiled_; }

  // ---- Packages and board parts (gc_package_parts.cpp) ----
  // Sets the part's Rotation from the direction of its pin 1 (from the position) against the
  // package's pin of that name (from the centre). Nothing when the pin counts differ.
  void psSetPartRotationFromPins(Part& part, float positionX, float positionY, float centreX, float centreY);
  // Takes the drills at the part's pins from its board's main drill table into the package pins
  // of the same names; a part pin that no package pin names is passed over.
  void ResetDrillFromPart(Part& lPart);
  // Re-places the body outline (and re-derives the rotation) on every part of the board whose
  // PackageRef is this package's Name, then rebuilds the board's parts search table.
  void UpdatePartsOutlines(CircuitBoard* CB);
  // The same for one part, without the search table (callers placing many rebuild it once).
  void psPlaceOutlineOnPart(Part& part);
  // Builds the package from a board's record of one footprint: pins from the pad stacks' top
  // (else bottom) pads, shapes copied from the board's tables, drills for a through-hole record.
  void psBuildFromBoardRecord(const BoardPackageRecord& record,
                              const std::vector<BoardPadStackRecord>& padStacks, const std::string& topLayer,
                              const std::string& bottomLayer, const ShapeTables& board);
  // Technology surface-mount when a pin has no drill, reflow soldering, pin type and package
  // class derived afresh; drilled pins of a surface-mount package become round through-hole pins.
  void psClassifyFromDrills();
  // The package's body placed for a part (the GenCAM compile of a component): the first body
  // whose artwork exists compiles the package's artworks (once) and places the body outline on
  // the part at the placement (rotation in the file's angle units, mirror code); bodies with a
  // missing artwork are reported. A package without bodies places its body outline as it is.
  // The placed outline widens the GenCAM extents (not while they are held), which the part
  // measures its body by.
  void psPlaceOnPart(Product& product, Part& part, const ArtWorks& artWorks, float x, float y, float rotation,
                     int32_t mirror);
  // Empties the package and builds it again from the board's record of its Key.
  void psRebuildFromBoard(CircuitBoard* board);
  float pfGetBodySizeX();
  float pfGetBodySizeY();
  void psSetBodySize(float x, float y) {
    bodySizeX_ = x;
    bodySizeY_ = y;
  }
  float pfStoredBodySize(qviAxes axis) const { return axis == qviAxes::qvXAxis ? bodySizeX_ : bodySizeY_; }
  // Type, width and height of the pad shape most pins have (type 0 when there are no pins).
  int32_t pfMostCommonPadShape(float& width, float& height);
  bool pfPinsOutsideBody();
  qviPinExit pfDerivePinExit();
  qviPinType pfDerivePkgPinType();
  std::string pfClassifyPackage();
  void pfGetPinCentre(float& x, float& y);

 private:
  struct PadBox;
  bool PadBoxOfPins(PadBox& box);
  // The body outline on the part: about the pins' centre at the part's centroid when the pin
  // counts agree, else about the package origin at the placement, which becomes the part's
  // package origin.
  void PlaceBodyOutline(Part& part, float x, float y, float rotation, int32_t mirror);
  // Measures complex primitive `index` (stored in its entry); entries being measured further up
  // (a primitive that names itself, directly or round a loop) are passed over.
  void MeasureComplex(int32_t index, std::vector<int32_t>& inProgress);
  bool ShapeDesc(int32_t code, GCShapeDesc& desc, std::vector<int32_t>& inProgress);
  // The cache slot of a source key; 0 when it is not cached.
  int32_t CachedShape(int32_t key) const;
  // `product` names the source when the shape comes from a product's tables (copied through its
  // record copies), null for a board's.
  int32_t ImportShape(int32_t code, float rotation, const ShapeTables& source, const Product* product);

  std::string key_;
  std::string file_;
  std::vector<std::string> aliases_ = std::vector<std::string>(1);
  qviPinExit pinExit_ = qviPinExit::qvPENone;
  qviPinType pkgPinType_ = qviPinType::qvPTNotSet;
  bool pinCentreKnown_ = false;
  float pinCentreX_ = 0, pinCentreY_ = 0;
  std::string tag_;
  LineArray lineArray_ = LineArray(1);
  float pitch_ = 0;
  qviPackageTechnology technology_ = qviPackageTechnology::qvPKGTNone;
  std::vector<GCPackageBody> bodies_ = std::vector<GCPackageBody>(1);
  std::vector<GCPackagePin> pins_ = std::vector<GCPackagePin>(1);
  int32_t pinCounter_ = 0;
  int32_t bodyCounter_ = 0;
  float bodySizeX_ = 0, bodySizeY_ = 0;
  std::shared_ptr<Outline> bodyOutline_;
  qviSolderProcessType solderProcess_ = qviSolderProcessType::qvSPNotSet;
  int32_t loadType_ = 0;
  std::vector<GCPackageElement> elementOrder_ = std::vector<GCPackageElement>(1);
  int32_t elementOrderCounter_ = 0;
  std::vector<int32_t> shapeCacheKeys_ = std::vector<int32_t>(1);
  std::vector<int32_t> shapeCacheCodes_ = std::vector<int32_t>(1);
  GCPackageExtra extra_;
  std::string name_;
  std::string packageType_;
  float packageHeight_ = 0, packageStandOff_ = 0;
  float gcCentroidX_ = 0, gcCentroidY_ = 0;
  bool artworksCompiled_ = false;
  float extSizeX_ = 0, extSizeY_ = 0, extMaxX_ = 0, extMaxY_ = 0, extMinX_ = 0, extMinY_ = 0;
  bool usedMark_ = false;
  std::string pinOne_;
  ShapeTables tables_;
  bool changed_ = false;
  int32_t id_ = 0;
};

}  // namespace qsb
