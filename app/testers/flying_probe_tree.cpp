/*
 * Builds the window's board tree from a FlyingProbeProgram and loads its branches on demand.
 * FillNetsTree lays down the top nodes, with placeholders where children come later. Expand then
 * reads a node's tag, or its parent's, and either fills the branch from the program's tables or
 * passes the node to the per-board object's expanders. NodeClick decodes the same kind of tags to
 * report net pairs and test points through callbacks. FillNetsTree has to run first, because the
 * parallel parts listing and the tap count search find their nodes by the keys it stores.
 */
#include "app/testers/flying_probe_tree.h"

#include <algorithm>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/tree_helpers.h"
#include "app/base/program_state.h"
#include "app/base/tree_nodes.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/completion.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr int32_t kFptBlue = 0xFF0000;  // RGB(0, 0, 255) as a colour number
// Red is the lowest byte of a colour number, the reverse of the usual web notation.
constexpr int32_t kFptRed = 0x0000FF;

// Returns the field at a position counted from 0, or an empty text when there are too few bars.
// For "Short|12|40" and index 1, the search finds the bar at 5, start becomes 6, the next bar is
// at 8, and the result is "12".
std::string FptField(const std::string& text, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    start = text.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const size_t end = text.find('|', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Empty, non-numeric and out-of-range texts all give 0, so a malformed tag ends up as ID 0 instead
// of an exception inside a tree event.
int32_t FptNumber(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

// The handlers capture this object, so it has to stay at the same address for as long as the tree
// can raise events.
FlyingProbeTree::FlyingProbeTree(FlyingProbeProgram& program, platform::TreeView& tree)
    : program_(program), tree_(tree) {
  tree_.events.Expand = [this](const platform::TreeNode& node) { Expand(node); };
  // MouseDown gets the button before NodeClick runs, because NodeClick passes TreeMouseButton on
  // to the general click handler.
  tree_.events.Click = [this](const platform::TreeNode& node) {
    MouseDown(1);
    NodeClick(node);
  };
  tree_.events.RightClick = [this](const platform::TreeNode& node) {
    MouseDown(2);
    NodeClick(node);
  };
}

// Gives the same key ExpandNets uses for a net's node, so a net can be found by its ID alone once
// FillNetsTree has set netsKey_.
std::string FlyingProbeTree::NetNodeKey(int32_t netID) const { return gfBuildNetKey(netsKey_, netID); }

// Starts the tree afresh for the bound board. Without a board it stays empty while the stored keys
// keep their earlier values, so users of those keys check that the node exists.
void FlyingProbeTree::FillNetsTree() {
  tree_.Clear();
  netsLoaded_ = false;
  auto board = program_.Board();
  if (!board) return;
  boardKey_ = gfBuildCBKey(board->Key());
  const std::string R = boardKey_;
  using platform::TreeRelation;
  tree_.Add("", TreeRelation::Child, {.key = R, .text = board->Name()});
  netsKey_ = R + "Nets|";
  gsAddPlaceholderNode(tree_, tree_.Add(R, TreeRelation::Child, {.key = netsKey_, .text = "Nets", .tag = "Nets|"}), "");
  const std::string parts = R + "Parts|";
  tree_.Add(R, TreeRelation::Child, {.key = parts, .text = "Parts"});
  gsAddPlaceholderNode(tree_,
                       tree_.Add(parts, TreeRelation::Child,
                                 {.key = parts + "|PartWOSSPrb", .text = "Parts W/O Same Side Probes", .tag = "2SidedProbe"}),
                       "");
  gsAddPlaceholderNode(tree_,
                       tree_.Add(parts, TreeRelation::Child,
                                 {.key = parts + "ByPassParts|", .text = "Power To Ground ByPass Parts", .tag = "ByPassParts|"}),
                       "");
  // Kept as a member because this branch is filled by psListParallelParts, not by expanding it:
  // Expand has no case for its tag.
  parallelKey_ = parts + "PPRS|";
  gsAddPlaceholderNode(
      tree_, tree_.Add(parts, TreeRelation::Child, {.key = parallelKey_, .text = "Parallel Parts Tests", .tag = "PPRS|"}), "");
  gsAddPlaceholderNode(tree_, tree_.Add(R, TreeRelation::Child, {.key = R + "|Probes", .text = "Probes", .tag = "Probes"}),
                       "");
  gsAddPlaceholderNode(tree_,
                       tree_.Add(R, TreeRelation::Child,
                                 {.key = R + "|SortByTap", .text = "Probes (Sort By Tap Count)", .tag = "|SortByTap"}),
                       "");
  tree_.SetExpanded(R, true);
}

// Picks the action from the tag. Most tests look for a text anywhere in the tag, ignoring case, so
// a new tag must not contain a text tested earlier. A net node ("NT|...") matches nothing here,
// since ExpandNets has already given it its children.
void FlyingProbeTree::Expand(const platform::TreeNode& node) {
  const std::string& tag = node.Tag();
  const std::string parentTag = node.Parent() ? node.Parent()->Tag() : std::string();
  auto contains = [&tag](const char* text) { return platform::ContainsNoCase(tag, text); };
  clsMyCircuitBoard* my = program_.MyBoard();
  if (platform::EqualsNoCase(tag, "Nets|")) return ExpandNets(node);
  // The Shorts and Nails nodes have fixed tags without an ID, so the net comes from the parent:
  // "NT|12|3" gives 12 as field 1.
  if (contains("Shorts")) return psExpandNetShorts(FptNumber(FptField(parentTag, 1)), node);
  if (contains("Nails")) return psExpandNetNails(FptNumber(FptField(parentTag, 1)), node);
  if (contains("2SidedProbe")) return psExpandPartsWithoutSameSideProbes(node);
  // The nodes the per-board object's expanders make under part, bypass and group nodes.
  if (my && program_.Board() && program_.Board()->Parts()) {
    qsb::Parts& parts = *program_.Board()->Parts();
    if (contains("PART|")) {
      auto part = gfGetPartFromNode(parts, node);
      tree_.RemoveChildren(node.Key());
      if (part) my->ExpandPinsOnPart(tree_, node, part.get());
      return;
    }
    if (contains("PI|")) {
      // The part is named by the parent part node's key (its tag holds no ID).
      auto part = node.Parent() ? gfGetPartFromNode(parts, *node.Parent()) : nullptr;
      if (part) my->ExpandPin(tree_, node, part.get());
      return;
    }
    if (platform::StartsWithNoCase(tag, "TPXS|")) return static_cast<void>(my->ExpandTestPointsOnNet(tree_, node));
    if (contains("TX|") || contains("BX|")) return static_cast<void>(my->ExpandPadsOnNet(tree_, node));
    if (contains("PON|")) return static_cast<void>(my->ExpandPartsOnNet(tree_, node));
  }
  if (contains("|SortByTap")) return psExpandProbes(node, true);
  if (contains("Probes")) return psExpandProbes(node, false);
  // The remaining branches are all filled by the per-board object; the ones above that need it
  // test for it themselves.
  if (!my) return;
  if (contains("ByPassParts|")) {
    tree_.RemoveChildren(node.Key());
    return my->ExpandPowerToGroundNets(tree_, node);
  }
  if (contains("PwrToGnd|")) return my->ExpandByPassParts(tree_, node, 2);
  if (contains("N2NPP|")) {
    my->ExpandParallelPartsNode(tree_, node);
    return;
  }
  if (contains("TPWP|")) return static_cast<void>(my->ExpandPartsWithoutProbes(tree_, node, 1));
  if (contains("BPWP|")) return static_cast<void>(my->ExpandPartsWithoutProbes(tree_, node, 2));
}

// The bar in the prefix matters: a pair "Short|12|40" calls showNetPair(12, 40), while the branch
// node "Shorts" goes to the general click handler.
void FlyingProbeTree::NodeClick(const platform::TreeNode& node) {
  if (!program_.Board()) return;
  const std::string& tag = node.Tag();
  if (tag.rfind("Short|", 0) == 0) {
    if (showNetPair) showNetPair(FptNumber(FptField(tag, 1)), FptNumber(FptField(tag, 2)));
  } else if (tag.rfind("Nail|", 0) == 0) {
    const int32_t index = FptNumber(FptField(tag, 1));
    // SetIndex subtracts 1 and indexes its list without a check, so the range is tested here; an
    // unreadable number arrives as 0 and is ignored.
    if (showTestPoint && index >= 1 && index <= program_.TPCount()) showTestPoint(program_.SetIndex(index));
  } else {
    gsTreeNodeClick(tree_, node, TreeMouseButton);
  }
}

// Adds one node per net and can be stopped and called again: a later call skips the nets already
// in the tree and adds the rest.
void FlyingProbeTree::ExpandNets(const platform::TreeNode& node) {
  const std::string key = node.Key();
  // Placeholders are keyed by the parent's key plus "None". Just that node is removed, so nets
  // from a stopped load survive.
  tree_.Remove(key + "None");
  auto board = program_.Board();
  if (!board || !board->Nets()) return;
  auto& nets = *board->Nets();
  auto progress = [this](int32_t value, int32_t maximum) {
    if (loadProgress) loadProgress(value, maximum);
  };
  // Progress counts in tens of nets: 95 nets give a maximum of 9 and the values 1 to 9. The value
  // -1 is sent at the end, whether the load finished or was stopped.
  progress(0, nets.Count() / 10);
  for (int32_t j = 1; j <= nets.Count(); ++j) {
    const auto net = nets.Item(j);
    const CA8NetNails* nails = program_.NetNails(net->ID());
    const int32_t count = nails ? static_cast<int32_t>(nails->tps.size()) : 0;
    const std::string netKey = gfBuildNetKey(key, net->ID());
    if (!tree_.Exists(netKey)) {
      // The tag holds the net ID, then the net's position in the list. Expand reads the ID from
      // here for the child branches, so the field order must stay.
      tree_.Add(key, platform::TreeRelation::Child,
                {.key = netKey,
                 .text = net->Name(0) + " (" + std::to_string(count) + ")",
                 .tag = "NT|" + std::to_string(net->ID()) + "|" + std::to_string(j),
                 .color = count > 0 ? kFptBlue : kFptRed});
      gsAddPlaceholderNode(tree_, tree_.Add(netKey, platform::TreeRelation::Child,
                                            {.key = netKey + "|Shorts", .text = "Shorts", .tag = "Shorts"}),
                           "");
      // A net without test points gets no Nails branch, whereas the Shorts branch is there for
      // each net.
      if (count > 0)
        gsAddPlaceholderNode(tree_, tree_.Add(netKey, platform::TreeRelation::Child,
                                              {.key = netKey + "|Nails", .text = "Nails", .tag = "Nails"}),
                             "");
    }
    if (j % 10 == 0) {
      if (continueLoad && !continueLoad()) return progress(-1, 0);  // the loaded nets stay
      progress(j / 10, nets.Count() / 10);
    }
  }
  // Reached only by a complete load. After a stop the flag stays false, so psFindMaxTapCount loads
  // the missing nets.
  netsLoaded_ = true;
  progress(-1, 0);
}

// Rebuilds the branch at each expansion, so it shows the candidates of the latest find. Candidates
// are kept under the lower net ID: the pair 12 and 40 appears under net 12 alone.
void FlyingProbeTree::psExpandNetShorts(int32_t netID, const platform::TreeNode& node) {
  const std::string key = node.Key();
  tree_.RemoveChildren(key);
  const std::vector<int32_t>* list = program_.ShortsOf(netID);
  if (list)
    for (int32_t partner : *list)
      tree_.Add(key, platform::TreeRelation::Child,
                {.key = key + "|" + std::to_string(partner),
                 .text = program_.NetName(partner),
                 .tag = "Short|" + std::to_string(netID) + "|" + std::to_string(partner)});
  // The placeholder goes back in so that the empty branch can be expanded again after a later
  // find.
  if (!list || list->empty()) gsAddPlaceholderNode(tree_, tree_.Find(key), "");
}

// Drops the first character of the nail reference and adds the tap count. The reference must not
// be empty, as substr(1) would throw.
std::string FlyingProbeTree::NailText(int32_t tpIndex) const {
  return program_.NailRef(tpIndex).substr(1) + " (" + std::to_string(program_.TapCount(tpIndex)) + ")";
}

void FlyingProbeTree::psExpandNetNails(int32_t netID, const platform::TreeNode& node) {
  const std::string key = node.Key();
  tree_.RemoveChildren(key);
  const CA8NetNails* nails = program_.NetNails(netID);
  if (!nails) return;
  // Keyed by the test point index: two unnumbered test points keep unique keys.
  for (const CA8NailEntry& e : nails->tps)
    tree_.Add(key, platform::TreeRelation::Child,
              {.key = key + "|" + std::to_string(e.tpIndex),
               .text = NailText(e.tpIndex) + ", " + gfGetSideName(e.side),
               .tag = "Nail|" + std::to_string(e.tpIndex)});
}

// Serves both probe branches. ListNailsBy changes the captions here; the nail texts themselves
// come from NailRef.
void FlyingProbeTree::psExpandProbes(const platform::TreeNode& node, bool byTapCount) {
  const std::string key = node.Key();
  tree_.RemoveChildren(key);
  const bool byNumber = program_.ListNailsBy == 1;
  if (byTapCount)
    tree_.SetText(key, byNumber ? "Probes, Sort By Tap Count: Number (TapCount)"
                                : "Probes, Sort By Tap Count: Index (TapCount) ");
  else
    tree_.SetText(key, byNumber ? "Probes: Number (TapCount)" : "Probes: Index (TapCount)");
  const int32_t count = program_.TPCount();
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= count; ++i) order.push_back(i);
  if (byTapCount) {
    // Largest count first; among equal counts the higher index first.
    std::stable_sort(order.begin(), order.end(),
                     [this](int32_t a, int32_t b) { return program_.TapCount(a) < program_.TapCount(b); });
    // With tap counts 2, 5, 2, 1 for test points 1 to 4, the stable sort gives 4, 1, 3, 2 and the
    // reversal 2, 3, 1, 4. A descending sort would put 1 before 3.
    std::reverse(order.begin(), order.end());
  }
  qsb::Fixture* set = program_.TestPointSet();
  auto board = program_.Board();
  for (int32_t i : order) {
    // The loop runs over the program's number-ordered indexes, while the fixture uses its own,
    // hence the conversion. Keys and tags keep the program's index, which NodeClick converts
    // again.
    const int32_t net = set->TPNetID(program_.SetIndex(i));
    // Only test points the per-net table holds (net IDs below its limit).
    const CA8NetNails* nails = program_.NetNails(net);
    if (!nails || std::none_of(nails->tps.begin(), nails->tps.end(),
                               [i](const CA8NailEntry& e) { return e.tpIndex == i; }))
      continue;
    std::string text = NailText(i);
    // By tap count the net's name follows whenever the board has the net, an empty name too.
    if (byTapCount && board)
      if (auto owner = board->Nets()->LookUpID(net)) text += ", " + owner->Name(0);
    tree_.Add(key, platform::TreeRelation::Child,
              {.key = key + "|" + std::to_string(i), .text = text, .tag = "Nail|" + std::to_string(i)});
  }
  if (count == 0) gsAddPlaceholderNode(tree_, tree_.Find(key), "");
}

void FlyingProbeTree::psExpandPartsWithoutSameSideProbes(const platform::TreeNode& node) {
  const std::string key = node.Key();
  tree_.RemoveChildren(key);
  auto board = program_.Board();
  bool any = false;
  if (board)
    for (const auto& part : *board->Parts()) {
      if (!program_.pfHasMissingOrOppositeProbes(*part)) continue;
      // A part node of the project tree (expandable into its pins), coloured by completion.
      const int32_t status = std::clamp(gfGetPartCompletionStatus(&node, *part), 0, 2);
      // The status is used as an array index, which is why it was limited to 0 to 2: a -1 takes
      // the first colour and a 5 the third.
      gfAddPartNode(tree_, *part, key, Program().flags.completionColors[static_cast<size_t>(status)], false);
      any = true;
    }
  if (!any) gsAddPlaceholderNode(tree_, tree_.Find(key), "");
}

// Adds the groups of two or more parts under the parallel parts node. It can be repeated, as
// groups already in the tree are skipped.
void FlyingProbeTree::psListParallelParts() {
  clsMyCircuitBoard* my = program_.MyBoard();
  if (!my || parallelKey_.empty() || !tree_.Exists(parallelKey_)) return;
  int32_t position = 0;
  bool any = false;
  for (const auto& group : my->ParallelPartsCollection()) {
    // Counts skipped groups too, because the tag stores the place in the whole collection. Groups
    // of 1, 3 and 2 parts give the tags "N2NPP|2" and "N2NPP|3".
    ++position;
    if (!group || group->PartsCount() < 2) continue;
    // Set before the test for an existing node, so a repeated listing still removes the
    // placeholder.
    any = true;
    const std::string key =
        parallelKey_ + "N2NPP|" + std::to_string(group->NetID(1)) + "|" + std::to_string(group->NetID(2));
    if (tree_.Exists(key)) continue;
    std::string rlc;
    // A group whose impedance text cannot be made is still listed, with nothing after
    // "Impedance:".
    try {
      rlc = group->RLC();
    } catch (...) {
    }
    auto first = group->Part(1);
    const auto* added = tree_.Add(parallelKey_, platform::TreeRelation::Child,
                                  {.key = key,
                                   .text = (first ? first->Name() : std::string()) + "*" + " (" +
                                           std::to_string(group->PartsCount()) + ") Impedance: " + rlc,
                                   .tag = "N2NPP|" + std::to_string(position)});
    gsAddPlaceholderNode(tree_, added, "");
  }
  if (any) RemoveParallelPartsPlaceholder();
}

void FlyingProbeTree::RemoveParallelPartsPlaceholder() {
  if (parallelKey_.empty() || !tree_.Exists(parallelKey_)) return;
  tree_.Remove(parallelKey_ + "None");
}

// Opens the net of a test point with the highest tap count and returns whether one was shown. It
// loads the net nodes first if needed, since it can only reveal nodes that exist.
bool FlyingProbeTree::psFindMaxTapCount() {
  const platform::TreeNode* nets = tree_.Find(netsKey_);
  if (!nets) return false;
  if (!netsLoaded_) ExpandNets(*nets);
  auto board = program_.Board();
  if (!board) return false;
  // Net IDs in rising order, each net's entries in table order.
  std::vector<int32_t> ids;
  for (const auto& net : *board->Nets()) ids.push_back(net->ID());
  // Sorting makes the choice among ties predictable: if nets 40 and 12 both reach the maximum, net
  // 12 is opened.
  std::sort(ids.begin(), ids.end());
  for (int32_t id : ids) {
    const CA8NetNails* nails = program_.NetNails(id);
    if (!nails) continue;
    for (const CA8NailEntry& e : nails->tps)
      if (program_.TapCount(e.tpIndex) == program_.MaxTapCount()) {
        const std::string key = NetNodeKey(id);
        // The net can be absent when the user stopped the load before reaching it; the search then
        // ends without trying other nets.
        if (!tree_.Exists(key)) return false;
        tree_.EnsureVisible(key);
        // The net is opened before its Nails branch, which lies beneath it and exists because this
        // net has at least one test point.
        tree_.SetExpanded(key, true);
        tree_.SetExpanded(key + "|Nails", true);
        return true;
      }
  }
  return false;
}

}  // namespace qx
