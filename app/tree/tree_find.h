#pragma once
// Finding a node of the project tree by its tag and key parts.
#include <string>
#include <string_view>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

// The first node, top to bottom, whose Tag is `tag` and whose Key holds both key parts; it is
// scrolled into view and selected when its parent is expanded (or it has none). Null (nothing
// changed) when there is no such node or its parent is collapsed.
const platform::TreeNode* gsFindAndSelectNode(platform::TreeView& tree, std::string_view tag,
                                              std::string_view boardPart, std::string_view keyPart);

}  // namespace qx
