/*
 * Adds the project tree's nodes for a board's parts and fills them on expansion. A group is mostly
 * added with just a placeholder child, and its gsExpand function later swaps that for current
 * data. PartDetail makes the fixed children, while ListPartsUnder runs the board's parts through a
 * filter function for the counted lists. Nodes are tied together by keys, each child's key being
 * its parent's key plus more text, so code that changes a node's children finds the node again by
 * key. A static initialiser hands AddPartListNodes to the parts branch hook.
 */
#include "app/tree/part_nodes.h"

#include <set>
#include <vector>

#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/model/parts_branch.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// A scan port: more than 15 pins, a logic part, pins of the TCK, TMS, TDI and TDO kinds.
bool HasScanPort(qsb::Part& part) {
  // Pins are read only when these cheaper checks pass, so a logic part needs at least 16 pins to
  // go further.
  if (part.PinCount() <= 15 || part.PartType() != "LOGIC") return false;
  // A set, because several pins may share a kind; a part with TCK, TMS and TDI pins but no TDO pin
  // fails at the fourth lookup.
  std::set<qsb::qviBoundaryScanType> kinds;
  for (int32_t i = 1; i <= part.PinCount(); ++i) kinds.insert(part.PinBoundaryScanType(i));
  for (auto needed : {qsb::qviBoundaryScanType::qvBSTTCK, qsb::qviBoundaryScanType::qvBSTTMS,
                      qsb::qviBoundaryScanType::qvBSTTDI, qsb::qviBoundaryScanType::qvBSTTDO})
    if (!kinds.count(needed)) return false;
  return true;
}

// True at the first boundary-scan test, whatever else the part has; empty entries in the list are
// passed over.
bool HasScanTest(qsb::Part& part) {
  for (const auto& test : part.Tests())
    if (test && test->TestType() == qsb::qviPartTestType::qvPTTBoundaryScan) return true;
  return false;
}

// The kind serves as both key suffix and tag: under a parent key "X|", kind "PNS|" gives the key
// "X|PNS|" and the tag "PNS|". A parent can therefore hold one child of a kind.
const platform::TreeNode* PartDetail(platform::TreeView& tree, const std::string& parentKey,
                                     const std::string& kind, const std::string& text,
                                     const std::string& image, bool placeholder = false) {
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child,
                              {.key = parentKey + kind, .text = text, .image = image, .tag = kind});
  // The placeholder gives the node a child, so it can be expanded before its real children have
  // been read.
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  return node;
}

// Rebuilds a group's children: a part node per part the test takes; the placeholder for none.
int32_t ListPartsUnder(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board,
                       bool (*takes)(qsb::Part&, float), float threshold) {
  // The key is copied first, since the node is looked up again once its children have changed.
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  int32_t count = 0;
  if (auto parts = board.Parts())
    for (const auto& part : *parts) {
      // The try block covers one part, so a part that throws is left out and the loop goes on with
      // the next.
      try {
        if (!part || !takes(*part, threshold)) continue;
        // Counts nodes that were really made, not parts that passed the filter.
        if (gfAddPartNode(tree, *part, key, 0, false)) ++count;
      } catch (...) {
      }
    }
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
  return count;
}

}  // namespace

void gsExpandPartNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                      bool withTests) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // The old children are gone by now, so a missing board or part leaves the node with no children
  // and no placeholder.
  if (!board || !board->Parts()) return;
  auto part = gfGetPartFromNode(*board->Parts(), node);
  if (!part) return;
  PartDetail(tree, key, "PTYP|", "Type: " + part->PartType(), "PTYP|");
  PartDetail(tree, key, "PLC|",
             gfSideName(static_cast<int32_t>(part->Side())) + ": " +
                 gfFormatExtents(part->XCenter(), part->YCenter(), part->Width(), part->Height()),
             "PLC|");
  // The line needs a stored value, at least 4 pins and a caption that is not empty; a 2-pin part
  // with a value gets none.
  const std::string value = gfGetPartValueCaption(part.get());
  if (!part->Value().empty() && part->PinCount() >= 4 && !value.empty())
    PartDetail(tree, key, "PV|", "Value: " + value, "PV|");
  if (!part->Description().empty()) PartDetail(tree, key, "PDS|", "Desc: " + part->Description(), "PDS|");
  const auto& device = part->Device();
  if (device) PartDetail(tree, key, "PBM|", "PN: " + device->PartName(), "PBM|");
  if (!part->Page().empty()) PartDetail(tree, key, "PPG|", "Page: " + part->Page(), "PPG|");
  // A part listed below a device node already has "DV|" in its key, so it gets no device child;
  // otherwise device and part nodes could nest in turn.
  if (!device) {
    PartDetail(tree, key, "DV|", "Device: None", "");
  } else if (key.find("DV|") == std::string::npos) {
    tree.Add(key, platform::TreeRelation::Child,
             {.key = key + "DV|" + device->Key() + "|",
              .text = "Device: " + device->PartName(),
              .image = "DV|",
              .tag = "DV|"});
  }
  PartDetail(tree, key, "PKE|",
             "Package: " + (part->PackageRef().empty() ? std::string("None") : part->PackageRef()), "PKE|");
  // Pins and tests can be long lists, so they get placeholders and are read on their own
  // expansion.
  PartDetail(tree, key, "PNS|", "Pins: " + platform::FormatInt(part->PinCount()), "PNS|", true);
  if (withTests) PartDetail(tree, key, "PTS|", "Tests", "PTS|", true);
}

