// The net and test point nodes of a board in the project tree: forwards to the net collection and
// the net objects, and the test point, access side, probe size, group and wiring lists.
#include <exception>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/probe_size_tally.h"
#include "app/probes/place_probes.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/tree/tree_branches.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Case-sensitive search anywhere in the text. The methods below use it to tell node kinds apart by
// markers inside the key, such as "ALTF|".
bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Failures end the operation as a status; nodes added so far stay.
template <typename F>
bool NetNodeStepTrapped(F&& body) {
  // Only exceptions derived from std::exception turn into false; anything else passes through to
  // the caller. The body has finished by the time this returns, so the lambdas below can capture
  // their arguments by reference.
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Adds one net under the node, coloured by its completion status. A net object whose mhrNet is
// null adds nothing.
void AddCompletionNetNode(platform::TreeView& tree, const platform::TreeNode& nod, clsNet& net) {
  if (!net.mhrNet) return;
  const int32_t status = gfGetNetCompletionStatus(net.mhrNet.get());
  const auto& colors = Program().flags.completionColors;
  // Statuses 0 to 2 pick the colour with the same index. Any other value, such as -1 or 3, falls
  // back to colour 0, which keeps the lookup within the first three entries.
  const int32_t color = status >= 0 && status < 3 ? colors[static_cast<size_t>(status)] : colors[0];
  bool added = false;
  gfAddNetNode(tree, *net.mhrNet, nod.Key(), color, added, false);
}

}  // namespace

// The work is done by the net collection; false means that its call threw, not that there were no
// nets to list.
bool clsMyCircuitBoard::ExpandNoConnectNets(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                            bool MultPads, bool InternalNoConnect) {
  return NetNodeStepTrapped([&] { colNets()->ExpandNoConnectNets(Tree, Nod, MultPads, InternalNoConnect); });
}

bool clsMyCircuitBoard::ExpandScannedNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] { colNets()->ExpandScannedNets(Tree, Nod); });
}

bool clsMyCircuitBoard::ExpandNetsWithoutDrill(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] { colNets()->ExpandNetsWithoutDrill(Tree, Nod); });
}

// A node that leads to no net gets a "None" placeholder and still counts as a success.
bool clsMyCircuitBoard::ExpandNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    if (auto net = GetMyNetFromNode(Nod))
      net->ExpandNet(Tree, Nod);
    else
      gsAddPlaceholderNode(Tree, &Nod, "None");
  });
}

// The status of the step is dropped: the caller gets true when the node has no net and also when
// the listing threw.
bool clsMyCircuitBoard::ExpandPadsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  NetNodeStepTrapped([&] {
    if (auto net = GetMyNetFromNode(Nod)) net->ExpandPadsOnNet(Tree, &Nod, 0, 0);
  });
  return true;
}

// Without a net behind the node nothing is added, and the result is still true.
bool clsMyCircuitBoard::ExpandPartsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    if (auto net = GetMyNetFromNode(Nod)) net->ExpandParts(Tree, Nod);
  });
}

bool clsMyCircuitBoard::ExpandTestPointsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    auto net = GetMyNetFromNode(Nod);
    std::shared_ptr<qsb::Fixture> set;
    const std::string& key = Nod.Key();
    // The marker in the key decides which fixture goes along: "TPXS|" takes the "MFK|" one, "XSA|"
    // the "ALTF|" one, and "TPXS|" wins if both occur. With neither marker the pointer stays null
    // and is passed on as null.
    if (Contains(key, "TPXS|"))
      set = gfGetFixture(CB.get(), "MFK|");
    else if (Contains(key, "XSA|"))
      set = gfGetFixture(CB.get(), "ALTF|");
    if (net) gsExpandNetTestPointsNode(Tree, Nod, CB.get(), set.get(), net->mhrNet.get(), "");
  });
}

// Refills the node from the alternates when its key holds "ALTF|", otherwise from the board's own
// test points, then writes the number returned by the fill onto the node.
bool clsMyCircuitBoard::ExpandTestPoints(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                         int32_t Side, int16_t ProbeSize, bool ListSkippedNumbers) {
  return NetNodeStepTrapped([&] {
    int32_t mode = Program().tables.gnProbeListView;
    std::shared_ptr<qsb::Fixture> set;
    if (Contains(Nod.Key(), "ALTF|")) {
      // Looked up on first use and then kept in the member. A lookup that finds nothing leaves the
      // member null, so the next expansion tries again.
      if (!movAltTestPoints) movAltTestPoints = gfGetFixture(CB.get(), "ALTF|");
      set = movAltTestPoints;
      // Alternates are listed in mode 1 whatever list view the program is set to.
      mode = 1;
    } else {
      set = movCBTestPoints;
    }
    // This exit has to come before the children are removed: without a set the node keeps what it
    // shows now, and the result is true.
    if (!set) return;
    gsRemoveChildNodes(Tree, Nod);
    const int32_t n =
        gfFillTestPointNodes(Tree, Nod, CB.get(), set.get(), Side, mode, ProbeSize, ListSkippedNumbers);
    gsSetNodeCount(Tree, Nod, n);
  });
}

