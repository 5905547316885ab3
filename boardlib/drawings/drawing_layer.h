#pragma once
// One layer of a drawing: the graphics a DXF file puts on one named layer, with a flash table
// through which the host asks for the shapes flashed on it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/drawings/drawing_graphics.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/pad_entry.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class DrawingLayer;
struct DXFBlock;
struct DXFEntity;
struct DXFTable;
using DrawingLayers = platform::KeyedCollection<DrawingLayer>;

class DrawingLayer {
 public:
  qsb::TextObjects& TextObjects() { return g_.Texts(); }
  bool pfHasTextObjects() const { return g_.texts != nullptr; }
  const std::string& Key() const { return key_; }
  void psSetLayerKey(std::string key) { key_ = std::move(key); }
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // The grey level (0 to 255) for printer grey scale, else the colour.
  int32_t Color(qviSetColor setColor = qviSetColor::qvSCScreen) const;
  // Stores the colour and gives it to every text object of the layer.
  void SetColor(qviSetColor setColor, int32_t color);
  qviFillStyle FillStyle() const { return fillStyle_; }
  void SetFillStyle(qviFillStyle v) { fillStyle_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }
  float MinX() const { return minX_; }
  float MinY() const { return minY_; }
  float MaxX() const { return maxX_; }
  float MaxY() const { return maxY_; }

  // Shape queries of flash Index (1 .. ShapesCount); 0 outside the table.
  qviShapesTypes ShapeType(int32_t index) const;
  float ShapeSize(qviAxes axis, int32_t index) const;
  float ShapeLoc(qviAxes axis, int32_t index) const;
  int32_t ShapesCount() const { return static_cast<int32_t>(flashes_.size()) - 1; }

  DrawingGraphics& pfGraphics() { return g_; }
  const DrawingGraphics& pfGraphics() const { return g_; }
  const PadList& pfFlashes() const { return flashes_; }

  // Recomputes the layer's extents (all 0 without graphics) and widens the drawing's by them.
  void psExtendLayerExtents(float& minX, float& minY, float& maxX, float& maxY);
  void psMoveLayer(float deltaX, float deltaY) { g_.Move(deltaX, deltaY); }
  void psSwapLayerXY();
  void psMirrorLayerLeftToRight();
  void psMirrorLayerTopToBottom();
  void psResizeLayer(float factor) { g_.Resize(factor); }
  void psShareLayerShapeTable(const std::vector<Primitive1Entry>& primitives1);
  // The point search over the layer's records (DrawingGraphics::FindPoint).
  bool pfFindLayerSnapPoint(float& X, float& Y) const { return g_.FindPoint(X, Y); }
  // Draws the layer when its side shows in the view; fill style solid when the drawing's is.
  void psDrawLayer(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide, bool onScreen,
                   float minX, float minY, float maxX, float maxY, qviFillStyle drawingFillStyle);
  // Ends a DXF load: trims the line array, takes the colour from the "LAYER" table and builds
  // the flash table once.
  void psFinishDXFLayer(const std::vector<DXFTable>& tables);
  // Rebuilds the flash table from the line array.
  void psRebuildFlashTable();
  // Back to the graphics of a new layer (records, shapes, texts, flashes, extents) before another
  // file is read into the drawing; the layer's own settings and its texts' shown flag stay.
  void psClearGraphics();
  // Whether the layer holds no record and no text.
  bool pfIsEmpty() const;

  void psWriteDrawingLayerXML(platform::TextWriter& file, std::string_view indent);
  // Reads the element after its "<DrawingLayer>" line, through "</DrawingLayer>". A damaged
  // element ends silently.
  void psReadDrawingLayerXML(platform::TextReader& file);

 private:
  std::string key_, name_;
  bool visible_ = true;
  int32_t color_ = 0;
  qviFillStyle fillStyle_ = qviFillStyle::qvFillTransparent;
  qviSides side_ = qviSides::qvAny;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  DrawingGraphics g_;
  PadList flashes_ = PadList(1);

  bool pfLookUpShape(int32_t code, qviShapesTypes& type, float& sizeX, float& sizeY) const;
};

// The flash table of a line array: one entry per flash record (pen 3) from index 1, with the
// shape code in force there; entry 0 holds nothing.
void gsBuildFlashTable(PadList& flashes, const LineArray& lines);

}  // namespace qsb
