// Completion of a net pair and the net named by a node's text.
#include <algorithm>

#include "app/model/net_pairs.h"
#include "app/probes/completion.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
// Decides whether a net pair has enough probes, answering 2 for satisfied and 0 for not. Pair text
// is split at its first comma and trimmed into two net names, which are looked up and passed to
// the overload that compares probe counts with the pair tests.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

int32_t gfGetNetPairCompletion(qsb::Net* net1, qsb::Net* net2) {
  if (!net1) return 0;
  auto t1 = gfGetNetPairTest(net1, net2);
  // A first net without a test for this partner asks for no probes, so the pair counts as
  // satisfied.
  if (!t1) return 2;
  // Negative results from IsProbed are raised to 0.
  auto probes = [](qsb::Net* n) { return std::max(0, n->IsProbed(qsb::qviSides::qvAny)); };
  if (probes(net1) < t1->MinProbeCount()) return 0;
  if (!net2) return 2;  // a second net that cannot be found counts as satisfied
  auto t2 = gfGetNetPairTest(net2, net1);
  // With a minimum of 2 on the second net, 1 probe gives 0 and 2 probes give 2; without a test the
  // minimum is 0.
  return probes(net2) >= (t2 ? t2->MinProbeCount() : 0) ? 2 : 0;
}

int32_t gfGetNetPairCompletion(const std::string& pairText, qsb::CircuitBoard& board) {
  const size_t comma = pairText.find(',');
  if (comma == std::string::npos) return 0;
  auto nets = board.Nets();
  auto n1 = nets->LookUp(Trim(pairText.substr(0, comma)));
  auto n2 = nets->LookUp(Trim(pairText.substr(comma + 1)));
  return gfGetNetPairCompletion(n1.get(), n2.get());
}

std::shared_ptr<qsb::Net> gfGetNetFromNodeText(qsb::CircuitBoard& board, const platform::TreeNode& node) {
  const std::string& text = node.Text();
  return board.Nets()->LookUp(text.substr(0, text.find(':')));
}

}  // namespace qx
