#pragma once
// Tree node key helpers of the project tree, as far as the probe model needs them today.
#include <memory>
#include <string>

namespace platform {
class TreeNode;
}
namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// The "|"-separated field after the prefix's field ("PO|" finds "12" in "CB|1|PO|12|"),
// searched from the prefix's first or last occurrence; "" when there is none.
std::string gfGetKeyPart(const std::string& prefix, const std::string& key, bool fromFirst);
// The test-point set a node belongs to by its key: "ALTF|" the alternates, "TJS|" the TestJet
// set, otherwise the main set.
std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

}  // namespace qx
