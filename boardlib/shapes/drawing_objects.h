#pragma once
// User drawing objects: named, keyed groups of simple graphic elements (lines, boxes, circles,
// symbols, probe tips, texts) that a system, product, board set, board, layer or plate holds in a
// DrawingObjects collection. The elements are plain records in one array per object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/font.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

struct DrawPass;
class TextObjects;

// One element of a drawing object. For centred kinds the start point is the centre and Radius
// the size; texts keep their angle in degrees in Radius; pressure rods and guide pins keep two
// further radii in the end point.
struct DrawingElement {
  int32_t elementID = 0;   // the host's identifier, free use
  int32_t elementKey = 0;  // from the object's key counter
  float xStart = 0, yStart = 0, xEnd = 0, yEnd = 0, radius = 0;
  bool fixedWidth = false;  // lineWidth is in pixels; else it is scaled by the view's width factor
  float lineWidth = 0;
  int32_t foreColor = 0, fillColor = 0;
  qviFillStyle fillStyle = qviFillStyle::qvFillSolid;
  qviDrawingShapes shape = qviDrawingShapes::qvDSDrawNone;  // qvDSDrawNone marks an empty slot
  bool selected = false;
  bool drag = false;
  int16_t drawMode = 0;  // the surface's raster operation, 1 to 16
  std::string tag;       // what a text shows, a label for the others
  bool visible = false;
  bool notYetDrawn = false;       // the next partial pass draws it
  bool selectionChanged = false;  // the next partial pass toggles its marks
  bool isOutline = false;
  qviSides side = qviSides::qvNone;
};

// True for the element kinds whose end point is a point of the figure (every kind except
// circles, gun sights, texts, the symbol kinds 12 to 19 and fiducials); the mirrors and the
// exchange of X and Y transform it with the start point.
bool pfShapeHasEndPoint(qviDrawingShapes shape);
// Whether an element of that side is drawn in a view of that side.
bool pfElementSideMatches(qviSides viewSide, qviSides elementSide);

// A visible text element as psListTextElements lists it.
struct DrawingTextEntry {
  float x = 0, y = 0;
  std::string text;
};

class DrawingObject : public std::enable_shared_from_this<DrawingObject> {
 public:
  DrawingObject();
  ~DrawingObject();
  DrawingObject(const DrawingObject&) = delete;
  DrawingObject& operator=(const DrawingObject&) = delete;

