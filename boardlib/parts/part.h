#pragma once
// A component of a board: reference name, descriptive texts, device, placement and body, colours
// and visibility, and the list of its pins. The pins are records of the board pin table kept by
// the owning Parts; the part holds only their table indexes, in its pin order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/geometry/line_array.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class PinNameIndex;

// One line, arc, circle or rectangle of the part's footprint drawing as its CAD file gave it,
// placed on the board (board coordinates): a line from (X1, Y1) to (X2, Y2); an arc
// counter-clockwise from (X1, Y1) to (X2, Y2) about (CentreX, CentreY); a circle about
// (CentreX, CentreY) of Radius; a rectangle by three of its corners in turn, (X1, Y1), (X3, Y3)
// and (X2, Y2), the last opposite the first (so that it turns and mirrors as its points do).
struct PartShapeGraphic {
  enum class Kind : int8_t { Line, Arc, Circle, Rectangle };
  Kind kind = Kind::Line;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, CentreX = 0, CentreY = 0, Radius = 0;
  float X3 = 0, Y3 = 0;
};

class CircuitBoard;
class Device;
class DrillCollection;
class GCShapeBuilder;
class Layers;
struct GCPartCompileCache;
struct GCStatement;
struct PartGCComponent;
class GCPackage;
class Outline;
class Parts;
class PartTest;
class Pattern;
class Product;
class TestJet;
class TestPlan;

class Part {
 public:
  Part();
  explicit Part(std::string name) : Part() { name_ = std::move(name); }
  ~Part();
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;

