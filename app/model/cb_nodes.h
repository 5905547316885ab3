#pragma once
// Board nodes of the project tree and the net probe attribute nodes under them, as far as the
// net class and net probe identifier windows need them today.
#include <cstdint>
#include <string>

namespace platform {
class TreeView;
class TreeNode;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}

namespace qx {

// The board's node: key (the parent's key and) "CB|", the board's key and "|"; added when
// missing with the board's caption (the last child of the parent, a root without one); on both
// paths its caption takes or loses the " (Hidden)" mark, and it is bold, green, Tag and image
// "CB|". Null without a board.
const platform::TreeNode* gfAddCBNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                      qsb::CircuitBoard* board);
// The number of the board's nets whose net test of the current tester has the attribute 1 to 5.
int32_t gfCountNetProbeType(qsb::CircuitBoard* board, int32_t flag);
// Rebuilds the node's children: one per attribute 1 to 5, "name: count", tag "NPR|" and the
// number, each with an expand placeholder; keyed node key & "NPR|" & n & "|" in the tester tree,
// else node key & "NPIK|NPR|" & n & "|".
void gsExpandNetProbeTypesNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board, bool testerTree);

}  // namespace qx
