#include "app/library/device_list_nodes.h"

#include <exception>
#include <memory>
#include <unordered_set>

#include "app/base/device_types.h"
#include "app/base/net_part_tests.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/model/device_completion.h"
#include "app/probes/completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
using DeviceSet = std::unordered_set<const qsb::Device*>;

// The devices the board's parts use: one walk over the parts for a whole list.
void AddDevicesUsedOnBoard(qsb::CircuitBoard& board, DeviceSet& used) {
  const auto parts = board.Parts();
  for (int32_t i = 1; parts && i <= parts->Count(); ++i)
    if (const auto part = parts->Item(i); part && part->Device()) used.insert(part->Device().get());
}

int32_t DeviceListColor(const qsb::Device& device) {
  return gfGetCompletionColor(gfGetDeviceCompletion(&device), true);
}

void AddNoneChildIfEmpty(platform::TreeView& tree, const std::string& key) {
  if (const auto* n = tree.Find(key); n && n->Children().empty())
    tree.Add(key, platform::TreeRelation::Child, {.key = key + "None", .text = "None"});
}

const qsb::Devices& EmptyDeviceList() {
  static const qsb::Devices empty;
  return empty;
}

bool IsDeviceTypeKey(const std::string& type) {
  for (const auto& k : DeviceTypeKeys())
    if (k == type) return true;
  return false;
}

// Lists the devices of the type the filter lets through; "None" when none is listed.
template <typename Filter>
void ListDevicesOfType(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices& devices,
                       const std::string& deviceType, Filter keep) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  platform::TreeBatch batch(tree);
  for (const auto& device : devices) {
    try {
      if (!device || device->Key().empty()) continue;
      if (!deviceType.empty() && device->DeviceType() != deviceType) continue;
      if (!keep(*device)) continue;
      if (const auto* parent = tree.Find(key))
        gfAddDeviceNode(tree, *parent, *device, DeviceListColor(*device));
    } catch (const std::exception&) {
      // A device that cannot be listed is left out; the others are.
    }
  }
  AddNoneChildIfEmpty(tree, key);
}
}  // namespace

const platform::TreeNode* gfAddDevicesNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                           qsb::Devices* devices, qsb::CircuitBoard*) {
  if (!devices) return nullptr;
  const platform::TreeNode* node = parent;
  if (!node) {
    node = tree.Find("DVS|");
    if (!node)
      node = tree.Add("", platform::TreeRelation::Child, {.key = "DVS|", .text = "Devices", .tag = "DVS|"});
    if (!node) return nullptr;
  }
  const std::string key = node->Key();
  for (const auto& type : DeviceTypeKeys()) {
    if (!gfDevicesHaveType(*devices, type)) continue;
    const int32_t color = gfGetCompletionColor(gfGetDevicesCompletion(*devices, type), true);
    gfAddDeviceTypeNode(tree, *tree.Find(key), type, color);
  }
  const auto* filled = tree.Find(key);
  if (filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
  return filled;
}

void gsExpandDeviceTypeNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices) {
  const std::string type = gfGetKeyPart("DVT|", node.Tag(), true);
  if (!type.empty() && IsDeviceTypeKey(type)) gsAddDeviceNodesOfType(tree, node, devices, type);
}

void gsAddDeviceNodesOfType(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices,
                            const std::string& deviceType) {
  if (!devices) return;
  std::shared_ptr<qsb::CircuitBoard> board;
  if (node.Tag() != "ALDK|") {
    if (const auto product = CurrentLibraryProduct())
      board = gfGetCBFromNode(product->CircuitBoards(), &node);
  }
  DeviceSet used;
  if (board) AddDevicesUsedOnBoard(*board, used);
  ListDevicesOfType(tree, node, *devices, deviceType,
                    [&](const qsb::Device& d) { return !board || used.count(&d) > 0; });
}

void gsExpandUnusedDevicesNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::Devices* devices, const std::string& deviceType) {
  if (!devices) return;
  DeviceSet used;
  if (const auto product = CurrentLibraryProduct())
    for (const auto& board : product->CircuitBoards())
      if (board) AddDevicesUsedOnBoard(*board, used);
  ListDevicesOfType(tree, node, *devices, deviceType,
                    [&](const qsb::Device& d) { return used.count(&d) == 0; });
}

void gsExpandDevicesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  for (const auto& device : devices ? *devices : EmptyDeviceList()) {
    if (!device || device->Key().empty() || !gfGetDeviceDNTFlag(device.get())) continue;
    const std::string deviceKey = key + "DV|" + device->Key() + "|";
    if (!tree.Exists(deviceKey)) {
      const auto* added =
          tree.Add(key, platform::TreeRelation::Child, {.key = deviceKey, .text = device->Key()});
      if (!added) continue;
      gsAddPlaceholderNode(tree, added, "");
    }
    tree.SetTag(deviceKey, "DV|");
    tree.SetColor(deviceKey, DeviceListColor(*device));
  }
  AddNoneChildIfEmpty(tree, key);
}

}  // namespace qx