const platform::TreeNode* gfAddPartTypesNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return PartDetail(tree, parent.Key(), "PTYS|", "Part Types", "PTYS|", true);
}

const platform::TreeNode* gfAddBoundaryScanPartsNode(platform::TreeView& tree,
                                                     const platform::TreeNode& parent) {
  // This group takes no placeholder because its three children follow at once; if it cannot be
  // added, nothing is put below it.
  const auto* scan = PartDetail(tree, parent.Key(), "BSCAN|", "Boundary Scan", "BSCAN|");
  if (!scan) return nullptr;
  const std::string key = scan->Key();
  PartDetail(tree, key, "BSPTS|", "SCAN Parts", "BSPTS|", true);
  PartDetail(tree, key, "BS491|", "1149.1 Series RES", "BS491|", true);
  PartDetail(tree, key, "BS496|", "1149.6 Series CAP", "BS496|", true);
  return tree.Find(key);
}

const platform::TreeNode* gfAddNonPopPartsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return PartDetail(tree, parent.Key(), "HPSK|", "Non-Populated Parts", "HPSK|", true);
}

void gsExpandNonPopPartsNode(platform::TreeView& tree, qsb::CircuitBoard& board,
                             const platform::TreeNode& node) {
  const std::string key = node.Key();
  // This filter ignores the threshold, so the 0 passed has no effect.
  const int32_t n = ListPartsUnder(
      tree, node, board, [](qsb::Part& p, float) { return !p.Visible(); }, 0);
  if (const auto* counted = tree.Find(key)) gsSetNodeCount(tree, *counted, n);
}

void gsExpandBScanPartsNode(platform::TreeView& tree, qsb::CircuitBoard& board,
                            const platform::TreeNode& node) {
  const std::string key = node.Key();
  const int32_t n = ListPartsUnder(
      tree, node, board,
      [](qsb::Part& p, float) {
        // The cheap checks come before the walks over pins and tests. A 12-pin part can only get
        // in through a boundary-scan test, since HasScanPort wants 16 pins or more.
        return p.Visible() && p.PinCount() >= 8 && (HasScanPort(p) || HasScanTest(p));
      },
      0);
  if (const auto* counted = tree.Find(key)) gsSetNodeCount(tree, *counted, n);
}

void gsExpandPackageHeightsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::CircuitBoard& board, float threshold) {
  const std::string key = node.Key();
  // The limit travels as an argument because a lambda passed as a plain function pointer cannot
  // capture it. A part exactly as high as the limit is left out.
  const int32_t n = ListPartsUnder(
      tree, node, board, [](qsb::Part& p, float limit) { return p.PackageHeight() > limit; }, threshold);
  // The whole caption is rewritten, so an earlier count is replaced. Its height comes from the
  // device library state, so the threshold passed in has to be that same value for caption and
  // list to agree.
  tree.SetText(key, gfGetPackageHeightsCaption() + " (" + platform::FormatInt(n) + ")");
}

const platform::TreeNode* gfAddPackagesNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const std::string key = parent.Key() + "PKS|";
  // Returning here keeps a second call from adding the group or its height child twice.
  if (const auto* found = tree.Find(key)) return found;
  if (!PartDetail(tree, parent.Key(), "PKS|", "Packages", "PKS|")) return nullptr;
  PartDetail(tree, key, "PHS|", gfGetPackageHeightsCaption(), "PHS|", true);
  return tree.Find(key);
}

std::string gfGetPackageHeightsCaption() {
  return "Heights Greater Than: " + platform::FormatSingle(DeviceLib().PackageHeightThreshold);
}

namespace {

// The project tree's part list nodes of a board's parts branch, after its first level: boundary
// scan, part types, parallel, series, packages and non-populated parts.
void AddPartListNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& /*board*/) {
  const std::string key = parent.Key();
  using Builder = const platform::TreeNode* (*)(platform::TreeView&, const platform::TreeNode&);
  // The array's order is the order of the nodes in the tree. The parent is looked up again before
  // each builder, because the one before it has changed the tree.
  for (Builder add : {Builder{gfAddBoundaryScanPartsNode}, Builder{gfAddPartTypesNode},
                      Builder{gfAddParallelPartsNode}, Builder{gfAddSeriesPartsNode}, Builder{gfAddPackagesNode},
                      Builder{gfAddNonPopPartsNode}})
    if (const platform::TreeNode* again = tree.Find(key)) add(tree, *again);
}

// gsAddPartsTreeNodes, which the board's probes tree calls, reaches these builders through its hook.
const bool kPartListBuildersSet = [] {
  // Runs while static objects are initialised; the returned true only gives the constant a value.
  PartsBranchBuildersHook() = AddPartListNodes;
  return true;
}();

}  // namespace

}  // namespace qx
