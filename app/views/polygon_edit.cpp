/*
 * Reads and changes a polygon through its one-based vertex list, in which a contour begins at a
 * start-type vertex and runs up to the next one. Drawing begins with gsStartPolyGonLine, grows
 * through gfAddPolyGonVertex and ends when a click or a dropped last vertex meets a start vertex,
 * which sets the closed flag and selects the outline. Nothing is kept here between calls: the
 * selection lives in the polygon's vertices, and squaring and coordinate editing take their target
 * from it when given index 0. Resizing and the measures share one extent scan.
 */
#include "app/views/polygon_edit.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/base/input_prompts.h"
#include "app/fixture/fixture_plate_coords.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using qsb::qviAxes;
using qsb::qviPolyGonElementType;

// Both shape lookups compare ShapeType with this before they ask for the polygon, so a shape of
// another type answers 0.
constexpr int32_t kPolygonShapeType = 17;

float PolyX(const qsb::GCPolyGon& p, int32_t i) { return p.VertexLoc(qviAxes::qvXAxis, i); }
float PolyY(const qsb::GCPolyGon& p, int32_t i) { return p.VertexLoc(qviAxes::qvYAxis, i); }

// Takes a lookup result as it comes: an index below 1 is rejected before VertexType is asked. The
// start of any contour qualifies, not just vertex 1.
bool IsStartVertex(const qsb::GCPolyGon& p, int32_t i) {
  return i >= 1 && p.VertexType(i) == qviPolyGonElementType::qvPGDStartAt;
}

// The one selected vertex for index 0, else the index; 0 (with the message when warn) when not
// exactly one is selected.
int32_t OneSelectedVertex(const qsb::GCPolyGon& p, int32_t index, bool warn) {
  // A nonzero index passes through unchecked, so callers must still test it against VertexCount.
  // That same test also catches the 0 of a failed selection.
  if (index != 0) return index;
  if (gfCountSelectedVertices(&p) != 1) {
    if (warn) platform::MsgBox("Select only one vertex!", platform::MsgBoxStyle::OK);
    return 0;
  }
  return gfGetFirstSelectedVertex(&p);
}

// Minimum and maximum of the vertex points along axis 1 (X) or else Y.
void PolyExtent(const qsb::GCPolyGon& p, int32_t axis, float& low, float& high) {
  // The seeds are inverted so that the first vertex replaces both, which needs coordinates within
  // plus or minus 1000000. Without vertices they stay as they are, and a width taken from them is
  // -2000000.
  low = 1000000.0f;
  high = -1000000.0f;
  for (int32_t i = 1; i <= p.VertexCount(); ++i) {
    const float v = axis == 1 ? PolyX(p, i) : PolyY(p, i);
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

}  // namespace

void gsStartPolyGonLine(qsb::GCPolyGon* polygon, float x1, float y1, float x2, float y2) {
  if (!polygon) return;
  polygon->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, x1, y1);
  // A second point within 0.01 of the first adds no line: from (0, 0) to (0.003, 0.004) the
  // distance is 0.005, so only the start vertex is made. Either way the newest vertex ends up
  // selected.
  if (std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)) > 0.01f) {
    polygon->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, x2, y2);
    polygon->SetVertexSelect(2, true);
  } else {
    polygon->SetVertexSelect(1, true);
  }
}

bool gfAddPolyGonVertex(qsb::GCPolyGon* polygon, float x, float y) {
  if (!polygon) return false;
  const int32_t found = polygon->FindVertex(x, y);
  const int32_t last = polygon->VertexCount();
  // The selection follows the end of the outline: the old last vertex gives it up here and the
  // appended one takes it below.
  polygon->SetVertexSelect(last, false);
  // A click on a start vertex closes the outline without adding a point. The lookup ran before any
  // change, so it cannot find the vertex this click would add.
  if (IsStartVertex(*polygon, found)) {
    polygon->SetClosed(true);
    gsSelectPolyGonVertices(polygon, true);
    return false;
  }
  polygon->VertexAdd(last + 1, qviPolyGonElementType::qvPGDLINETO, x, y);
  polygon->SetVertexSelect(last + 1, true);
  return true;
}

