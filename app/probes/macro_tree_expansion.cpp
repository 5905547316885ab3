// The macro tree's expand and collapse events.
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/base/program_state.h"
#include "app/model/board_tree_nodes.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

bool Has(const std::string& text, std::string_view part) { return platform::ContainsNoCase(text, part); }
bool Begins(const std::string& text, std::string_view part) { return platform::StartsWithNoCase(text, part); }

// A slot set in Placement().expanders replaces the step's own expander (tests watch the
// dispatch through it); unset, the step lists its results itself.
template <typename Member>
void Call(const MacroTreeExpanders::Expander& f, clsPlaceProbes* step, platform::TreeView& tree,
          const platform::TreeNode& node, Member member) {
  // Without a current step neither the replacement expander nor the step's own one runs.
  if (!step) return;
  if (f)
    f(*step, tree, node);
  else
    member(*step);
}

// A project-tree branch inside the macro tree: its placeholder goes, the project tree expands it.
void ExpandAsProjectTree(platform::TreeView& tree, const platform::TreeNode& node) {
  // The key is copied first because removing the placeholder changes the tree; the node is then
  // looked up afresh by that key instead of through the old reference.
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  if (const platform::TreeNode* again = tree.Find(key)) gsTreeNodeExpand(tree, *again, false);
}

}  // namespace

void gsExpandMacroTreeNode(platform::TreeView& tree, const platform::TreeNode& node) {
  // While a listing opens nodes itself, this event must not react: it would change the selection
  // in the middle of the filling.
  if (Program().flags.gbvTreeExpanding) return;
  // Selecting comes before the current step is read below, so the results are expanded by the step
  // the node belongs to.
  gsSelectMacroNode(node);
  gsShowRulesForNode(node);
  const MacroTreeExpanders& x = Placement().expanders;
  clsPlaceProbes* s = gCurrentStep().get();
  const std::string tag = node.Tag();
  const std::string key = node.Key();
  // The board is looked up only in the branches that need it.
  auto myCB = [&] { return gfGetMyCBFromNode(node); };
  // The tests look for parts of a text, so their order matters. "RulesBroken" also contains "Rule"
  // and has to be tested before it, or broken rules would never be listed.
  if (Has(tag, "Results")) {
    Call(x.expandResults, s, tree, node, [&](clsPlaceProbes& p) { p.ExpandResults(tree, node); });
  } else if (Has(tag, "NG|")) {
    // The flag is kept in the group, where clsGroups::List reads it at the next listing.
    if (const auto& g = gCurrentGroup()) g->Expanded = true;
  } else if (Has(tag, "NetsPlaced")) {
    Call(x.expandPassedNets, s, tree, node, [&](clsPlaceProbes& p) { p.ExpandPassedNets(tree, node); });
  } else if (Has(tag, "ProbesPlaced")) {
    Call(x.expandPlacedProbes, s, tree, node, [&](clsPlaceProbes& p) { p.ExpandPlacedProbes(tree, node); });
  } else if (Has(tag, "RulesBroken")) {
    if (s) s->ExpandBrokenRules(tree, node);
  } else if (Has(tag, "ProbesResized")) {
    if (s) s->ExpandResizedProbes(tree, node, myCB().get());
  } else if (Has(tag, "ProbesMoved")) {
    if (s) s->ExpandMovedProbes(tree, node, myCB().get());
  } else if (Has(tag, "BPSK|") || Has(tag, "TX|")) {
    ExpandAsProjectTree(tree, node);
  } else if (Has(tag, "Rule")) {
    // A broken-rule node has nothing below it.
  } else if (Has(tag, "NetsFailed")) {
    Call(x.expandFailedNets, s, tree, node, [&](clsPlaceProbes& p) { p.ExpandFailedNets(tree, node); });
  } else if (Begins(tag, "PT|")) {
    Call(x.expandResults, s, tree, node, [&](clsPlaceProbes& p) { p.ExpandResults(tree, node); });
  } else if (Has(tag, "NT|")) {
    ExpandAsProjectTree(tree, node);
  } else if (Begins(tag, "WrGroup")) {
    // Nothing.
  } else if (Begins(tag, "TPXS|")) {
    ExpandAsProjectTree(tree, node);
  } else if (Has(key, "|NP")) {
    // This branch is chosen by the node's key, not its tag, and is reached only when none of the
    // tag tests above matched.
    Call(x.expandNetResult, s, tree, node,
         [&](clsPlaceProbes& p) { p.ExpandNetResult(tree, node, myCB().get()); });
  } else if (Has(tag, "CB|")) {
    if (s) s->ExpandPlaceProbeCBResults(tree, node, myCB().get());
  } else if (Has(tag, "NS|")) {
    if (s) s->ExpandNumberingResults(tree, node);
  }
}

void gsCollapseMacroTreeNode(platform::TreeView& tree, const platform::TreeNode& node) {
  // Key and tag are copied because the children are removed and the node is looked up again
  // further down.
  const std::string k = node.Key();
  const std::string t = node.Tag();
  // These parts are searched for anywhere in the key, so a node deeper down whose key contains one
  // of them, such as "Results", drops its children as well.
  static constexpr std::string_view kDropping[] = {
      "Reserved",          "Results",          "NP|", "Assigned", "ObjectSpacing", "100MilProbeSpacing",
      "75MilProbeSpacing", "50MilProbeSpacing"};
  // `listed` records a match in the table and overrides the "NF|" exception. A key with "NF|" and
  // tag "CB|" keeps its children; the same key with "Reserved" in it loses them.
  bool listed = false;
  bool drop = false;
  for (std::string_view part : kDropping)
    if (Has(k, part)) listed = drop = true;
  // A "Nets Failed" key keeps its children unless a text of the list above says otherwise.
  if (!listed && !Has(k, "NF|") && (Has(t, "CB|") || t == "ProbesResized")) drop = true;
  // Dropped children are listed anew at the next expansion, so they show the results of that
  // moment.
  if (drop) tree.RemoveChildren(k);
  // A node without children could not be opened again, so an empty one gets a placeholder. The
  // fresh lookup sees the state after the removal.
  if (const platform::TreeNode* again = tree.Find(k); again && again->Children().empty())
    gsAddPlaceholderNode(tree, again, "None");
  if (Has(t, "NG|"))
    if (const auto& g = gCurrentGroup()) g->Expanded = false;
}

}  // namespace qx
