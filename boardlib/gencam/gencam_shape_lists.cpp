/*
 * Turns the statements of a shape list into builder shapes and places named polygon outlines on a
 * board layer. gfParseGCShapeList offers each statement first to the open shapes, then to
 * gfParseGCClosedShape and last to gfParseGCPolyLineRef, and stops when none takes it. Both
 * polygon forms end in ParseRef, which picks the reference kind and lets the polygon read the
 * statement's parameters. The keyword tables in State().gencam are shared and loaded on first use,
 * and a word's position in them decides its shape type.
 */
#include "boardlib/gencam/gencam_shape_lists.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

const std::vector<std::string>& Words(std::vector<std::string> GenCamTables::*table) {
  if ((State().gencam.*table).empty()) gsLoadGCKeywordTables();
  return State().gencam.*table;
}

// An index out of range gives a shared empty text instead of failing, so the callers can split or
// test the result without a check of their own.
const std::string& ParamsAt(const std::vector<GCStatement>& statements, int32_t index) {
  static const std::string empty;
  return index >= 0 && static_cast<size_t>(index) < statements.size()
             ? statements[static_cast<size_t>(index)].Params
             : empty;
}

// Reference kind by keyword for the reference, inline and definition forms of a polygon or
// polyline: the polygon takes the statement's reference text by that kind. A text the polygon
// cannot read (a number that does not convert, a short reference) keeps what was read before it.
bool ParseRef(std::string_view keyword, std::string_view refWord, std::string_view inlineWord,
              std::string_view defWord, const std::vector<GCStatement>& statements, int32_t index,
              std::shared_ptr<GCPolyGon>& polygon) {
  int32_t kind = -1;
  if (keyword == refWord)
    kind = 1;
  else if (keyword == inlineWord)
    kind = 2;
  else if (keyword == defWord)
    kind = 0;
  if (kind < 0) return false;
  if (!polygon) polygon = std::make_shared<GCPolyGon>();
  // Set before the text is read, because the kind decides how the text is understood.
  polygon->psSetRefKind(kind);
  const std::string& params = ParamsAt(statements, index);
  // The polygon may already have been created and given its kind here, so on false the caller must
  // not use what the pointer holds.
  if (kind == 2 && params.empty()) return false;
  try {
    polygon->psSetGenCAMRef(params);
  } catch (const platform::Error&) {
    // The error is only logged and the result stays true, so one unreadable reference does not end
    // a shape list.
    gsAddParseError("Shapes", std::string(keyword), params, loaderr::kGenCamParsing);
  }
  return true;
}

}  // namespace

bool gfParseGCShapeList(std::string_view /*keyword*/, const std::vector<GCStatement>& statements,
                        int32_t& index, std::shared_ptr<GCShapeBuilder>& builder) {
  if (!builder) builder = std::make_shared<GCShapeBuilder>();
  const auto& openWords = Words(&GenCamTables::openShapeWords);
  std::shared_ptr<GCClosedShape> closed;
  std::shared_ptr<GCPolyGon> polyLine;
  int32_t i = index;
  bool taken = false;
  for (; i >= 0 && static_cast<size_t>(i) < statements.size(); ++i) {
    const GCStatement& st = statements[static_cast<size_t>(i)];
    const int32_t open = gfSearchSortedNames(openWords, st.Keyword);
    if (open != kNameNotFound) {
      // A refusal leaves `index` unchanged, but shapes taken earlier in this call are already in
      // the builder.
      if (!builder->pfAddGCPrimitive(st, open + 1)) return false;
    } else if (gfParseGCClosedShape(st.Keyword, statements, i, closed)) {
      builder->pfBuilderClosedShapes().Add(closed);
      // The builder now has this shape; the reset makes the next statement create a new one
      // instead of refilling it.
      closed.reset();
    } else if (gfParseGCPolyLineRef(st.Keyword, statements, i, polyLine)) {
      builder->pfBuilderPolyGons().Add(polyLine, polyLine->Key());
      polyLine.reset();
    } else {
      break;
    }
    taken = true;
  }
  // The loop stops one past the last shape: starting at 4 with shapes in 4, 5 and 6, i ends at 7
  // and `index` becomes 6.
  if (taken) index = i - 1;
  return taken;
}

bool gfParseGCClosedShape(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                          std::shared_ptr<GCClosedShape>& shape) {
  const auto& closedWords = Words(&GenCamTables::closedShapeWords);
  const int32_t found = gfSearchSortedNames(closedWords, keyword);
  if (found != kNameNotFound) {
    if (!shape) shape = std::make_shared<GCClosedShape>();
    // Positions count from 0 and types from 1, so the first word in the table gives type 1.
    // Reordering the table would change the types.
    shape->psSetFromGCFields(gfSplitGCParams(ParamsAt(statements, index)),
                             static_cast<qviClosedShapeType>(found + 1));
    shape->psSetShapeType(found + 1);
    return true;
  }
  // POLYGONDEF is not accepted here, although gfParseGCPolyGonRef knows it.
  if (keyword != "POLYGON" && keyword != "POLYGONREF") return false;
  if (!shape) shape = std::make_shared<GCClosedShape>();
  std::shared_ptr<GCPolyGon> polygon = shape->pfGetPolyGon();
  if (!gfParseGCPolyGonRef(keyword, statements, index, polygon)) return false;
  // 17 follows the 16 types of the word table. It is set only after the reference was taken, so a
  // POLYGON without parameters leaves the type as it was.
  shape->psSetShapeType(17);
  return true;
}

bool gfParseGCPolyLineRef(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                          std::shared_ptr<GCPolyGon>& polygon) {
  return ParseRef(keyword, "POLYLINEREF", "POLYLINE", "POLYLINEDEF", statements, index, polygon);
}

bool gfParseGCPolyGonRef(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                         std::shared_ptr<GCPolyGon>& polygon) {
  return ParseRef(keyword, "POLYGONREF", "POLYGON", "POLYGONDEF", statements, index, polygon);
}

void gsPlaceGCPolyRef(std::string_view polygonName, std::string_view lineName, std::string_view /*unused*/,
                      std::string_view placement, CircuitBoard* board, Layer& layer,
                      const Primitives* library, int32_t netID) {
  if (!library) return;
  const std::shared_ptr<Primitive> primitive = library->Item(polygonName);
  if (!primitive || !primitive->pfPolyGon()) return;
  const std::shared_ptr<Primitive> line = lineName.empty() ? nullptr : library->Item(lineName);
  // A missing line primitive leaves the code at 0 and the outline is still placed.
  int32_t lineCode =
      line ? line->pfGetShapeCode(0.0f, 0, 1.0f, board ? board->Key() : std::string_view{}) : 0;
  // Code 0 from the lookup is taken to mean that the board has no such shape yet, so the primitive
  // is added and its new code used. Without a board the code stays 0.
  if (line && lineCode == 0 && board) lineCode = line->pfAddPrimitiveToBoard(*board, 0.0f, 0);
  float x = 0, y = 0, rotation = 0;
  std::string mirrorText;
  gfParseGCPosition(placement, x, y, rotation, mirrorText);
  primitive->pfPolyGon()->psPlaceOnLayer(board, layer, library, lineCode, x, y, rotation,
                                         static_cast<int32_t>(gfGetGCMirror(mirrorText)), netID);
}

}  // namespace qsb
