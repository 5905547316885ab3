// A step's results as tree nodes and list lines: the category nodes of a board, broken rules,
// numbering results, moved and resized probes.
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_rules.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

using platform::FormatInt;

// The new key is the parent's key with the part appended, so a node's key spells out its path. The
// result can be null, which the caller has to check.
const platform::TreeNode* AddChild(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                   const std::string& part, const std::string& text, const std::string& tag) {
  return Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                  {.key = Nod.Key() + part, .text = text, .tag = tag});
}

// The probe node of a recorded test point: "PO|" + ID + "|", "number, name: net". Null when the
// board no longer has the test point or the node is there already (`added` false).
const platform::TreeNode* AddProbeNode(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                       clsMyCircuitBoard& MyCB, int32_t id, bool& added) {
  added = false;
  qsb::Fixture* set = MyCB.movCBTestPoints.get();
  // Results record test point IDs, so the list index is looked up afresh on each call. Without a
  // set, or with an ID of 0 or less, the index is 0, and the next line returns before it touches
  // the set.
  const int32_t index = set && id > 0 ? MyCB.GetTPIndex(set, id) : 0;
  if (index < 1 || index > set->TPCount()) return nullptr;
  const std::string key = Nod.Key() + "PO|" + FormatInt(id) + "|";
  // Returning the existing node with `added` false lets a node be expanded again without doubling
  // its probes or the children below them.
  if (const auto* there = Tree.Find(key)) return there;
  // "No Net" remains when the net ID is below 1 and also when the board has no net for that ID.
  std::string netName = "No Net";
  const int32_t netID = MyCB.GetNetIDFromTPID(set, id);
  if (netID >= 1) {
    if (auto net = MyCB.GetNetFromNetID(netID)) netName = net->Name;
  }
  added = true;
  // A test point with number 12 and name "P12" on net GND reads "12, P12: GND".
  return Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                  {.key = key,
                   .text = FormatInt(set->TPNumber(index)) + ", " + set->TPName(index) + ": " + netName,
                   .tag = "PO|"});
}

std::string CoordinateText(float v) { return platform::FormatSingle(v); }

}  // namespace

// The caption is updated even without a board. Probe nodes from an earlier expansion stay, and
// AddProbeNode passes over them, so only missing ones are added.
void clsResults::ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                     clsMyCircuitBoard* MyCB) {
  Tree.SetText(Nod.Key(), "Probes Resized: " + FormatInt(mlvProbesResized));
  if (!MyCB) return;
  if (mlvProbesResized < 1) {
    gfAddNoneNode(Tree, Nod);
    return;
  }
  gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
  // Records are counted from 0, unlike test point indexes, which start at 1. A recorded probe that
  // has since been deleted gets no node.
  for (int32_t k = 0; k < mlvProbesResized; ++k) {
    bool added = false;
    AddProbeNode(Tree, Nod, *MyCB, Resized(k), added);
  }
}

void clsResults::ExpandMovedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                   clsMyCircuitBoard* MyCB) {
  Tree.SetText(Nod.Key(), "Probes Moved: " + FormatInt(mlvMovedCnt));
  if (!MyCB) return;
  // With nothing moved, the children are cleared first, so probe nodes from an earlier run do not
  // stay beside the none node.
  if (mlvMovedCnt < 1) {
    gsRemoveChildNodes(Tree, Nod);
    gfAddNoneNode(Tree, Nod);
    return;
  }
  gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
  for (int32_t k = 0; k < mlvMovedCnt; ++k) {
    bool added = false;
    const auto* probe = AddProbeNode(Tree, Nod, *MyCB, Moved(k), added);
    // A probe node that was already there has its "From" child from the time it was added, so only
    // new nodes go on.
    if (!probe || !added) continue;
    const std::string x = CoordinateText(MovedFromX(k)), y = CoordinateText(MovedFromY(k));
    // The tag carries the old position in the same text as the caption, split by "|", for example
    // "MovedFrom|1.25|2.5".
    Tree.Add(probe->Key(), platform::TreeRelation::Child,
             {.key = probe->Key() + "From",
              .text = "Moved From: " + x + ", " + y,
              .tag = "MovedFrom|" + x + "|" + y});
  }
}

