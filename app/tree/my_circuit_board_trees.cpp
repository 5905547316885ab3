// The per-board object: the board's branch of the probes tree, its count texts and the lists of
// nets without probes.
#include <stdexcept>
#include <string>

#include "app/tree/node_refresh.h"
#include "app/model/cb_nodes.h"
#include "app/tree/tree_branches.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/parts_branch.h"
#include "app/model/probe_nets.h"
#include "app/probes/probe_rules.h"
#include "app/base/captions.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The child's key is the parent's key followed by the kind, so a key spells out the path: a board
// key "B|" leads to "B|Nets|" and then "B|Nets|AN|". GetNodeCount relies on these markers to tell
// what a node counts. The result is null when the tree did not add the node.
const platform::TreeNode* AddChild(platform::TreeView& tree, const platform::TreeNode& parent,
                                   const std::string& kind, const std::string& text) {
  return tree.Add(parent.Key(), platform::TreeRelation::Child,
                  {.key = parent.Key() + kind, .text = text, .image = kind, .tag = kind});
}

// Turns a node that could not be added into an exception, which AddCBToProbesTree catches and
// reports as false.
const platform::TreeNode& Required(const platform::TreeNode* node) {
  if (!node) throw std::runtime_error("node not added");
  return *node;
}

}  // namespace

// Builds the board's whole branch under the node. Parents are added before their children because
// each child key extends its parent's. On failure it returns false, and the nodes added up to then
// stay in the tree.
bool clsMyCircuitBoard::AddCBToProbesTree(qsb::Product* /*PR*/, qsb::CircuitBoard& lCB,
                                          platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    const int32_t selector = Program().flags.completionOptions[0] ? 2 : 0;
    // A board that already has its branch under this node counts as done, which prevents duplicate
    // keys.
    if (Tree.Exists(Nod.Key() + gfBuildCBKey(lCB.Key()))) return true;
    const auto& board = Required(gfAddCBNode(Tree, &Nod, &lCB));

    const auto& nets = Required(AddChild(Tree, board, "Nets|", "Nets"));
    // Each count node is registered as a results key and gets a placeholder child, so that it can
    // be opened before its nets have been listed.
    const auto addCount = [&](const std::string& kind, const std::string& text) {
      const auto& node = Required(AddChild(Tree, nets, kind, text));
      AddResultsKey(node.Key());
      gsAddPlaceholderNode(Tree, &node, "");
    };
    addCount("AN|",
             "All Nets: " + platform::FormatInt(gfGetCountBySide(matNetTypeCounts_, 4, selector, false)));
    // In these calls 4 stands for any side, 1 for top and 2 for bottom. The last argument narrows
    // the count to nets reachable from that side only.
    addCount("TON|", "Top Access Only: " +
                         platform::FormatInt(gfGetCountBySide(matNetTypeCounts_, 1, selector, true)));
    addCount("BON|", "Bottom Access Only: " +
                         platform::FormatInt(gfGetCountBySide(matNetTypeCounts_, 2, selector, true)));
    const auto& withoutProbes = Required(AddChild(Tree, nets, "NWOP|", "Nets Without Probes: "));
    AddResultsKey(withoutProbes.Key());
    // The six kinds below this node reuse markers such as "TON|". Their keys stay distinct because
    // they also contain "NWOP|", which GetNodeCount uses to choose the table of nets without
    // probes.
    InitializeNetsWithoutProbes(Tree, withoutProbes);
    gsAddPlaceholderNode(Tree, AddChild(Tree, nets, "NIG|", "Nets In Group"), "");
    gsAddBScanNetNodes(Tree, nets);
    gsAddNoConnectNodes(Tree, nets, lCB);
    gsAddNetClassNodes(&lCB, Tree, nets);
    gfAddLowImpNetPairsNode(Tree, nets);
    gfAddMultipleProbesNode(Tree, nets, *this);
    gsAddNonPopNetsNode(Tree, nets);

    const auto& probes = Required(AddChild(Tree, board, "POS|", "Probes"));
    AddResultsKey(probes.Key());
    AddProbeSides(Tree, probes, true);
    AddProbeSizes(Tree, probes, true);
    // The one-pin parts and the wiring nodes are both children of the probes node.
    gfAddOnePinPartsNode(Tree, probes);
    gsAddWiringNodes(Tree, probes);

    // Alternates are optional: a null result skips their side and size nodes instead of failing
    // the whole branch.
    if (const auto* alternates = gfAddAlternatesNode(Tree, board, lCB)) {
      AddProbeSides(Tree, *alternates, false);
      AddProbeSizes(Tree, *alternates, false);
    }

    // The placeholder goes in front of the part lists; the tree's expander drops it when the node
    // is opened.
    const auto& parts = Required(AddChild(Tree, board, "Parts|", "Parts"));
    gsAddPlaceholderNode(Tree, &parts, "");
    gsAddPartsTreeNodes(Tree, parts, lCB, false, true);

    gsAddPlaceholderNode(Tree, AddChild(Tree, board, "PCS|", "Pads"), "");

    // The expanding flag is cleared on every exit, a failure below included: left set, it would
    // stop every tree from expanding.
    TreeBuildingScope building;
    if (Tree.Exists("PB|")) Tree.SetExpanded("PB|", true);

    const auto& mechanical = Required(AddChild(Tree, board, "CBM|", "Mechanical"));
    gsAddCBDefinitionNodes(Tree, mechanical, lCB, gfGetCBOutlineText(&lCB));
    // The pressure rods of the current product's pressure plate that come down on the board's
    // parts, listed when the node is opened.
    gsAddPlaceholderNode(Tree, AddChild(Tree, mechanical, "PRSCK|", "Pressure Rod Collisions"), "");
    if (gfCBHasSchematic(lCB)) gfAddSchematicNode(Tree, board);
    gsAddCBLayerNodes(Tree, board, lCB);
    Tree.SetExpanded(board.Key(), true);
    // The counts are updated last, when all the nodes that show them have been added.
    UpdateProbeCounts(&Tree, false);
    return true;
  } catch (...) {
    return false;
  }
}

