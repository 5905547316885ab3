#pragma once
// Colouring the device trees by readiness: devices, their pin functions, circuits, elements,
// element pins, values and tolerances, by the rules of the device library's completion.
namespace platform {
class TreeView;
}
namespace qsb {
class Device;
}

namespace qx {

// Every node in tree order; a node whose key names no device uses the device of the node before
// it (the default device before the first). Nodes whose device, circuit or element cannot be
// found keep their colour.
void gsColorDeviceNodesByCompletion(platform::TreeView& tree, qsb::Device* defaultDevice);
// The device nodes of trees 2, 7, 1 and 3, without a default device.
void gsColorDeviceTreesByCompletion();

}  // namespace qx
