/*
 * Builds and refills the branches of the project trees: test points, flex probes, net probes,
 * parts, TestJet elements, thickness, placement and keep-out nodes. The list fillers copy the
 * node's key, change its children and then find the node again by that key, so that an empty list
 * can get a placeholder. Some fillers clear the node first, while others update children that are
 * already there, and that decides what a second call leaves behind. gfGetPadFromNode goes the
 * other way and reads a pad back from a node's tag and key.
 */
#include "app/tree/tree_branches.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "app/analysis/rod_collisions.h"
#include "app/fixture/fixture_hardware.h"
#include "app/model/my_circuit_board.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/model/part_types.h"
#include "app/model/probe_nets.h"
#include "app/probes/completion.h"
#include "app/probes/layer_thickness.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/tree/node_refresh.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/core/checked_integer.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The skipped-number nodes' running counter: every such node has a key of its own.
int32_t& SkippedNodeCounter() {
  // One counter serves all trees and is not reset here, so a key is not used twice even after
  // nodes were removed.
  static int32_t counter = 0;
  return counter;
}

// Sets the set's order (1 by number, 2 by name) for the list's sort mode; true when it changed.
bool ApplyListOrder(qsb::Fixture& set, int32_t sortMode) {
  // Sort mode 1 asks for name order and every other value for number order. The caller uses the
  // result to decide whether the nodes already listed stand in the wrong order.
  const auto wanted = sortMode == 1 ? qsb::qviSortTestPoints::qvSortTPByName : qsb::qviSortTestPoints::qvSortTPByNumber;
  if (set.Sort() == wanted) return false;
  set.SetSort(wanted);
  return true;
}

// A placeholder, where there is one, is the node's first child; an unknown key or a childless node
// gives null.
const platform::TreeNode* FirstChildOfKey(const platform::TreeView& tree, const std::string& key) {
  const platform::TreeNode* node = tree.Find(key);
  return node && !node->Children().empty() ? node->Children().front() : nullptr;
}

// IDs of 0 and below stand for no net and, like an ID that is not found, give an empty name.
std::string TPNetNameOfID(qsb::CircuitBoard* board, int32_t netID) {
  if (!board || netID <= 0) return {};
  auto nets = board->Nets();
  auto net = nets ? nets->LookUpID(netID) : nullptr;
  return net ? net->Name(0) : std::string();
}

}  // namespace

const platform::TreeNode* gfAddSkippedNumberNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                                 int32_t first, int32_t last) {
  if (!parent) return nullptr;
  const int32_t counter = ++SkippedNodeCounter();
  // First 5 and last 9 read "5 - 9: Skipped"; 5 and 5 read "5: Skipped".
  const std::string numbers =
      last > first ? platform::FormatInt(first) + " - " + platform::FormatInt(last) : platform::FormatInt(first);
  return tree.Add(parent->Key(), platform::TreeRelation::Child,
                  {.key = parent->Key() + "SPNK|" + platform::FormatInt(counter) + "|",
                   .text = numbers + ": Skipped",
                   .tag = "SPNK|",
                   .color = 0x0000FF});
}

