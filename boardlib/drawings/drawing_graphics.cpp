/*
 * Holds a drawing's line records together with the shape tables they refer to and optional text
 * objects, and keeps the three in step through transforms, XML and drawing. A record's pen can
 * select a table entry, so geometry lives partly in the records and partly in the tables, and an
 * operation that changes shape or size has to reach both. Text is handled last in the transforms
 * and only when present. Searching for a point goes through the hit record shared by the layers
 * code.
 */
#include "boardlib/drawings/drawing_graphics.h"

#include <algorithm>
#include <vector>

#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

// One default record stays at index 0 and nextIndex points just past it, so new records start at
// 1.
void DrawingGraphics::ResetLines() {
  lines.assign(1, LineRecord{});
  nextIndex = 1;
  currentShape = shapecode::kPrimitives1;
  lastSelection = 0;
}

// Drops the records from nextIndex on: with nextIndex 5 and 100 records, 0 to 4 remain. A
// nextIndex below 1 changes nothing, which protects record 0.
void DrawingGraphics::TrimLines() {
  if (nextIndex >= 1 && static_cast<size_t>(nextIndex) < lines.size())
    lines.resize(static_cast<size_t>(nextIndex));
}

// Only records and text move; the shape tables are not touched, unlike in SwapXY and Resize.
void DrawingGraphics::Move(float deltaX, float deltaY) {
  gsMoveLineArray(lines, deltaX, deltaY);
  if (texts) texts->psMoveTextObjects(deltaX, deltaY);
}

void DrawingGraphics::SwapXY(float& minX, float& minY, float& maxX, float& maxY) {
  gsSwapLineArrayXY(lines, minX, minY, maxX, maxY);
  // Exchanging X and Y reflects the plane: arcs turn the other way round.
  for (LineRecord& r : lines) {
    // The tests form one else-if chain so that a pen just exchanged is not turned back by the next
    // test.
    if (r.Pen == pen::kArcCW)
      r.Pen = pen::kArcCCW;
    else if (r.Pen == pen::kArcCCW)
      r.Pen = pen::kArcCW;
    else if (r.Pen == pen::kArcCW2)
      r.Pen = pen::kArcCCW2;
    else if (r.Pen == pen::kArcCCW2)
      r.Pen = pen::kArcCW2;
    else if (r.Pen == pen::kArcCW3)
      r.Pen = pen::kArcCCW3;
    else if (r.Pen == pen::kArcCCW3)
      r.Pen = pen::kArcCW3;
  }
  // The tables are used from index 1, so entry 0 is passed over. Each entry is exchanged once
  // here, however many records refer to it.
  for (size_t i = 1; i < tables.Primitives1.size(); ++i) gsSwapPrimitives1XY(tables.Primitives1[i]);
  for (size_t i = 1; i < tables.Primitives2.size(); ++i) gsSwapPrimitives2XY(tables.Primitives2[i]);
  for (size_t i = 1; i < tables.PolyDefs.size(); ++i) gsSwapPolyDefXY(tables.PolyDefs[i]);
  if (texts) psSwapTextObjectsXY(*texts, 0, 0);
}

void DrawingGraphics::MirrorLeftToRight(float& minX, float& maxX) {
  gsMirrorLineArrayLeftToRight(lines, minX, maxX, true);
  if (texts) psMirrorTextObjectsLeftToRight(*texts, 0);
}

void DrawingGraphics::MirrorTopToBottom(float& minY, float& maxY) {
  gsMirrorLineArrayTopToBottom(lines, minY, maxY, true);
  if (texts) psMirrorTextObjectsTopToBottom(*texts, 0);
}

void DrawingGraphics::Resize(float factor) {
  // Several records can share one table entry. These marks, one per entry, let the scaling see
  // which entries it has already handled, so that none is scaled twice.
  std::vector<bool> done1(tables.Primitives1.size()), done2(tables.Primitives2.size()),
      done3(tables.Primitives3.size());
  gsScaleLineArray(lines, factor, tables.Primitives1, tables.Primitives2, tables.Primitives3, done1, done2,
                   done3);
  // The polygon definitions the records select, once each.
  std::vector<bool> done4(tables.PolyDefs.size());
  for (const LineRecord& r : lines) {
    if (r.Pen < shapecode::kPolyDefs || r.Pen > shapecode::kPolyDefs + 49999) continue;
    // The pen is the table's base code plus the entry's index. If two records carry base + 3 and
    // the factor is 2, the first doubles entry 3 and marks it, so a width of 0.5 becomes 1.0; the
    // second finds the mark and skips it. An index beyond the table is skipped too.
    const auto i = static_cast<size_t>(r.Pen - shapecode::kPolyDefs);
    if (i >= tables.PolyDefs.size() || done4[i]) continue;
    PolyDefEntry& e = tables.PolyDefs[i];
    for (PolyDefElement& el : e.Elements)
      for (float* v : {&el.EndX, &el.EndY, &el.CenterX, &el.CenterY, &el.Focus2X, &el.Focus2Y}) *v *= factor;
    e.Width *= factor;
    e.Height *= factor;
    done4[i] = true;
  }
  if (texts) texts->psScaleTextObjects(factor);
}

