/*
 * Rebuilds one tree node's list of the board's nets that need more than one probe, asking the
 * selected tester's tests, the current limit and the ground rule in turn. The children are
 * cleared, the nets added in a batch, and the node is then found again by key to receive its count
 * or a placeholder.
 */
#include "app/tree/multi_probe_net_nodes.h"

#include <exception>
#include <string>

#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/tester_rules.h"
#include "app/probes/completion.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The tester's key only has to occur within the test's key, in any case.
bool NetTestAsksSeveralProbes(qsb::Net& net, const std::string& tester) {
  if (!net.pfHasTests()) return false;
  for (const auto& test : net.Tests())
    if (test && platform::ContainsNoCase(test->Key(), tester) && test->MinProbeCount() > 1) return true;
  return false;
}

// One reason is enough, and the tests stop at the first that holds, so a net is counted once.
bool NetNeedsSeveralProbes(qsb::Net& net, const std::string& tester) {
  if (NetTestAsksSeveralProbes(net, tester)) return true;
  if (gfGetProbesForCurrentLimit(&net) > 1) return true;
  return net.Class() == qsb::qviGCNetClass::qvNCGround && gfGetGroundNetProbeCount(&net) > 1;
}

}  // namespace

int32_t gfFillMultiProbeNetNodes(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard& board) {
  const std::string key = node.Key();
  int32_t count = 0;
  try {
    gsRemoveChildNodes(tree, node);
    const std::string& tester = Program().tables.currentTesterKey;
    auto nets = board.Nets();
    platform::TreeBatch batch(tree);
    // Nets count from 1; a board without a net list gives an empty result.
    for (int32_t i = 1; nets && i <= nets->Count(); ++i) {
      auto net = nets->Item(i);
      if (!net || !NetNeedsSeveralProbes(*net, tester)) continue;
      bool added = false;
      gfAddNetNode(tree, *net, key, gfGetCompletionColor(gfGetNetCompletionStatus(net.get()), true), added,
                   false);
      ++count;
    }
  } catch (const std::exception&) {
    return 0;
  }
  const auto* filled = tree.Find(key);
  if (!filled) return count;
  if (count > 0)
    gsSetNodeCount(tree, *filled, count);
  else
    gsAddPlaceholderNode(tree, filled, "");
  return count;
}

}  // namespace qx
