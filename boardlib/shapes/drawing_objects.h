#pragma once
// User drawing objects of a system, product, board or layer. So far the collection keeps the
// lines of its "<DrawingObjects>" block as read and writes them back unchanged; objects added
// through Add hold plain elements (kind, start and end point, radius, side) with a box hit test,
// box extents, a line drawing and the moves, mirrors and exchange of X and Y that their owners
// apply, and are not written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/xml_block_lines.h"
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
  qviSides side = qviSides::qvTop;
};

// True for the element kinds whose end point is a point of the figure (every kind except circles,
// gun sights, texts, the symbol kinds 12 to 19 and fiducials); the mirrors and the exchange of X
// and Y transform it with the start point.
bool pfShapeHasEndPoint(qviDrawingShapes shape);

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
  float XEnd(int32_t Index) const;
  float YEnd(int32_t Index) const;
  // Index from 1; out of range gives qvNone and sets nothing.
  qviSides ElementSide(int32_t Index) const;
  void SetElementSide(int32_t Index, qviSides Side);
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
  float OffsetX() const { return offsetX_; }
  float OffsetY() const { return offsetY_; }
  // Moves the object: its offset and every element (the end point too, except for circles, gun
  // sights and the special symbols); marks the extents changed.
  void Move(float DeltaX, float DeltaY);
  // Moves every element (the end point too, except for circles); offset and extents mark stay.
  void psMoveDrawingElements(float deltaX, float deltaY);
  // Y becomes sum - Y (X becomes sum - X) for the start point and, for kinds with an end point,
  // the end point; the corners of box kinds are put back in order afterwards.
  void psMirrorDrawingObjectTopToBottom(float sum);
  void psMirrorDrawingObjectLeftToRight(float sum);
  // (x, y) becomes (y + offsetX, x + offsetY) for the start point and, for kinds with an end
  // point, the end point.
  void psSwapDrawingObjectXY(float offsetX, float offsetY);
  // Top elements become bottom ones and bottom elements top ones; other sides stay.
  void psSwapDrawingObjectSides();
  // Draws each element whose box meets the pass's window as the line from its start to its end
  // point on the pass's surface.
  void psDrawDrawingObject(const DrawPass& pass, int16_t& cancel) const;

 private:
  std::string key_;
  bool visible_ = true;
  qviSides side_ = qviSides::qvTop;
  std::vector<DrawingElement> elements_;  // element i (from 1) is elements_[i - 1]
  float offsetX_ = 0, offsetY_ = 0;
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
  // Removes the entry (no error when it is not there); the library's current drawing object is
  // dropped when it is that entry. The extents are marked changed either way.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  // Each object's Move, in collection order.
  void Move(float DeltaX, float DeltaY);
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
// Transposes every object about the diagonal through (a, b): (x, y) becomes
// (y + a - b, x + b - a).
void psSwapDrawingObjectsXY(DrawingObjects& objects, float a, float b);
// Every object's mirror about the value: Y becomes value - Y (X becomes value - X).
void psMirrorDrawingObjectsTopToBottom(DrawingObjects& objects, float value);
void psMirrorDrawingObjectsLeftToRight(DrawingObjects& objects, float value);
// In every object, top elements become bottom ones and bottom elements top ones.
void psSwapDrawingObjectsSides(DrawingObjects& objects);

}  // namespace qsb
