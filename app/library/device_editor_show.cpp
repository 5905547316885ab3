// The device editor's services to the rest of the window: a device found and marked in a device
// tree, and an element node re-labelled after its value changed.
#include <string>
#include <vector>

#include "app/library/device_editor_state.h"
#include "app/library/device_tree_completion.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "app/probes/completion.h"
#include "app/testers/tree_completion.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The keys of the tree's nodes, parents before their children, siblings in order.
void CollectShowTreeKeys(const std::vector<platform::TreeNode*>& nodes, std::vector<std::string>& keys) {
  for (const auto* node : nodes) {
    keys.push_back(node->Key());
    CollectShowTreeKeys(node->Children(), keys);
  }
}

std::vector<std::string> ShowTreeKeysInOrder(const platform::TreeView& tree) {
  std::vector<std::string> keys;
  CollectShowTreeKeys(tree.TopNodes(), keys);
  return keys;
}

}  // namespace

void DeviceEditorState::ShowDeviceInTree(platform::TreeView& tree, const qsb::Device* device) {
  if (!device) return;
  for (const auto& key : ShowTreeKeysInOrder(tree)) {
    const auto* node = tree.Find(key);
    if (!node || node->Text() != device->DeviceType() || node->Expanded()) continue;
    tree.SetExpanded(key, true);  // the expander fills the type node
    break;
  }
  for (const auto& key : ShowTreeKeysInOrder(tree)) {
    const auto* node = tree.Find(key);
    if (!node) continue;
    const bool match = node->Text() == device->PartName();
    if (match) tree.EnsureVisible(key);
    tree.SetBold(key, match);
  }
}

void DeviceEditorState::UpdateElementNodeText(qsb::CircuitElement* element) {
  if (!element || element->Key().empty()) return;
  for (const auto& key : ShowTreeKeysInOrder(deviceTree_)) {
    const auto* node = deviceTree_.Find(key);
    if (!node || node->Tag() != "CKTE|" || !platform::ContainsNoCase(key, element->Key())) continue;
    deviceTree_.SetText(key, gfGetElementText(*element));
    return;
  }
}

void DeviceEditorState::RefreshCompletionColors() {
  gsColorDeviceNodesByCompletion(deviceTree_, device_.get());
  gsColorTreeNodesByCompletion(libraryTrees_[0]);
  deviceNameColor_ = device_ ? gfGetCompletionColor(gfGetDeviceCompletion(device_.get()), true) : 0;
  gsColorDeviceTreesByCompletion();
}

}  // namespace qx
