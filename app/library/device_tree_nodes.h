#pragma once
// The device library's tree nodes: a node per device type and per device, the value and tolerance
// captions of a circuit value, the device a node or key names, and the children of device, alias
// and device-type nodes (parts, aliases), plus the refresh of every node of a renamed device.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class CircuitValue;
class Device;
}  // namespace qsb

namespace qx {

// The type node under the parent (key the parent's key, the type word and "|"; Tag "DVT|" type
// "|"; placeholder child) with the colour given; an existing node keeps its Tag and colour. Its
// image becomes the type word either way.
const platform::TreeNode* gfAddDeviceTypeNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              const std::string& deviceType, int32_t color);
// The device node under the parent (key the parent's key, "DV|", the device key, "|"; text the
// device's part name; placeholder child). Image, Tag "DV|" and the colour are set on an existing
// node too, so adding a device again recolours its node.
const platform::TreeNode* gfAddDeviceNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                          const qsb::Device& device, int32_t color);
// "Value: " and the value's display text ("Open", "On", "4.7KOhm"); the text alone when bare.
std::string gfGetValueNodeText(std::string_view valueKey, const qsb::CircuitValue* value, bool bare);
// "Tol: " and the tolerance text ("+/- 5%", nothing for a switch); the text alone when bare.
std::string gfGetToleranceNodeText(std::string_view deviceType, const qsb::CircuitValue* value, bool bare);

// The device of the current device list named by the key's "DV|" field; null when the field is
// empty or names no device (or there is no current list).
std::shared_ptr<qsb::Device> gfGetDeviceFromKey(const std::string& key);
std::shared_ptr<qsb::Device> gfGetDeviceFromNode(const platform::TreeNode& node);

// The device node's children made again: a part node per part of the board using its device, in
// board order, coloured by the part's completion (a node already in the tree is only recoloured);
// one "None" child when no part uses it or the device is gone. Nothing for a null board.
void gsExpandDeviceNodeParts(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::CircuitBoard* board);
// The node's children made again: one per alias (key node key, "DAL|", i, "|"; text the alias's
// part ID; Tag "DAL|").
void psExpandDeviceAliasNodes(platform::TreeView& tree, const platform::TreeNode& node,
                              const qsb::Device& device);
// The device-type node's children made again: a part node per part of the board whose part type is
// the node's "DVT|" type (a known device type key only); the "None" child when none is listed.
// Nothing for a null board.
void gsExpandDeviceTypePartsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard* board);
// Every device node (Tag "DV|") whose key holds "DV|", the device key and "|" (any case) gets the
// device's part name and completion colour, at any depth.
void gsRefreshDeviceNodes(platform::TreeView& tree, const qsb::Device& device);

}  // namespace qx