int32_t gfFillTestPointNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                             qsb::Fixture* set, int32_t side, int32_t sortMode, int16_t probeType,
                             bool showSkipped) {
  // Side 0 means that the node's own key tells the side; side 4 switches the side filter off
  // below.
  if (side == 0) side = gfGetSideFromNodeKey(node.Key());
  if (!set) return 0;
  const std::string key = node.Key();
  gsRemovePlaceholderNode(tree, FirstChildOfKey(tree, key));
  // Nodes are cleared only when the order changed, because their positions would then be wrong.
  // The order is a property of the set itself, so it has to be set before the loop reads test
  // points by index.
  if (ApplyListOrder(*set, sortMode))
    if (const auto* n = tree.Find(key)) gsRemoveChildNodes(tree, *n);
  int32_t count = 0;
  const int32_t total = set->TPCount();
  for (int32_t i = 1; i <= total; ++i) {
    if (side != 4 && static_cast<int32_t>(set->TPSide(i)) != side) continue;
    // Probe type 0 lets every family through.
    if (probeType != 0 && set->TPFamily(i) != probeType) continue;
    gfAddTPNode(tree, key, *set, i, 4, TPNetNameOfID(board, set->TPNetID(i)));
    ++count;
    // Gaps make sense only while neighbours in the list are neighbours in number, hence the number
    // order; the last test point has no successor to compare with. The successor is the next one
    // in the set, even if the side or type filter leaves it out.
    if (showSkipped && sortMode == 0 && i < total) {
      // A marker per unused number; a gap wider than the cap (numbers read from a file can jump
      // by billions) gets one marker for the whole range.
      const int64_t from = static_cast<int64_t>(set->TPNumber(i)) + 1;
      // Numbers 5 and 9 give the range 6 to 8 and three markers; 5 and 6 give 6 to 5, which is
      // empty. The 64-bit type keeps the step past the largest 32-bit number from overflowing.
      const int64_t to = static_cast<int64_t>(set->TPNumber(i + 1)) - 1;
      if (to - from + 1 > kMaxSkippedNodesPerGap)
        gfAddSkippedNumberNode(tree, tree.Find(key), static_cast<int32_t>(from), static_cast<int32_t>(to));
      else
        for (int64_t j = from; j <= to; ++j)
          gfAddSkippedNumberNode(tree, tree.Find(key), static_cast<int32_t>(j), static_cast<int32_t>(j));
    }
  }
  // The count covers test points and not the markers, while the placeholder depends on whether any
  // child exists at all.
  const platform::TreeNode* filled = tree.Find(key);
  if (filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
  return count;
}

int32_t gfFillFlexProbeNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                             int32_t side, int32_t sortMode) {
  // A lookup that throws is treated like a board without a flex probe set.
  std::shared_ptr<qsb::Fixture> set;
  try {
    auto sets = board ? board->Fixtures() : nullptr;
    if (sets) set = sets->Item(std::string_view("FPFK|"));
  } catch (...) {
  }
  // Returns before the tree is touched, so the node keeps its placeholder or its earlier children.
  if (!set || set->TPCount() == 0) return 0;
  const std::string key = node.Key();
  gsRemovePlaceholderNode(tree, FirstChildOfKey(tree, key));
  if (ApplyListOrder(*set, sortMode))
    if (const auto* n = tree.Find(key)) gsRemoveChildNodes(tree, *n);
  // Nodes already listed are updated in place and kept: those of test points that left the set,
  // or that the side filter passes over, stay until the order changes or the tree is rebuilt.
  int32_t count = 0;
  // The count is that of the test points passing the side filter in this call, which can be lower
  // than the number of children shown.
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (side != 4 && static_cast<int32_t>(set->TPSide(i)) != side) continue;
    gfAddTPNode(tree, key, *set, i, 4, TPNetNameOfID(board, set->TPNetID(i)));
    ++count;
  }
  const platform::TreeNode* filled = tree.Find(key);
  if (filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
  return count;
}

void gsExpandNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board, qsb::Fixture* set, qsb::Net* net,
                               const std::string& extra) {
  // The old children go in any case; with no set or no net the node ends up with just its
  // placeholder.
  const std::string parentKey = node.Key();
  tree.RemoveChildren(parentKey);
  if (set && net) {
    // The listed set becomes the board's current one and stays so.
    if (board && board->Fixtures())
      for (const auto& fixture : *board->Fixtures())
        if (fixture.get() == set) {
          // The set is matched by address, and the collection is given its own shared pointer to
          // it. A set that is not among the board's fixtures leaves the current one unchanged.
          board->Fixtures()->SetCurrent(fixture);
          break;
        }
    if (net->IsProbed(qsb::qviSides::qvAny) != 0) {
      std::vector<int32_t> indexes;
      const int32_t count = set->NetProbes(net->ID(), qsb::qviSides::qvAny, indexes);
      // Bounded by the reported count and by the size of the vector, so a count larger than the
      // list cannot read past its end.
      for (int32_t i = 0; i < count && i < static_cast<int32_t>(indexes.size()); ++i)
        gfAddTPNode(tree, parentKey, *set, indexes[static_cast<size_t>(i)], 4, extra);
    }
  }
  if (const auto* listed = tree.Find(parentKey); listed && listed->Children().empty())
    gsAddPlaceholderNode(tree, listed, "");
}

