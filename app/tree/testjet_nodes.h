#pragma once
// The TestJet nodes of a plate in the project tree: the part a node stands for and its click.
#include <cstdint>
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Part;
}

namespace qx {

// The part a TestJet node ("TJ|") names: the node's text (the TestJet element's tag) on the
// current product's board of the node's last "CB|" field (the first board without one); none when
// the board or the part is missing.
std::shared_ptr<qsb::Part> gfGetPartFromTestJetNode(const platform::TreeNode* node);
// A left click (button 1) makes the node's part current, centred in the view.
void gsTestJetNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);

}  // namespace qx
