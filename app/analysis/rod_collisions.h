#pragma once
// Pressure rods that would come down on a part: the rods of the first board's fixture against
// the part bodies of the compared board, and the collision nodes of a board's tree.
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

// Rebuilds the compare's rod collision records: each rod (element -4 of a plate's "PPRK|" object)
// of product 1 whose centre lies on a top-side part body of board 2 within the allowance the
// fixture's own rod check uses (gfRodToPartAllowance).
void gsFindRodCollisions(qsb::Product& product1, qsb::CircuitBoard& board2);
// Under the parent, one node "Collision: <part>" per rod of the current product's pressure plate
// that lands on a top-side part of the board.
void gsAddCollisionNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                         qsb::CircuitBoard& board);

}  // namespace qx
