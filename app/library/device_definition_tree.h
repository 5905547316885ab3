#pragma once
// The device editor's definition tree: a device with its type, value and tolerance rows, aliases,
// pins with their circuit connections, and its circuit with nodes, elements, element pins and
// sub-circuits; filled as nodes expand, looked up again from the node keys every time.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Circuit;
class CircuitElement;
class CircuitNode;
class Device;
}  // namespace qsb

namespace qx {

// "pin number, pin name, pin function name".
std::string gfGetPinNodeText(const qsb::Device& device, int32_t pin);

// The circuit the key's last "CKT" field names: the main circuit when the field after it is
// empty or missing, else that sub-circuit of the main circuit (an unknown one leaves the result
// as the earlier fields gave it); null without a "CKT" field.
std::shared_ptr<qsb::Circuit> gfGetCircuitFromKey(const qsb::Device& device, const std::string& key);
std::shared_ptr<qsb::CircuitElement> gfGetCircuitElementFromKey(qsb::Circuit* circuit,
                                                                const std::string& key);
// The circuit node keyed by the key's "DVEP|" field.
std::shared_ptr<qsb::CircuitNode> gfGetCircuitNodeFromKey(qsb::Circuit* circuit, const std::string& key);
// The first node of the circuit connected to the object's item.
std::shared_ptr<qsb::CircuitNode> gfFindConnectedCircuitNode(qsb::Circuit* circuit, const std::string& object,
                                                             const std::string& item);

// Builds the device node with its definition rows (the parent's children go first; no parent
// clears the tree and makes the device a root; a parent keyed "DV|" is the device node itself).
// Null for no device. The project trees' expand handlers fill nothing meanwhile.
const platform::TreeNode* gfBuildDeviceTree(platform::TreeView& tree, const platform::TreeNode* parent,
                                            qsb::Device* device, bool hideValues, bool hideType,
                                            bool expandPins, bool expandCircuit);
// "Circuit" ("CKT|"), a root without a parent, filled with its nodes and elements rows.
const platform::TreeNode* gfAddCircuitNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                           qsb::Circuit& circuit);

// Fills a definition node's children by its Tag ("CKTES|" before "CKTE|", "CKTNDS|" before
// "CKTND|", "CKTS|" before "CKT|"); a device node lists the parts using the device on its board.
void gsExpandDeviceNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device* device);

void gsFillDevicePinNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device* device);
void gsExpandDevicePinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device& device);
void gsFillCircuitNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit);
void gsExpandCircuitElementsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::Circuit* circuit);
void gsExpandCircuitElementNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::Circuit* circuit);
// Access filter "INT" or "ALL".
void gsExpandCircuitNodesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit,
                              const std::string& filter);
void gsExpandCircuitNodeConnections(platform::TreeView& tree, const platform::TreeNode& node,
                                    const qsb::CircuitNode* circuitNode);
void gsExpandElementPinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit);
void gsExpandSubCircuitsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit);

// Every "DVEP|" node gets its pin's text again.
void gsRefreshDevicePinTexts(platform::TreeView& tree, const qsb::Device& device);
// The pin's node (its key's "DVEP|" field is the pin number, whole) gets its text and colour.
void gsRefreshDevicePinNode(platform::TreeView& tree, int32_t pin, const qsb::Device& device);
// The device's pins node ("DV|" key "|DVEPS|") filled again when the tree has it.
void gsRefreshDevicePinsNode(platform::TreeView& tree, qsb::Device& device);

}  // namespace qx
