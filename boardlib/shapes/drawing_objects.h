#pragma once
// User drawing objects of a system, product, board or layer. So far the collection keeps the
// lines of its "<DrawingObjects>" block as read and writes them back unchanged; objects added
// through Add hold plain elements (kind, start and end point, radius) with a box hit test, box
// extents and a line drawing, and are not written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/xml_block_lines.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

struct DrawPass;

// One element of a drawing object.
struct DrawingElement {
  qviDrawingShapes shape = qviDrawingShapes::qvDSDrawNone;
  float xStart = 0, yStart = 0, xEnd = 0, yEnd = 0, radius = 0;
};

class DrawingObject {
 public:
  const std::string& Key() const { return key_; }
  void psSetDrawingObjectKey(std::string key) { key_ = std::move(key); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }

  // Appends an element; the result is its index (from 1).
  int32_t ElementAdd(qviDrawingShapes DrawWhat, float XStart, float YStart, float XEnd, float YEnd,
                     float Radius = 0);
  int32_t ElementCount() const { return static_cast<int32_t>(elements_.size()); }
  // Index from 1; out of range gives qvDSDrawNone and 0.
  qviDrawingShapes ElementShape(int32_t Index) const;
  float XStart(int32_t Index) const;
  float YStart(int32_t Index) const;
  // The first element from StartIndex (from 1) whose box (start to end point, edges included)
  // holds the point; 0 when none.
  int32_t ElementFind(float X, float Y, int32_t StartIndex) const;

  float MinX() const { return minX_; }
  float MinY() const { return minY_; }
  float MaxX() const { return maxX_; }
  float MaxY() const { return maxY_; }
  bool pfDrawingObjectExtentsChanged() const { return extentsChanged_; }
  // The box of every element's start and end point; 0, 0 to 20, 15 without elements.
  void pfRecalcDrawingObjectExtents();
  void psMoveDrawingElements(float deltaX, float deltaY);
  // Draws each element whose box meets the pass's window as the line from its start to its end
  // point on the pass's surface.
  void psDrawDrawingObject(const DrawPass& pass, int16_t& cancel) const;

 private:
  std::string key_;
  bool visible_ = true;
  qviSides side_ = qviSides::qvTop;
  std::vector<DrawingElement> elements_;  // element i (from 1) is elements_[i - 1]
  float minX_ = 0, minY_ = 0, maxX_ = 20, maxY_ = 15;
  bool extentsChanged_ = true;
};

class DrawingObjects {
 public:
  // The objects added plus one for a kept block read from a file.
  int32_t Count() const { return items_.Count() + (block_.Empty() ? 0 : 1); }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

  // The object under the key when there is one; none for an empty key; else a new object.
  std::shared_ptr<DrawingObject> Add(const std::string& sKey);
  std::shared_ptr<DrawingObject> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<DrawingObject> Item(std::string_view key) const { return items_.Item(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // ---- Library-internal operations ----
  // Sets the mark and, when a System exists, marks its extents out of date.
  void psSetDrawingObjectsExtentsChanged(bool flag);
  bool pfDrawingObjectsExtentsChanged() const;
  void psRecalcDrawingObjectsExtents();
  // Widens the bounds by every object's extents, visible or not, then clears the mark.
  void psGrowDrawingObjectsExtents(float& minX, float& minY, float& maxX, float& maxY);
  // The start point of the first element of the shape (any shape for qvDSDrawNone) at the
  // point, in a visible object; X and Y are left alone when there is none.
  bool pfFindElementAt(float& X, float& Y, qviDrawingShapes shape) const;
  // Draws the visible objects whose side fits the pass's side; pumps events after each object
  // and stops once the cancel flag is set.
  void psDrawDrawingObjects(const DrawPass& pass, int16_t& cancel) const;

 private:
  XmlBlockLines block_;
  platform::KeyedCollection<DrawingObject> items_;
  bool extentsChanged_ = true;
};

// Writes the block; nothing when the collection is empty.
void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<DrawingObjects>" line, up to "</DrawingObjects>".
void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file);
void psMoveDrawingObjects(DrawingObjects& objects, float deltaX, float deltaY);

}  // namespace qsb
