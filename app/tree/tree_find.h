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
// selected and shown with its parents expanded. Null (nothing changed) when there is none.
const platform::TreeNode* gsFindAndSelectNode(platform::TreeView& tree, std::string_view tag,
                                              std::string_view boardPart, std::string_view keyPart);

}  // namespace qx
