#pragma once
// The device lists of the project tree's board definition and of the device editor's library
// tree: the "Devices" root with a node per device type in use, the devices of a type (used on the
// node's board, or all under "All"), the devices no board uses and the do-not-test devices.
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Devices;
}  // namespace qsb

namespace qx {

// Without a parent a new root "Devices" (key and Tag "DVS|"); else the parent itself. Under it, a
// type node per device type key (in the key list's order) that some device's type contains, in
// any case, coloured by that type's devices' completion; existing children stay, a node left
// without children gets the placeholder. Null for no devices. The board is not used.
const platform::TreeNode* gfAddDevicesNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                           qsb::Devices* devices, qsb::CircuitBoard* board);
// The node's devices of the type in its Tag ("DVT|"), when that is a device type key.
void gsExpandDeviceTypeNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices);
// The node's children made again: a device node per device (with a key) of the type (any for an
// empty type) used by a part of the node's board ("CB|" of its key, else the product's first
// board); every such device under an "ALDK|" node. "None" when none is listed.
void gsAddDeviceNodesOfType(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices,
                            const std::string& deviceType);
// The same for the devices no board of the current product uses (the library tree's "UADK|").
void gsExpandUnusedDevicesNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::Devices* devices, const std::string& deviceType);
// The do-not-test devices ("DNT|" True in their Tag), each captioned with its key; "None" when
// there is none.
void gsExpandDevicesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Devices* devices);

}  // namespace qx
