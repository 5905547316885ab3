#pragma once
// A board's extents as the windows take them for default sizes (its outline polygon, else its
// outline layer, else the board itself), and clearing the boards' outline selections.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

// The extents of a closed outline polygon of more than 3 vertices; else those of the first outline
// layer (type 8); when MaxX and MinX then both read 0, the board's own. Values no step sets keep
// what the caller passed; nothing happens for no board.
void gsGetCBExtents(qsb::CircuitBoard* board, float& minX, float& minY, float& maxX, float& maxY);
// Every vertex of every board's outline polygon unselected.
void gsUnselectCBOutlines(qsb::Product* product);

}  // namespace qx
