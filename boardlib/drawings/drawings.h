#pragma once
// Drawings: overlay graphics (assembly, fabrication or schematic drawings loaded from DXF or
// HPGL) that a board or a product carries, with their layers and text objects, moved, turned,
// mirrored and scaled with their owner and kept in its project file. Text objects are in
// text_objects.h, fault markers in faults.h, the layers in drawing_layer.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/drawings/drawing_graphics.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/shape_tables.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Product;
struct DXFWorkTables;

enum class qviDrawingType : int32_t { qvDTNone = 0, qvDTSchematic = 1, qvDTFabrication = 2 };

class Drawing {
 public:
  // The colour of HPGL pen `index`; 0 above the table or for a negative index.
  int32_t Pens(int32_t index) const;
  // Grows the table to `index` when needed; an index above 999 or below 0 is ignored.
  void SetPens(int32_t index, int32_t color);
  const std::vector<int32_t>& pfPens() const { return pens_; }

  // Reads a file into the drawing: HPGL (1) or DXF (3); Gerber (2) and other values read
  // nothing. The drawing then becomes loaded and visible, and one wider than 1000 units is
  // taken to be in thousandths of an inch. A file read replaces the graphics, layers and texts an
  // earlier file left (the texts' shown flag stays). A file that cannot be read leaves the
  // drawing as it was (not loaded, invisible) and raises the file error.
  void Load(const std::string& fileName, qviLoadLayerFormat format);
  // Builds the graphics and layers from the DXF work tables (the reading step of Load).
  void psBuildDXFDrawing(const DXFWorkTables& tables);

  qsb::TextObjects& TextObjects() { return g_.Texts(); }
  void SetTextObjects(std::shared_ptr<qsb::TextObjects> texts) { g_.texts = std::move(texts); }
  bool pfHasTextObjects() const { return g_.texts != nullptr; }
  DrawingLayers& Layers();
  bool pfHasLayers() const { return layers_ != nullptr; }

  const std::string& Key() const { return key_; }
  void psSetKey(std::string key) { key_ = std::move(key); }
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }
  qviDrawingType DrawingType() const { return drawingType_; }
  void SetDrawingType(qviDrawingType v) { drawingType_ = v; }
  bool Visible() const { return visible_; }
  // A change is announced on the owner board (the whole model without one): the drawing
  // buttons and a full repaint follow.
  void SetVisible(bool v);
  int32_t Color(qviSetColor setColor = qviSetColor::qvSCScreen) const;
  void SetColor(qviSetColor /*setColor*/, int32_t color) { color_ = color; }
  qviFillStyle FillStyle() const { return fillStyle_; }
  void SetFillStyle(qviFillStyle v) { fillStyle_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }
  bool pfLoaded() const { return loaded_; }

  void Move(float deltaX, float deltaY);
  // Counter-clockwise: swap then mirror left to right; clockwise: swap then mirror top to bottom.
  void Rotate(qviRotateDirection direction);
  void Mirror(qviMirror mirror);
  // Scales everything about the origin; nothing unless the factor is above 0.
  void Resize(float scaleFactor);

  // The extents, brought up to date first when a transform made them stale.
  float MinX();
  float MinY();
  float MaxX();
  float MaxY();
  // The extents as stored.
  void psGetExtents(float& minX, float& minY, float& maxX, float& maxY) const;
  // Widens the four bounds by the extents (brought up to date when stale; loaded drawings only).
  void psExtendExtents(float& minX, float& minY, float& maxX, float& maxY);
  void psUpdateExtents();

  void psSwapDrawingXY();
  void psMirrorDrawingLeftToRight();
  void psMirrorDrawingTopToBottom();

  void psSetOwnerBoard(CircuitBoard* board) { ownerBoard_ = board; }
  void psSetOwnerProduct(Product* product) { ownerProduct_ = product; }
  CircuitBoard* pfOwnerBoard() const { return ownerBoard_; }
  Product* pfOwnerProduct() const { return ownerProduct_; }
  // Drops the owner references, the text objects and the layers.
  void psRelease();

  // Told the percentage done while an HPGL file is read.
  std::function<void(float)> LoadProgress;
  void psRaiseLoadProgress(float percentDone) {
    if (LoadProgress) LoadProgress(percentDone);
  }

  // When the drawing's Primitives1 table holds only its entry 0 (an empty table in the file is
  // none), takes a copy of the given table; then every layer does the same with its own.
  void psShareShapeTable(const std::vector<Primitive1Entry>& primitives1);
  // Whether the table was copied from the owner's.
  bool pfPrimitives1Shared() const { return shared_; }
  const std::vector<Primitive1Entry>& Primitives1() const { return g_.tables.Primitives1; }

  // Draws the drawing when its side shows: its records, its texts, then its visible layers. The
  // cancel flag stops it after the records (any value) and after the texts and each layer (above 0).
  void psDrawDrawing(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide, bool onScreen,
                     float minX, float minY, float maxX, float maxY);
  // The snap search: the drawing's own records, then each visible layer's in order; the first
  // hit moves X and Y onto the found point (DrawingGraphics::FindPoint) and answers true.
  bool pfFindDrawingSnapPoint(float& X, float& Y) const;
  // The index of the first visible text under the point (`hit` receives its object): the
  // drawing's texts, then every layer's; 0 when none.
  int32_t pfFindDrawingTextAt(const platform::DrawingSurface& surface, float x, float y, float minX,
                              float minY, float maxX, float maxY, std::shared_ptr<TextObject>& hit) const;

  DrawingGraphics& pfGraphics() { return g_; }
  const DrawingGraphics& pfGraphics() const { return g_; }

  void psWriteDrawingXML(platform::TextWriter& file, std::string_view indent);
  // Reads the element after its "<Drawing>" line, through "</Drawing>"; the drawing then
  // becomes loaded. A damaged element ends silently.
  void psReadDrawingXML(platform::TextReader& file);

 private:
  std::string key_, name_, tag_, description_;
  qviDrawingType drawingType_ = qviDrawingType::qvDTNone;
  int32_t color_ = 0;
  qviSides side_ = qviSides::qvAny;
  qviFillStyle fillStyle_ = qviFillStyle::qvFillTransparent;
  bool visible_ = false;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  bool extentsStale_ = false;
  bool loaded_ = false;
  bool shared_ = false;
  std::vector<int32_t> pens_ = std::vector<int32_t>(1);
  DrawingGraphics g_;
  std::shared_ptr<DrawingLayers> layers_;
  CircuitBoard* ownerBoard_ = nullptr;
  Product* ownerProduct_ = nullptr;

  bool ReadXMLLines(platform::TextReader& file);
};

