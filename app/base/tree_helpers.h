#pragma once
// Tree node key helpers of the project tree, as far as the probe model needs them today.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// The "|"-separated field after the prefix's field ("PO|" finds "12" in "CB|1|PO|12|"),
// searched from the prefix's first or last occurrence; "" when there is none.
std::string gfGetKeyPart(const std::string& prefix, const std::string& key, bool fromFirst);
// The node key prefix of a pad kind code 1 to 10 ("Pad|" .. "BDPK|"); "None" otherwise.
std::string gfGetPadKeyPrefix(int32_t padKind);
// The kind name and code of a pad kind key prefix ("Pad" 1 .. "Bead Pad" 10), or of the last pad
// kind marker a node key holds before its "PadsCol|" field; "" and 0 for none.
std::string gfGetPadTypeFromKey(const std::string& key, int32_t& code);
// Removes every child of the node.
void gsRemoveChildNodes(platform::TreeView& tree, const std::string& key);
// The node's text up to its ":" followed by ": " and the count ("Top: 12").
void gsSetNodeCount(platform::TreeView& tree, const std::string& key, int32_t count);
// A pad node under the parent: the node of that key when there is one, else a new one with a
// placeholder child so that it can be expanded.
const platform::TreeNode* gfAddPadNode(platform::TreeView& tree, const std::string& parentKey,
                                       const std::string& key, const std::string& text);
// Adds the child that gives a node its expand button (key: the parent's key and "None").
void gsAddPlaceholderNode(platform::TreeView& tree, const platform::TreeNode* parent,
                          const std::string& text);

// A test point node under the parent (key: the parent's key, "PO|", the test point's TPID and
// "|"): its number and name, then " (" extra ")" when an extra text is given. An existing node of
// that key is kept.
const platform::TreeNode* gfAddTPNode(platform::TreeView& tree, const std::string& parentKey,
                                      const qsb::Fixture& set, int32_t index, int32_t displayMode,
                                      const std::string& extra);

// The test point's number, then ", " and its name when it has one.
std::string gfGetTPNumberAndName(const qsb::Fixture& set, int32_t index);

// The test-point set a node belongs to by its key: "ALTF|" the alternates, "TJS|" the TestJet
// set, "XFRF|" the transfer probes, otherwise the main set.
std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

// "X x, Y y, W w, H h" of a box given in inches, in the display units: x and y rounded to 3
// decimals ("###.###"), w and h to 2 decimals and taken positive ("###.##").
std::string gfFormatExtents(float x, float y, float w, float h);

}  // namespace qx
