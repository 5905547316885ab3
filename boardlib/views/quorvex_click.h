#pragma once
// The board under a point, shared by the board view's click search and its readouts.
#include <memory>
#include <string>

#include "boardlib/enums/sides_units.h"

namespace qsb {

class CircuitBoard;
class Drawing;
class Product;

// The first product shown in the view (key) that has a visible board under (X, Y) on the side
// gives that board, and product is left on it; else product becomes null and null is returned.
// With TestPoints a board with a test point there counts too.
std::shared_ptr<CircuitBoard> gfFindCircuitBoardAtXY(std::shared_ptr<Product>& product, qviSides side,
                                                     float X, float Y, const std::string& key,
                                                     bool TestPoints);

// The first visible drawing of the System, for the drawings view: product runs through the
// products in order (shown in the view or not); a product's own drawings come first (board is
// left as the caller gave it), then those of its boards in order (board is left on the owner).
// When none is visible, product and board become null and null is returned.
std::shared_ptr<Drawing> gfFindVisibleDrawing(std::shared_ptr<Product>& product,
                                              std::shared_ptr<CircuitBoard>& board);

}  // namespace qsb
