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
// The kind name and code of a pad kind key prefix ("Pad" 1 .. "Bead Pad" 10); "" and 0 for others.
std::string gfGetPadTypeFromKey(const std::string& key, int32_t& code);
// Adds the child that gives a node its expand button (key: the parent's key and "None").
void gsAddPlaceholderNode(platform::TreeView& tree, const platform::TreeNode* parent, const std::string& text);

// The test point's number, then ", " and its name when it has one.
std::string gfGetTPNumberAndName(const qsb::Fixture& set, int32_t index);

// The test-point set a node belongs to by its key: "ALTF|" the alternates, "TJS|" the TestJet
// set, otherwise the main set.
std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

// "X x, Y y, W w, H h" of a box given in inches, in the display units: x and y rounded to 3
// decimals ("###.###"), w and h to 2 decimals and taken positive ("###.##").
std::string gfFormatExtents(float x, float y, float w, float h);

}  // namespace qx
