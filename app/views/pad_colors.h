#pragma once
// Pad colouring of the outer layers of every board of a product: by access kind, or the pads
// under the main test-point set's test points.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Fixture;
class Product;
}  // namespace qsb

namespace qx {

// Not clear: each outer-layer pad takes the pad access colour table's entry for its access kind;
// clear: 0.
void gsColorPadsByAccess(qsb::Product* product, bool clear);
// Not clear: for each board, the pads under the test points of its main set (gfGetFixture with
// "MFK|", which makes that set when the board has none) are green (65280); clear: as
// gsColorPadsByAccess with clear.
void gsColorProbedPads(qsb::Product* product, bool clear);
// The pad under each test point of the set takes the colour: a point on the top on the board's
// top outer layer, any other on its bottom one; a side without an outer layer is skipped.
void psColorTestPointPads(qsb::CircuitBoard* board, qsb::Fixture* testPointSet, int32_t colour);

}  // namespace qx
