#pragma once
// Editing a polygon of the board model vertex by vertex, as the board views' mouse handling and
// the outline and plate menus do it: drawing click by click and closing, selecting vertices and
// contours, deleting the selected ones, squaring a corner, moving and resizing, picking the
// vertex or line under a point, and the polygon's extents. Indices start at 1; a missing polygon
// makes every operation do nothing (0 or False).
#include <cstdint>

namespace qsb {
class GCClosedShape;
class GCPolyGon;
class Plate;
class Quorvex;
}  // namespace qsb

namespace qx {

// ---- Drawing ----
void gsStartPolyGonLine(qsb::GCPolyGon* polygon, float x1, float y1, float x2, float y2);
// False when the click closed the polygon (or there is none).
bool gfAddPolyGonVertex(qsb::GCPolyGon* polygon, float x, float y);
// After the vertex dragVertex was dropped at x, y: True when that closed the polygon.
bool gfCloseOnStartVertex(qsb::GCPolyGon* polygon, int32_t dragVertex, float x, float y);
void gsGetLastVertexLoc(const qsb::GCPolyGon* polygon, float& x, float& y);
void gsClosePolyGonToStart(qsb::GCPolyGon* polygon);
bool gfIsOpenEndVertex(const qsb::GCPolyGon* polygon, int32_t index);

// ---- Selection and deletion ----
void gsSelectPolyGonVertices(qsb::GCPolyGon* polygon, bool selected);
void gsSelectPolyGonContour(qsb::GCPolyGon* polygon, int32_t startIndex);
int32_t gfGetFirstSelectedVertex(const qsb::GCPolyGon* polygon);
int32_t gfCountSelectedVertices(const qsb::GCPolyGon* polygon);
int32_t gfCountPolyGonContours(const qsb::GCPolyGon* polygon);
// With ask, "Delete Selected Vertices?" (Yes/No) first.
void gsDeleteSelectedVertices(qsb::GCPolyGon* polygon, bool ask);

// ---- Editing ----
// Index 0: the one selected vertex ("Select only one vertex!" when warn and not exactly one).
bool gfSquareVertex(qsb::GCPolyGon* polygon, bool warn, int32_t index);
// Asks for the vertex's X and Y ("Set X,Y Offset", in display units; relative to the view's
// origin for the plate when a plate is given). True once a vertex was chosen, whether or not
// the answer moved it.
bool gfEditVertexXY(const qsb::Plate* plate, const qsb::Quorvex* view, qsb::GCPolyGon* polygon, int32_t index);
void gsMovePolyGon(qsb::GCPolyGon* polygon, float dx, float dy);
void gsResizePolyGon(qsb::GCPolyGon* polygon, float width, float height);

// ---- Picking ----
int32_t gfFindPolyGonVertex(const qsb::GCPolyGon* polygon, float x, float y);
int32_t gfFindShapeVertex(qsb::GCClosedShape* shape, float x, float y);
int32_t gfFindPolyGonLine(const qsb::GCPolyGon* polygon, float x, float y, float& lineX, float& lineY);
int32_t gfFindShapeLine(qsb::GCClosedShape* shape, float x, float y, float& lineX, float& lineY);

// ---- Measures (over the vertex points; arcs' bulges not included) ----
float gfGetPolyGonWidth(const qsb::GCPolyGon* polygon);
float gfGetPolyGonHeight(const qsb::GCPolyGon* polygon);
// kind 1 minimum, 2 maximum, 3 centre along axis 1 (X) or else Y.
float gfGetPolyGonExtent(const qsb::GCPolyGon* polygon, int32_t axis, int32_t kind);
float gfGetPolyGonCenter(const qsb::GCPolyGon* polygon, int32_t axis);

}  // namespace qx
