#pragma once
// One panel, assembly or fixture product of the board model: its boards, header, panel shape
// tables and outline, parameters and nested products, and its element in the system's files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/files.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/file_version.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/model_signals.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class ArtWorks;
class CircuitBoard;
class CircuitBoards;
class Devices;
class DrawingObjects;
class Drawings;
class Family;
class Fixture;
class Fixtures;
class GCPackages;
class PadStacks;
class Patterns;
class Plate;
class Primitives;
class TextObjects;
struct DrawPass;
class Header;
class InView;
struct GCStatement;
class Products;
class System;

// Events of a Product. A slot nobody set costs nothing.
struct ProductEvents {
  std::function<void(CircuitBoard&)> MouseDownOnCircuitBoard;
  std::function<void(CircuitBoard&)> LoadingCircuitBoard;
  std::function<void(Fixture&)> ClickedOnFixture;
  std::function<void(int32_t)> ClickedOnTestPoint;
};

class Product;

// The owner of a product: none, the System, or the product whose Products holds it.
using ProductContainer = std::variant<std::monostate, System*, Product*>;

class Product : public std::enable_shared_from_this<Product> {
 public:
  Product();
  ~Product();
  Product(const Product&) = delete;
  Product& operator=(const Product&) = delete;

  ProductEvents& Events() { return events_; }
  // The product's change announcements to the library's listeners (see model_signals.h).
  ProductSignals& Signals() { return signals_; }