// Works out a node's text from the markers in its key, then reads the count from a stored table or
// asks for it. For a key ending in "NWOP|TON|", the side is 1, oneSide is true and the filter is
// -1, so the count comes from matNetsWithoutProbes_. Any exception gives an empty string.
std::string clsMyCircuitBoard::GetNodeCount(const platform::TreeNode& Nod) {
  try {
    const int32_t selector = Program().flags.completionOptions[0] ? 2 : 0;
    const std::string& key = Nod.Key();
    const std::string kind = gfGetKeyLastWord(key);
    const auto has = [&](const char* marker) { return key.find(marker) != std::string::npos; };

    // The defaults mean any side, shared nets included. Index 1 is top, 2 is bottom and 3 is both
    // sides; oneSide separates the "only" kinds from the "access" kinds.
    int32_t index = 4;
    bool oneSide = false;
    if (has("RBS")) {
      index = 2, oneSide = true;
    } else if (has("RBA")) {
      index = 2, oneSide = false;
    } else if (has("TON|")) {
      index = 1, oneSide = true;
    } else if (has("BSO")) {
      index = 2, oneSide = true;
    }
    // This second chain runs after the first and overrides its choice when one of its markers is
    // present; otherwise the earlier values stand.
    if (has("BON|")) {
      index = 2, oneSide = true;
    } else if (has("BAN|")) {
      index = 2, oneSide = false;
    } else if (has("TON|")) {
      index = 1, oneSide = true;
    } else if (has("TAN|")) {
      index = 1, oneSide = false;
    } else if (has("BSN|")) {
      index = 3, oneSide = true;
    }
    // 1 selects nets with probes, -1 nets without probes, 2 the "NWMP|" nodes, and 0 applies no
    // probe filter.
    const int32_t filter = has("NWP|") ? 1 : has("NWOP|") ? -1 : has("NWMP|") ? 2 : 0;

    // With the first completion option on, every net in the collection is counted; otherwise the
    // text says that no connect nets are excluded and the count comes from NodeNetCount.
    if (kind == "AN|") {
      if (Program().flags.completionOptions[0]) return "All Nets: " + platform::FormatInt(colNets()->Count());
      return "All Nets (Exc NC): " + platform::FormatInt(NodeNetCount(index, oneSide, filter));
    }
    if (kind == "TPA|") return "All: " + platform::FormatInt(CountProbes(0, 4));
    if (kind == "TPT|") return "Top: " + platform::FormatInt(CountProbes(0, 1));
    if (kind == "TPB|") return "Bottom: " + platform::FormatInt(CountProbes(0, 2));
    if (kind == "NCA|") return "All No Connect Nets: " + platform::FormatInt(matNetTypeCounts_[4].NoConnect);
    // The side kinds above are tested first, so a side node whose key also contains "POS|" keeps
    // its side text.
    if (has("POS|")) {
      // The bars on both sides make the marker match a whole key part: "|P2|" gives the text for
      // probe type 2. Without such a part the total over all types is shown.
      for (int16_t n = 1; n <= 5; ++n)
        if (has(("|P" + std::to_string(n) + "|").c_str()))
          return gfLookupProbeTypeName(n) + " Probes: " + platform::FormatInt(CountProbes(n, 4));
      return "Probes: " + platform::FormatInt(CountProbes(0, 4));
    }
    int32_t count;
    // No stored table exists for filter 2, so that count is requested from NodeNetCount; the other
    // filters each have a table.
    if (filter == 2) {
      count = NodeNetCount(index, oneSide, 2);
    } else {
      const NetCountTable& table = filter == -1  ? matNetsWithoutProbes_
                                   : filter == 1 ? matNetsWithProbes_
                                                 : matNetTypeCounts_;
      count = gfGetCountBySide(table, index, selector, oneSide);
    }
    // The label is taken from the node's present text, so only the number changes on a refresh.
    return gfGetNodeLabel(Nod.Text()) + ": " + platform::FormatInt(count);
  } catch (...) {
    return {};
  }
}

