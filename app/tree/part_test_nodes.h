#pragma once
// A part's tests in the project tree: one node per test under the part's "Tests" node, each test's
// options below it, and the board's groups of parts that have a test of a kind.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// The kind of a part test node's Tag: "INC|" 1, "PTJ|" 2, "LB|" 3, "BN|" 4, "CC|" 5; else 0.
int32_t gfGetPartTestNodeKind(const std::string& tag);
// The kind of a part group's Tag ("PSIC|" 1, "PSJ|" 2, "PSL|" 3, "PSBS|" 4, "PSC|" 5, "PVT|" 6,
// "PCE|" 7); 0 for another.
int32_t gfGetPartGroupNodeKind(const std::string& tag);
// The "Tests" node's children: "Library: ", "TestJet: " (a test with its plate), "Connect Check",
// "Boundary Scan", "In-Circuit" per test of any tester, in the part's order; one node per kind.
void gsExpandPartTestsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Part* part);
// A test node's options: "Message: " for every kind; then the library test's upstream, safeguard
// and back trace, or the in-circuit test's remote sensing and adjust option.
void gsExpandPartTestNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::PartTest* test);
// The board's parts that have a test of the kind (any tester), each once, coloured by completion.
void gsExpandPartsWithTestNode(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& node,
                               int32_t kind);

}  // namespace qx
