#pragma once
// The clicks on project tree nodes by kind: the circuit board data tree, the item click every
// other tree uses, and the part, pad and net family clicks; and the edits made from the tree on
// board, sheet, nets list, pad collection, transfer and flex probe nodes. Button 1 is the left,
// 2 the right mouse button; a left click selects or points, a right click opens the node's menu.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// The node's Tag, else the last field of its key.
std::string gfGetNodeKind(const platform::TreeNode& node);

// A tester node acted on for the board given (Enter in the tester tree hands on the current board,
// which a node chosen by the keyboard has not made current).
void gsTesterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                       clsMyCircuitBoard* board);
// A click in the circuit board data tree ("CBTK|").
void gsBoardDataNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                          int32_t button);
// A click on a node of any tree without a handler of its own, and the kinds the tree handlers
// pass on.
void gsTreeItemNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                         int32_t button);
// A double click on a node of any project tree: on a net's clock type node ("CTK|") the clock
// type window opens on the node's net and node; other nodes do nothing.
void gsTreeItemNodeDoubleClick(platform::TreeView& tree, const platform::TreeNode& node);
// A part node: the right button opens the part menu; the left makes the part current and centres
// on it, except on the main window's part list ("CP|" in the key).
void gsPartNodeClick(clsMyCircuitBoard* board, const platform::TreeNode& node, int32_t button);
// A pad node of the side (1 top, 2 bottom): the left button shows the side and centres on the
// pad with its rules; another opens the pad's probe menu, a deleted probe turning the node (and
// the net node when the net has no probes left) red. The pad and its probe come from the node's
// board.
void gsPadNodeClick(int32_t button, int32_t side, platform::TreeView& tree, const platform::TreeNode& node,
                    clsMyCircuitBoard& board);
// A net family node's menu: "Clear Family", a family, or a logic level for the node's net.
void gsNetFamilyNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board);

// The board outline node: the left button shows and selects the whole outline, the right opens
// the outline menu and writes the node's text again. The outline is the one a later click away
// from it deselects.
void gsOutlineNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                        qsb::CircuitBoard& board);
// An outline vertex node: the arrow points at the place its text gives (display units); a "Start
// At" node selects its contour and colours its vertex nodes; the right button opens the vertex menu.
void gsOutlineVertexNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                              qsb::CircuitBoard& board);

// The part's "Part Test" choice (right button on "PE|") opens the part tests window on that kind.
void gsNodeClickPartTests(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                          qsb::Part* part);
// A part test node of the kind: the right button edits, copies (to the other parts of the part's
// device) or cuts the current tester's test; another shows the part and kind in the part tests
// window while it is open.
void gsNodeClickPartTest(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                         qsb::Part* part, int32_t kind);

// ---- Edits from the tree ----

// A board node: the right button runs the board's edit menu, then the caption shows whether the
// board is hidden and a board that has a schematic gets its "Schematic" node.
void gsCBNodeClick(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board,
                   int32_t button);
// A sheet node ("SEK|"): the right button renames or removes the sheet, others make it current.
void gsSheetNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                      qsb::CircuitBoard& board);
// A node of the nets lists: "Nets Requiring Multiple Probes" clears minimum probe counts, a net
// node is a net click, the rest item clicks.
void gsNetsNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                     int32_t button);
// A pad collection node: the right button sets the access of its pads (codes 0 to 6).
void gsPadsCollectionNodeClick(const platform::TreeNode& node, clsMyCircuitBoard* board, int32_t button);
// A transfer probe node: the left button makes it current; the right renumbers, renames or
// deletes it. The probe is found by the ID in the key.
void gsTransferProbeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                              qsb::Fixture* set);
// A flex probe node: only the left button, which makes it current.
void gsFlexProbeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                          qsb::Fixture* set);

}  // namespace qx