  // ---- Object properties ----
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v);  // an empty text is ignored
  const std::string& Key() const { return key_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& v) { description_ = v; }
  bool NoSave() const { return noSave_; }
  void SetNoSave(bool v) { noSave_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }
  bool Visible() const { return visible_; }
  // True also shows every element; false also clears every element's selection.
  void SetVisible(bool v);
  const std::optional<platform::FontSpec>& Font() const { return font_; }
  void SetFont(const platform::FontSpec& font) { font_ = font; }
  // Created empty on first request.
  qsb::TextObjects& TextObjects();
  bool pfHasTextObjects() const { return textObjects_ != nullptr; }
  float OffsetX() const { return offsetX_; }
  float OffsetY() const { return offsetY_; }
  float OffsetZ() const { return offsetZ_; }
  // Recomputed first when the extents-changed mark is set.
  float MinX() const;
  float MinY() const;
  float MaxX() const;
  float MaxY() const;

  // ---- Elements (index from 1; see the element record) ----
  // Adds an element; the result is its index, 0 for DrawWhat qvDSDrawNone.
  int32_t ElementAdd(qviDrawingShapes DrawWhat, float XStart, float YStart, float XEnd, float YEnd,
                     float Radius = 0, qviFillStyle FillStyle = qviFillStyle::qvFillSolid,
                     float LineWidth = 0, int32_t ForeColor = 0, int32_t FillColor = 0,
                     bool FixedLineWidth = false, int16_t DrawMode = 0, int32_t ElementID = 0,
                     const std::string& Tag = {});
  int32_t ElementCount() const;
  void ElementCut(int32_t Index);
  // Cuts the listed elements (indices of the present numbering, any order, repeats and indices
  // outside the slots ignored) in one pass; the rest close up in their order. The number cut.
  int32_t ElementCutMany(const std::vector<int32_t>& Indices);
  void CutAllElements();
  // Appends copies of the elements (all for ElementIndex 0) to another object; a negative index
  // raises the subscript error.
  void Copy(DrawingObject& CopyTo, int32_t ElementIndex = 0) const;

  // Element properties: an index outside the slots gets 0, an empty text or false, and a set
  // does nothing.
  int32_t ElementID(int32_t Index) const;
  void SetElementID(int32_t Index, int32_t v);
  int32_t ElementKey(int32_t Index) const;
  void SetElementKey(int32_t Index, int32_t v);
  qviSides ElementSide(int32_t Index) const;
  void SetElementSide(int32_t Index, qviSides v);
  qviDrawingShapes ElementShape(int32_t Index) const;
  void SetElementShape(int32_t Index, qviDrawingShapes v);
  // The point setters widen the stored extents at once and mark them changed.
  float XStart(int32_t Index) const;
  void SetXStart(int32_t Index, float v);
  float YStart(int32_t Index) const;
  void SetYStart(int32_t Index, float v);
  float XEnd(int32_t Index) const;
  void SetXEnd(int32_t Index, float v);
  float YEnd(int32_t Index) const;
  void SetYEnd(int32_t Index, float v);
  float Radius(int32_t Index) const;
  void SetRadius(int32_t Index, float v);
  std::string ElementTag(int32_t Index) const;
  void SetElementTag(int32_t Index, const std::string& v);
  bool ElementVisible(int32_t Index) const;
  void SetElementVisible(int32_t Index, bool v);  // asks the views for a full redraw
  bool ElementIsOutline(int32_t Index) const;
  void SetElementIsOutline(int32_t Index, bool v);
  int32_t ElementColor(int32_t Index) const;
  void SetElementColor(int32_t Index, int32_t v);
  qviFillStyle ElementFillStyle(int32_t Index) const;
  void SetElementFillStyle(int32_t Index, qviFillStyle v);
  int32_t ElementFillColor(int32_t Index) const;
  void SetElementFillColor(int32_t Index, int32_t v);
  // The whole record (index from 1); null outside the slots.
  const DrawingElement* pfElement(int32_t Index) const;

  // ---- Finding, selecting, dragging, moving ----
  // The first element from StartAtIndex (1 when below 1) that contains the point; 0 when none.
  // Hidden elements count; lines, texts and other open kinds are never hit.
  int32_t ElementFind(float X, float Y, int32_t StartAtIndex = 1) const;
  // True when the element contains the point by the same test as ElementFind; false outside
  // the slots.
  bool ElementHit(int32_t Index, float X, float Y) const;
  bool ElementSelected(int32_t Index) const;
  void SetElementSelected(int32_t Index, bool v);
  // Index outside the slots raises the subscript error.
  bool ElementDrag(int32_t Index) const;
  // Starts or ends an element drag: the object is the library's current drawing object while
  // any of its elements has the drag flag.
  void SetElementDrag(int32_t Index, bool v);
  // Prepares the views' drag state from the extents; true also starts an object drag.
  void SetDrag(bool v);
  bool pfObjectDrag() const { return objectDrag_; }
  bool pfElementDragging() const { return elementDrag_; }
  void ElementMove(int32_t Index, float DeltaX, float DeltaY);
  // Moves the offset, every element and the texts.
  void Move(float DeltaX, float DeltaY);
  // qvDCLKW turns every point (x, y) into (y, -x), qvDCCLKW into (-y, x).
  void SetRotate(qviRotateDirection direction);
  // Draws the outline of the dragged elements at the mouse point, removing the one drawn before.
  void psDrawDragOutline(platform::DrawingSurface& surface, float X, float Y);

  // ---- Library-internal ----
  void psSetDrawingObjectKey(const std::string& key) { key_ = key; }
  void psSetDrawingObjectOwner(void* owner) { owner_ = owner; }
  void* pfOwner() const { return owner_; }
  bool pfDrawingObjectExtentsChanged() const { return extentsChanged_; }
  // Sets the mark and marks the system's extents out of date.
  void psSetDrawingObjectExtentsChanged(bool value);
  // Grows at every change of the elements' places or number: a cache built from the elements
  // can tell it is out of date.
  uint64_t pfGeometryEdits() const { return geometryEdits_; }
  // The box of the element points (radii not taken in); 0, 0 to 20, 15 and false without
  // elements.
  bool pfRecalcDrawingObjectExtents() const;
  void psAppendElementRecord(const DrawingElement& record);
  void psListTextElements(std::vector<int32_t>& indices, std::vector<DrawingTextEntry>& texts,
                          int32_t& count) const;
  // Moves every element (the end point too, except for circles); the offset and the texts stay.
  void psMoveDrawingElements(float DeltaX, float DeltaY);
  // Y becomes sum - Y (X becomes sum - X); box kinds keep their first corner the smaller one.
  void psMirrorDrawingObjectTopToBottom(float sum);
  void psMirrorDrawingObjectLeftToRight(float sum);
  // (x, y) becomes (y + offsetX, x + offsetY).
  void psSwapDrawingObjectXY(float offsetX, float offsetY);
  // Top elements become bottom ones and bottom elements top ones; other sides stay.
  void psSwapDrawingObjectSides();

  // Nothing when NoSave is set.
  void psWriteDrawingObjectXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads after the "<DrawingObject>" line up to "</DrawingObject>"; a failure raises error 1008
  // with the line last read.
  void psReadDrawingObjectXML(platform::TextReader& file);

  // ---- Drawing ----
  // The draw pass: a full pass draws every element and the marks of the selected ones; a partial
  // pass draws only new elements and toggles the marks whose selection changed.
  void psDrawDrawingObject(const DrawPass& pass, int16_t& cancel);
  void psSetElementPen(platform::DrawingSurface& surface, bool toScreen, int32_t Index, float widthFactor);
  void psDrawElement(platform::DrawingSurface& surface, bool toScreen, int32_t Index, float scale,
                     bool xFlipped, bool yFlipped, float viewMinX, float viewMinY, float viewMaxX,
                     float viewMaxY);
  void psDrawSpecialElement(platform::DrawingSurface& surface, bool toScreen, int32_t Index);
  void psDrawSelectionMarks(platform::DrawingSurface& surface, int32_t Index, float halfSize);

 private:
  bool InSlots(int32_t Index) const { return Index >= 1 && Index <= static_cast<int32_t>(elements_.size()); }
  DrawingElement& Slot(int32_t Index) { return elements_[static_cast<size_t>(Index - 1)]; }
  const DrawingElement& Slot(int32_t Index) const { return elements_[static_cast<size_t>(Index - 1)]; }
  void ResetToEmpty();
  void WidenX(float v);
  void WidenY(float v);
  void ReadElementLine(std::string_view value);
  void DrawPassElements(const DrawPass& pass, int16_t& cancel);

  uint64_t geometryEdits_ = 0;
  std::string name_, key_, tag_, description_;
  bool visible_ = true;
  qviSides side_ = qviSides::qvBoth;
  bool noSave_ = false;
  float offsetX_ = 0, offsetY_ = 0, offsetZ_ = 0;
  mutable float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  mutable bool extentsChanged_ = false;
  // Element i (from 1) is elements_[i - 1]; there is always at least one slot, and an object
  // without elements holds one empty slot (shape qvDSDrawNone) with count_ 0.
  std::vector<DrawingElement> elements_;
  int32_t count_ = 0;
  int32_t keyCounter_ = 0;
  std::optional<platform::FontSpec> font_;
  std::shared_ptr<qsb::TextObjects> textObjects_;
  void* owner_ = nullptr;  // the collection's owner (product, board set or plate); not owned
  // Draw and drag state.
  double lastScaleLeft_ = 0, lastScaleTop_ = 0;
  bool objectDrag_ = false;
  bool elementDrag_ = false;
  float lastDragX_ = 0, lastDragY_ = 0;
};