// The drawing takes its own copy of the owner's PRIMITIVES1 table when it has none (files of
// versions whose drawings shared their owner's table).
void psShareDrawingPrimitives(Drawing& drawing, const std::vector<Primitive1Entry>& primitives1);

class Drawings {
 public:
  Drawings() = default;
  explicit Drawings(CircuitBoard* board) : ownerBoard_(board) {}
  explicit Drawings(Product* product) : ownerProduct_(product) {}

  // The drawing stored under sKey, or a new one stored there (without a key when sKey is empty)
  // with its Key set to sKey and the collection's owners.
  std::shared_ptr<Drawing> Add(const std::string& key, const std::string& sKey = {});
  // Adds a drawing under its Key, or the first free key Key1, Key2 ... when taken; without a key
  // when its Key is empty. The drawing's own Key is not changed. Returns the key used.
  std::string AddExisting(std::shared_ptr<Drawing> drawing);
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<Drawing> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Drawing> Item(std::string_view key) const { return items_.Item(key); }
  // Releases the drawing's owners, texts and layers, then removes it; a missing one is ignored.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The owning board or product (whichever made the collection).
  void* pfOwner() const {
    return ownerBoard_ ? static_cast<void*>(ownerBoard_) : static_cast<void*>(ownerProduct_);
  }
  CircuitBoard* pfOwnerBoard() const { return ownerBoard_; }
  Product* pfOwnerProduct() const { return ownerProduct_; }
  void psSetDrawingsOwnerBoard(CircuitBoard* board) { ownerBoard_ = board; }
  void psSetDrawingsOwnerProduct(Product* product) { ownerProduct_ = product; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  void ClearOwner();

  // Draws the visible drawings in order; stops when the cancel flag is set after one.
  void psDrawDrawings(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide, bool onScreen,
                      float minX, float minY, float maxX, float maxY);
  // Widens the bounds by every loaded drawing's extents.
  void psExtendExtents(float& minX, float& minY, float& maxX, float& maxY);
  // The snap search of every visible drawing in order; the first hit moves X and Y onto it.
  bool pfFindSnapPoint(float& X, float& Y) const;

 private:
  friend void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);
  CircuitBoard* ownerBoard_ = nullptr;
  Product* ownerProduct_ = nullptr;
  platform::KeyedCollection<Drawing> items_;
};

// Nothing for an empty collection.
void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Drawings>" line, up to "</Drawings>". A drawing whose key is taken
// is stored under the first free key, with a warning in the load error list.
void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);

}  // namespace qsb
