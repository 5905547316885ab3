#pragma once
// Numbering commands of the probe library: clearing numbers in four ways, the highest number in
// use, offsetting the numbers of the further boards of a panel, the board tree's probe nodes and
// the selections made from its family group and result nodes. The numbering orders list is
// gsFillNumberingOrderCombo (probe_numbering.h).
#include <cstdint>

namespace platform {
class ComboBox;
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// 0 every number, 1 a range asked for, 2 the selected test points' numbers, 3 the locked ones'.
void gsClearProbeNumbers(int16_t mode);
// The highest number over every set of every board of the current product; 0 without any.
int32_t gfGetHighestTestPointNumber();
// Boards by instance from 2 on: a non-zero offset shifts instance i by (i - 1) x offset; offset
// 0 starts each board above every number in use. Locked test points keep their numbers. How
// many numbers changed.
int32_t gfOffsetPanelNumbers(int32_t offset);
// A board tree node expands: its placeholder child goes, its board (when it has one) fills it by
// the key's prefix ("NT|", "TPXS|", "TPA|", "TPT|", "TPB|", then "TX|", "BX|", "BPAD|", "TPAD|"
// anywhere, else the general expansion); a node left without children gets its placeholder back.
void gsExpandProbeTreeNode(platform::TreeView& tree, const platform::TreeNode& node);
// A click on a board tree node: pads ("TPAD|", "BPAD|"), nets ("NT|"), test points ("PO|") or
// the general click.
void gsProbeTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// A node tagged "P1|" to "P5|": every test point of the board's main set of that family or a
// higher one (smaller probes). How many were selected.
int32_t gfSelectFamilyGroupProbes(clsMyCircuitBoard& board, const platform::TreeNode& node);
// The test points (by ID) of the children tagged "PO|" of the parent node, selected in the
// board's main set. How many.
int32_t gfSelectResultNodeProbes(clsMyCircuitBoard& board, const platform::TreeView& tree,
                                 const platform::TreeNode& parent);

}  // namespace qx
