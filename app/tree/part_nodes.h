#pragma once
// A part node's details, and the part groups under a board's parts branch: part types, boundary
// scan with its series parts, non-populated parts and parts taller than the height threshold.
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

// Rebuilds the part node's children in this order: "Type: ", the side and extents, "Value: "
// (parts of 4 pins or more), "Desc: ", "PN: " (with a device), "Page: ", the device (not under a
// device node), "Package: ", "Pins: " (expandable) and, when asked, "Tests". None for a part gone.
void gsExpandPartNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                      bool withTests);
// "Part Types" ("PTYS|", a placeholder).
const platform::TreeNode* gfAddPartTypesNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "Boundary Scan" ("BSCAN|") with "SCAN Parts" ("BSPTS|"), "1149.1 Series RES" ("BS491|") and
// "1149.6 Series CAP" ("BS496|"), each with a placeholder.
const platform::TreeNode* gfAddBoundaryScanPartsNode(platform::TreeView& tree,
                                                     const platform::TreeNode& parent);
// "Non-Populated Parts" ("HPSK|", a placeholder).
const platform::TreeNode* gfAddNonPopPartsNode(platform::TreeView& tree, const platform::TreeNode& parent);
// The parts not populated, counted in the caption.
void gsExpandNonPopPartsNode(platform::TreeView& tree, qsb::CircuitBoard& board,
                             const platform::TreeNode& node);
// Visible parts of 8 pins or more with a scan port or a boundary-scan part test, counted.
void gsExpandBScanPartsNode(platform::TreeView& tree, qsb::CircuitBoard& board,
                            const platform::TreeNode& node);
// Parts whose package is higher than the threshold (inches); the caption ends " (count)".
void gsExpandPackageHeightsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::CircuitBoard& board, float threshold);
// "Packages" ("PKS|"), found or made with its height child ("PHS|", gfGetPackageHeightsCaption, a
// placeholder); a found group is left unchanged.
const platform::TreeNode* gfAddPackagesNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "Heights Greater Than: " and the current threshold.
std::string gfGetPackageHeightsCaption();

}  // namespace qx
