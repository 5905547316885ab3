#pragma once
// Clicks on the fixture tree: the clicked plate becomes current, a hidden board data tree is shown
// again, a board node's left click makes its board current, datum nodes point the view at the
// datum and a plate's keep-out or area node selects its element.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

// The board the node stands under (and its product) made current; the views redrawn.
void gsMakeNodeBoardCurrent(const platform::TreeNode& node);
// The plate the node's key names becomes the current plate unless it is already.
void gsSelectPlateOfNode(const platform::TreeNode& node);
// Any click: the node's plate selected first and the board data tree shown; then by kind: the
// revision menu, transfer, flex and board test points, boards (left: current; right: the board's
// menu), the "Circuit Boards" menu, plates and their keep-outs and areas, tooling holes, fiducials,
// plate parameters, the board datum (arrow and datum marker), drawings and pin overlays.
void gsFixtureNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// A fiducial node: the view turns to the fiducial's side, centres on it and points at it.
void gsFiducialNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// The right click of a fiducials node or a fiducial: the optical inspection window's "Fiducials"
// menu, run to its end, then the node's parent collapsed and expanded again (its own expander
// rebuilds a fiducials node's list; the board panel keeps its nodes), and an open fiducials node
// re-listed.
void gsRunFiducialsNodeMenu(platform::TreeView& tree, const platform::TreeNode& node);
// True when the keep-out commands of the plates window act on the board's keep-outs (a board's
// "Keep Outs" node was clicked last), False for the current plate's.
bool& gbKeepOutOnBoard();
// "Load Circuit Board To Revision " and the current product's name for a revision product, else
// "Load Circuit Board To Revision".
std::string gfGetLoadRevisionCaption();

}  // namespace qx
