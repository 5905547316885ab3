#pragma once
// The board under a point, shared by the board view's click search and its readouts.
#include <memory>
#include <string>

#include "boardlib/enums/sides_units.h"

namespace qsb {

class CircuitBoard;
class Product;

// The first product shown in the view (key) that has a visible board under (X, Y) on the side
// gives that board, and product is left on it; else product becomes null and null is returned.
// With TestPoints a board with a test point there counts too.
std::shared_ptr<CircuitBoard> gfFindCircuitBoardAtXY(std::shared_ptr<Product>& product, qviSides side,
                                                     float X, float Y, const std::string& key,
                                                     bool TestPoints);

}  // namespace qsb
