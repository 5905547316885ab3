#pragma once
// A click on a tooling hole node of the project trees: the view points at the hole; the right
// button offers "Delete Tooling Hole".
#include <cstdint>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

// Centres the view on the hole on the side it shows and points its arrow there; a right click pops up the tool hole menu without its
// resize item and, when "Delete Tooling Hole" is chosen and confirmed, deletes the hole. The
// "Tooling" nodes are recoloured in every case.
void gsToolingHoleNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);

}  // namespace qx
