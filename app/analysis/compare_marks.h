#pragma once
// The compare's marks in the trees and views: the current part's and net's detail trees coloured
// by what differs from the partner on the other board, the compare captions of the project trees,
// and a product or board shown in one compare colour, as outlines, or normally again.
#include <cstdint>
#include <string>

namespace platform {
class TreeView;
}
namespace qsb {
class CircuitBoard;
class Net;
class Part;
class Product;
}  // namespace qsb

namespace qx {

// Colours every node of the part tree: the changed colour where the attribute of its tag differs
// between the parts, the unchanged colour otherwise (also for all nodes without a partner).
void gsMarkPartTreeChanges(platform::TreeView& tree, qsb::Part* part1, qsb::Part* part2);
void gsMarkNetTreeChanges(platform::TreeView& tree, qsb::Net* net1, qsb::Net* net2);
// Two empty values or texts equal but for case are unchanged; when either text is no number the
// texts decide; two numbers (engineering suffixes read) are compared as numbers.
bool gfPartValueChanged(qsb::Part& part1, qsb::Part& part2);
bool gfNetAttributesSame(qsb::Net& net1, qsb::Net& net2);
// The text of an engineering value as a number: digits with an optional point, then at most a
// multiplier and a unit ("10K", "4.7uF", "100 nF"), or the code form "4K7", "R47".
bool gfIsEngValueText(const std::string& text);

// The "CB|" nodes name the compare boards ("Compare 1: ", "Compare 2: " or "Compare 2: (Not
// Aligned) " before the caption) and the "CCBS|" node says whether the boards are aligned.
void gsRefreshTreeCompareNodes(platform::TreeView& tree);
// Both project trees that show boards (tvProject 3, then 0). While a compare holds its two boards,
// a tree without the "CCBS|" node gets it as its last root node; a cleared compare leaves the node.
void gsRefreshCompareNodes();

void gsSetCBCompareColor(qsb::CircuitBoard& board, int32_t color);
void gsSetCompareColor(qsb::Product& product, int32_t color);
void gsClearCBCompareColor(qsb::CircuitBoard& board);
void gsClearCompareColors(qsb::Product& product);
void gsShowCBOutlineOnly(qsb::CircuitBoard& board);
void gsShowOutlinesOnly(qsb::Product& product);
void gsResetCBViews(qsb::CircuitBoard& board);
void gsResetProductViews(qsb::Product& product);

}  // namespace qx
