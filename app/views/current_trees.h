#pragma once
// The current part's and the current net's trees of the current-item page (tvProject(7) and
// tvProject(8)): the shown part or net of each board, coloured by completion, first board first.
namespace platform {
class TreeView;
}
namespace qsb {
class Net;
class Part;
}  // namespace qsb

namespace qx {

// Nothing without a current product. A part node per given part, expanded, coloured by its
// completion; the board in the caption when the product has more than one.
void psSetPartTreeView(platform::TreeView& tree, qsb::Part* part1, qsb::Part* part2);
// The same for nets; with two nets also "Parts On Both Nets" at the top level, expanded.
void psSetNetTreeView(platform::TreeView& tree, qsb::Net* net1, qsb::Net* net2);

}  // namespace qx
