#pragma once
// One printed-circuit board of a product: its layer stack, drill tables, test-point sets, parts,
// nets, drawings and annotations, its placement on a panel (offset, rotation, datum), its shape
// tables and its descriptive data (name, number, revision, versions, CAD source).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/boards.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/file_version.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/model_signals.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Product;
class Layers;
class DrillCollection;
class Layer;
class Fixtures;
class Fixture;
class Parts;
class Part;
class Nets;
class Net;
class DrawingObjects;
class Drawings;
class TextObjects;
class TextObject;
class Faults;
class Fault;
class KeepOut;
enum class qviKeepoutType : int32_t;
class TestConnect;
class CircuitsCollection;
class GCClosedShape;
class GCPolyGon;
class InView;
class Primitives;
class Drill;
class GCPackages;
struct GCStatement;

// What a shape code reads as in the board's tables. The lookup sets only the fields its range
// gives; the others keep the caller's values.
struct BoardShapeParams {
  qviShapesTypes Shape = qviShapesTypes::qvSTNoShape;
  float Width = 0.0f;
  float Height = 0.0f;
  float Rotation = 0.0f;  // radians
  float XOffset = 0.0f;
  float YOffset = 0.0f;
  int32_t Kind = 0;  // the GenCAM primitive type of the entry (22: an arc definition)
};

// What a board's hit test found; the caller starts from an empty record.
struct BoardHit {
  int32_t partID = 0;
  int32_t pinNet = 0;  // written only when the pin has a net
  std::shared_ptr<Part> part;
  std::shared_ptr<Net> net;
  int32_t pinIndex = 0;  // from 1
  int32_t testPointIndex = 0;
  std::shared_ptr<Fixture> testPointSet;
  std::shared_ptr<TextObject> textObject;
  int32_t textIndex = 0;
  bool drillFound = false;  // a drill point lies under the point
  std::shared_ptr<Fault> fault;  // the fault marker under the point
};

// The board's events. A slot nobody set costs nothing.
struct CircuitBoardEvents {
  std::function<void(float)> LoadProgress;                        // 1
  std::function<void(float)> SaveProgress;                        // 2
  std::function<void(Part*)> ClickedOnPart;                       // 3
  std::function<void(Net*)> ClickedOnNet;                         // 4
  std::function<void(int32_t)> ClickedOnTestPoint;                // 5
  std::function<void(int32_t)> ClickedOnPin;                      // 6
  std::function<void(Fault*)> ClickedOnFault;                     // 7
  std::function<void(Fixture*)> ClickedOnFixture;                 // 8
  std::function<void(TextObject*, int32_t)> ClickedOnTextObject;  // 9
  std::function<void(float)> MakePackagesProgress;                // 10
};

class CircuitBoard : public std::enable_shared_from_this<CircuitBoard> {
 public:
  CircuitBoard();
  ~CircuitBoard();
  CircuitBoard(const CircuitBoard&) = delete;
  CircuitBoard& operator=(const CircuitBoard&) = delete;

  CircuitBoardEvents& Events() { return events_; }
  // The board's change announcements to the library's listeners (see model_signals.h).
  CircuitBoardSignals& Signals() { return signals_; }

  // ---- Owned objects (the getters create a missing object) ----
  std::shared_ptr<qsb::Faults> Faults();
  std::shared_ptr<qsb::Drawings> Drawings();
  void SetDrawings(std::shared_ptr<qsb::Drawings> drawings) { drawings_ = std::move(drawings); }
  bool pfHasDrawings() const { return drawings_ != nullptr; }
  Product* Container() const { return container_; }
  std::shared_ptr<qsb::DrawingObjects> DrawingObjects();
  std::shared_ptr<qsb::Nets> Nets();
  std::shared_ptr<qsb::DrillCollection> DrillCollection();
  std::shared_ptr<qsb::Layers> Layers();
  std::shared_ptr<qsb::Fixtures> Fixtures();
  std::shared_ptr<qsb::Parts> Parts();
  std::shared_ptr<qsb::TextObjects> TextObjects();
  void SetTextObjects(std::shared_ptr<qsb::TextObjects> objects) { textObjects_ = std::move(objects); }
  platform::KeyedCollection<KeepOut>& KeepOuts();
  platform::KeyedCollection<TestConnect>& TestConnections();
  std::shared_ptr<CircuitsCollection> Circuits();
  std::shared_ptr<qsb::InView> InView();
  // The outline closed shape, created empty on first request (which marks the extents stale).
  std::shared_ptr<GCClosedShape> Outline(std::string_view instanceName = {}, std::string_view layersRef = {},
                                         std::string_view profileDescRef = {});
  // The outline shape when the board has one; never creates it.
  const std::shared_ptr<GCClosedShape>& pfOutlineShape() const { return outline_; }
  // The polygon of the outline shape, or none when the board has no outline shape.
  std::shared_ptr<GCPolyGon> pfOutlinePolygon() const;
  bool pfHasKeepOuts() const { return keepOuts_ != nullptr; }
  bool pfHasTestConnections() const { return testConnections_ != nullptr; }

