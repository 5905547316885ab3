/*
 * Answers the host's questions about one DXF layer: its colour, its extents and the type, size and
 * place of each shape flashed on it. gsBuildFlashTable walks the line array once and notes, per
 * flash, the record index and the shape code in force. ShapeType, ShapeSize and ShapeLoc start
 * from that entry, the first two through pfLookUpShape and the last through the line record
 * itself. The flash table holds indices into the line array, so it must be rebuilt whenever
 * records are added, removed or reordered.
 */
#include "boardlib/drawings/drawing_layer.h"

#include <cmath>

#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"

namespace qsb {

int32_t DrawingLayer::Color(qviSetColor setColor) const {
  return setColor == qviSetColor::qvSCPrinterGreyScale ? gfColorGreyLevel(color_) : color_;
}

void DrawingLayer::SetColor(qviSetColor /*setColor*/, int32_t color) {
  color_ = color;
  if (g_.texts)
    for (const auto& t : *g_.texts) t->SetColor(color);
}

// Only the line array counts here; text objects do not widen the extents.
void DrawingLayer::psExtendLayerExtents(float& minX, float& minY, float& maxX, float& maxY) {
  minX_ = minY_ = kExtentStartMin;
  maxX_ = maxY_ = kExtentStartMax;
  float largestPad = 0;
  gsGetLineArrayExtents(g_.tables, g_.lines, maxX_, minX_, maxY_, minY_, largestPad, false);
  // The start value is still there, so no record widened the bounds. The layer gets zeros, and the
  // return keeps those zeros from pulling the drawing's bounds to the origin.
  if (maxX_ == kExtentStartMax) {
    minX_ = minY_ = maxX_ = maxY_ = 0;
    return;
  }
  maxX = std::max(maxX, maxX_);
  minX = std::min(minX, minX_);
  maxY = std::max(maxY, maxY_);
  minY = std::min(minY, minY_);
}

void DrawingLayer::psSwapLayerXY() {
  // SwapXY hands back the new extents through these arguments, so they begin inverted (min above
  // max) and any coordinate replaces them.
  minX_ = minY_ = kExtentStartMin;
  maxX_ = maxY_ = kExtentStartMax;
  g_.SwapXY(minX_, minY_, maxX_, maxY_);
}

void DrawingLayer::psMirrorLayerLeftToRight() {
  minX_ = kExtentStartMin;
  maxX_ = kExtentStartMax;
  g_.MirrorLeftToRight(minX_, maxX_);
}

void DrawingLayer::psMirrorLayerTopToBottom() {
  minY_ = kExtentStartMin;
  maxY_ = kExtentStartMax;
  g_.MirrorTopToBottom(minY_, maxY_);
}

void DrawingLayer::psShareLayerShapeTable(const std::vector<Primitive1Entry>& primitives1) {
  // A table of one entry holds just its entry 0, so it counts as having no shapes. A larger table
  // stays, as the layer's records select from it by index.
  if (g_.tables.Primitives1.size() <= 1) g_.tables.Primitives1 = primitives1;
}

void DrawingLayer::psFinishDXFLayer(const std::vector<DXFTable>& tables) {
  // Trimming comes before the flash table is built, since the build scans the whole array and not
  // just the records up to nextIndex.
  g_.TrimLines();
  bool found = false;
  for (const DXFTable& table : tables) {
    // The first entry named like the layer's key decides, and a later "LAYER" table is searched
    // only while none has matched. Without a match the colour stays as it was.
    if (table.Name != "LAYER") continue;
    for (const DXFTableEntry& entry : table.Entries)
      if (entry.Name == key_) {
        color_ = gfDXFColorToRGB(gfDXFColorNumber(entry.Color));
        found = true;
        break;
      }
    if (found) break;
  }
  psRebuildFlashTable();
}

void DrawingLayer::psRebuildFlashTable() { gsBuildFlashTable(flashes_, g_.lines); }

void DrawingLayer::psClearGraphics() {
  // The shown flag lives in the text collection that the next line drops, so it is read first. A
  // layer without a collection counts as shown, and a new collection is made only to carry a
  // hidden flag.
  const bool textsShown = !g_.texts || g_.texts->Visible();
  g_ = DrawingGraphics{};
  if (!textsShown) g_.Texts().SetVisible(false);
  flashes_.assign(1, PadEntry{});
  minX_ = minY_ = maxX_ = maxY_ = 0;
}

// Record 0 is the opening shape selection of a new store, so graphics begin with a nextIndex of 2.
bool DrawingLayer::pfIsEmpty() const { return g_.nextIndex <= 1 && (!g_.texts || g_.texts->Count() == 0); }

// Pen holds either a shape code or a pen code, and a selection stays in force until the next one.
// For the records select A, flash, flash, select B, flash, the entries 1 and 2 get A and entry 3
// gets B, with line indices 1, 2 and 4. A flash ahead of any selection gets code 0.
void gsBuildFlashTable(PadList& flashes, const LineArray& lines) {
  flashes.assign(1, PadEntry{});
  int32_t shape = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t code = lines[i].Pen;
    if (code >= shapecode::kPrimitives1 && code <= shapecode::kLastShapePen) {
      shape = code;
    } else if (code == pen::kFlash) {
      PadEntry entry;
      entry.LineIndex = static_cast<int32_t>(i);
      entry.ShapeCode = shape;
      flashes.push_back(entry);
    }
  }
}

