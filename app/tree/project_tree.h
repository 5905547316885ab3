#pragma once
// The project trees of the main window (tvProject 0, 2, 3 and 4): one root per product in each,
// the boards under them, and the product-level nodes (plates, circuit board panel, fiducials,
// tooling holes, the test point side tree). Everything below is made when its node is expanded.
#include <cstdint>
#include <memory>
#include <string>

#include "app/model/board_drills.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Drill;
class Product;
class Products;
}  // namespace qsb

namespace qx {

// Clears trees 0 to 4 and 8 and builds, per product in collection order, the fixture, tester,
// board definition and board data roots with a node per board of the product.
void gsRebuildProjectTree();
// The texts of the product's board nodes rewritten in the fixture, board data, tester and board
// definition trees, in that order (nothing else in the trees changes, expansions stay).
void gsRefreshProductCBNodes(qsb::Product* product);

// ---- Product roots ----

// "KPR|" and the product's key, with "|" appended when it does not end in one.
std::string gfGetProductKeyPart(const qsb::Product& product);
// The fixture root: "FXTK|", the product key part, "FX|" (without a parent); always added. Caption
// "Revision: " name for a revision product, "Fixture" when the name holds "Fixture" (any case),
// else "Fixture: " name. Blue, bold, Tag and image "FX|". Null when the key is taken.
const platform::TreeNode* gfAddFixtureProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                  const platform::TreeNode* parent);
// The tester root ("TSTK|" ... "TSTR|"), reused at the top level; "Tester: " and the current
// tester's name, or the revision caption; with its "Logic Families" child.
const platform::TreeNode* gfAddTesterProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                 const platform::TreeNode* parent);
// "Logic Families" ("FMS|", image "TSTR|", a placeholder) under the tester root, reused.
const platform::TreeNode* gfAddLogicFamiliesNode(platform::TreeView& tree,
                                                 const platform::TreeNode* testerNode);
// The board definition root ("BDTK|" ... "BRDDEF|"), reused at the top level; "Board Definition".
const platform::TreeNode* gfAddBoardDefProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                   const platform::TreeNode* parent);
// The board data root ("CBTK|" ... "PB|", image "CBS|"); always added; "Circuit Board Data".
const platform::TreeNode* gfAddCBDataProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                 const platform::TreeNode* parent);
// "Plates" ("PLS|") under the parent, reused (its image set again).
const platform::TreeNode* gfAddPlatesNode(platform::TreeView& tree, const platform::TreeNode& parent);
// The product's "Plates" node with a node per plate ("PL|" and the plate's key); cleared first
// when asked.
void gsAddProductPlatesNodes(const qsb::Product& product, platform::TreeView& tree,
                             const platform::TreeNode& parent, bool clear);
// The first node in tree order whose Tag is "PLS|"; null when none.
const platform::TreeNode* gfFindPlatesNode(const platform::TreeView& tree);
// The product named by the key's first "KPR|" field (as is, then with "|" appended); null.
std::shared_ptr<qsb::Product> gfGetProductFromNode(const platform::TreeNode& node, qsb::Products& products);
// The product's first root (Tag "PB|", "FX|", "BRDDEF|" or "TSTR|") with its caption renewed by
// the fixture root's rule; null and no change when the tree has none.
const platform::TreeNode* gfFindProductNode(platform::TreeView& tree, const qsb::Product& product);

// ---- Board-level nodes ----

// "Circuit Board Panel" ("CBS|") and "Fiducials" ("FIDS|", with a placeholder) as the parent's
// last children (the parent is the product's fixture root); the panel node.
const platform::TreeNode* gfAddBoardPanelNode(platform::TreeView& tree, const platform::TreeNode& parent);
// Rebuilds the node's children: a node per element of the product's "Fiducials" drawing object,
// "Fiducial<i>, (x x y), side", both coordinates in the display units rounded to 4 decimals.
void gsExpandFiducialsNode(qsb::Product* product, platform::TreeView& tree, const platform::TreeNode& node);
// Rebuilds the node's children: a node per hole of the board's tooling drill with a diameter above
// 0, "TH<i>, Diam: d, Loc: x x y", every length in the display units.
void gsExpandToolingHolesNode(platform::TreeView& tree, const platform::TreeNode& node,
                              qsb::CircuitBoard* board);
// The tree holds only the board's node with "All", "Top" and "Bottom" test point groups, expanded.
void gsFillTPSideTree(platform::TreeView& tree, qsb::CircuitBoard* board);
// Removes every node of the tree.
void gsClearTree(platform::TreeView& tree);

}  // namespace qx