// Can be called repeatedly: existing side nodes are found by key and reused, and only what is
// absent is added.
bool clsMyCircuitBoard::ExpandNetsOnSides(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    const std::string key = Nod.Key();
    struct SideNode {
      const char* suffix;
      const char* text;
      const char* tag;
    };
    for (const auto& s : {SideNode{"RBA|", "Bottom Access", "Bottom Access Nets"},
                          SideNode{"RTA|", "Top Access", "Top Access Nets"}}) {
      // For a node with key "K|" the two children are "K|RBA|" and "K|RTA|", and their
      // placeholders are looked up as "K|RBA|None" and "K|RTA|None".
      const std::string childKey = key + s.suffix;
      const auto* child = Tree.Find(childKey);
      if (!child) child = Tree.Add(key, platform::TreeRelation::Child, {.key = childKey, .text = s.text});
      if (!child) continue;
      Tree.SetTag(childKey, s.tag);
      if (!Tree.Exists(childKey + "None")) gsAddPlaceholderNode(Tree, child, "None");
    }
  });
}

bool clsMyCircuitBoard::ExpandProbeSize(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                        int16_t Size) {
  return NetNodeStepTrapped([&] {
    const std::string& key = Nod.Key();
    int32_t side = 3;
    if (Contains(key, "RTS"))
      side = 1;
    else if (Contains(key, "TSO") || Contains(key, "RBS") || Contains(key, "BSO"))
      side = 2;
    gsRemoveChildNodes(Tree, Nod);
    int32_t listed = 0;
    // One tally, set up with the size and side, serves the whole loop; a net is listed when its
    // count is above zero.
    ProbeSizeTally tally(Size, side);
    for (const auto& net : *colNets()) {
      if (tally.Count(*net) > 0) {
        AddCompletionNetNode(Tree, Nod, *net);
        ++listed;
      }
    }
    if (listed == 0) gsAddPlaceholderNode(Tree, &Nod, "None");
  });
}

bool clsMyCircuitBoard::ExpandProbeSizeOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    auto net = GetMyNetFromNode(Nod);
    int32_t size = 0;
    // The first of probe types 1 to 4 whose name occurs in the node's tag wins, ignoring case, and
    // ends the loop. If no name matches, size stays 0 and is passed on as 0.
    for (int16_t type = 1; type <= 4 && size == 0; ++type)
      if (platform::ContainsNoCase(Nod.Tag(), gfLookupProbeTypeName(type))) size = type;
    if (net) net->ExpandProbeSize(Key, Tree, Nod, size);
  });
}

bool clsMyCircuitBoard::ExpandNetsInGroup(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                          const clsGroups* Group) {
  return NetNodeStepTrapped([&] {
    gsRemoveChildNodes(Tree, Nod);
    int32_t listed = 0;
    for (const auto& net : *colNets()) {
      // Both tests must accept the net; the check against the group's parts runs only for nets
      // that IncludeNet lets through.
      if (net->IncludeNet(Group) && gfNetOnGroupParts(Group, CB.get(), net->mhrNet.get())) {
        AddCompletionNetNode(Tree, Nod, *net);
        ++listed;
      }
    }
    if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "None");
    // The nets are counted, not the placeholder: an empty group reads 0.
    Tree.SetText(Nod.Key(), "Nets Select Group (" + platform::FormatInt(listed) + ")");
  });
}

bool clsMyCircuitBoard::ExpandWiring(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return NetNodeStepTrapped([&] {
    const std::string parent = Nod.Key();
    // These keys are built from the board's Key, not from the node's, so a board can have one such
    // set of nodes in a tree, wherever their parent sits.
    for (const auto& [suffix, text] : {std::pair<const char*, const char*>{"SN", "Start Numbering"},
                                       {"RN", "Reserved Numbers"},
                                       {"SG4", "Suggest 4 Wire"}}) {
      // A key taken already (the board's wiring nodes exist) fails the call; the first node is
      // the first one tried, so a second call adds nothing.
      if (!Tree.Add(parent, platform::TreeRelation::Child, {.key = Key + suffix, .text = text}))
        platform::Raise(platform::err::kDuplicateKey, "ExpandWiring");
    }
  });
}

}  // namespace qx