// Rebuilds the category nodes of one board from the step's counters. The keys end in short parts
// such as "NP|" and "PP|"; ExpandNetResult looks for the first of these in the keys of nodes
// further down, so changing it here means changing it there.
void clsPlaceProbes::ExpandPlaceProbeCBResults(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                               clsMyCircuitBoard* MyCB) {
  if (!MyCB) return;
  gsRemoveChildNodes(Tree, Nod);
  // Each category starts with a none node below it, and its key is recorded through AddResultsKey.
  // Both are skipped when the tree returns no node.
  auto add = [&](const std::string& part, const std::string& text, const std::string& tag) {
    if (const auto* n = AddChild(Tree, Nod, part, text, tag)) {
      gfAddNoneNode(Tree, *n);
      AddResultsKey(n->Key());
    }
  };
  if (StepType == 0) {
    add("NP|", "Nets Placed: " + FormatInt(mlvNetsPlaced), "NetsPlaced");
    add("NF|", "Nets Failed: " + FormatInt(mlvProbesFailed), "NetsFailed");
    add("PP|",
        drillOnly_ ? "Drill Placed: " + FormatInt(mlvDrillPlaced)
                   : "Probes Placed: " + FormatInt(mlvProbesPlaced),
        "ProbesPlaced");
  } else if (StepType == 2) {
    // The count is the number of pads the step changed, taken from the same list that RunUndo uses
    // and clears, so it is 0 after an undo.
    add("PA|", "Set Pad Access: " + FormatInt(static_cast<int64_t>(modifiedPads_.size())), "ProbesPlaced");
  }
  // Added for every step type; a numbering step gets this category alone.
  add("BR|", "Pad Rules Broken", "RulesBroken");
  if (StepType != 0) return;
  // Moves and resizes are recorded per board, so these two categories show this board's counts,
  // while the counters above belong to the whole step.
  auto record = results_.Item(MyCB->Key);
  if (!record) return;
  bool resize = false;
  try {
    resize = OKToResize();
  } catch (...) {
    resize = false;  // no group or series: no resizing
  }
  // Unlike the categories above, which appear even with a count of 0, this one and the next are
  // shown only when the step allows the action and the board has at least one such probe.
  if (resize && record->mlvProbesResized > 0)
    add("PR|", "Probes Resized: " + FormatInt(record->mlvProbesResized), "ProbesResized");
  if (autoMove_ && record->mlvMovedCnt > 0)
    add("PM|", "Probes Moved: " + FormatInt(record->mlvMovedCnt), "ProbesMoved");
}

void clsPlaceProbes::ExpandBrokenRules(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
  bool any = false;
  // Rule numbers index brokeRules_ directly and start at 1, so element 0 is never listed.
  for (int32_t rule = 1; rule < static_cast<int32_t>(brokeRules_.size()); ++rule) {
    const int32_t count = brokeRules_[static_cast<size_t>(rule)];
    if (count <= 0) continue;
    any = true;
    // Rule 3 broken 5 times gets a key ending in "Rule3|", the tag "Rule3" and a text ending in ":
    // 5". A node that exists already only has its text renewed.
    const std::string key = Nod.Key() + "Rule" + FormatInt(rule) + "|";
    const std::string text = gfGetRuleName(rule) + ": " + FormatInt(count);
    if (Tree.Exists(key))
      Tree.SetText(key, text);
    else
      Tree.Add(Nod.Key(), platform::TreeRelation::Child,
               {.key = key, .text = text, .tag = "Rule" + FormatInt(rule)});
  }
  if (!any) gfAddNoneNode(Tree, Nod);
}

void clsPlaceProbes::ExpandNumberingResults(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  // Creates the line the first time and afterwards changes only its text, so expanding again after
  // a new run updates the figures without removing nodes.
  auto set = [&](const std::string& part, const std::string& text) {
    const std::string key = Nod.Key() + part;
    if (Tree.Exists(key))
      Tree.SetText(key, text);
    else
      Tree.Add(Nod.Key(), platform::TreeRelation::Child, {.key = key, .text = text});
  };
  set("TNU", "Total Numbered: " + FormatInt(NumberCount));
  set("FUN", "First Used Number: " + FormatInt(FirstUsedNumber));
  set("LUN", "Last Used Number: " + FormatInt(LastUsedNumber));
}

void clsPlaceProbes::ExpandMovedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                       clsMyCircuitBoard* MyCB) {
  if (!MyCB) return;
  // The board's own record does the listing. A board without a record leaves the node as it is,
  // caption included.
  if (auto record = results_.Item(MyCB->Key)) record->ExpandMovedProbes(Tree, Nod, MyCB);
}

void clsPlaceProbes::ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                         clsMyCircuitBoard* MyCB) {
  if (!MyCB) return;
  if (auto record = results_.Item(MyCB->Key)) record->ExpandResizedProbes(Tree, Nod, MyCB);
}

// Replaces whatever the list held. A net name changes the heading and leaves out the two net
// counts; both forms end with the broken rules.
void clsPlaceProbes::ListStepResults(std::vector<std::string>& List, const std::string& NetName) const {
  List.clear();
  if (!NetName.empty()) {
    List.push_back("Net Results: " + NetName);
    List.push_back("  Probes Placed: " + FormatInt(ProbesPlaced()));
  } else {
    List.emplace_back("Step Results");
    List.push_back("  Probes Placed: " + FormatInt(ProbesPlaced()));
    List.push_back("  Nets Places: " + FormatInt(NetsPlaced()));
    List.push_back("  Nets Failed: " + FormatInt(NetsFailed()));
  }
  bool any = false;
  for (int32_t rule = 1; rule < static_cast<int32_t>(brokeRules_.size()); ++rule) {
    const int32_t count = brokeRules_[static_cast<size_t>(rule)];
    if (count <= 0) continue;
    // The heading waits for the first rule with a count above 0, so it never stands without a rule
    // below it; when no rule was broken, the single "None" line takes its place.
    if (!any) List.emplace_back("     Pad Rules Broken:");
    any = true;
    List.push_back("     " + gfGetRuleName(rule) + ": " + FormatInt(count));
  }
  if (!any) List.emplace_back("     Pad Rules Broken: None");
}

}  // namespace qx
