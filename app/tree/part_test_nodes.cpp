/*
 * Lists part tests in the project tree from two sides: the tests of one part with their options,
 * and the parts of a board that have a test of one kind. Each expansion copies the node's key,
 * clears its children, adds the new ones and puts back a placeholder if none came, so the node
 * stays expandable. The kind numbers 1 to 5 are the test type values, and gfGetPartTestNodeKind
 * turns a node's tag back into them, so its table and the switch in gsExpandPartTestsNode must
 * change together.
 */
#include "app/tree/part_test_nodes.h"

#include <string>

#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_test_operations.h"
#include "app/probes/completion.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

void AddPartTestChild(platform::TreeView& tree, const std::string& parentKey, const std::string& suffix,
                      const std::string& text, bool placeholder) {
  const std::string key = parentKey + suffix;
  // The first node with a key wins; a later call with the same suffix changes neither its text nor
  // its children.
  if (tree.Exists(key)) return;
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child, {.key = key, .text = text, .tag = suffix});
  if (placeholder && node) gsAddPlaceholderNode(tree, node, "");
}

// Looks the node up by key after the adds, and does nothing if it is no longer in the tree.
void PlaceholderWhenEmpty(platform::TreeView& tree, const std::string& key) {
  if (const auto* node = tree.Find(key); node && node->Children().empty()) gsAddPlaceholderNode(tree, node, "");
}

// The upstream options are stored as flags: "Off" for a clear one (the option's own name), "On"
// for a set one.
std::string UpstreamFlagText(bool set) { return set ? gfGetOnOffName(true) : gfGetUpstreamOptionName(0); }

}  // namespace

int32_t gfGetPartTestNodeKind(const std::string& tag) {
  if (tag == "INC|") return 1;
  if (tag == "PTJ|") return 2;
  if (tag == "LB|") return 3;
  if (tag == "BN|") return 4;
  if (tag == "CC|") return 5;
  return 0;
}

int32_t gfGetPartGroupNodeKind(const std::string& tag) {
  static const std::pair<const char*, int32_t> kGroups[] = {{"PSIC|", 1}, {"PSJ|", 2}, {"PSL|", 3}, {"PSBS|", 4},
                                                            {"PSC|", 5},  {"PVT|", 6}, {"PCE|", 7}};
  // The marker may stand anywhere in the tag, unlike the exact match used for test nodes. The
  // first row that fits decides: a tag holding both "PSIC|" and "PSC|" gives 1.
  for (const auto& [marker, kind] : kGroups)
    if (tag.find(marker) != std::string::npos) return kind;
  return 0;
}

void gsExpandPartTestsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Part* part) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // Tests are numbered from 1. A null part ends the loop at once, so the node gets just its
  // placeholder.
  for (int32_t i = 1; part && i <= part->Tests().Count(); ++i) {
    auto test = part->Tests().Item(i);
    if (!test) continue;
    // The keys carry no tester: a second test of one kind shows under the first one's node.
    switch (static_cast<int32_t>(test->TestType())) {
      case 3: AddPartTestChild(tree, key, "LB|", "Library: " + test->Library(), true); break;
      // The method is read from the test jet itself, so its presence is checked first; a test
      // without one gets no node.
      case 2:
        if (test->pfHasTestJet())
          AddPartTestChild(tree, key, "PTJ|",
                           "TestJet: " + gfGetTestJetMethodName(static_cast<int32_t>(test->TestJet().Method())), true);
        break;
      case 5: AddPartTestChild(tree, key, "CC|", "Connect Check", true); break;
      case 4: AddPartTestChild(tree, key, "BN|", "Boundary Scan", true); break;
      case 1: AddPartTestChild(tree, key, "INC|", "In-Circuit", true); break;
      default: break;
    }
  }
  PlaceholderWhenEmpty(tree, key);
}

void gsExpandPartTestNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::PartTest* test) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // A null test counts as kind 0, which skips every option and leads straight to the placeholder.
  const int32_t kind = test ? static_cast<int32_t>(test->TestType()) : 0;
  if (kind != 0) {
    AddPartTestChild(tree, key, "FA|", "Message: " + test->FailureMessage(), false);
    // Kinds 2, 4 and 5 match neither branch and show their message alone.
    if (kind == 3) {
      AddPartTestChild(tree, key, "UD|", "Upstream Disable: " + UpstreamFlagText(test->UpstreamDisable()),
                       false);
      AddPartTestChild(tree, key, "UC|",
                       "Upstream Condition: " + UpstreamFlagText(test->UpstreamCondition()), false);
      AddPartTestChild(tree, key, "SA|", "Safeguard: " + gfGetOnOffName(test->Safeguard()), false);
      AddPartTestChild(tree, key, "BT|", "Back Trace: " + gfGetOnOffName(test->BackTrace()), false);
    } else if (kind == 1) {
      AddPartTestChild(tree, key, "RE|", "Remote Sensing: " + gfGetOnOffName(test->RemoteSensing()), false);
      AddPartTestChild(tree, key, "AO|",
                       "Adjust Option: " + gfGetAdjustOptionName(static_cast<int32_t>(test->AdjustOption())), false);
    }
  }
  PlaceholderWhenEmpty(tree, key);
}

void gsExpandPartsWithTestNode(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& node,
                               int32_t kind) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // Without a circuit board or a parts list the loop does not run and the group ends up with its
  // placeholder.
  auto parts = board.CB ? board.CB->Parts() : nullptr;
  const auto& colors = Program().flags.completionColors;
  for (int32_t p = 1; parts && p <= parts->Count(); ++p) {
    auto part = parts->Item(p);
    if (!part) continue;
    bool has = false;
    // The search stops at the first match, so a part with two tests of the kind is still listed
    // once.
    for (int32_t i = 1; i <= part->Tests().Count() && !has; ++i)
      if (auto t = part->Tests().Item(i)) has = static_cast<int32_t>(t->TestType()) == kind;
    if (!has) continue;
    // The group node is looked up for each part, because adding part nodes changes the tree during
    // the loop.
    const int32_t status = gfGetPartCompletionStatus(tree.Find(key), *part);
    // Only statuses 0, 1 and 2 pick their own colour; anything else, such as -1 or 3, falls back
    // to entry 0 and never indexes outside that range.
    gfAddPartNode(tree, *part, key, colors[status >= 0 && status < 3 ? static_cast<size_t>(status) : 0], false);
  }
  PlaceholderWhenEmpty(tree, key);
}

}  // namespace qx