// Each table owns a range of codes, and the tests run upwards, so each branch relies on the ones
// before it having failed. The index into a table is the code minus the start of its range. Some
// branches leave a size unset, so callers must pass sizes that start at 0.
bool DrawingLayer::pfLookUpShape(int32_t code, qviShapesTypes& type, float& sizeX, float& sizeY) const {
  const ShapeTables& t = g_.tables;
  auto smallCircle = [&] {
    type = qviShapesTypes::qvSTCircle;
    sizeX = sizeY = 0.002f;
  };
  if (code < shapecode::kPrimitives1) return false;
  if (code < shapecode::kPrimitives2) {
    const size_t i = static_cast<size_t>(code - shapecode::kPrimitives1);
    // A code past the end of its table still answers, as a circle of 0.002, so the flash keeps a
    // type and a size.
    if (i >= t.Primitives1.size()) return smallCircle(), true;
    const Primitive1Entry& e = t.Primitives1[i];
    type = static_cast<qviShapesTypes>(gfPrimitiveTypeToShape(e.Kind));
    sizeX = e.D1;
    sizeY = e.D2;
  } else if (code < shapecode::kPrimitives3) {
    const size_t i = static_cast<size_t>(code - shapecode::kPrimitives2);
    if (i >= t.Primitives2.size()) return smallCircle(), true;
    const Primitive2Entry& e = t.Primitives2[i];
    // This kind stores two opposite corners, so its size is their distance on each axis: D1 = 1
    // and D3 = 4 give a sizeX of 3, in either order.
    if (e.Kind == primkind::kCornerRectangle) {
      type = qviShapesTypes::qvSTRectangle;
      sizeX = std::fabs(e.D1 - e.D3);
      sizeY = std::fabs(e.D2 - e.D4);
    } else {
      type = static_cast<qviShapesTypes>(gfPrimitiveTypeToShape(e.Kind));
      sizeX = e.D1;
      sizeY = e.D2;
    }
  } else if (code < shapecode::kColors) {
    // A line has just a width, given as sizeX; sizeY keeps the caller's value.
    type = qviShapesTypes::qvSTLine;
    const size_t i = static_cast<size_t>(code - shapecode::kPrimitives3);
    if (i < t.Primitives3.size()) sizeX = t.Primitives3[i].D1;
  } else if (code < shapecode::kPolyDefs) {
    // Codes from kColors up to kPolyDefs select no shape, so type and sizes stay untouched.
    return false;
  } else if (code < shapecode::kComplexPrimitives) {
    const size_t i = static_cast<size_t>(code - shapecode::kPolyDefs);
    if (i >= t.PolyDefs.size()) return smallCircle(), true;
    type = qviShapesTypes::qvSTPolydef;
    sizeX = t.PolyDefs[i].Width;
    sizeY = t.PolyDefs[i].Height;
  } else {
    type = qviShapesTypes::qvSTComplexPrimitive;
    const size_t i = static_cast<size_t>(code - shapecode::kComplexPrimitives);
    if (i < t.ComplexPrimitives.size()) {
      sizeX = t.ComplexPrimitives[i].MaxX - t.ComplexPrimitives[i].MinX;
      sizeY = t.ComplexPrimitives[i].MaxY - t.ComplexPrimitives[i].MinY;
    }
  }
  return true;
}

qviShapesTypes DrawingLayer::ShapeType(int32_t index) const {
  // The table has ShapesCount() + 1 entries, so an index equal to the count is valid and 0 reads
  // the placeholder entry.
  if (index < 0 || index > ShapesCount()) return qviShapesTypes::qvSTNoShape;
  const int32_t code = flashes_[static_cast<size_t>(index)].ShapeCode;
  qviShapesTypes type = qviShapesTypes::qvSTNoShape;
  float x = 0, y = 0;
  if (code >= shapecode::kPrimitives1 && code <= shapecode::kLastShapePen) pfLookUpShape(code, type, x, y);
  return type;
}

float DrawingLayer::ShapeSize(qviAxes axis, int32_t index) const {
  if (index < 0 || index > ShapesCount()) return 0;
  const int32_t code = flashes_[static_cast<size_t>(index)].ShapeCode;
  qviShapesTypes type = qviShapesTypes::qvSTNoShape;
  float x = 0, y = 0;
  if (code >= shapecode::kPrimitives1 && code <= shapecode::kLastShapePen) pfLookUpShape(code, type, x, y);
  if (axis == qviAxes::qvXAxis) return x;
  if (axis == qviAxes::qvYAxis) return y;
  return 0;
}

float DrawingLayer::ShapeLoc(qviAxes axis, int32_t index) const {
  if (index < 0 || index > ShapesCount()) return 0;
  const int32_t record = flashes_[static_cast<size_t>(index)].LineIndex;
  // The place is read from the record, so a moved layer answers correctly without a rebuild. The
  // check covers a flash table built from a longer line array than the present one.
  if (record < 0 || static_cast<size_t>(record) >= g_.lines.size()) return 0;
  if (axis == qviAxes::qvXAxis) return g_.lines[static_cast<size_t>(record)].X;
  if (axis == qviAxes::qvYAxis) return g_.lines[static_cast<size_t>(record)].Y;
  return 0;
}

}  // namespace qsb