class DrawingObjects {
 public:
  DrawingObjects();

  // The object under the key when there is one; none for an empty key; else a new object.
  std::shared_ptr<DrawingObject> Add(const std::string& sKey);
  std::shared_ptr<DrawingObject> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<DrawingObject> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Removes the entry (no error when it is not there); the library's current drawing object is
  // dropped when it is that entry. The extents are marked changed either way.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  std::shared_ptr<DrawingObject> ObjectExists(std::string_view sKey) const { return items_.Item(sKey); }
  // The object whose box holds the point with the smallest area (the first of equal ones),
  // visible or not; boxes of 100000 square units or more are never found.
  std::shared_ptr<DrawingObject> Find(float X, float Y, float Z = 0) const;
  // Each object's Move, in collection order.
  void Move(float DeltaX, float DeltaY);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // ---- Library-internal operations ----
  void psSetDrawingObjectsOwner(void* owner) { owner_ = owner; }
  void* pfOwner() const { return owner_; }
  // Sets the mark and, when a System exists, marks its extents out of date.
  void psSetDrawingObjectsExtentsChanged(bool flag);
  bool pfDrawingObjectsExtentsChanged() const;
  void psRecalcDrawingObjectsExtents();
  // Widens the bounds by every object's extents, visible or not, then clears the mark.
  void psGrowDrawingObjectsExtents(float& minX, float& minY, float& maxX, float& maxY);
  // Snaps the point to the start point of the first element of the shape (any shape for
  // qvDSDrawNone) at the point, in a visible object; X and Y are left alone when there is none.
  bool pfFindElementAt(float& X, float& Y, qviDrawingShapes shape) const;
  // Draws the visible objects whose side fits the pass's side; pumps events after each object
  // and stops once the cancel flag is set. For the printer the engine's printer and window are
  // used.
  void psDrawDrawingObjects(const DrawPass& pass, int16_t& cancel) const;

 private:
  friend void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file);
  platform::KeyedCollection<DrawingObject> items_;
  bool extentsChanged_ = true;
  void* owner_ = nullptr;  // product, board set or plate; not owned
};

// Writes the block; nothing when the collection is empty.
void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file,
                              std::string_view indent);
// Reads the block after its "<DrawingObjects>" line, up to "</DrawingObjects>". A failure raises
// error 1008 with the line last read; the objects read before it stay.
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