const platform::TreeNode* gfAddMultipleProbesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                  clsMyCircuitBoard& board) {
  const std::string key = parent.Key() + "NMUPS|";
  // A group that is already there is returned as it stands, without adding its children or
  // registering its results key a second time.
  if (const auto* found = tree.Find(key)) return found;
  const auto* group = tree.Add(parent.Key(), platform::TreeRelation::Child,
                               {.key = key, .text = "Multiple Probes", .image = "NMUPS|", .tag = "NMUPS|"});
  if (!group) return nullptr;
  gfAddMinProbeCountNode(tree, *group);
  const auto* with = tree.Add(key, platform::TreeRelation::Child,
                              {.key = key + "NWMP|", .text = "Nets With Multiple Probes", .image = "NWMP|", .tag = "NWMP|"});
  if (with) {
    // The key is registered with the board as a results key as soon as the node exists, before its
    // list is filled.
    board.AddResultsKey(with->Key());
    gsAddPlaceholderNode(tree, with, "");
  }
  // Found by key again after the children were added, so the caller gets the node as the tree
  // holds it now.
  return tree.Find(key);
}

void gsFillBoardDefinitionCBNode(platform::TreeView& tree, const platform::TreeNode& boardNode, qsb::CircuitBoard& board) {
  const std::string key = boardNode.Key();
  gsAddCBDefinitionNodes(tree, boardNode, board, gfGetCBOutlineText(&board));
  // Both groups start with a placeholder and are filled when they are expanded; the tag tells
  // which one it is.
  for (const auto& [kind, text] : {std::pair<const char*, const char*>{"DVS|", "Devices"}, {"WODR|", "Parts Without Device"}}) {
    const auto* node = tree.Add(key, platform::TreeRelation::Child, {.key = key + kind, .text = text, .tag = kind});
    gsAddPlaceholderNode(tree, node, "");
  }
}

int32_t gfExpandNetsWithoutProbesSideNode(platform::TreeView& tree, const platform::TreeNode& node,
                                          clsMyCircuitBoard& board) {
  // Ties a node's tag to the side to list and to whether nets of other sides are left out. "TON|"
  // and "TAN|" both list side 1 and differ only in that flag, as "BON|" and "BAN|" do for side 2.
  struct SideList {
    const char* tag;
    int32_t side;
    bool onlyThisSide;
  };
  static const SideList kSideLists[] = {{"NANP|", 4, false}, {"TON|", 1, true}, {"TAN|", 1, false},
                                        {"BON|", 2, true},   {"BAN|", 2, false}, {"BSN|", 3, true}};
  auto nets = board.colNets();
  // A tag outside the table, or a board without nets, lists nothing and gives 0.
  for (const auto& list : kSideLists)
    if (node.Tag() == list.tag) return nets ? nets->ExpandNets(tree, node, -1, list.side, list.onlyThisSide) : 0;
  return 0;
}

void gsExpandUnassignedPartsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  if (board && board->Parts())
    for (const auto& part : *board->Parts()) {
      // A part is listed when it has no device, and also when it has one but its part type is not
      // known. gsExpandCBPartsNode goes by the device alone, so the two lists can differ.
      if (!part || (part->Device() && gfIsKnownPartType(part->PartType()))) continue;
      // The status is used directly as an index into the completion colours, so it has to stay
      // within that table.
      const int32_t status = gfGetPartCompletionStatus(tree.Find(key), *part);
      gfAddPartNode(tree, *part, key, Program().flags.completionColors[static_cast<size_t>(status)], false);
    }
  // Covers a missing board as well as a board on which every part is assigned.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
}

