#pragma once
// Clicks on the fixture tree: a hidden board data tree is shown again, a board node's left click
// makes its board current and a board datum node points the view at the datum.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

void gsFixtureNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// "Load Circuit Board To Revision " and the current product's name for a revision product, else
// "Load Circuit Board To Revision".
std::string gfGetLoadRevisionCaption();

}  // namespace qx
