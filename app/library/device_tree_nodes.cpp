/*
 * Builds and refills the device library's tree nodes. Each node's key extends its parent's key by
 * "|"-ended fields, which lets the device be found again from the key alone. Type and device nodes
 * start with a placeholder child, and the expand functions later remove the children and list
 * parts or aliases in their place. Captions for values and tolerances are made here as well, and a
 * refresh finds the nodes of one device by the mark in their keys.
 */
#include "app/library/device_tree_nodes.h"

#include <exception>
#include <vector>

#include "app/base/device_types.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "app/probes/completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
// A part node under the node for the part, coloured by its completion as the node's tree shows it.
void AddDeviceTreePartNode(platform::TreeView& tree, const platform::TreeNode& node,
                           const std::string& nodeKey, qsb::Part& part) {
  const int32_t color = gfGetCompletionColor(gfGetPartCompletionStatus(&node, part), true);
  const std::string partKey = gfBuildPartKey(nodeKey, platform::FormatInt(part.ID()));
  // The key is looked up first, so a part node already in the tree is recoloured and not added a
  // second time.
  if (tree.Exists(partKey))
    tree.SetColor(partKey, color);
  else
    gfAddPartNode(tree, part, nodeKey, color, false);
}
}  // namespace

// With parent key "LIB|" and type "RES" the key is "LIB|RES|" and the tag "DVT|RES|". The key has
// no "DVT|" mark, so gsExpandDeviceTypePartsNode reads the type from the tag; keep the tag's form.
// Returns null when the tree does not take the node.
const platform::TreeNode* gfAddDeviceTypeNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              const std::string& deviceType, int32_t color) {
  const std::string key = parent.Key() + deviceType + "|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node) {
    node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                    {.key = key, .text = deviceType, .tag = "DVT|" + deviceType + "|", .color = color});
    if (!node) return nullptr;
    // Only a new node gets the placeholder, so children already listed under an existing node are
    // not disturbed.
    gsAddPlaceholderNode(tree, node, "");
  }
  gsSetNodeImage(tree, *node, deviceType);
  return node;
}

const platform::TreeNode* gfAddDeviceNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                          const qsb::Device& device, int32_t color) {
  // Uses the device's key, not its part name: under "LIB|RES|" a device with key "R100" gets
  // "LIB|RES|DV|R100|", and gfGetDeviceFromKey reads "R100" back.
  const std::string key = parent.Key() + "DV|" + device.Key() + "|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node) {
    node = tree.Add(parent.Key(), platform::TreeRelation::Child, {.key = key, .text = device.PartName()});
    if (!node) return nullptr;
    gsAddPlaceholderNode(tree, node, "");
  }
  // The text of an existing node is not renewed here; a changed part name reaches it through
  // gsRefreshDeviceNodes.
  gsSetNodeImage(tree, *node, "DV|");
  tree.SetTag(key, "DV|");
  tree.SetColor(key, color);
  return node;
}

// The label edits of the device editor pass a null value when the device has none, so the display
// text must cope with null.
std::string gfGetValueNodeText(std::string_view valueKey, const qsb::CircuitValue* value, bool bare) {
  const std::string text = gfGetValueDisplayText(valueKey, value);
  return bare ? text : "Value: " + text;
}

std::string gfGetToleranceNodeText(std::string_view deviceType, const qsb::CircuitValue* value, bool bare) {
  const std::string text = gfGetToleranceText(deviceType, value);
  return bare ? text : "Tol: " + text;
}

std::shared_ptr<qsb::Device> gfGetDeviceFromKey(const std::string& key) {
  const std::string deviceKey = gfGetKeyPart("DV|", key, true);
  if (deviceKey.empty()) return nullptr;
  return gfGetLibraryDevice(CurrentDevices(), deviceKey);
}

// The device list is checked first, so without one the key is not looked up.
std::shared_ptr<qsb::Device> gfGetDeviceFromNode(const platform::TreeNode& node) {
  return CurrentDevices() ? gfGetDeviceFromKey(node.Key()) : nullptr;
}

void gsExpandDeviceNodeParts(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::CircuitBoard* board) {
  if (!board) return;
  const std::string key = node.Key();  // the node stays while its children go
  const auto device = gfGetDeviceFromNode(node);
  tree.RemoveChildren(key);
  bool found = false;
  if (device) {
    const auto parts = board->Parts();
    for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
      const auto part = parts->Item(i);
      // Compares the device objects themselves, not their keys: a part holding another object with
      // an equal key is not listed. Items count from 1.
      if (!part || part->Device() != device) continue;
      // Set before the node is made, so a part that fails to show still counts as a user of the
      // device and "None" is not added.
      found = true;
      try {
        AddDeviceTreePartNode(tree, node, key, *part);
      } catch (const std::exception&) {
        // One part that cannot be shown leaves the others listed.
      }
    }
  }
  if (!found) tree.Add(key, platform::TreeRelation::Child, {.key = key + "None", .text = "None"});
}

// The alias number stands only in the key, for example "DV|R100|DAL|2|", as the tag is the same
// for all aliases. A device without aliases ends up with no children.
void psExpandDeviceAliasNodes(platform::TreeView& tree, const platform::TreeNode& node,
                              const qsb::Device& device) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  for (int32_t i = 1; i <= device.AliasCount(); ++i) {
    tree.Add(key, platform::TreeRelation::Child,
             {.key = key + "DAL|" + platform::FormatInt(i) + "|", .text = device.PartID(i), .tag = "DAL|"});
  }
}

void gsExpandDeviceTypePartsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard* board) {
  if (!board) return;
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  const std::string typeKey = gfGetKeyPart("DVT|", node.Tag(), true);
  bool known = false;
  // The match is exact, including case. An empty or unknown type leaves the part list null, so the
  // loop below is skipped.
  for (const auto& k : DeviceTypeKeys()) known = known || (!typeKey.empty() && k == typeKey);
  const auto parts = known ? board->Parts() : nullptr;
  for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
    const auto part = parts->Item(i);
    if (part && part->PartType() == typeKey) AddDeviceTreePartNode(tree, node, key, *part);
  }
  // The old children are already gone, so an empty result gets a placeholder again and the node
  // does not end up childless.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

// Nodes are found by the device's present key, so a rename must change the part name and leave the
// key alone.
void gsRefreshDeviceNodes(platform::TreeView& tree, const qsb::Device& device) {
  // The closing "|" keeps similar keys apart: "DV|R1|" is not found in "DV|R10|".
  const std::string mark = "DV|" + device.Key() + "|";
  const int32_t color = gfGetCompletionColor(gfGetDeviceCompletion(&device), true);
  std::vector<std::string> keys;
  std::vector<const platform::TreeNode*> pending(tree.TopNodes().begin(), tree.TopNodes().end());
  while (!pending.empty()) {
    const platform::TreeNode* n = pending.back();
    pending.pop_back();
    // The tag must be exactly "DV|" because part and alias nodes below a device can hold the same
    // mark in their keys.
    if (n->Tag() == "DV|" && platform::ContainsNoCase(n->Key(), mark)) keys.push_back(n->Key());
    pending.insert(pending.end(), n->Children().begin(), n->Children().end());
  }
  // Keys are gathered first and the nodes changed afterwards, so the walk does not run over a tree
  // being edited.
  for (const auto& k : keys) {
    tree.SetText(k, device.PartName());
    tree.SetColor(k, color);
  }
}

}  // namespace qx
