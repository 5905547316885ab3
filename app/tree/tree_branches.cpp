#include "app/tree/tree_branches.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/fixture/fixture_hardware.h"
#include "app/model/my_circuit_board.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

bool SideMatches(int32_t wanted, qsb::qviSides side) {
  if (wanted == 1) return side == qsb::qviSides::qvTop;
  if (wanted == 2) return side == qsb::qviSides::qvBottom;
  return true;
}

// Positions (from 1) of the set in list order: by name for list mode 1, by number otherwise
// (ties keep the set's order).
void SortForList(const qsb::Fixture& set, std::vector<int32_t>& positions, int32_t listMode) {
  if (listMode == 1) {
    std::vector<std::string> names(static_cast<size_t>(set.TPCount()) + 1);
    for (int32_t i : positions) names[static_cast<size_t>(i)] = set.TPName(i);
    std::stable_sort(positions.begin(), positions.end(), [&](int32_t a, int32_t b) {
      return platform::CompareNoCase(names[static_cast<size_t>(a)], names[static_cast<size_t>(b)]) < 0;
    });
  } else {
    std::vector<int32_t> numbers(static_cast<size_t>(set.TPCount()) + 1);
    for (int32_t i : positions) numbers[static_cast<size_t>(i)] = set.TPNumber(i);
    std::stable_sort(positions.begin(), positions.end(), [&](int32_t a, int32_t b) {
      return numbers[static_cast<size_t>(a)] < numbers[static_cast<size_t>(b)];
    });
  }
}

const platform::TreeNode* AddTPNode(platform::TreeView& tree, const std::string& parentKey,
                                    const qsb::Fixture& set, int32_t index, const std::string& extra) {
  const auto* node = gfAddTPNode(tree, parentKey, set, index, 4, extra);
  if (node) tree.SetTag(node->Key(), "PO|");
  return node;
}

}  // namespace

int32_t gfFillTestPointNodes(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::CircuitBoard* /*board*/, qsb::Fixture& set, int32_t side, int32_t listMode,
                             int16_t probeSize, bool listSkippedNumbers) {
  const std::string parentKey = node.Key();
  std::vector<int32_t> positions;
  const int32_t n = set.TPCount();
  positions.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    if (!SideMatches(side, set.TPSide(i))) continue;
    if (probeSize != 0 && set.TPFamily(i) != probeSize) continue;
    positions.push_back(i);
  }
  SortForList(set, positions, listMode);
  int32_t last = 0;
  for (int32_t i : positions) {
    const int32_t number = set.TPNumber(i);
    if (listSkippedNumbers && listMode != 1 && number > last + 1 && last > 0) {
      const std::string key = parentKey + "SKIP|" + platform::FormatInt(last + 1) + "|";
      tree.Add(
          parentKey, platform::TreeRelation::Child,
          {.key = key,
           .text = "Skipped: " + platform::FormatInt(last + 1) + " - " + platform::FormatInt(number - 1)});
    }
    if (listMode != 1) last = std::max(last, number);
    AddTPNode(tree, parentKey, set, i, "");
  }
  if (positions.empty()) gsAddPlaceholderNode(tree, &node, "None");
  return static_cast<int32_t>(positions.size());
}

void gsExpandNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* /*board*/, qsb::Fixture* set, qsb::Net* net,
                               int32_t listMode, const std::string& extra) {
  const std::string parentKey = node.Key();
  tree.RemoveChildren(parentKey);
  if (!set || !net) return;
  std::vector<int32_t> positions;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (set->TPNetID(i) == net->ID()) positions.push_back(i);
  SortForList(*set, positions, listMode);
  for (int32_t i : positions) AddTPNode(tree, parentKey, *set, i, extra);
}

std::string gfGetTPNodeText(const qsb::Fixture& set, int32_t index, int32_t /*displayMode*/,
                            const std::string& netName, int32_t /*listMode*/) {
  std::string text = gfGetTPNumberAndName(set, index);
  if (!netName.empty()) text += " (" + netName + ")";
  return text;
}

void gsReExpandNodeByTag(platform::TreeView& tree, const std::string& tag) {
  std::vector<std::string> keys;
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().begin(), tree.TopNodes().end());
  while (!stack.empty()) {
    const auto* n = stack.back();
    stack.pop_back();
    if (n->Tag().compare(0, tag.size(), tag) == 0) keys.push_back(n->Key());
    for (const auto* c : n->Children()) stack.push_back(c);
  }
  for (const auto& key : keys) {
    const auto* n = tree.Find(key);
    if (!n) continue;
    tree.RemoveChildren(key);
    if (tree.events.Populate) tree.events.Populate(*n);
  }
}

