/*
 * Sets up, resets and clears the shared GenCAM tables in State().gencam and adds placed texts to
 * them. Setup first replaces the whole workspace, carrying over a few values that outlive a read,
 * and then gives the tables their starting entries. Many tables start with a filler at index 0, so
 * that real entries count from 1. Clearing empties the workspace again but remembers the last
 * point number, and the sized flag tells gsEnsureGCWorkspace whether setup is due. Text records
 * run on across both steps, so their numbers stay unique.
 */
#include "boardlib/gencam/gencam_workspace.h"

#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/model/part_types.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

// With fromOne an empty word takes index 0, so the first id lands at index 1. The last of the four
// artwork words is thus at index 4.
std::vector<std::string> WorkspaceWords(std::initializer_list<int16_t> ids, bool fromOne) {
  std::vector<std::string> words;
  if (fromOne) words.emplace_back();
  for (int16_t id : ids) words.push_back(gfGetResString(id));
  return words;
}

// Both ends are included, so 11400 to 11404 gives five words at indexes 0 to 4, which
// gfGetGCNetClass turns into codes 1 to 5. The last id must stay below the int16_t maximum, or the
// loop condition could never become false.
std::vector<std::string> WordRange(int16_t first, int16_t last) {
  std::vector<std::string> words;
  for (int16_t id = first; id <= last; ++id) words.push_back(gfGetResString(id));
  return words;
}

// Keeps what outlives a read (angle mode, text table) across a reset of the workspace.
void ResetKeepingProcessValues(GenCamTables& ws) {
  const bool radians = ws.angleRadians;
  // Moved out before the assignment below would destroy them. Whatever is not saved and put back
  // here returns to its default, so a new field that must outlive a read needs both steps.
  std::vector<GCTextRecord> texts = std::move(ws.texts);
  const int32_t textCounter = ws.textCounter;
  const int64_t patternTablesMade = ws.patternTablesMade;
  const int64_t shapeTablesEpoch = ws.shapeTablesEpoch;
  ws = GenCamTables{};
  ws.shapeTablesEpoch = shapeTablesEpoch + 1;  // shape builders filled before name nothing now
  ws.patternTablesMade = patternTablesMade;    // a later read's pattern tables never pass for these
  ws.angleRadians = radians;
  ws.texts = std::move(texts);
  ws.textCounter = textCounter;
}

}  // namespace

void gsLoadGCKeywordTables() {
  auto& ws = State().gencam;
  ws.netClassWords = WordRange(11400, 11404);
  ws.openShapeWords = WordRange(11475, 11483);
  ws.closedShapeWords = WordRange(11490, 11505);
  ws.patternFeatureWords = WorkspaceWords({11462, 11463, 11464, 11465, 11466, 11467, 11468}, true);
  ws.patternArtworkWords = WorkspaceWords({11465, 11466, 11467, 11469}, true);
}

// Index 0 of the simple primitives is a usable circle, while the other tables only hold a default
// entry there. The reserve calls add capacity and not entries, so the next polygon definition
// still gets index 1.
void gsInitGCShapeTables() {
  auto& ws = State().gencam;
  GCSimplePrimitive circle;
  circle.Kind = primkind::kCircle;
  circle.D1 = kGCDefaultCircle;
  ws.simplePrimitives.assign(1, circle);
  ws.primitives2.assign(1, Primitive2Entry{});
  ws.primitives3.assign(1, Primitive3Entry{});
  ws.colors.assign(1, 0);
  ws.barrels.assign(1, BarrelDefinition{});
  ws.complexPrimitives.assign(1, ComplexPrimitiveEntry{});
  ws.polyDefs.assign(1, GCPolyDef{});
  ws.polyDefs.reserve(20001);
  ws.polyDefElements.assign(1, GCPolyDefElement{});
  ws.polyDefElements.reserve(20001);
}

// Not even the entries at index 0 remain, so gsInitGCShapeTables has to run before the tables are
// numbered from 1 again.
void gsClearGCShapeTables() {
  auto& ws = State().gencam;
  ws.simplePrimitives.clear();
  ws.primitives2.clear();
  ws.primitives3.clear();
  ws.colors.clear();
  ws.barrels.clear();
  ws.complexPrimitives.clear();
  ws.polyDefs.clear();
  ws.polyDefElements.clear();
}