const platform::TreeNode* gfAddTransferProbesNode(platform::TreeView& tree, const platform::TreeNode& plateNode) {
  const auto* node = tree.Add(plateNode.Key(), platform::TreeRelation::Child,
                              {.key = plateNode.Key() + "XFRF|", .text = "Transfer Probes", .image = "XFRF|", .tag = "XFRF|"});
  // The list itself is not built here; the placeholder holds its place until the node is expanded.
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

void gsAddNetAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Net& net) {
  // Stays 0 when the board has no "ALTF|" set, and the node is added all the same with the caption
  // "Alternates (0)".
  int32_t count = 0;
  if (auto set = gfGetFixture(net.CircuitBoard(), "ALTF|")) {
    std::vector<int32_t> found;
    // Only the returned count is used; the list of indexes is needed just for the call.
    count = set->NetProbes(net.ID(), qsb::qviSides::qvAny, found);
  }
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "XSA|", .text = "Alternates (" + platform::FormatInt(count) + ")",
                               .image = "XSA|", .tag = "XSA|"});
  gsAddPlaceholderNode(tree, node, "");
}

void gsAddNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Net& net,
                            int32_t color, const std::string& caption) {
  gfGetFixture(net.CircuitBoard(), "MFK|");
  // An empty caption means that the text is worked out from the net's probes; a caption from the
  // caller is taken as it is.
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "TPXS|",
                               .text = caption.empty() ? gfGetNetProbesCaption(&net) : caption,
                               .image = "TPXS|",
                               .tag = "TPXS|",
                               .color = color});
  gsAddPlaceholderNode(tree, node, "");
}

// The result is filled in stages, and each early return leaves the later fields at their defaults.
// A tag of neither pad kind returns the untouched default, and a key without a usable number
// returns the side alone.
PadOfNode gfGetPadFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node) {
  PadOfNode pad;
  const std::string& tag = node.Tag();
  const char* prefix = nullptr;
  // The tag picks both the side and the key field to read: 1 for "TPAD|" and 2 for "BPAD|".
  if (platform::ContainsNoCase(tag, "TPAD|")) {
    prefix = "TPAD|";
    pad.side = 1;
  } else if (platform::ContainsNoCase(tag, "BPAD|")) {
    prefix = "BPAD|";
    pad.side = 2;
  } else {
    return pad;
  }
  // The number the key's pad field starts with, rounded to a whole index.
  int32_t index = 0;
  // Text without a number and a value that does not fit an index both end up as 0, which means no
  // pad.
  if (!platform::TryRoundToInteger(platform::LeadingNumber(gfGetKeyPart(prefix, node.Key(), false)), index))
    index = 0;
  if (index == 0) return pad;
  pad.index = index;
  // Without the side's layer the index and side stand and the pad data stays as it was.
  auto layer = board ? gfGetSideLayer(board, pad.side) : nullptr;
  if (!layer) return pad;
  // An index past the layer's pads reads no pad data (it would read outside the pad arrays).
  if (index < 1 || index > layer->PadCount()) {
    // An index of 0 with the side still set tells the caller that the side is known but the pad
    // does not exist. With 40 pads, index 41 ends here and index 40 is read.
    pad.index = 0;
    return pad;
  }
  pad.x = layer->PadX(index);
  pad.y = layer->PadY(index);
  pad.width = layer->PadWidth(index);
  pad.height = layer->PadHeight(index);
  pad.type = layer->PadType(index);
  pad.shape = static_cast<int32_t>(layer->PadShape(index));
  pad.access = static_cast<int32_t>(layer->PadAccess(index));
  pad.netID = layer->PadNetID(index);
  return pad;
}

// ---- Builders of other windows ----

void gsAddCBThicknessNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board) {
  const std::string key = node.Key();  // the node stays while its placeholder goes
  gsRemovePlaceholderNode(tree, tree.Find(key + "None"));
  if (!board) return;
  // Six rows with the keys "CBPT|0" to "CBPT|5"; the same row number chooses the caption and the
  // thickness text.
  for (int32_t row = 0; row < 6; ++row) {
    const std::string childKey = key + "CBPT|" + platform::FormatInt(row);
    const std::string text =
        gfGetOuterThicknessCaption(board, row) + ", Thickness: " + gfGetOuterThicknessText(board, row);
    if (tree.Exists(childKey)) {
      // An existing row only gets its new text, so calling this again after a thickness change
      // updates the list without adding rows.
      tree.SetText(childKey, text);
      continue;
    }
    const platform::TreeNode* added =
        tree.Add(key, platform::TreeRelation::Child, {.key = childKey, .text = text, .tag = "CBPT|"});
    if (added) gsSetNodeImage(tree, *added, "CBLTHK|");
  }
}
void gsExpandCBPartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  auto parts = board.CB ? board.CB->Parts() : nullptr;
  // The null check is part of the loop condition, so a board without parts makes no pass and falls
  // through to the placeholder.
  for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
    auto part = parts->Item(i);
    // A part that has a device is passed over, whatever its part type.
    if (!part || part->Device()) continue;
    gfAddPartNode(tree, *part, key, gfGetCompletionColor(gfGetPartCompletionStatus(&node, *part), true), false);
  }
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
}
void gsExpandTestJetPlateNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate* plate) {
  const std::string key = node.Key();  // the node stays while its children go
  tree.RemoveChildren(key);
  if (auto jets = gfGetPlateObject(plate, "TJP|")) {
    for (int32_t k = 1; k <= jets->ElementCount(); ++k) {
      const int32_t id = jets->ElementID(k);
      // Elements with any other ID are left out of the list.
      if (id != 0 && id != 1) continue;
      // The key holds the element's position on the plate and not in this list: IDs 0, 5 and 1
      // give "TJ|1" and "TJ|3". The text has to be the element's tag, because
      // gfGetPartFromTestJetNode looks up the part by it.
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "TJ|" + std::to_string(k), .text = jets->ElementTag(k), .tag = "TJ|"});
    }
  }
  const platform::TreeNode* parent = tree.Find(key);
  if (parent && parent->Children().empty()) gsAddPlaceholderNode(tree, parent, "");
}
void gsAddCBPlacementNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board) {
  if (!board) return;
  const std::string key = node.Key();
  // The texts are worked out from the board on every call, so calling this again after the board
  // was moved or turned brings the three rows up to date.
  const std::pair<const char*, std::string> rows[] = {
      {"CBD|", "Datum " + gfFormatXY(board->XDatum(), board->YDatum())},
      {"CBO|", gfGetCBPlaceText(*board)},
      {"CBR|", "Rot: " + platform::FormatInt(board->Rotation(0))}};
  for (const auto& [kind, text] : rows) {
    const std::string childKey = key + kind;
    if (tree.Exists(childKey))
      tree.SetText(childKey, text);
    else
      tree.Add(key, platform::TreeRelation::Child, {.key = childKey, .text = text, .tag = kind});
    // Set for new and existing rows alike, since the add above gives no image.
    tree.SetImage(childKey, "PQ|");
  }
}
void gsAddBoardCollisionNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board) {
  // Without a board the node keeps the children it has.
  if (board) gsAddCollisionNodes(tree, node, *board);
}

void gsAddKeepOutSideNodes(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();  // the node stays while its children go
  tree.RemoveChildren(key);
  // The image key differs from the key suffix here: the "KOT|" node shows "TSK|" and the "KOB|"
  // node "BSK|", while the tag stays the suffix.
  for (const auto& [suffix, text, image] : {std::tuple<const char*, const char*, const char*>{"KOT|", "Top", "TSK|"},
                                            {"KOB|", "Bottom", "BSK|"}}) {
    const auto* child =
        tree.Add(key, platform::TreeRelation::Child, {.key = key + suffix, .text = text, .image = image, .tag = suffix});
    gsAddPlaceholderNode(tree, child, "None");
  }
}

}  // namespace qx
