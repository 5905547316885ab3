#pragma once
// Project tree helpers the board's branches and click handlers use: test point lists of a set or
// a net, test point node texts, pad nodes read back, key tails, re-expansion by tag, and the
// board-definition, tester and mechanical builders of the project tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class Plate;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// One node per test point of the set on the side (1 top, 2 bottom, 3 or 4 any) of the family
// (ProbeSize 0 any), below the node: sorted by name for list mode 1, by number otherwise; with
// ListSkippedNumbers a node "Skipped: <from> - <to>" marks each gap in the numbers. Each node
// is keyed parent key, "PO|", TPID, "|" and tagged "PO|". The test points listed.
int32_t gfFillTestPointNodes(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::CircuitBoard* board, qsb::Fixture& set, int32_t side, int32_t listMode,
                             int16_t probeSize, bool listSkippedNumbers);
// Replaces the node's children by one node per test point of the set on the net (sorted as above);
// without a set it only clears the node.
void gsExpandNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board, qsb::Fixture* set, qsb::Net* net, int32_t listMode,
                               const std::string& extra);
// The text of a test point node: number and name, then " (" the net name ")" when one is given.
std::string gfGetTPNodeText(const qsb::Fixture& set, int32_t index, int32_t displayMode,
                            const std::string& netName, int32_t listMode);
// Rebuilds every node of the tree whose Tag begins with the tag: its children removed and the
// tree's populate handler raised on it.
void gsReExpandNodeByTag(platform::TreeView& tree, const std::string& tag);

// The pad of a pad node ("TPAD|" top, "BPAD|" bottom and the index in the key): its index (0 none)
// and data from the side's outer layer.
struct PadOfNode {
  int32_t index = 0;
  int32_t side = 0;
  float x = 0, y = 0, width = 0, height = 0;
  std::string type;
  int32_t shape = 0, access = 0, netID = 0;
};
PadOfNode gfGetPadFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

// The project tree's pad node click: a left click shows the pad (CenterOnPad); others nothing.
void gsPadNodeClick(int32_t button, int32_t side, platform::TreeView& tree, const platform::TreeNode& node,
                    clsMyCircuitBoard& board);

// The key's last field that is not a number, a bar and the number after it ("CB|1|KOT|" gives
// "KOT|"; "A|NT|5|" gives "NT|5|").
std::string gfGetNodeKeyTail(const std::string& key);

// ---- Branch builders of other windows (not built yet: each records its call) ----
struct TreeBuilderCalls {
  std::vector<std::string> calls;  // "<builder> <node key>"
  std::string failing;             // a builder of that name raises (for callers' failure paths)
};
TreeBuilderCalls& gTreeBuilderCalls();
void gsExpandUnassignedPartsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard* board);
void gfAddDevicesNode(platform::TreeView& tree, const platform::TreeNode& node);
void gsExpandDeviceTypeNode(platform::TreeView& tree, const platform::TreeNode& node);
void gsExpandDevicesNode(platform::TreeView& tree, const platform::TreeNode& node);
void gsExpandDeviceNodeParts(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::CircuitBoard* board);
void gsExpandToolingHolesNode(platform::TreeView& tree, const platform::TreeNode& node,
                              qsb::CircuitBoard* board);
void gsAddCBThicknessNodes(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board);
void gsExpandCBPartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board);
void gsExpandCBOutlineNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                           bool flag);
void gsExpandTreeNodeByKey(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                           bool flag);
// The node's children made again: one per TestJet element (ID 0 or 1) of the plate's "TJP|"
// object, keyed the node's key, "TJ|" and the element's position, its text the element's tag,
// tag "TJ|"; the placeholder child when there is none.
void gsExpandTestJetPlateNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate* plate);
void gsAddCBPlacementNodes(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board);
// The "Top" ("KOT|") and "Bottom" ("KOB|") keepout nodes below the node, each with a placeholder.
void gsAddKeepOutSideNodes(platform::TreeView& tree, const platform::TreeNode& node);
void gsAddCollisionNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board);

}  // namespace qx
