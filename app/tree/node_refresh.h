#pragma once
// Nodes already in a tree brought up to date after edits made elsewhere: captions of renamed
// parts, nets and boards, the marks of parts not populated and of hidden boards, nodes of deleted
// parts and nets (collapsed and marked ": Deleted" once), and a board's placement captions. Each
// walks one tree and touches only the nodes whose key holds the board's key part.
#include <cstdint>
#include <string>

namespace platform {
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

// Part nodes of the board: a part gone is marked deleted; a renamed one takes its name, keeping
// the " (Non-Pop)" mark of a part not populated.
void gsUpdatePartNodes(platform::TreeView& tree, qsb::CircuitBoard& board);
// The part's nodes take or lose the " (Non-Pop)" mark.
void gsUpdatePartNodeText(platform::TreeView& tree, qsb::CircuitBoard& board, const qsb::Part* part);
// Net nodes of the board whose net (by the ID in the key) is gone are marked deleted.
void gsUpdateNetNodes(platform::TreeView& tree, qsb::CircuitBoard& board);
// The net's nodes take the new name.
void gsUpdateNetNodeText(platform::TreeView& tree, const std::string& name, int32_t netID,
                         qsb::CircuitBoard& board);
// The board's nodes take the board caption, with " (Hidden)" for a hidden board.
void gsUpdateCBNodeText(platform::TreeView& tree, qsb::CircuitBoard& board);
// "Datum: (x, y)", "Rot: r", "Place: (x, y)" (from the probe plate's datum) and the outline text.
void gsRefreshCBPlacementTexts(platform::TreeView& tree, qsb::CircuitBoard& board);
// "Outline" (no board, or an outline shape of another kind), "Outline: None" (fewer than 2
// vertices, a board without an outline shape too: the polygon's owner makes it empty) or
// "Outline, Vertices: n, Closed"/", Open".
std::string gfGetCBOutlineText(qsb::CircuitBoard* board);
// "Place: (x, y)": the board's datum from the probe plate's datum (0, 0 without one).
std::string gfGetCBPlaceText(qsb::CircuitBoard& board);

}  // namespace qx
