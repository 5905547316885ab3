#pragma once
// The first level of a board's parts branch in the project tree: all parts, the bypass parts,
// the part groups by filter, then the part list nodes of the project tree's own builders.
#include <functional>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}

namespace qx {

// "All Parts: " and the board's part count ("APS|"); "Power To Ground ByPass Parts"
// ("ByPassParts|") with `bypass`; "Part Groups" ("PY|") with `groups`, holding one node per part
// filter 1, 2, 3, 4, 5, 7, 8 and 9. Every node gets a placeholder child ("Part Groups" before its
// filter nodes). Then the part list builders of the project tree run under the same parent
// (PartsBranchBuildersHook).
void gsAddPartsTreeNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board,
                         bool bypass, bool groups);
// The project tree's boundary scan, part types, parallel, series, packages and non-populated
// parts nodes; set by the tree's part nodes (app/tree/part_nodes.cpp) when the program loads.
std::function<void(platform::TreeView&, const platform::TreeNode&, qsb::CircuitBoard&)>& PartsBranchBuildersHook();

}  // namespace qx