  // ---- Identity ----
  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  // Ignores ""; a part on a board marks the board's parts as out of name order.
  void SetName(const std::string& name);
  int32_t ID() const { return id_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  qsb::CircuitBoard* CircuitBoard() const { return board_; }

  // ---- Descriptive texts ----
  // A device's type replaces the stored type; an empty type is derived from name and pins.
  std::string PartType();
  // Stores the standard word for the text; the fill colours take that type's colour.
  void SetPartType(const std::string& type);
  // Parts with more than four pins have neither value nor tolerance (""). A part without a value
  // (tolerance) of its own answers with its device's first measured value, without storing it.
  std::string Value();
  void SetValue(std::string v) { value_ = std::move(v); }
  std::string Tolerance();
  void SetTolerance(std::string v) { tolerance_ = std::move(v); }
  // The texts as stored, without the device's measured value (the device's own links read them).
  const std::string& pfStoredValue() const { return value_; }
  const std::string& pfStoredTolerance() const { return tolerance_; }
  const std::string& Rating() const { return rating_; }
  void SetRating(std::string v) { rating_ = std::move(v); }
  // An empty description takes the device's.
  const std::string& Description();
  void SetDescription(std::string v) { description_ = std::move(v); }
  // An empty BOM text takes the device's part name.
  const std::string& BOM();
  void SetBOM(std::string v) { bom_ = std::move(v); }
  // While empty, derived from the package and the pads under the pins ("SM" or "TH") and kept.
  const std::string& Technology();
  void SetTechnology(std::string v) { technology_ = std::move(v); }
  const std::string& Page() const { return page_; }
  void SetPage(std::string v) { page_ = std::move(v); }
  const std::string& OnFail() const { return onFail_; }
  void SetOnFail(std::string v) { onFail_ = std::move(v); }
  const std::string& PackageRef() const { return packageRef_; }
  void SetPackageRef(std::string v) { packageRef_ = std::move(v); }
  // The part's package: the one held, else the package named PackageRef in the library of the
  // board's product (a new empty one of that name is added when the library has none). Marked as
  // used each time it is handed out. Null without a PackageRef or without a product.
  std::shared_ptr<GCPackage> Package();
  // The held package, else the library's package named PackageRef (kept); never adds one.
  std::shared_ptr<GCPackage> pfLibraryPackage();
  // The package held (fetched by Package or set), none before; fetches and marks nothing.
  const std::shared_ptr<GCPackage>& pfHeldPackage() const { return package_; }
  // Holds the package and takes its key as PackageRef; none clears both.
  void SetPackage(std::shared_ptr<GCPackage> package);
  const std::shared_ptr<qsb::Device>& Device() const { return device_; }
  // Marks the device as used (a board file then carries it) and lets it give the part its
  // value, tolerance and type once.
  void SetDevice(std::shared_ptr<qsb::Device> device);
  bool pfGetDeviceApplied() const { return deviceApplied_; }
  void psSetDeviceApplied(bool v) { deviceApplied_ = v; }

  // ---- Test attributes ----
  bool Testable() const { return !notTestable_; }
  void SetTestable(bool v) { notTestable_ = !v; }
  bool NoTest() const { return noTest_; }
  void SetNoTest(bool v) { noTest_ = v; }
  qviPartFixtureType FixtureType() const { return fixtureType_; }
  void SetFixtureType(qviPartFixtureType v) { fixtureType_ = v; }
  // Per version name (without regard to case; "BASE" is the base version).
  bool NotInstalled(const std::string& version) const;
  void SetNotInstalled(const std::string& version, bool value);
  // The device of the first entry beginning with the version (without regard to case); for the
  // base version without an entry, the part's own device.
  std::string VersionDevice(const std::string& version) const;
  // An empty name clears the entry. The first entry of a part with a device of another name
  // records that device as the base version's.
  void SetVersionDevice(const std::string& version, std::string partName);
  // Gives the marks and device entries of a version its new spelling, leaving everything else.
  void psRenameVersion(const std::string& stored, const std::string& name);
  // Whether the test on that pin by that author is switched off.
  bool DisableTest(qviPartTestType Test, const std::string& Pin, const std::string& Author) const;
  void SetDisableTest(qviPartTestType Test, const std::string& Pin, const std::string& Author, bool value);

  // ---- Colours and visibility ----
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  qviFillStyle FillStyle() const { return fillStyle_; }
  void SetFillStyle(qviFillStyle v) { fillStyle_ = v; }
  int32_t FillColor(qviSetColor setColor) const;
  // The screen colour first saves the current one when none is saved and asks for a repaint.
  void SetFillColor(qviSetColor setColor, int32_t color);
  // Back to the part type's fill colour, solid, and no pin colours.
  void ResetColors();
  // The screen and saved fill colours become the part type's colour (the fill style stays).
  void psSetTypeColor();
  bool Visible() const { return visible_; }
  // A change is recorded in the collection's flags by part ID and the pads under the part are
  // classified again.
  void SetVisible(bool v);

  // ---- Placement and geometry ----
  // The centre as stored, or 0 when the system reports positions from the datum.
  float XCenter() const;
  float YCenter() const;
  // Moves the centre; the package origin and placement point follow, and on a compiled part the
  // body centre and body polygon too.
  void SetXCenter(float x);
  void SetYCenter(float y);
  float Width() const { return width_; }
  float Height() const { return height_; }
  // Values not above 0 are ignored; a compiled part rebuilds its body rectangle.
  void SetWidth(float w);
  void SetHeight(float h);
  qviSides Side() const { return side_; }
  // A new side moves the pins to the other side's layer; every call marks the side as set.
  void SetSide(qviSides side);
  bool pfSideSet() const { return sideSet_; }
  float Rotation() const { return rotation_; }
  void SetRotation(float r);
  float MaxX() const { return Width() / 2 + XCenter(); }
  float MinX() const { return XCenter() - Width() / 2; }
  float MaxY() const { return Height() / 2 + YCenter(); }
  float MinY() const { return YCenter() - Height() / 2; }
  // The package's height when the part has a package of a height above 0, else the part's own.
  float PackageHeight();
  // A negative height is ignored; else the part's and its package's height.
  void SetPackageHeight(float v);
  float pfOwnPackageHeight() const { return packageHeight_; }
  // Computed from the pins on first read while still 0, 0.
  float Centroid(qviAxes axis);
  float PackageOrigin(qviAxes axis);
  void psSetPackageOrigin(int32_t axis, float value);
  // The body polygon, made empty on first request.
  std::shared_ptr<qsb::Outline> BodyOutline();
  // A width or height of 0 sizes the part from its pins and pads; else the body becomes that
  // rectangle about the centre.
  void Resize(float Width, float Height, float Rotation);
  // Whether the body outline draws that tolerance; false (and the let does nothing) without one.
  bool DrawPackageTolerance(qviToleranceType ToleranceType) const;
  // Switched on, the outline first takes over the tolerances of the package's body outline.
  void SetDrawPackageTolerance(qviToleranceType ToleranceType, bool value);
  // Centre of the box of the pin positions; the part's centre when it has no pins.
  void pfGetPinsCenter(float& x, float& y);
  // The box covered by the pads of the pins that have a shape; a side of the box is written only
  // when some pad reached it.
  void psGetPinPadExtents(float& minX, float& minY, float& maxX, float& maxY);
  // Size, centre, centroid and body box from the pins and their pad shapes; `resize` also sizes
  // parts of four or more pins from their pin box.
  void psSizePartFromPads(bool resize);
  // The GenCAM compile places a part's body before all pins are in the board's pin table; the
  // resize to the pins that goes with the placement waits for the board's sizing of all parts.
  void psDeferResizeToPins() { resizeToPinsDeferred_ = true; }
  // Whether a resize was deferred, forgetting it.
  bool pfTakeDeferredResize() { return std::exchange(resizeToPinsDeferred_, false); }
  bool pfHasBodyOutline() const { return bodyOutline_ != nullptr; }
  // The footprint's own lines, arcs and circles (those the body outline leaves out as well),
  // kept by the compile of a GenCAD shape; they move with the part.
  const std::vector<PartShapeGraphic>& pfShapeGraphics() const { return shapeGraphics_; }
  void psAddShapeGraphic(const PartShapeGraphic& graphic) { shapeGraphics_.push_back(graphic); }
  // True once the part was placed from a shape (pattern) in this session: its shape graphics are
  // then the whole drawing of that shape, none when it drew nothing; the body outline is the
  // drawing only of a part that was not (one loaded from a project or built by other readers).
  bool pfShapeDrawingKnown() const { return shapeDrawingKnown_; }
  // Inside the body box (turned with the part) grown by Allowance, with rounded corners; only
  // for the part's own side (or any side for a part on both sides).
  bool PointInsidePart(float X, float Y, qviSides Side, float Allowance);
  // Distance from the point to the body edge (its closed polygon, else its box); -1 inside.
  float PartEdgeSep(float X, float Y);
  // The body as drawn: one rectangle for the rotation.
  void psBuildOutlineLines(float rotation);
  const LineArray& pfOutlineLines() const { return outlineLines_; }
  void psMovePart(float dX, float dY);
  void psSwapPartXY(float dX, float dY);
  void psMirrorPartLeftToRight(float value);
  void psMirrorPartTopToBottom(float value);
  void psSwapPartSide();
  // Centre, width and height multiplied by the factor (the body follows as with the setters).
  void psScalePart(float factor);
  void psSetPatternBox(float minX, float minY, float maxX, float maxY);
  // Appends the body records after index `last` of the target; last moves on by their number.
  void pfCopyOutlineLines(LineArray& target, int32_t& last) const;
  float pfBodyCenterX() const { return bodyCenterX_; }
  float pfBodyCenterY() const { return bodyCenterY_; }
  float pfBodyWidth() const { return bodyWidth_; }
  float pfBodyHeight() const { return bodyHeight_; }
  void psSetBodyBox(float cx, float cy, float w, float h);
  void psSetPatternSize(float w, float h) { patternWidth_ = w, patternHeight_ = h; }
  void psSetArtworkSize(float w, float h) { artworkWidth_ = w, artworkHeight_ = h; }
  float pfPatternWidth() const { return patternWidth_; }
  float pfPatternHeight() const { return patternHeight_; }
  float pfArtworkWidth() const { return artworkWidth_; }
  float pfArtworkHeight() const { return artworkHeight_; }
  float pfPatternBoxX() const { return patternBoxX_; }
  float pfPatternBoxY() const { return patternBoxY_; }
  float pfPatternBoxWidth() const { return patternBoxWidth_; }
  float pfPatternBoxHeight() const { return patternBoxHeight_; }
  float pfPlacementX() const { return placementX_; }
  float pfPlacementY() const { return placementY_; }
  float pfPlacementRotation() const { return placementRotation_; }
  int32_t pfMirror() const { return mirror_; }
  void psSetMirror(int32_t v) { mirror_ = v; }
  bool pfCompiled() const { return compiled_; }
  void psSetCompiled();

  // ---- Pins (Index counts from 1 along the part's pin list) ----
  int32_t PinCount() const { return pinCount_; }
  // Adds a pin unless a pin of the part matches the name (taken as a pattern).
  void PinAdd(const std::string& Pin, float X, float Y, qviSides Side);
  // Always adds the pin; returns its Index.
  int32_t PinAdd1(const std::string& Pin, float X, float Y, qviSides Side, int32_t NetID,
                  qviAccessType PinAccess, qviPinConnect PinConnect);
  // Index of the first pin whose name matches the pattern; 0 for "" or none.
  int32_t LookUpPin(const std::string& PinName);
  // Index of the first pin whose own pad holds the point on that side (qvNone: any side); 0 none.
  int32_t FindPin(float X, float Y, qviSides Side = qviSides::qvNone);
  std::string PinAlias(int32_t Index);
  void SetPinAlias(int32_t Index, const std::string& alias);
  int32_t PinID(int32_t Index);
  std::string PinName(int32_t Index);
  void SetPinName(int32_t Index, const std::string& name);
  qviAccessType PinAccess(int32_t Index);
  void SetPinAccess(int32_t Index, qviAccessType access);
  qviBoundaryScanType PinBoundaryScanType(int32_t Index);
  void SetPinBoundaryScanType(int32_t Index, qviBoundaryScanType type);
  std::string PinBoundaryScanCell(int32_t Index);
  void SetPinBoundaryScanCell(int32_t Index, const std::string& cell);
  int32_t PinNetID(int32_t Index);
  // Stores a net above 0 and in every case passes the pin's net on to its pads.
  void SetPinNetID(int32_t Index, int32_t netID);
  float PinX(int32_t Index);
  void SetPinX(int32_t Index, float x);
  float PinY(int32_t Index);
  void SetPinY(int32_t Index, float y);
  qviSides PinSide(int32_t Index);
  void SetPinSide(int32_t Index, qviSides side);
  int32_t PinColor(int32_t Index);
  void SetPinColor(int32_t Index, int32_t color);
  // Index of the first polarity pin, 0 when none; the setter makes exactly that pin the one.
  int32_t PolarityPin();
  void SetPolarityPin(int32_t Index);
  // Whether the part's pins carry the given nets (entries below 1 always count as matched).
  bool OnNets(const std::vector<int32_t>& NetIDs, int32_t MatchCount);

  // Adds a pin placed by a pad builder; returns its table index, 0 when none was added.
  int32_t pfAddPin(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                   int32_t shapeCode, int32_t padIndex, int32_t pinConnect, bool replaceLast,
                   int32_t padStackNumber);
  std::string pfGetPinAtPoint(float x, float y, int32_t side, int32_t shapeType, float size1, float size2,
                              float size3, int32_t& pinID, int32_t& netID, int32_t& originalNetID,
                              int32_t& nextPosition, int32_t shapeCode);
  int32_t pfGetPinPadStackID(int32_t Index);
  int32_t pfGetPinShapeCode(int32_t Index);
  int32_t pfGetPinPadShape(int32_t Index);
  float pfGetPinPadRotation(int32_t Index);
  // Axis 1 the X offset, any other the Y offset of the pin's pad.
  float pfGetPinOffset(int32_t axis, int32_t Index);
  // The pin list (element Index - 1 holds pin Index's table index; never empty).
  const std::vector<int32_t>& pfPinIndexes() const { return pinIndexes_; }
  bool pfPinsSorted() const { return pinsSorted_; }
  void psSetPinsSorted(bool v) { pinsSorted_ = v; }
  void psSetPinIndexes(std::vector<int32_t> indexes);
  // Makes the list `count` entries long; new entries name no pin (table record 0).
  void psSetPinCount(int32_t count);
  // Renames the pin and files its new key for the pin look-ups.
  void psRenamePartPin(int32_t Index, const std::string& newName);
  int32_t pfGetPartPinPadIndex(int32_t Index);
  void psSetPartPinPadIndex(int32_t Index, int32_t padIndex);
  // Name, side and position of pin Index; untouched for an Index outside the list.
  void psGetPinLocation(int32_t Index, std::string& name, int32_t& side, float& x, float& y);
  // The GenCAD writer's shape name and rotation text for this part.
  const std::string& pfGetGenCADShapeName() const { return genCADShapeName_; }
  void psSetGenCADShapeName(std::string v) { genCADShapeName_ = std::move(v); }
  const std::string& pfGetGenCADRotation() const { return genCADRotation_; }
  void psSetGenCADRotation(std::string v) { genCADRotation_ = std::move(v); }
  const std::string& pfGenCAMGroup() const { return genCAMGroup_; }
  void psSetGenCAMGroup(std::string v) { genCAMGroup_ = std::move(v); }

  // ---- GenCAM component (part_gencam*.cpp) ----
  // References and placement as the CAD readers give them; resolved by the part compile.
  // Position texts are "(X, Y)" with an optional rotation, in the file's units.
  int16_t PatternRef(const std::string& PatternReference, const std::string& Position);
  int16_t DeviceRef(const std::string& PartRef, const std::string& FabOrAssemble,
                    const std::string& Position);
  // A new artwork entry; the caller adds its shapes to the builder returned.
  std::shared_ptr<GCShapeBuilder> ArtWork(const std::string& LayersRef, const std::string& ColorRef,
                                          const std::string& Position);
  // SourceLine, when known, is the file's line of the reference: a pin the compile cannot make
  // is logged with it.
  int32_t PadStackRef(const std::string& PadStackReference, const std::string& Pin,
                      const std::string& Position, int32_t NetID = 0, int64_t SourceLine = 0);
  // As PadStackRef with the pad's access (8 or more stores 0); the pad stack reference count stays.
  int32_t PadStackRefAccess(const std::string& PadStackReference, const std::string& Pin,
                            const std::string& Position, int32_t NetID = 0,
                            qviAccessType PadAccess = qviAccessType::qvATAccessible);
  // "(X, Y, rotation, mirror)": the placement, with no group and no layer. Never fails.
  void SetPlace(const std::string& Position);

  // The COMPONENT line's fields (1 name, 2 layer, 3 point number, 4 rotation, 5 mirror) with the
  // group: group and layer always, the rest when present.
  // False when the point number names no point (the placement then stays).
  bool psSetGCComponent(const std::string& groupName, const std::vector<std::string>& fields);
  // Takes the component's lines from `index` (the line after COMPONENT) on; `index` is left on
  // the last line taken. Lines that fail are reported as parse errors of "Component".
  bool pfReadGCComponentLines(const std::vector<GCStatement>& lines, int32_t& index);
  // "group.name", or the name without a group.
  std::string pfGetGroupQualifiedName() const;
  // Pad marks: pins placed from pad stacks by the compile (name without regard to case).
  bool pfPadStackPinRegistered(const std::string& pinName, float x, float y) const;
  void psRegisterPadStackPin(const std::string& pinName, float x, float y, bool add);
  int32_t pfGetPadStackRefCount() const;
  void psSetPadStackRefCount(int32_t count);
  // The pins the part is given: the distinct pin names (without regard to case) of the
  // pattern's pad stack references and of the part's own pending ones. The compile counts them
  // before it places a pin, so that "a part of at most one pin" holds for the whole part while
  // its first pins are being placed.
  void psCountGCPins(const Pattern* pattern);
  // The pins counted so, or the pins placed when they are more.
  int32_t pfGCPinCount() const;
  // The GenCAM state (created on first use).
  PartGCComponent& pfGC();
  bool pfHasGC() const { return gc_ != nullptr; }
  const std::string& pfLayerRef() const;
  // Resolves the pending references against the board's product (once; problems go to the load
  // error list). `option` is passed on to the pattern placement.
  void psCompileGCPart(int32_t option, Product& product, Layers& layers, DrillCollection& drills,
                       GCPartCompileCache& cache);
  // Builds the body from the package at the placement (the package is marked used).
  void psBuildBodyFromPackage(GCPackage& package, qsb::Device* device, Product& product, Layers& layers,
                              float x, float y, float rotation, int32_t mirror);

  // ---- Test lists and versions ----
  // Disabled test names; element 0 stays empty.
  const std::vector<std::string>& pfDisabledTests() const { return disabledTests_; }
  void psAddDisabledTest(std::string name) { disabledTests_.push_back(std::move(name)); }
  // Element 0 "BASE" or empty; further versions from element 1.
  const std::vector<std::string>& pfNotInstalledVersions() const { return notInstalledVersions_; }
  // Element 0 the "BASE|..." entry or empty; further "version|part name" entries from element 1.
  const std::vector<std::string>& pfVersionDevices() const { return versionDevices_; }
  // Whether the board's current test-point set reaches the part on that side.
  bool IsProbed(qviSides OnSide) const;
  // Resistance|inductance|capacitance the part puts between the two nets ("" when none known).
  std::string Impedance(int32_t Net1ID, int32_t Net2ID);
  // The test-jet site of the first TestJet, VTEP or cover-extend test whose key holds the tester
  // key (any such test for an empty key); none when there is none or no tests were made.
  TestJet* pfGetTestJetSite(std::string_view testerKey);
  // Created on first use.
  platform::KeyedCollection<PartTest>& Tests();
  platform::KeyedCollection<TestPlan>& TestPlans();

  // ---- File element ----
  void psWritePartXML(platform::TextWriter& file, std::string_view indent);
  void psWritePinsXML(platform::TextWriter& file, std::string_view indent);
  // Reads the lines after "<Part>" up to "</Part>", appending the pins to the owner's pin table
  // from `nextIndex` on. Raises error 1008 on the first line that fails.
  void psReadPartXML(Product* product, platform::TextReader& file, int32_t& nextIndex, int16_t major,
                     int16_t minor, int16_t revision);

  // ---- Set up by the collection ----
  Parts* pfOwner() const { return owner_; }
  void psSetOwner(Parts* owner) { owner_ = owner; }
  void psSetCircuitBoard(qsb::CircuitBoard* board) { board_ = board; }
  void psSetPartKey(std::string key) { key_ = std::move(key); }
  void psSetPartID(int32_t id) { id_ = id; }

 private:
  // Table index of pin Index, or -1 when Index is outside the list.
  int32_t TableIndex(int32_t Index) const;
  void EnsurePinsSorted();
  // Lists a table index returned by the pin add; false when it overwrote the part's last pin.
  bool ListPin(int32_t tableIndex);
  void BoxAndPoint(float& x, float& y, float& minX, float& minY, float& maxX, float& maxY);
  void MoveBodyOutline(float dX, float dY);
  // Runs `change` on the test-jet site of every TestJet and VTEP test (part_geometry.cpp).
  template <typename Change>
  void ForEachTestJetSite(const Change& change);
  // Every point of the shape graphics through the reflection; arcs then run from their other end
  // so that they stay counter-clockwise.
  template <typename Reflect>
  void ReflectShapeGraphics(const Reflect& reflect) {
    for (PartShapeGraphic& g : shapeGraphics_) {
      reflect(g.X1, g.Y1);
      reflect(g.X2, g.Y2);
      reflect(g.CentreX, g.CentreY);
      reflect(g.X3, g.Y3);
      if (g.kind == PartShapeGraphic::Kind::Arc) std::swap(g.X1, g.X2), std::swap(g.Y1, g.Y2);
    }
  }
  std::string pfDeriveTechnology();
  int32_t pfRefreshPadTypesUnderPart();
  void pfGetPinPairValues(const std::string& pin1, const std::string& pin2, float& r, float& l, float& c);

  // Identity and ownership.
  std::string key_, name_, tag_;
  int32_t id_ = 0;
  qsb::CircuitBoard* board_ = nullptr;
  Parts* owner_ = nullptr;

  // Descriptive texts.
  std::string partType_ = "OTHER";
  std::string value_, tolerance_, rating_, description_, bom_, technology_, page_, onFail_, packageRef_;
  std::shared_ptr<qsb::Device> device_;
  bool deviceApplied_ = false;
  std::shared_ptr<GCPackage> package_;

  // Placement and body.
  float xCenter_ = 0.0f, yCenter_ = 0.0f;
  float width_ = 0.1f, height_ = 0.1f;
  qviSides side_ = qviSides::qvNone;
  bool sideSet_ = false;
  float rotation_ = 0.0f;
  float packageHeight_ = 0.0f;
  float centroidX_ = 0.0f, centroidY_ = 0.0f;
  float packageOriginX_ = 0.0f, packageOriginY_ = 0.0f;
  float bodyCenterX_ = 0.0f, bodyCenterY_ = 0.0f, bodyWidth_ = 0.0f, bodyHeight_ = 0.0f;
  LineArray outlineLines_ = LineArray(1);
  std::shared_ptr<qsb::Outline> bodyOutline_;
  std::vector<PartShapeGraphic> shapeGraphics_;
  bool shapeDrawingKnown_ = false;
  float patternWidth_ = 0.0f, patternHeight_ = 0.0f;
  float artworkWidth_ = 0.0f, artworkHeight_ = 0.0f;
  float patternBoxX_ = 0.0f, patternBoxY_ = 0.0f, patternBoxWidth_ = 0.0f, patternBoxHeight_ = 0.0f;
  float placementX_ = 0.0f, placementY_ = 0.0f, placementRotation_ = 0.0f;
  int32_t mirror_ = 0;
  bool compiled_ = false;
  bool resizeToPinsDeferred_ = false;
  std::shared_ptr<PartGCComponent> gc_;

  // Pins.
  std::vector<int32_t> pinIndexes_ = std::vector<int32_t>(1);
  int32_t pinCount_ = 0;
  // The pins by name while the part is not compiled yet (LookUpPin); dropped once it is.
  std::unique_ptr<PinNameIndex> pinNames_;
  bool pinsSorted_ = false;
  std::string genCAMGroup_;
  std::string genCADShapeName_, genCADRotation_;

  // Colours and display.
  int32_t color_;
  qviFillStyle fillStyle_ = qviFillStyle::qvFillSolid;
  int32_t screenFillColor_;
  int32_t printerGreyFillColor_ = 14671839;
  int32_t printerColorFillColor_;
  int32_t savedFillColor_;
  bool visible_ = true;

  // Test attributes and versions.
  bool notTestable_ = false;
  bool noTest_ = false;
  qviPartFixtureType fixtureType_ = qviPartFixtureType::qvPFTNone;
  std::vector<std::string> disabledTests_ = std::vector<std::string>(1);
  std::vector<std::string> notInstalledVersions_ = std::vector<std::string>(1);
  std::vector<std::string> versionDevices_ = std::vector<std::string>(1);
  std::shared_ptr<platform::KeyedCollection<PartTest>> tests_;
  std::shared_ptr<platform::KeyedCollection<TestPlan>> testPlans_;

  void ReadPinLine(std::string_view value, int32_t& nextIndex, int16_t major);
};

}  // namespace qsb