bool gfCloseOnStartVertex(qsb::GCPolyGon* polygon, int32_t dragVertex, float x, float y) {
  if (!polygon) return false;
  const int32_t count = polygon->VertexCount();
  // Only the last vertex can close the outline, and it is deleted because the start vertex already
  // marks that point. Hence the minimum of four: dropping vertex 4 on the start leaves a triangle,
  // while with three only two would remain.
  if (!IsStartVertex(*polygon, polygon->FindVertex(x, y)) || count <= 3 || dragVertex != count) return false;
  polygon->VertexDelete(dragVertex);
  polygon->SetClosed(true);
  gsSelectPolyGonVertices(polygon, true);
  return true;
}

// A null polygon leaves x and y untouched, so the caller should set them beforehand.
void gsGetLastVertexLoc(const qsb::GCPolyGon* polygon, float& x, float& y) {
  if (!polygon) return;
  x = PolyX(*polygon, polygon->VertexCount());
  y = PolyY(*polygon, polygon->VertexCount());
}

// Adds a line back to vertex 1 as a further vertex. Unlike the two closing paths above, it does
// not call SetClosed itself.
void gsClosePolyGonToStart(qsb::GCPolyGon* polygon) {
  if (!polygon || polygon->Closed()) return;
  polygon->VertexAdd(polygon->VertexCount() + 1, qviPolyGonElementType::qvPGDLINETO, PolyX(*polygon, 1),
                     PolyY(*polygon, 1));
}

bool gfIsOpenEndVertex(const qsb::GCPolyGon* polygon, int32_t index) {
  return polygon && !polygon->Closed() && (index == 1 || index == polygon->VertexCount());
}

void gsSelectPolyGonVertices(qsb::GCPolyGon* polygon, bool selected) {
  if (!polygon) return;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i) polygon->SetVertexSelect(i, selected);
}

void gsSelectPolyGonContour(qsb::GCPolyGon* polygon, int32_t startIndex) {
  if (!polygon) return;
  const int32_t last = polygon->VertexCount() + 1;
  if (startIndex < 1 || startIndex > last) return;
  bool inContour = false;
  for (int32_t i = 1; i <= last; ++i) {
    // Selection switches only at start vertices. With starts at 1 and 5, startIndex 5 clears 1 to
    // 4 and selects from 5 on; startIndex 3 matches no start, so everything is deselected.
    if (IsStartVertex(*polygon, i)) inContour = i == startIndex;
    polygon->SetVertexSelect(i, inContour);
  }
}

int32_t gfGetFirstSelectedVertex(const qsb::GCPolyGon* polygon) {
  if (!polygon) return 0;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i)
    if (polygon->VertexSelect(i)) return i;
  return 0;
}

int32_t gfCountSelectedVertices(const qsb::GCPolyGon* polygon) {
  if (!polygon) return 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i) n += polygon->VertexSelect(i) ? 1 : 0;
  return n;
}

int32_t gfCountPolyGonContours(const qsb::GCPolyGon* polygon) {
  if (!polygon) return 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i) n += IsStartVertex(*polygon, i) ? 1 : 0;
  return n;
}