void DrawingGraphics::WidenExtents(float& minX, float& minY, float& maxX, float& maxY) const {
  float largestPad = 0;
  // The helper takes each maximum before its minimum, the reverse of this method's parameters. All
  // are floats, so a mix-up would compile unnoticed. The largest pad is not passed on.
  gsGetLineArrayExtents(tables, lines, maxX, minX, maxY, minY, largestPad, false);
}

void DrawingGraphics::WriteXML(platform::TextWriter& file, std::string_view indent) {
  if (texts) psWriteTextObjectsXML(*texts, file, indent);
  // Cuts spare entries off the table before it is written, which is why this method is not const.
  // The extra one accounts for entry 0: with 3 used and 10 present, entries 0 to 3 stay. A count
  // of zero leaves the table whole.
  if (primitives1Used > 0 && static_cast<size_t>(primitives1Used) + 1 < tables.Primitives1.size())
    tables.Primitives1.resize(static_cast<size_t>(primitives1Used) + 1);
  gsWriteShapeTablesXML(file, indent, tables);
  gsWriteLineArrayXML(file, indent, "Draw", lines, PadList(1));
}

// Takes the opening line of a block and reads the rest of that block from the file. True means the
// block was consumed; false means the line is none of these and remains for the caller to handle.
bool DrawingGraphics::ReadXMLLine(std::string_view line, platform::TextReader& file, PadList* flashes) {
  using platform::ContainsNoCase;
  if (ContainsNoCase(line, "<Primitives1>")) {
    gsReadPrimitives1XML(file, tables.Primitives1);
  } else if (ContainsNoCase(line, "<Primitives2>")) {
    gsReadPrimitives2XML(file, tables.Primitives2);
  } else if (ContainsNoCase(line, "<Primitives3>")) {
    gsReadPrimitives3XML(file, tables.Primitives3);
  } else if (ContainsNoCase(line, "<POLYDEFS>")) {
    gsReadPolyDefsXML(file, tables.PolyDefs);
  } else if (ContainsNoCase(line, "<COLORS>")) {
    gsReadColorsXML(file, tables.Colors);
  } else if (ContainsNoCase(line, "<Barrels>")) {
    // Barrels are not kept, but the block must still be read past, or its inner lines would reach
    // the caller one by one.
    gsSkipXMLBlock(file, "</Barrels>");
  } else if (ContainsNoCase(line, "<ComplexPrimitives>")) {
    gsReadComplexPrimitivesXML(file, tables.ComplexPrimitives);
  } else if (platform::StartsWithNoCase(line, "<Draw>")) {
    PadList pads;
    std::vector<int32_t> perRecord;
    gsReadLineArrayXML(file, lines, "</Draw>", pads, perRecord, false);
    // Keeps nextIndex just past the last record, so a later TrimLines() cuts nothing that was
    // read.
    nextIndex = static_cast<int32_t>(lines.size());
    // The pads read along with the lines are not stored here; without a flashes pointer they are
    // dropped.
    if (flashes) *flashes = std::move(pads);
  } else if (ContainsNoCase(line, "<TEXTOBJECTS>")) {
    psReadTextObjectsXML(Texts(), file);
  } else {
    return false;
  }
  return true;
}

void DrawingGraphics::DrawLines(bool& cancel, platform::DrawingSurface& surface, bool onScreen, int32_t color,
                                float minX, float minY, float maxX, float maxY) const {
  LineArrayStyle style;
  style.minX = minX;
  style.minY = minY;
  style.maxX = maxX;
  style.maxY = maxY;
  // Lines, flashes and fills share the one colour the caller gives.
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = color;
  style.fillDrawingFlashes = true;
  // A drawing's regions are its filled DXF solids; the printer outlines them.
  style.fillRegions = onScreen;
  gsDrawLineArray(cancel, surface, onScreen, lines, {}, tables, style);
}

// X and Y go in as the point to search at and come out as the point that was hit. An arc hit takes
// precedence over the general hit position. The marks are cleared first because the hit record is
// shared, and an ArcHit left from an earlier search would make this one return an old arc point.
bool DrawingGraphics::FindPoint(float& X, float& Y) const {
  HitRecord& hit = LayersState().hit;
  // The search only ever raises these two marks.
  hit.VertexHit = hit.ArcHit = false;
  // Drawings carry no nets: the first flash under the point ends the search.
  constexpr int32_t kStopAtFirstFlash = 1;
  if (!gfFindAtPointInLineArray(lines, kStopAtFirstFlash, false, X, Y, false, 0, 0, nullptr, nullptr, false,
                                false, &tables))
    return false;
  if (hit.ArcHit) {
    X = hit.ArcPointX;
    Y = hit.ArcPointY;
  } else {
    X = hit.HitX;
    Y = hit.HitY;
  }
  return true;
}

// Equal sides match. Otherwise side 3 shows in views 1 and 2, and sides 4 and 6 show in every
// view. So side 3 shows in view 2, while side 1 does not.
bool gfDrawingSideShows(int32_t side, int32_t viewSide) {
  if (side == viewSide) return true;
  if (side == 3) return viewSide == 1 || viewSide == 2;
  return side == 4 || side == 6;
}

}  // namespace qsb