  // ---- Public members ----
  // Axis 0 means the Z axis; any other axis than 1, 2, 3 gives 0.
  int32_t Rotation(int32_t Axis = 0) const;
  // Releases the boards, nested products and library data (see the class notes in product.cpp).
  void Clear();
  const std::string& Path() const { return path_; }
  void SetPath(std::string v) { path_ = std::move(v); }
  void Move(float DeltaX, float DeltaY);
  // Writes the product file; the previous file is replaced only once the new one is complete.
  // Never raises: false, and the save status qvFSDoneErrors, on failure.
  bool Save(const std::string& FileName);
  // Reads a file of FileOptions().Format() into the product. Never raises: false when the load did
  // not run or failed (the file status then says which).
  bool Load(const std::string& FilePath);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  qsb::CircuitBoards& CircuitBoards();
  // The board count without creating the collection.
  int32_t pfBoardCount() const;
  float MinX();
  float MaxX();
  float MinY();
  float MaxY();
  qsb::Products& Products();
  bool pfHasProducts() const { return products_ != nullptr; }
  bool Changed() const { return changed_; }
  int32_t Instance() const { return instance_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& Key() const { return key_; }
  // Axis 1 X, 2 Y, 3 Z; any other value gives 0.
  float Offset(int32_t Axis = 0) const;
  // The owner: a System or a Product (one of the two is null).
  System* ContainerSystem() const { return containerSystem_; }
  Product* ContainerProduct() const { return containerProduct_; }
  ProductContainer Container() const;
  bool Drag() const { return drag_; }
  // Prepares the views' drag state from the product's extents; true raises the drag-in-progress
  // flag. The product's own drag flag is not changed.
  void SetDrag(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int32_t ID() const { return id_; }
  // The draw and move records of the panel outline; the arrays are left as they are when the
  // outline is empty.
  void GetOutline(std::vector<float>& X, std::vector<float>& Y, std::vector<int32_t>& Pen) const;
  void fsClearLastLoaded();
  qsb::Header& Header();
  qsb::DrawingObjects& DrawingObjects();
  bool pfHasDrawingObjects() const { return drawingObjects_ != nullptr; }
  // Per-view display settings, created with the product.
  const std::shared_ptr<qsb::InView>& InView() const { return inView_; }
  // Compiles a GenCAM file into the product; false when nothing was compiled.
  bool pfCompileGCFile(const std::string& filePath);
  // Compiles the product's library into its boards again, then releases the GenCAM-only
  // library objects; the header's unit becomes inches and the file status qvFSDone.
  void Compile();
  // ---- Owned library objects, created on first use ----
  qsb::Devices& Devices();
  qsb::PadStacks& PadStacks();
  qsb::Primitives& Primitives();
  qsb::Patterns& Patterns();
  qsb::ArtWorks& ArtWorks();
  qsb::GCPackages& Packages();
  // Keyed by the family's Key (unkeyed when it is empty).
  platform::KeyedCollection<Family>& Families();
  const std::shared_ptr<qsb::TextObjects>& TextObjects();
  void SetTextObjects(std::shared_ptr<qsb::TextObjects> v) { textObjects_ = std::move(v); }
  qsb::Fixtures& Fixtures();
  // Keyed by the plate's Key.
  platform::KeyedCollection<Plate>& Plates();
  // Puts the plates in the order of the fixture stack, the highest Z offset first, and clears
  // their order marks.
  void psSortPlatesByZ();
  // Every plate re-links its cutouts (and they their shapes) to itself.
  void psUpdatePlateContainers();
  const std::shared_ptr<qsb::Drawings>& Drawings();
  void SetDrawings(std::shared_ptr<qsb::Drawings> v) { drawings_ = std::move(v); }
  bool pfHasDrawings() const { return drawings_ != nullptr; }
  bool pfHasDevices() const { return devices_ != nullptr; }
  bool pfHasPrimitives() const { return primitives_ != nullptr; }
  // Parameters are numbered from 1; out of range reads "".
  std::string Parameters(int32_t Index) const;
  // Replaces parameter Index when it is in 1 .. count; otherwise appends.
  void SetParameters(int32_t Index, std::string value);
  int32_t ParameterCount() const { return static_cast<int32_t>(parameters_.size()); }
  float XDatum() const { return xDatum_; }
  void SetXDatum(float v) { xDatum_ = v; }
  float YDatum() const { return yDatum_; }
  void SetYDatum(float v) { yDatum_ = v; }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }
  // The process-wide status of the current or last product or system save.
  static qviFileStatus SaveStatus();

  // ---- Panel shape tables and outline ----
  ShapeTables& pfShapeTables() { return tables_; }
  const ShapeTables& pfShapeTables() const { return tables_; }
  LineArray& pfOutline() { return outline_; }
  const LineArray& pfOutline() const { return outline_; }

  // ---- Library-internal operations ----
  void psSetProductContainer(System* system) {
    containerSystem_ = system;
    containerProduct_ = nullptr;
  }
  void psSetProductContainer(Product* product) {
    containerProduct_ = product;
    containerSystem_ = nullptr;
  }
  void psSetProductKey(std::string key) { key_ = std::move(key); }
  void psSetProductID(int32_t id) { id_ = id; }
  void psSetProductInstance(int32_t instance) { instance_ = instance; }
  void psSetOffset(float x, float y, float z) {
    offset_[0] = x;
    offset_[1] = y;
    offset_[2] = z;
  }
  void psSetRotation(int32_t x, int32_t y, int32_t z) {
    rotation_[0] = x;
    rotation_[1] = y;
    rotation_[2] = z;
  }
  // The product element is read and written in product_xml.h.
  void psEmptyProduct();
  void psRaiseLoadingCircuitBoard(CircuitBoard& board);
  void psResetProductShapeTables();
  void psDropProductGCLibrary(bool includePackages);
  void psClearBoardsLastLoaded();
  bool pfUpdateProductExtents();
  bool pfProductExtentsStale() const;
  void psSetProductExtentsStale(bool flag);
  bool pfPointInProduct(float x, float y) const;
  // Moves X and Y onto the start point of a drawing element of the shape (any shape for
  // qvDSDrawNone) at the point in the product's drawing objects; false, X and Y unchanged, when
  // there is none.
  bool pfFindProductElementAt(float& X, float& Y, qviDrawingShapes shape);
  // The product's part of a drawing pass: nothing when the product is hidden (also in the pass's
  // view) or the cancel flag is already set; otherwise its drawing objects and then its nested products,
  // stopping once the cancel flag is raised.
  void psDrawProduct(const DrawPass& pass, int16_t& cancel);
  void psSwapProductXY();
  void psMirrorProductLeftToRight();
  // Axis 0 means Z. X and Y store 0 or 180 only (nothing turns); Z turns by quarter turns about
  // the datum. The extents follow.
  void SetRotation(int32_t Axis, int32_t value);
  // Quarter turns from one Z rotation to another about the datum; other pairs only store `to`.
  void psRotateProductTo(int32_t fromAngle, int32_t toAngle);
  // What a shape code reads as in the panel's shape tables (the caller's values stay where the
  // range sets nothing).
  void pfGetProductShapeParams(int32_t code, struct BoardShapeParams& params) const;
  // Copies workspace definition `definition` of the table kind (1 PRIMITIVES1, 2 PRIMITIVES2,
  // 3 PRIMITIVES3, 4 POLYDEFS, 5 barrels) into the panel's table, turned and mirrored; the entry
  // index, 0 for another kind.
  int32_t pfGetOrAddProductShape(int32_t definition, int32_t tableKind, float rotation, int32_t mirror);
  // A press on the product: the visible board there raises MouseDownOnCircuitBoard; the first
  // test point there (sets drawn on both sides skipped) raises ClickedOnFixture, ClickedOnTestPoint.
  void psMouseDownOnProduct(float X, float Y, qviSides side, const std::string& viewKey);
  // Clears both net highlight slots of every board, no current part, every part's own colours;
  // the same for the nested products.
  void psClearProductHighlights();
  const FileVersion& pfFileVersion() const { return fileVersion_; }
  int16_t pfFileVersionMajor() const { return fileVersion_.major; }
  int16_t pfFileVersionMinor() const { return fileVersion_.minor; }
  int16_t pfFileVersionRevision() const { return fileVersion_.revision; }
  // The units of the product's input data; the module-wide conversion factor follows.
  void psSetGCUnits(qviUnits unit, float userFactor);
  // Replace one of the two inputs, keeping the product's other one.
  void psSetProductUnits(qviUnits unit) { psSetGCUnits(unit, userUnitFactor_); }
  void psSetProductUserGrid(float userFactor) { psSetGCUnits(gcUnits_, userFactor); }
  qviUnits pfGCUnits() const { return gcUnits_; }
  float pfUserUnitFactor() const { return userUnitFactor_; }
  float pfConversionFactor() const { return conversionFactor_; }

  // ---- GenCAM compile (product_gencam.cpp) ----
  // The section loop of one GenCAM file: header, library sections, then boards, compile, panels.
  // Raises the platform's file error for a missing or unreadable file.
  void psReadGCSections(const std::string& filePath);
  // The HEADER statements: name tables, units and angle units.
  void psReadGCHeader(const std::vector<GCStatement>& statements);
  // Units from a UNITS statement's values (keyword, optional user grid).
  void psSetGCUnitsFromParams(const std::vector<std::string>& values);
  // The boards of the BOARDS section: BOARD blocks and ASSEMBLY USING groups.
  void psCompileGCBoards(const std::vector<GCStatement>& boards, const std::vector<GCStatement>& routes,
                         const std::vector<GCStatement>& components, const std::vector<GCStatement>& power);
  // The USING statements after an ASSEMBLY statement at `index`; `index` ends on the last one.
  void psCompileGCAssembly(const std::string& assemblyRef, const std::string& boardRef,
                           const std::vector<GCStatement>& boards, int32_t& index,
                           const std::vector<GCStatement>& routes, const std::vector<GCStatement>& components,
                           const std::vector<GCStatement>& power);
  // One PANEL block from the PANEL statement at `index`; `index` ends on the panel's last statement.
  bool pfBuildGCPanel(const std::vector<GCStatement>& panels, int32_t& index,
                      const std::vector<GCStatement>& boards, const std::vector<GCStatement>& routes,
                      const std::vector<GCStatement>& components, const std::vector<GCStatement>& power);
  // The shape after the OUTLINE statement at `index` into the panel outline.
  bool pfAddGCPanelOutline(const std::vector<GCStatement>& panels, int32_t& index);
  // A panel HOLE: reference, point index, optional size.
  bool pfAddGCPanelHole(const std::string& params);
  // Compiles the packages, then every board from the library.
  void psCompileProduct(int32_t mode);
  // Adds share / number of boards to the compile progress (reset starts it at 0).
  void psAddCompileProgress(float share, bool reset);
  float pfCompileProgress() const { return compileProgress_; }

 private:
  // A cancelled load: what it added goes, no error is reported and the cancel is used up.
  void EndCancelledLoad(System& system);
  friend struct ProductXml;  // the element's reader and writer

  ProductEvents events_;
  ProductSignals signals_;
  int32_t id_ = 0;
  std::string key_;
  std::string name_;
  std::string tag_;
  std::string description_;
  int32_t instance_ = 0;
  bool visible_ = true;
  bool drag_ = false;
  std::string path_;
  bool changed_ = false;
  float offset_[3] = {0, 0, 0};
  int32_t rotation_[3] = {0, 0, 0};
  float xDatum_ = 0, yDatum_ = 0;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  bool extentsStale_ = true;
  std::vector<std::string> parameters_;
  FileVersion fileVersion_;
  qviUnits gcUnits_ = qviUnits::qvInches;
  float userUnitFactor_ = 0;
  float conversionFactor_ = 1.0f;
  float compileProgress_ = 0.0f;
  // The boards a panel placement of the current GenCAM compile has named: their name, also a
  // number equal to their instance number, is the placement's, not the one the collection gave.
  std::vector<const CircuitBoard*> gcPlacedBoards_;

  System* containerSystem_ = nullptr;
  Product* containerProduct_ = nullptr;

  std::unique_ptr<qsb::CircuitBoards> boards_;
  std::unique_ptr<qsb::Products> products_;
  std::unique_ptr<qsb::Header> header_;
  std::unique_ptr<qsb::DrawingObjects> drawingObjects_;
  std::shared_ptr<qsb::InView> inView_;
  std::unique_ptr<qsb::Devices> devices_;
  std::unique_ptr<qsb::PadStacks> padStacks_;
  std::unique_ptr<qsb::Primitives> primitives_;
  std::unique_ptr<qsb::Patterns> patterns_;
  std::unique_ptr<qsb::ArtWorks> artWorks_;
  std::unique_ptr<qsb::GCPackages> packages_;
  std::unique_ptr<platform::KeyedCollection<Family>> families_;
  std::shared_ptr<qsb::TextObjects> textObjects_;
  std::unique_ptr<qsb::Fixtures> fixtures_;
  std::unique_ptr<platform::KeyedCollection<Plate>> plates_;
  std::shared_ptr<qsb::Drawings> drawings_;

  ShapeTables tables_;
  LineArray outline_ = LineArray(1);
};

}  // namespace qsb