void gsInitGCWorkspace() {
  auto& ws = State().gencam;
  // Must come first, because it overwrites the whole structure and would discard tables sized
  // before it.
  ResetKeepingProcessValues(ws);
  gsInitGCShapeTables();
  ws.layerStatements.assign(1, GCStatement{});
  gsLoadGCKeywordTables();
  // Two fillers, so the first point appended has index 2.
  ws.points.assign(2, GCPoint{});
  ws.points.reserve(10001);
  ws.paths.assign(1, GCPathFields{});
  ws.planes.assign(1, GCPlaneFields{});
  for (auto& list : ws.headerLists) list.assign(1, GCHeaderRecord{});
  ws.shapeArcs.assign(1, GCShapeArc{});
  ws.shapeLines.assign(1, GCShapeLine{});
  ws.shapeEllipArcs.assign(1, GCShapeEllipArc{});
  ws.shapeDonuts.assign(1, GCShapeDonut{});
  ws.shapeDShapes.assign(1, GCShapeDShape{});
  ws.shapeRectCorners.assign(1, GCShapeRectCorner{});
  ws.shapeDonutRefs.assign(1, GCShapeRef{});
  ws.shapeDShapeRefs.assign(1, GCShapeRef{});
  ws.shapeRectCornerRefs.assign(1, GCShapeRef{});
  ws.padStackPads.assign(1, GCPadRecord{});
  ws.padStackPads.reserve(51);
  ws.padStackPadRefs.assign(1, GCStackRefRecord{});
  ws.padStackArtworkRefs.assign(1, GCStackRefRecord{});
  ws.padStackHoleRefs.assign(1, GCStackRefRecord{});
  gsCreatePatternTables();
  // A compile classifies parts from fresh part type tables.
  psInitPartTypeTables();
  // These builder lists lie outside State().gencam, so the reset above does not reach them.
  State().gcPolyLineBuilders.assign(1, nullptr);
  State().gcPolyGonBuilders.assign(1, nullptr);
  ws.sized = true;
}

void gsClearGCWorkspace() {
  auto& ws = State().gencam;
  // Read before the reset wipes the points. After an earlier clear the list is empty and the
  // remembered number is used, so clearing twice does not lose it.
  const int32_t pointCounter = ws.points.empty() ? ws.clearedPointCounter : ws.PointCounter();
  ResetKeepingProcessValues(ws);
  ws.points.clear();
  // Stored after the reset, which would otherwise overwrite it.
  ws.clearedPointCounter = pointCounter;
  State().gcPolyLineBuilders.clear();
  State().gcPolyGonBuilders.clear();
  // Erased tables are unsized again: the next use through gsEnsureGCWorkspace sets them up anew.
  ws.sized = false;
}

void gsEnsureGCWorkspace() {
  if (!State().gencam.sized) gsInitGCWorkspace();
}

int32_t gsNextGCTextRecord() {
  // The counter rises before it is used, so slot 0 stays unused. The first 21 slots serve numbers
  // 1 to 20; number 21 resizes the table to 42. A resize can move the records, so references to
  // texts must not be held across this call.
  auto& ws = State().gencam;
  ++ws.textCounter;
  if (ws.texts.empty())
    ws.texts.resize(21);
  else if (static_cast<size_t>(ws.textCounter) >= ws.texts.size())
    ws.texts.resize(static_cast<size_t>(ws.textCounter) + 21);
  return ws.textCounter;
}

bool gfAddGCTextRecord(std::string_view params, GCTextPlacement& record, bool extraReference) {
  const std::vector<std::string> f = gfSplitGCParams(params);
  if (f.size() < 3) return false;
  int32_t corner1 = 0, corner2 = 0;
  if (!gfParseGCPointIndex(f[1], corner1) || !gfParseGCPointIndex(f[2], corner2)) return false;
  // Both corners are checked and copied before a record is opened, so a bad corner uses up no text
  // number.
  const GCPoint a = State().gencam.Point(corner1), b = State().gencam.Point(corner2);
  const int32_t index = gsNextGCTextRecord();
  GCTextRecord& text = State().gencam.texts[static_cast<size_t>(index)];
  text.Text = f[0];
  text.X1 = a.X;
  text.Y1 = a.Y;
  text.X2 = b.X;
  text.Y2 = b.Y;
  record.TextIndex = index;

  const size_t n = f.size();
  if (n > 3) record.Ref1 = f[3];
  // Index of the place point, with rotation and mirror right after it. Without the extra
  // reference, "ABC|4|5|R|S|6|90|MIRRORX" gives corners 4 and 5, Ref1 R, Ref3 S, point 6, rotation
  // 90 and mirror code 2.
  const size_t place = extraReference ? 6 : 5;
  if (extraReference) {
    if (n > 4) record.Ref2 = f[4];
    if (n > 5) record.Ref3 = f[5];
  } else if (n > 4) {
    record.Ref3 = f[4];
  }
  if (n > place) {
    int32_t point = 0;
    // By now the text record exists and the references are set, so false from here does not mean
    // that nothing was stored.
    if (!gfParseGCPointIndex(f[place], point)) {
      record.Place.Point = 0;
      return false;
    }
    record.Place.Point = point;
  }
  if (n > place + 1)
    record.Place.Rotation = extraReference ? platform::LeadingSingle(f[place + 1])
                                           : gfConvGCStrToSng(f[place + 1]);
  if (n > place + 2) record.Place.Mirror = gfGetGCMirror(f[place + 2]);
  return true;
}

}  // namespace qsb
