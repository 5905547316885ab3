#pragma once
// Feeding the statements of a shape list (artworks, patterns, component outlines) into a shape
// builder: open shapes (CIRCARC .. RECTCORNERREF), closed shapes (CIRCLE .. RECTROUNDREF,
// POLYGON, POLYGONREF) and polylines (POLYLINE, POLYLINEREF, POLYLINEDEF).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

class CircuitBoard;
class GCClosedShape;
class GCPolyGon;
class GCShapeBuilder;
class Layer;
class Primitives;

// Takes the shape statements from `index` on into the builder (created when null) and stops at
// the first statement that is no shape. True when at least one was taken; `index` is then left
// on the last one taken. False with `index` unchanged when none was, or when the builder refuses
// a statement.
bool gfParseGCShapeList(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t& index,
                        std::shared_ptr<GCShapeBuilder>& builder);
// Fills the closed shape (created when null) from a closed-shape statement: CIRCLE ..
// RECTROUNDREF give types 1 to 16; POLYGON and POLYGONREF fill the shape's polygon and give 17.
bool gfParseGCClosedShape(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                          std::shared_ptr<GCClosedShape>& shape);
// Sets the polygon's reference kind (POLYLINEREF 1, POLYLINE 2, POLYLINEDEF 0) and reads the
// statement's reference text by it (POLYLINE only with a parameter text; an unreadable text is
// logged as a parse error). True for POLYLINEREF and POLYLINEDEF, for
// POLYLINE with a parameter text; false for any other keyword.
bool gfParseGCPolyLineRef(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                          std::shared_ptr<GCPolyGon>& polygon);
// The same for POLYGONREF, POLYGON and POLYGONDEF.
bool gfParseGCPolyGonRef(std::string_view keyword, const std::vector<GCStatement>& statements, int32_t index,
                         std::shared_ptr<GCPolyGon>& polygon);

// Places the outline of the named polygon primitive on the layer at "(X, Y, rotation, mirror)",
// drawn with the line primitive's shape code (0 when that name is not in the library). A polygon
// name not in the library, or a primitive without an outline, places nothing.
void gsPlaceGCPolyRef(std::string_view polygonName, std::string_view lineName, std::string_view unused,
                      std::string_view placement, CircuitBoard* board, Layer& layer,
                      const Primitives* library, int32_t netID);

}  // namespace qsb
