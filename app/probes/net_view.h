#pragma once
// The net view of the project tree: one net shown alone.
namespace platform {
class TreeView;
}
namespace qsb {
class Net;
}

namespace qx {

// Clears the tree and shows the net as its only node ("NT|" + ID + "|"), expanded, coloured by
// the net's completion state.
void gsShowNetInTree(platform::TreeView& tree, qsb::Net& net);

}  // namespace qx