void gsDeleteSelectedVertices(qsb::GCPolyGon* polygon, bool ask) {
  if (!polygon) return;
  if (ask && platform::MsgBox("Delete Selected Vertices?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  // Rebuilding the list once keeps long outlines fast; the result is that of repeated passes.
  bool deleted = true;
  // Passes repeat until one deletes nothing, so a vertex that is selected only after a deletion is
  // still caught.
  while (deleted) {
    deleted = false;
    const int32_t count = polygon->VertexCount();
    // Going downwards keeps the indices still to be visited valid after a deletion. The test
    // against the current VertexCount covers a deletion that shortens the list by more than one.
    for (int32_t i = count; i >= 1; --i) {
      if (i > polygon->VertexCount() || !polygon->VertexSelect(i)) continue;
      polygon->VertexDelete(i);
      deleted = true;
    }
  }
}

bool gfSquareVertex(qsb::GCPolyGon* polygon, bool warn, int32_t index) {
  if (!polygon) return false;
  index = OneSelectedVertex(*polygon, index, warn);
  const int32_t count = polygon->VertexCount();
  if (index < 1 || index > count) return false;
  // Neighbours wrap round the list: vertex 1 has the last vertex before it, and the last vertex
  // has vertex 1 after it.
  const int32_t prev = index == 1 ? count : index - 1;
  const int32_t next = index == count ? 1 : index + 1;
  const float x = PolyX(*polygon, index);
  // The corner takes X from the neighbour nearer in X and Y from the other one, which makes both
  // sides axis-parallel. With neighbours (0, 0) and (10, 10), a vertex at (9, 1) has distances 9
  // and 1 and moves to (10, 0).
  const float dPrev = std::fabs(PolyX(*polygon, prev) - x), dNext = std::fabs(PolyX(*polygon, next) - x);
  const float newX = dPrev > dNext ? PolyX(*polygon, next) : PolyX(*polygon, prev);
  const float newY = dPrev > dNext ? PolyY(*polygon, prev) : PolyY(*polygon, next);
  // The vertex itself is compared too, so a corner that is already square returns false, as does a
  // target occupied by another vertex.
  for (int32_t i = 1; i <= count; ++i)
    if (std::fabs(PolyX(*polygon, i) - newX) < 0.00001f && std::fabs(PolyY(*polygon, i) - newY) < 0.00001f)
      return false;
  const bool closed = polygon->Closed();
  // On a closed polygon the entry after VertexCount can be the line back to vertex 1. It has to
  // move with vertex 1, or the outline would no longer meet its start.
  const bool closingLine = closed && index == 1 && polygon->VertexType(count + 1) == qviPolyGonElementType::qvPGDLINETO;
  polygon->SetVertexLoc(qviAxes::qvXAxis, index, newX);
  polygon->SetVertexLoc(qviAxes::qvYAxis, index, newY);
  if (closingLine) {
    polygon->SetVertexLoc(qviAxes::qvXAxis, count + 1, newX);
    polygon->SetVertexLoc(qviAxes::qvYAxis, count + 1, newY);
  }
  return true;
}

bool gfEditVertexXY(const qsb::Plate* plate, const qsb::Quorvex* view, qsb::GCPolyGon* polygon, int32_t index) {
  if (!polygon) return false;
  index = OneSelectedVertex(*polygon, index, true);
  if (index < 1 || index > polygon->VertexCount()) return false;
  // Rounds to five decimals, in double so that the scaling adds no float error: 1.234567 is
  // offered as 1.23457.
  const auto round5 = [](float v) { return static_cast<float>(std::round(static_cast<double>(v) * 100000) / 100000); };
  float x = round5(PolyX(*polygon, index)), y = round5(PolyY(*polygon, index));
  // The prompt shows view coordinates only when both plate and view are given, and the answer is
  // then converted back before it is stored. Otherwise the polygon's own coordinates are used both
  // ways.
  const bool onPlate = plate && view;
  if (onPlate) {
    x = gfPlateToViewCoord(plate, *view, 1, x);
    y = gfPlateToViewCoord(plate, *view, 2, y);
  }
  float newX = 0, newY = 0;
  if (gfInputXYOffset(x, y, newX, newY, "Set X,Y Offset", 0, 1)) {
    if (onPlate) {
      newX = gfViewToPlateCoord(plate, *view, 1, newX);
      newY = gfViewToPlateCoord(plate, *view, 2, newY);
    }
    polygon->SetVertexLoc(qviAxes::qvXAxis, index, newX);
    polygon->SetVertexLoc(qviAxes::qvYAxis, index, newY);
  }
  return true;
}

void gsMovePolyGon(qsb::GCPolyGon* polygon, float dx, float dy) {
  if (!polygon) return;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i) {
    polygon->SetVertexLoc(qviAxes::qvXAxis, i, PolyX(*polygon, i) + dx);
    polygon->SetVertexLoc(qviAxes::qvYAxis, i, PolyY(*polygon, i) + dy);
  }
}

void gsResizePolyGon(qsb::GCPolyGon* polygon, float width, float height) {
  if (!polygon) return;
  // Size and minimum are taken before the loop, since moving vertices changes the extents that the
  // scaling refers to.
  const float currentW = gfGetPolyGonWidth(polygon), currentH = gfGetPolyGonHeight(polygon);
  const float minX = gfGetPolyGonExtent(polygon, 1, 1), minY = gfGetPolyGonExtent(polygon, 2, 1);
  // The factor is the relative growth, and the minimum edge stays put. Going from width 10 to 15
  // gives 0.5, so with minX 2 a vertex at 12 moves to 17. A size of zero or less, or an axis
  // without extent, gives 0 and leaves that axis alone.
  const float fx = width > 0 && currentW > 0 ? (width - currentW) / currentW : 0;
  const float fy = height > 0 && currentH > 0 ? (height - currentH) / currentH : 0;
  for (int32_t i = 1; i <= polygon->VertexCount(); ++i) {
    const float x = PolyX(*polygon, i), y = PolyY(*polygon, i);
    polygon->SetVertexLoc(qviAxes::qvXAxis, i, x + (x - minX) * fx);
    polygon->SetVertexLoc(qviAxes::qvYAxis, i, y + (y - minY) * fy);
  }
}

// A standard exception from the lookup counts as nothing found, so picking under the mouse never
// passes one on to the caller.
int32_t gfFindPolyGonVertex(const qsb::GCPolyGon* polygon, float x, float y) {
  if (!polygon) return 0;
  try {
    return polygon->FindVertex(x, y);
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t gfFindShapeVertex(qsb::GCClosedShape* shape, float x, float y) {
  if (!shape || shape->ShapeType() != kPolygonShapeType) return 0;
  try {
    const auto polygon = shape->PolyGon("", "", "");
    return polygon ? polygon->FindVertex(x, y) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// lineX and lineY are set by FindLine alone; for a null polygon they keep the caller's values.
int32_t gfFindPolyGonLine(const qsb::GCPolyGon* polygon, float x, float y, float& lineX, float& lineY) {
  if (!polygon) return 0;
  try {
    return polygon->FindLine(x, y, lineX, lineY);
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t gfFindShapeLine(qsb::GCClosedShape* shape, float x, float y, float& lineX, float& lineY) {
  if (!shape || shape->ShapeType() != kPolygonShapeType) return 0;
  try {
    const auto polygon = shape->PolyGon("", "", "");
    return polygon ? polygon->FindLine(x, y, lineX, lineY) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

float gfGetPolyGonWidth(const qsb::GCPolyGon* polygon) {
  return gfGetPolyGonExtent(polygon, 1, 2) - gfGetPolyGonExtent(polygon, 1, 1);
}

float gfGetPolyGonHeight(const qsb::GCPolyGon* polygon) {
  return gfGetPolyGonExtent(polygon, 2, 2) - gfGetPolyGonExtent(polygon, 2, 1);
}

float gfGetPolyGonExtent(const qsb::GCPolyGon* polygon, int32_t axis, int32_t kind) {
  float low = 1000000.0f, high = -1000000.0f;
  if (polygon) PolyExtent(*polygon, axis, low, high);
  if (kind == 1) return low;
  if (kind == 2) return high;
  // The centre is 0 for an axis other than 1 or 2, although minimum and maximum treat such an axis
  // as Y. Without vertices it is 0 as well: 1000000 + (-2000000) / 2.
  if (kind == 3) return axis == 1 || axis == 2 ? low + (high - low) / 2 : 0.0f;
  return 0.0f;
}

float gfGetPolyGonCenter(const qsb::GCPolyGon* polygon, int32_t axis) { return gfGetPolyGonExtent(polygon, axis, 3); }

}  // namespace qx
