#pragma once
// Searches in line arrays: the pad, trace, vertex or arc under a point; the trace through a
// point; the trace crossing a probe line; the trace corner near a point; and the point-on-arc
// test. Finds are reported in the module's hit record (LayersState().hit); the search settings
// SnapRadius and RoundApertures are PickRadius() (geometry/pick_radius.h) and
// LayersState().roundApertures.
#include <cstdint>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class CircuitBoard;
class Product;

// Something under (x, y): a pad, a vertex, an arc or a trace. stopAtFirst (the layer passes its
// LayerType) ends the search at the first pad even without a net. Shapes are looked up in
// `tables` when given (a drawing's own), else on the board, else on the product.
bool gfFindAtPointInLineArray(const LineArray& lines, int32_t stopAtFirst, bool skipLines, float x, float y,
                              bool netFilter, int32_t netA, int32_t netB, CircuitBoard* board,
                              Product* product, bool skipPads, bool skipSegments,
                              const ShapeTables* tables = nullptr);
// Index of the first draw whose trace passes through (x, y) within tolerance; 0 for none.
int32_t gfFindTraceThroughPoint(const LineArray& lines, float x, float y, CircuitBoard* board,
                                Product* product, float tolerance);
// Index of the first listed draw whose trace crosses the probe line; 0 for none.
int32_t gfFindCrossingTrace(const LineArray& lines, const std::vector<int32_t>& segments, float x1, float y1,
                            float x2, float y2, CircuitBoard* board, Product* product);
// Index of the draw whose corner lies within searchRadius of (x, y) on the net (0 = any); 0 for none.
int32_t gfFindTraceCorner(const LineArray& lines, const std::vector<int32_t>& segments, float x, float y,
                          float searchRadius, float& xCorner, float& yCorner, int32_t netID);
// True when (x, y) lies on the arc within tolerance; offset receives the arc point from the centre.
bool gfPointOnArc(float x, float y, float startX, float startY, float centreX, float centreY, float endX,
                  float endY, int32_t direction, float tolerance, float& offsetX, float& offsetY);

}  // namespace qsb