  // ---- Descriptive fields ----
  // "Via" and the board's via counter, counted up, when the text holds "Via" (any case); else
  // an empty text (circuit_board_vias.cpp).
  std::string pfGetNextViaName(std::string_view text);
  const std::string& Key() const { return key_; }
  int32_t ID() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& Number() const { return number_; }
  void SetNumber(std::string v) { number_ = std::move(v); }
  int32_t Instance() const { return instance_; }
  // The instance name, else the instance number as text when it is 1 or more, else "".
  std::string InstanceName() const;
  // Stores the text; a numeric text also sets the instance number.
  void SetInstanceName(std::string v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  const std::string& Revision() const { return revision_; }
  void SetRevision(std::string v) { revision_ = std::move(v); }
  int16_t RevID() const { return revID_; }
  const std::string& Schematic() const { return schematic_; }
  void SetSchematic(std::string v) { schematic_ = std::move(v); }
  const std::string& Material() const { return material_; }
  void SetMaterial(std::string v) { material_ = std::move(v); }
  const std::string& Using() const { return using_; }
  void SetUsing(std::string v) { using_ = std::move(v); }
  float Thickness() const { return thickness_; }
  void SetThickness(float v) { thickness_ = v; }
  const std::string& Path() const { return path_; }
  void SetPath(std::string v) { path_ = std::move(v); }
  int32_t FixedColor() const { return fixedColor_; }
  void SetFixedColor(int32_t v) { fixedColor_ = v; }
  bool DrawIndex() const { return drawIndex_; }
  void SetDrawIndex(bool v) { drawIndex_ = v; }
  float XDatum() const { return datumX_; }
  void SetXDatum(float v) { datumX_ = v; }
  float YDatum() const { return datumY_; }
  void SetYDatum(float v) { datumY_ = v; }

  // ---- Placement ----
  // X, Y or Z offset; an omitted or zero axis means Z; other values give 0.
  float Offset(int32_t axis = 0) const;
  // Offsets change through loading and the placement operations; the setter stores the value.
  void SetOffset(int32_t axis, float value);
  float OffsetX() const { return offset_[0]; }
  float OffsetY() const { return offset_[1]; }
  // The stored rotation (degrees) of the axis; an omitted or zero axis means Z.
  int32_t Rotation(int32_t axis = 0) const;
  void SetRotation(int32_t axis, int32_t degrees);
  float MinX();
  float MinY();
  float MaxX();
  float MaxY();
  float XCenter() const;
  float YCenter() const;
  // Moves the board by the deltas: its contents, offset, datum, CAD origin and accumulated move;
  // then the board's and the system's extents are recomputed.
  void Move(float DeltaX, float DeltaY);
  // Recomputes the extents from the outline polygon and the contents.
  void psUpdateBoardExtents();
  void psSetExtents(float minX, float minY, float maxX, float maxY);
  // Moves the contents and the extents by the deltas.
  void psMoveBoard(float deltaX, float deltaY);
  // Quarter turns of the contents about the origin from one Z rotation to another.
  void psRotateBoardAboutDatum(int32_t fromAngle, int32_t toAngle);
  void psSwapBoardXY();
  void psMirrorBoardLeftToRight(bool reverseArcs);
  void psMirrorBoardTopToBottom(bool reverseArcs);
  float pfAccumulatedMoveX() const { return movedX_; }
  float pfAccumulatedMoveY() const { return movedY_; }
  float pfCadOriginX() const { return cadOriginX_; }
  float pfCadOriginY() const { return cadOriginY_; }
  // Turns the board about the fulcrum: flips about X or Y (the layer sides swap), or a quarter
  // turn about Z (axis 0 too); the fulcrum stays where it was.
  void Rotate(qviRotateDirection Dir, qviAxes Axis, float FulcrumX, float FulcrumY, float FulcrumZ = 0.0f);
  // Swaps the layer sides (views, stack sides, parts and test points); coordinates stay.
  void ReverseLayerStack();
  void psSwapLayerSides();
  // The panel compile's turn of the contents as they are (90, 180 or 270); any other angle only
  // sets the rotation.
  void psSetZRotation(int32_t angle);
  // Sets the three rotations from a text such as "X0Y180Z90".
  void psParseRotationText(std::string_view text);
  // Maps a point back into the board's own frame (a vector turns about the origin and does not
  // move).
  void psUnrotateBoardPoint(float& x, float& y, bool vector) const;
  // One coordinate of that mapping (X when `which` is false), the centre from the stored extents.
  float pfUnrotateBoardCoord(float x, float y, bool which) const;
  // Prepares the views' drag state from the outline, the outline layer or the extents; true
  // raises the drag flag (false leaves it).
  void SetDrag(bool value);
  // Rebuilds the outline polygon from the trace layers and parts (a rectangle when it has
  // fewer than 3 vertices); none when the board has no outline polygon.
  std::shared_ptr<GCPolyGon> ResetOutline();
  // Cuts the outline polygon before its second start vertex.
  void psKeepFirstOutlineFigure();
  // In the outline shape when there is one; else a pad of the side or a drill point within the
  // extents widened by 0.01 (hit then says whether one was found; outside those extents, and with
  // an outline shape, hit is left as it was).
  bool pfPointOnBoard(float x, float y, qviSides side, bool& hit);
  bool pfPointInBoardOutline(float x, float y);
  // The first keepout of the side (any side for qvAny; keepouts of both sides always) and type
  // (any for qvKONone) whose outline holds the point.
  std::shared_ptr<KeepOut> FindKeepout(float X, float Y, qviSides Side, qviKeepoutType KeepOutType);
  // The drawings' extents (start values when none), and their size (20 by 20 when none).
  void psDrawingsExtents(float& minX, float& minY, float& maxX, float& maxY);
  void psDrawingsSize(float& width, float& height);
  // Takes the board out of its product's boards into MoveTo's, under a unique key; none does
  // nothing.
  void MoveToProduct(Product* MoveTo);
  // Shows the outer trace and silkscreen layers on their own side ("Top", "Bottom" exactly) and
  // hides every other layer; the outline layer is hidden and the outline polygon shown instead.
  void ResetLayersViews();
  // What lies under (x, y) on the side: the part (found with an allowance when no outer
  // conductor is shown), its pin, the net of the pad or trace there, the test point, the fault
  // and the text; raises the board's click events in that order. True when anything was hit.
  // `surface` is the view's (its scale bounds the text search); without one no text is searched.
  bool pfHitTestBoard(const platform::DrawingSurface* surface, float x, float y, qviSides side, BoardHit& out);
  // The net of a net ID, or of a pin ID (8388608 and up) through the pin table; none for 0.
  std::shared_ptr<Net> pfGetNetByIDOrPin(int32_t id, qviSides side);
  // The display name of that net (with its class when asked); netID receives the net ID.
  std::string pfGetNetNameByIDOrPin(int32_t id, qviSides side, int32_t& netID, bool withClass);
  // Adds a hole of the named pad stack at a GenCAM position "(X, Y[, rotation])"; a text that
  // cannot be read adds nothing.
  void HoleRef(std::string_view InstanceName, std::string_view HoleReference, std::string_view Position);
  // The board's hole references: (3, 1-based hole entry) pairs from index 1.
  const std::vector<std::pair<int32_t, int32_t>>& pfHoleRefs() const { return holeRefs_; }

  // ---- View state ----
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  qviCircuitBoardView View() const { return view_; }
  void SetView(qviCircuitBoardView v);
  bool pfDrawLayerDetail() const { return drawLayerDetail_; }
  bool pfDrawParts() const { return drawParts_; }
  bool pfDrawPads() const { return drawPads_; }
  bool pfDrawPartDetail() const { return drawPartDetail_; }
  void SetLoadAction(qviLoadAction v) { loadAction_ = v; }
  qviLoadAction pfLoadAction() const { return loadAction_; }
  // Board colours 0 to 3; other indexes are ignored (read as 0).
  int32_t pfBoardColor(int32_t index) const;
  void psSetBoardColor(int32_t index, int32_t color);
  float Scale() const { return scale_; }
  void SetScale(float v) { scale_ = v; }

  // ---- Versions, parameters, counts and CAD source ----
  std::string Version(int32_t index) const;
  void SetVersion(int32_t index, const std::string& name);
  int32_t VersionCount() const { return static_cast<int32_t>(versions_.size()) - 1; }
  std::string Parameters(int32_t index) const;
  void SetParameters(int32_t index, std::string text);
  int32_t ParametersCount() const { return static_cast<int32_t>(parameters_.size()) - 1; }
  std::string CADSource(qviCADSourceProperty property) const;
  void SetCADSource(qviCADSourceProperty property, std::string value);
  int32_t Counts(qvCBCountsType countType);

  // ---- Saving ----
  // Writes the board and its libraries to a board file; the previous file is replaced only
  // once the new one is complete. Raises error 1004 on failure.
  void Save(const std::string& filePath);
  // Writes the board in one of the export formats (1 board file, 2 and 3 GenCAD with the outline
  // polygon or layer, 4 the 3070 board file, 5 IPC-D-356A). Never raises: true when the file
  // was written, false (an existing file kept) when it was not or the type is unknown.
  bool SaveAs(const std::string& filePath, qvSaveCircuitBoardAs saveAsType);

  // ---- Friend operations of the model ----
  void psSetKey(std::string key) { key_ = std::move(key); }
  void psSetID(int32_t id) { id_ = id; }
  void psSetContainer(Product* product) { container_ = product; }
  // Stores the instance number; an empty instance name becomes the number as text.
  void psSetInstance(int32_t instance);
  const FileVersion& pfFileVersion() const { return fileVersion_; }
  int16_t pfFileVersionMajor() const { return fileVersion_.major; }
  int16_t pfFileVersionMinor() const { return fileVersion_.minor; }
  int16_t pfFileVersionRevision() const { return fileVersion_.revision; }
  void psSetFileVersion(const FileVersion& version) { fileVersion_ = version; }
  int32_t pfUnits() const { return units_; }
  void psSetUnits(int32_t units) { units_ = units; }
  bool pfReady() const { return ready_; }
  void psSetReady(bool v) { ready_ = v; }
  bool pfLastLoaded() const { return lastLoaded_; }
  void psSetLastLoaded(bool v) { lastLoaded_ = v; }
  bool pfReleased() const { return released_; }
  bool pfPartsUnsorted() const { return partsUnsorted_; }
  void psSetPartsUnsorted(bool v) { partsUnsorted_ = v; }
  bool pfNetsUnsorted() const { return netsUnsorted_; }
  void psSetNetsUnsorted(bool v) { netsUnsorted_ = v; }
  bool pfExtentsValid() const { return extentsValid_; }
  // Whether anything of the board changed: a layer edited, drill points added or removed, or a
  // test-point set changed. Asking makes no layer, drill or test-point collection.
  bool pfBoardChanged() const;
  // The board is as its file has it: the layers', drill tables' and test-point sets' changed
  // flags are cleared (after a load, an import or a save).
  void psClearBoardChanged();
  bool pfLoadedFromReference() const { return fromReference_; }
  float pfLoadPercent() const { return loadPercent_; }
  float pfSavePercent() const { return savePercent_; }

  // (The board element is read and written in circuit_board_xml.h.)
  // Loads a board file; returns 0 or the number of the error that stopped the load.
  int32_t pfLoadCircuitBoardFile(const std::string& path);
  void psAddLoadProgress(float amount);
  void psSetSaveProgress(float value);
  // Releases the owned objects (they come back empty on their next use), marks the board
  // released, ends a compile under way and announces the board's picture and layers changed.
  void psReleaseBoardChildren();

  // ---- Compile (circuit_board_compile.cpp) ----
  // Sorts layers, nets and parts, merges the pins into the pad layers, rebuilds the pin and net
  // tables, resets the layer views and the extents; the board is then ready. Always 0.
  int16_t Compile();
  // The lighter refresh after parts changed: sorted parts, a new search table, the extents.
  void psRefreshAfterPartChanges();
  // Parts whose package in the product's library does not fit their pins; through-hole packages
  // without drill sizes take the main drill table's diameters under the part's pins (the check of
  // the package build from parts, pfBoardNeedsPackages). True when some part has no matching
  // package; nothing is added to the library.
  bool pfFitPackageDrills();
  // Circular pads of surface-mount BGA parts (by package name, or more than 49 pins) are no access.
  void psSetBallGridPinAccess();
  // Accessible vias of the layer under a part with more than one pin on the side become no access.
  void psSetViaAccessUnderParts(Layer& layer, qviSides side);
  // The name of the pin of the side (or of both sides) whose pad holds the point; `part` gets its
  // part. Empty when none does.
  std::string pfGetPinAtPoint(float x, float y, int32_t side, std::shared_ptr<Part>& part);

  // ---- GenCAM board data (circuit_board_gencam.cpp) ----
  // Reads the board's block of the BOARDS section from `index` (the statement after BOARD); on
  // return `index` is the block's last statement.
  void psReadGenCAMBoard(const std::vector<GCStatement>& statements, int32_t& index, Primitives& primitives,
                         const std::vector<GCStatement>& routes, const std::vector<GCStatement>& components,
                         const std::vector<GCStatement>& power);
  // A HOLE statement's fields: pad stack name, point index, optional rotation. False when the
  // fields are too few or the point index names no point.
  bool pfAddGenCAMHole(const std::vector<std::string>& fields);
  // The OUTLINE statement at `index` and the shape after it into the outline layer.
  bool pfAddGenCAMOutline(const std::vector<GCStatement>& statements, int32_t& index, Primitives& primitives);
  // The parts and nets of the group named by Using.
  void psLoadGenCAMUsing(const std::vector<GCStatement>& routes, const std::vector<GCStatement>& components,
                         const std::vector<GCStatement>& power);
  // Compiles the board from the product's GenCAM library.
  void psCompileGenCAMBoard(Product& product, int32_t mode);

  // ---- Shape tables ----
  ShapeTables& pfShapeTables() { return tables_; }
  const ShapeTables& pfShapeTables() const { return tables_; }
  std::vector<Primitive1Entry>& Primitives1() { return tables_.Primitives1; }
  std::vector<Primitive2Entry>& Primitives2() { return tables_.Primitives2; }
  std::vector<Primitive3Entry>& Primitives3() { return tables_.Primitives3; }
  std::vector<PolyDefEntry>& PolyDefs() { return tables_.PolyDefs; }
  std::vector<int32_t>& Colors() { return tables_.Colors; }
  std::vector<ComplexPrimitiveEntry>& ComplexPrimitives() { return tables_.ComplexPrimitives; }
  std::vector<BarrelDefinition>& Barrels() { return tables_.Barrels; }
  // Last-used indexes: 0 PRIMITIVES1, 1 PRIMITIVES2, 2 PRIMITIVES3, 3 POLYDEFS, 4 barrels,
  // 5 COMPLEXPRIMITIVES.
  int32_t& pfLastUsedIndex(int32_t table) { return lastUsed_[static_cast<size_t>(table)]; }

  void pfGetBoardShapeParams(int32_t code, BoardShapeParams& params);
  float pfGetShapeArea(int32_t code);
  // Fills the entry's extents from its parts (nothing when it has none).
  void psComplexPrimitiveExtents(ComplexPrimitiveEntry& entry);
  bool pfPointInPadShape(float x, float y, float padX, float padY, qviShapesTypes shape, float width,
                         float height, float rotation, float allowance, int32_t code, float polygonAllowance);
  bool pfPointInComplexPrimitive(const ComplexPrimitiveEntry& entry, float x, float y, float padX, float padY,
                                 float rotation, float polygonAllowance);
  std::string pfGetShapeName(int32_t code) const;
  // The PRIMITIVES1 code of an equal or new entry for a simple pad shape; the rotation is in
  // degrees.
  int32_t pfGetBoardShapeCode(qviShapesTypes shape, float width, float height, float radius, float rotation);
  int32_t pfFindOrAddPrimitive1(const Primitive1Entry& entry);
  int32_t pfFindOrAddPrimitive2(const Primitive2Entry& entry);
  int32_t pfFindOrAddColor(int32_t color);
  int32_t pfAppendPrimitive3(const Primitive3Entry& entry);
  int32_t pfAppendLineDescription(float width, int32_t value);
  int32_t pfAppendPaintDescription(int16_t paintType, int32_t fillColor);
  int32_t pfAppendLineDefinition(float width, float x1, float y1, float x2, float y2);
  int32_t pfAppendArcDefinition(float lineWidth, float startX, float startY, float endX, float endY,
                                float centerX, float centerY);
  int32_t pfAppendComplexPrimitive(std::string name);
  void psAppendComplexElement(int32_t code, int32_t elementCode, float x, float y, int16_t value);
  void psSetPrimitive1Width(int32_t code, float width);
  int32_t pfBarrelType(int32_t index) const;
  int32_t pfCopyShapeToBoard(CircuitBoard& other, int32_t code);
  // Reads the legacy "<Shapes>" block up to "</Shapes>".
  void psReadLegacyShapesXML(platform::TextReader& file);
  // A layer's pad shape: stored at PRIMITIVES1 index codeBase + code (codeBase set on first use).
  void psAddLayerShape(int32_t& codeBase, int32_t code, qviShapesTypes shape, float width, float height,
                       float rotation);
  void psAddBoardShape(int32_t& codeBase, int32_t code, qviShapesTypes shape, float width, float height,
                       float rotation) {
    psAddLayerShape(codeBase, code, shape, width, height, rotation);
  }
  int32_t pfHighestLayerShapeCode() const { return highestLayerShapeCode_; }

  // Default pad colours by kind: 0 fill top, 1 fill bottom, 2 outline top, 3 outline bottom.
  void psSetBoardPadColor(int32_t kind, int32_t color) { psSetBoardColor(kind, color); }
  int32_t BoardPadColor(int32_t kind) const { return pfBoardColor(kind); }

  // The layer stack's inner-layer counter that numbers the "Mid" layers.
  int32_t& InnerLayerCounter() { return innerLayerCounter_; }
  // A layer's kind, side or contents changed: the stack is sorted again before it is next drawn.
  void psMarkLayersUnsorted();

 private:
  friend struct CircuitBoardXml;  // the element's reader and writer

  CircuitBoardEvents events_;
  CircuitBoardSignals signals_;

  // Descriptive fields.
  std::string key_;
  int32_t id_ = 0;
  std::string name_, number_;
  int32_t instance_ = 0;
  std::string instanceName_, tag_, revision_;
  int16_t revID_ = 0;
  std::vector<std::string> versions_ = std::vector<std::string>(1);  // from index 0
  std::string currentVersion_;
  std::vector<std::string> parameters_ = std::vector<std::string>(1);  // used from index 1
  std::string cadType_, cadVersion_, cadAuthor_;
  std::string schematic_, material_, using_;
  float thickness_ = 0.0f;
  int32_t units_ = 0;
  std::string path_;
  int32_t fixedColor_ = 0;
  bool drawIndex_ = false;

  // Placement.
  std::array<float, 3> offset_{};
  std::array<int32_t, 3> rotation_{};
  float datumX_ = 0.0f, datumY_ = 0.0f;
  float cadOriginX_ = 0.0f, cadOriginY_ = 0.0f;
  float movedX_ = 0.0f, movedY_ = 0.0f;
  float minX_ = 0.0f, minY_ = 0.0f, maxX_ = 0.0f, maxY_ = 0.0f;

  FileVersion fileVersion_;

  // View state.
  qviCircuitBoardView view_ = qviCircuitBoardView::qvDrawAll;
  bool drawLayerDetail_ = true, drawParts_ = true, drawPads_ = true, drawPartDetail_ = true;
  bool visible_ = true;
  std::array<int32_t, 4> colors_{};
  float scale_ = 1.0f;
  qviLoadAction loadAction_ = qviLoadAction::qvLANone;

  // Owned objects.
  std::shared_ptr<qsb::Layers> layers_;
  std::shared_ptr<qsb::DrillCollection> drills_;
  std::shared_ptr<qsb::Fixtures> fixtures_;
  std::shared_ptr<qsb::Parts> parts_;
  std::shared_ptr<qsb::Nets> nets_;
  std::shared_ptr<qsb::DrawingObjects> drawingObjects_;
  std::shared_ptr<qsb::Drawings> drawings_;
  std::shared_ptr<qsb::TextObjects> textObjects_;
  std::shared_ptr<qsb::Faults> faults_;
  std::unique_ptr<platform::KeyedCollection<KeepOut>> keepOuts_;
  std::unique_ptr<platform::KeyedCollection<TestConnect>> testConnections_;
  std::shared_ptr<CircuitsCollection> circuits_;
  std::shared_ptr<GCClosedShape> outline_;
  std::shared_ptr<qsb::InView> inView_;
  Product* container_ = nullptr;

  int32_t viaCounter_ = 0;
  ShapeTables tables_;
  std::array<int32_t, 6> lastUsed_{};
  int32_t highestLayerShapeCode_ = 0;
  std::vector<std::pair<int32_t, int32_t>> holeRefs_ = std::vector<std::pair<int32_t, int32_t>>(1);

  // Flags.
  bool ready_ = false;
  bool lastLoaded_ = true;
  bool released_ = false;
  bool partsUnsorted_ = false, netsUnsorted_ = false;
  bool extentsValid_ = false;
  bool fromReference_ = false;

  // Progress record.
  float savePercent_ = 0.0f;
  bool saveDone_ = false;
  float loadPercent_ = 0.0f;
  bool loadReported_ = false;

  int32_t innerLayerCounter_ = 0;

  // The complex primitives being measured, outermost first (complex primitives made of
  // complex ones).
  std::vector<const ComplexPrimitiveEntry*> complexInProgress_;

  // The release itself, without announcing it (the destructor's: nobody may look at the board).
  void ReleaseChildren();

 public:
  // The lighter drawing of the system's draw of all boards: the plain layer drawing, only for
  // mode 1 and a board that is ready, shown in the view and overlaps the window.
  void psDrawBoardLayers(const struct DrawPass& pass, int16_t& cancel, int32_t mode = 1);
  // The board's full drawing in the pass's window (circuit_board_draw.cpp): layers with their
  // highlights, drills, keepouts of the side and the outline; reset is the view's reset switch,
  // passFlag its pass flag, extra false when a product draws its boards. Stops once cancel is set.
  void psDrawBoard(bool reset, int16_t& cancel, const struct DrawPass& pass, bool passFlag, bool extra);
  // The board's drawings (made when missing, with the board as owner) drawn with these
  // arguments: the drawings view's paint. The board's own drawing leaves them out.
  void psDrawBoardDrawings(int16_t& cancel, platform::DrawingSurface& surface, qviSides side, bool toScreen,
                           float minX, float minY, float maxX, float maxY);
  // Widens the four values by the extents of the layers visible on the side.
  void pfGetLayersExtentsForSide(qviSides side, float& minX, float& minY, float& maxX, float& maxY);
  // The first layer whose layer-button index is the given one, or none.
  std::shared_ptr<Layer> pfGetLayerByButtonIndex(int32_t index);
};

// The drawing code's shape kind (qviShapesTypes value) of a GenCAM primitive type; 0 for none.
int32_t gfPrimitiveTypeToShape(int32_t type);
// What a shape code reads as in a set of shape tables, for every range but the complex
// primitives: sets the fields its range gives (a code past the end of its table reads as a
// circle of 0.002) and returns true; false for a complex-primitive code, with nothing set.
bool gfGetTableShapeParams(const ShapeTables& tables, int32_t code, BoardShapeParams& params);

// Converts a line array in place from the board's current placement back to its stored frame:
// point records (codes up to 8) not at (0, 0) are turned back by the board's Z rotation about its
// centre and moved back by its offset, arc offsets are turned only; then both are divided by the
// board's scale.
void gsLineArrayToStoredFrame(CircuitBoard* board, LineArray& lines);

// The name of a drill table by its hole type: "IVia" for an electrical table that starts or ends on
// an internal layer of the board (a layer named so, in any case), else "Main"; "Mechanical",
// "Tooling"; "" for other types. Without a board no layer counts as internal.
std::string gfGetDrillNameByHoleType(CircuitBoard* board, const Drill& drill);

// Name(InstanceName), or Name(instance number) when the instance name reads empty; "" for none.
// Whether any board of the product or of its nested products changed since it was loaded or
// saved, and the clearing of every such board's changed flags.
bool gfProductBoardsChanged(Product& product);
void gsClearProductBoardsChanged(Product& product);

std::string gfGetBoardDisplayName(const CircuitBoard* board);
// A point relative to the board's datum in the board's own axes (its datum and Z rotation).
void gsToBoardDatumXY(const CircuitBoard& board, float x, float y, float& outX, float& outY);

}  // namespace qsb