PadOfNode gfGetPadFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node) {
  PadOfNode pad;
  const std::string& key = node.Key();
  std::string field;
  if (key.find("TPAD|") != std::string::npos) {
    pad.side = 1;
    field = gfGetKeyPart("TPAD|", key, false);
  } else if (key.find("BPAD|") != std::string::npos) {
    pad.side = 2;
    field = gfGetKeyPart("BPAD|", key, false);
  }
  if (!pad.side || !board) return pad;
  int32_t index = 0;
  if (!platform::TryParseInt32(field, index)) index = 0;
  auto layer = gfGetSideLayer(board, pad.side);
  if (!layer || index < 1 || index > layer->PadCount()) return pad;
  pad.index = index;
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

void gsPadNodeClick(int32_t button, int32_t /*side*/, platform::TreeView& /*tree*/,
                    const platform::TreeNode& node, clsMyCircuitBoard& board) {
  if (button == 1) board.CenterOnPad(node);
}

std::string gfGetNodeKeyTail(const std::string& key) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < key.size()) {
    const size_t bar = key.find('|', start);
    if (bar == std::string::npos) {
      fields.push_back(key.substr(start));
      break;
    }
    fields.push_back(key.substr(start, bar - start));
    start = bar + 1;
  }
  auto isNumber = [](const std::string& f) {
    return !f.empty() &&
           std::all_of(f.begin(), f.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  for (size_t i = fields.size(); i-- > 0;) {
    if (fields[i].empty() || isNumber(fields[i])) continue;
    std::string tail = fields[i] + "|";
    if (i + 1 < fields.size() && isNumber(fields[i + 1])) tail += fields[i + 1] + "|";
    return tail;
  }
  return "";
}

// ---- Builders of other windows: recorded ----

TreeBuilderCalls& gTreeBuilderCalls() {
  auto& p = Program();
  if (!p.treeBuilderCalls) p.treeBuilderCalls = std::make_shared<TreeBuilderCalls>();
  return *p.treeBuilderCalls;
}

namespace {
void Record(const char* builder, const platform::TreeNode& node) {
  auto& calls = gTreeBuilderCalls();
  calls.calls.push_back(std::string(builder) + " " + node.Key());
  if (calls.failing == builder) platform::Raise(platform::err::kInvalidArgument, builder);
}
}  // namespace

void gsExpandUnassignedPartsNode(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsExpandUnassignedPartsNode", node);
}
void gfAddDevicesNode(platform::TreeView&, const platform::TreeNode& node) {
  Record("gfAddDevicesNode", node);
}
void gsExpandDeviceTypeNode(platform::TreeView&, const platform::TreeNode& node) {
  Record("gsExpandDeviceTypeNode", node);
}
void gsExpandDevicesNode(platform::TreeView&, const platform::TreeNode& node) {
  Record("gsExpandDevicesNode", node);
}
void gsExpandDeviceNodeParts(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsExpandDeviceNodeParts", node);
}
void gsExpandToolingHolesNode(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsExpandToolingHolesNode", node);
}
void gsAddCBThicknessNodes(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsAddCBThicknessNodes", node);
}
void gsExpandCBPartsNode(platform::TreeView&, const platform::TreeNode& node, clsMyCircuitBoard&) {
  Record("gsExpandCBPartsNode", node);
}
void gsExpandCBOutlineNode(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*, bool) {
  Record("gsExpandCBOutlineNode", node);
}
void gsExpandTreeNodeByKey(platform::TreeView&, const platform::TreeNode& node, clsMyCircuitBoard&, bool) {
  Record("gsExpandTreeNodeByKey", node);
}
void gsExpandTestJetPlateNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate* plate) {
  const std::string key = node.Key();  // the node stays while its children go
  gsRemoveChildNodes(tree, key);
  if (auto jets = gfGetPlateObject(plate, "TJP|")) {
    for (int32_t k = 1; k <= jets->ElementCount(); ++k) {
      const int32_t id = jets->ElementID(k);
      if (id != 0 && id != 1) continue;
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "TJ|" + std::to_string(k), .text = jets->ElementTag(k), .tag = "TJ|"});
    }
  }
  const platform::TreeNode* parent = tree.Find(key);
  if (parent && parent->Children().empty()) gsAddPlaceholderNode(tree, parent, "");
}
void gsAddCBPlacementNodes(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsAddCBPlacementNodes", node);
}
void gsAddCollisionNodes(platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard*) {
  Record("gsAddCollisionNodes", node);
}

void gsAddKeepOutSideNodes(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();
  for (const auto& [suffix, text] :
       {std::pair<const char*, const char*>{"KOT|", "Top"}, {"KOB|", "Bottom"}}) {
    const std::string childKey = key + suffix;
    const auto* child = tree.Find(childKey);
    if (!child)
      child = tree.Add(key, platform::TreeRelation::Child, {.key = childKey, .text = text, .tag = suffix});
    if (child && child->Children().empty()) gsAddPlaceholderNode(tree, child, "None");
  }
}

}  // namespace qx
