#pragma once
// Polygon definitions: the workspace's POLYDEFS table with its element table, their extents, the
// copy of a definition into a board's POLYDEFS table, and the transposing, mirroring, moving and
// turning of vertex lists (a board entry's elements, or a polygon's vertex list).
//
// The current definition and the current element are the last slots of their tables.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// --- Workspace definitions ---
// Opens the next definition (kind 0 polygon, 1 polyline) with its name; its element range is
// set by its first element.
void gsNewPolyDef(int32_t kind, std::string_view name);
// Makes room for the current definition (creates the table when it has been erased).
void gsEnsurePolyDefRoom();
// Number of the current (last opened) definition; 0 when none.
int32_t gfCurrentPolyDef();
// Opens the next element slot (kind 0, no points) and returns its number.
int32_t gsNextPolyDefElement();
// Number of the current (last opened) element; 0 when none.
int32_t gfCurrentGCElement();
// Appends an element to the current definition. Kind 5 (close) appends a line back to the first
// element's point unless the last element already ends there; other kinds store their non-origin
// points in the point table. Does nothing without a current definition.
void gsAddPolyDefElement(int32_t kind, float x, float y, float x2, float y2, float centreX, float centreY,
                         int32_t direction, float width);
// Bounds of the end points of the definition's elements (start, line, circular arc, close and
// closing arc; other kinds repeat the previous point). Untouched for an index below 1, beyond the
// table, or a definition without points.
void gsGetPolyDefExtents(int32_t index, float& minX, float& minY, float& maxX, float& maxY);
// Builds a board POLYDEFS entry from workspace definition `index` (closing an open polygon,
// measuring it) and turns it by the rotation and mirror; appends it and returns its index. 0 for
// an index outside the table or an element range outside the element table.
int32_t gfCopyPolyDef(std::vector<PolyDefEntry>& target, int32_t index, float rotation, int32_t mirror);

// --- Vertex lists ---
// Swaps X and Y of end point, second point and centre in slots first..last; with flipArcs a
// circular arc's direction 0 becomes 1 and any other value 0.
void gsSwapVerticesXY(std::vector<PolyDefElement>& list, int32_t first, int32_t last, bool flipArcs);
void gsSwapVerticesXY(VertexList& list, int32_t first, int32_t last, bool flipArcs);
// Width and height swapped, every vertex transposed with its arcs flipped.
void gsSwapPolyDefXY(PolyDefEntry& entry);
// Negates X (left to right) or Y (top to bottom) of the three points; circular arcs with
// direction 0 or 1 get the other one.
void gsMirrorVerticesLeftToRight(std::vector<PolyDefElement>& list, int32_t first, int32_t last);
void gsMirrorVerticesTopToBottom(std::vector<PolyDefElement>& list, int32_t first, int32_t last);
// Adds the offset to each end point, and to second point and centre of arcs (kinds 3 and 4).
void gsOffsetVertices(std::vector<PolyDefElement>& list, int32_t first, int32_t last, float dx, float dy);
void gsOffsetVertices(VertexList& list, int32_t first, int32_t last, float dx, float dy);
// Mirrors (2 top to bottom, 1 left to right), then turns the vertices first..last about the
// origin counter-clockwise by the rotation (file angle units). Quarter turns are exact and keep
// arc senses; they swap the entry's width and height.
void gsRotatePolyDef(PolyDefEntry& entry, float rotation, int32_t mirror, int32_t first, int32_t last);

}  // namespace qsb