int32_t clsMyCircuitBoard::NodeNetCount(int32_t Side, bool Exclusive, int32_t ProbeCount) {
  const int32_t held = refreshNetCounts_ ? refreshNetCounts_->Count(Side, Exclusive, ProbeCount) : -1;
  // A held count of 0 is a valid answer and is used as it is. Only a negative value, or having no
  // held counts at all, leads to counting the net collection.
  return held >= 0 ? held : colNets()->CountNets(Side, Exclusive, ProbeCount);
}

// Unlike the optional branches, each of these nodes is mandatory: one that cannot be added raises
// an error and ends the loop.
void clsMyCircuitBoard::InitializeNetsWithoutProbes(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  static const std::pair<const char*, const char*> kKinds[] = {
      {"All Nets", "NANP|"},        {"Top Only Nets", "TON|"},      {"Top Access Nets", "TAN|"},
      {"Bottom Only Nets", "BON|"}, {"Bottom Access Nets", "BAN|"}, {"Both Sides Nets", "BSN|"}};
  for (const auto& [text, kind] : kKinds) {
    const auto* node = AddChild(Tree, Nod, kind, text);
    if (!node) platform::Raise(platform::err::kDuplicateKey, "InitializeNetsWithoutProbes");
    AddResultsKey(node->Key());
    gsAddPlaceholderNode(Tree, node, "");
  }
}

// Replaces the whole content of the results tree with this board's nets without probes. Errors are
// not caught here and reach the caller, by which time the old content is already gone.
int32_t clsMyCircuitBoard::ListNetsWithoutProbes(platform::TreeView& tvResults) {
  tvResults.Clear();
  std::string caption = gfGetCircuitBoardCaption(CB.get(), true);
  const std::string rootKey = "PB|" + gfBuildCBKey(Key);
  const auto* root = tvResults.Add("", platform::TreeRelation::Child, {.key = rootKey, .text = caption});
  if (!root) platform::Raise(platform::err::kDuplicateKey, "ListNetsWithoutProbes");
  int32_t count;
  // The option chooses between side 3, both sides, and side 4, any side. The -1 asks for nets
  // without probes, as in GetNodeCount.
  if (Program().flags.probeOptions[1]) {
    caption += " Both Sides";
    count = colNets()->ExpandNets(tvResults, *root, -1, 3, false);
  } else {
    caption += " Any Side";
    count = colNets()->ExpandNets(tvResults, *root, -1, 4, false);
  }
  // The root was added with the plain caption because the count is known only after its nets have
  // been listed under it.
  tvResults.SetText(rootKey, caption + ", W/O: " + platform::FormatInt(count));
  tvResults.SetExpanded(rootKey, true);
  return 0;
}

}  // namespace qx
