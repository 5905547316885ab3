// The board tree's nodes of nets, test points and pads: recorded until the tree is built.
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/tree/board_tree_nodes.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
// The entry is the call's text, a space and the node's key, appended in call order. The tree
// itself is not touched, which is why the callers below leave their Tree argument unnamed.
void Record(const std::string& what, const platform::TreeNode& node) { BoardTreeCalls().push_back(what + " " + node.Key()); }
}  // namespace

void clsMyCircuitBoard::ExpandNet(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod) { Record("ExpandNet", Nod); }
void clsMyCircuitBoard::ExpandTestPointsOnNet(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod) {
  Record("ExpandTestPointsOnNet", Nod);
}
void clsMyCircuitBoard::ExpandTestPoints(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod, int32_t Side,
                                         int16_t Family, bool ListSkipped) {
  // Side, family and the skipped flag go before the key: side 1, family 100 with skipped points
  // listed, on a node keyed N5, records "ExpandTestPoints 1 100 1 N5".
  Record("ExpandTestPoints " + std::to_string(Side) + " " + std::to_string(Family) + (ListSkipped ? " 1" : " 0"), Nod);
}
void clsMyCircuitBoard::ExpandPadsOnNet(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod) {
  Record("ExpandPadsOnNet", Nod);
}
void clsMyCircuitBoard::ExpandPad(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod) { Record("ExpandPad", Nod); }
void clsMyCircuitBoard::NodeClickTestPoint(platform::TreeView& /*Tree*/, const platform::TreeNode& Nod, int32_t Button) {
  // The button number stands between the method name and the key, so button 2 on N5 records
  // "NodeClickTestPoint 2 N5".
  Record("NodeClickTestPoint " + std::to_string(Button), Nod);
}

}  // namespace qx
