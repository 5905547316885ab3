// Compare marks in the trees and views.
#include "app/analysis/compare_marks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "app/analysis/compare_state.h"
#include "app/base/captions.h"
#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/power.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The key and tag of the project trees' compare node.
constexpr const char* kCompareNodeKey = "CCBS|";

// Entry 0 is the colour for a difference and entry 2 the one for no difference. Both come from the
// program-wide colour set that the compare options form edits, so a newly saved colour shows only
// once the trees are marked again.
int32_t MarkColor(bool changed) { return Program().flags.completionColors[changed ? 0 : 2]; }

// Walks the tree depth first with its own stack, parents before children. Roots and children are
// pushed in reverse so that they pop in tree order: with roots A (children A1, A2) and B, the
// visits run A, A1, A2, B. The stack holds plain node pointers, so a visitor may recolour or
// retitle nodes but must not remove any.
void ForEachTreeNode(platform::TreeView& tree, const std::function<void(const platform::TreeNode&)>& visit) {
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    visit(*node);
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
}

bool SameTag(const platform::TreeNode& node, const char* tag) {
  return platform::EqualsNoCase(node.Tag(), tag);
}

// A part without a device yields an empty name, so two parts without devices compare as equal and
// one without differs from one with a named device.
std::string DevicePartName(const qsb::Part& part) {
  return part.Device() ? part.Device()->PartName() : std::string();
}

std::string PowerName(const qsb::Net& net) { return net.Power() ? net.Power()->Name() : std::string(); }

// Empty board slots are skipped here, which is why the product-wide functions below can work on a
// reference without a check of their own.
template <class Each>
void ForEachBoardOf(qsb::Product& product, Each each) {
  for (const auto& board : product.CircuitBoards())
    if (board) each(*board);
}

// The number of a value text: the code form ("4K7", "R47") or an engineering text.
double EngValueNumber(const std::string& text) {
  // A result of 0 is ambiguous, as it may mean a true zero-ohm code or no code at all; the flag
  // tells them apart.
  bool zeroOhm = false;
  const float code = gfConvRKMToSng(text, zeroOhm);
  if (code != 0 || zeroOhm) {
    // The code reading counts only if a digit follows the first R, K or M. "4K7" is taken as a
    // code, while "10K" ends at its letter and goes on to the engineering conversion.
    const size_t letter = text.find_first_of("RrKkMm");
    if (letter != std::string::npos && letter + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[letter + 1])))
      return code;
  }
  return gfConvEngFormatToSng(text);
}

}  // namespace

// One cursor moves through the text: blanks, sign, digits, then either the code form or a decimal
// part with multiplier and unit. "LM358" fails because no digit is read before the L, which is
// neither a code letter nor a decimal mark.
bool gfIsEngValueText(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skipBlanks();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t start = i;
  auto digits = [&] {
    const size_t from = i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > from;
  };
  // Finding no digits is not yet a failure, since "R47" and ".5" both start without one.
  bool any = digits();
  // The code form: digits, one of R K M, digits ("4K7", "R47", "2R2").
  if (i < n && std::string("RrKkMm").find(text[i]) != std::string::npos && i + 1 < n &&
      std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
    // After the second run of digits only blanks may follow, so "4K7" ends the text and passes
    // while "4K7F" is refused.
    ++i;
    digits();
    skipBlanks();
    return i == n;
  }
  // A comma serves as the decimal mark too, so "4,7" reads like "4.7". Digits on either side of
  // the mark are enough: "5." and ".5" pass, a lone "." does not.
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    ++i;
    any = digits() || any;
  }
  if (!any || i == start) return false;
  skipBlanks();
  std::string rest = text.substr(i);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  if (rest.empty()) return true;
  // At most one multiplier, then at most a unit.
  static const char* const kMultipliers[] = {"meg", "p", "n", "u", "\xC2\xB5", "m", "k", "M", "G", "K"};
  // The first match wins and case counts. "meg" has to stand before "m", otherwise "10meg" would
  // lose only its m and leave "eg", which is no unit.
  for (const char* m : kMultipliers) {
    const std::string mult(m);
    if (rest.compare(0, mult.size(), mult) == 0) {
      rest.erase(0, mult.size());
      break;
    }
  }
  // The empty entry accepts a bare multiplier such as "10K". For "4.7uF" the u is already gone and
  // "F" is matched here.
  static const char* const kUnits[] = {"", "Ohm", "ohm", "Ohms", "F", "Farad", "H", "Henry", "R"};
  for (const char* u : kUnits)
    if (platform::EqualsNoCase(rest, u)) return true;
  return false;
}

// The cheap text comparisons come first, and numbers are worked out only when both texts read as
// values. A value present on one part alone ends up as changed, because an empty text is not a
// number.
bool gfPartValueChanged(qsb::Part& part1, qsb::Part& part2) {
  const std::string v1 = part1.Value(), v2 = part2.Value();
  if (v1.empty() && v2.empty()) return false;
  if (platform::EqualsNoCase(v1, v2)) return false;
  // LM358 against LM324 is a change; 10K against 10000 is not.
  if (!gfIsEngValueText(v1) || !gfIsEngValueText(v2)) return true;
  // The tolerance is one millionth of the larger amount, so it suits picofarads and megohms alike:
  // around 10000 a difference up to 0.01 is ignored. Two zeros give 0 > 0 and count as unchanged.
  const double a = EngValueNumber(v1), b = EngValueNumber(v2);
  // Singles of one value written two ways ("100n", "0.1u") may differ in the last bit.
  return std::fabs(a - b) > 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

bool gfNetAttributesSame(qsb::Net& net1, qsb::Net& net2) {
  if (net1.Class() != net2.Class()) return false;
  if (!platform::EqualsNoCase(net1.FamilyRef(), net2.FamilyRef())) return false;
  // Power is compared last: neither net having a supply is a match, a supply on one side only is a
  // difference, and two supplies are compared by name without regard to case.
  if (!net1.Power() && !net2.Power()) return true;
  if (!net1.Power() || !net2.Power()) return false;
  return platform::EqualsNoCase(PowerName(net1), PowerName(net2));
}

void gsMarkPartTreeChanges(platform::TreeView& tree, qsb::Part* part1, qsb::Part* part2) {
  ForEachTreeNode(tree, [&](const platform::TreeNode& node) {
    // With no partner there is nothing to compare, so each node, whatever its tag, gets the
    // unchanged colour; this also wipes marks left from an earlier pair.
    if (!part1 || !part2) {
      tree.SetColor(node.Key(), MarkColor(false));
      return;
    }
    qsb::Part& a = *part1;
    qsb::Part& b = *part2;
    bool changed = false;
    if (SameTag(node, "PART|")) {
      changed = !platform::EqualsNoCase(a.Name(), b.Name());
    } else if (SameTag(node, "PTYP|")) {
      changed = !platform::EqualsNoCase(a.PartType(), b.PartType());
    } else if (SameTag(node, "PLC|")) {
      // The centres are compared as they stand, each axis on its own, with a small allowance for
      // rounding. A shift of 0.001 in X alone marks the node.
      changed = std::fabs(static_cast<double>(a.XCenter()) - b.XCenter()) > 0.00001 ||
                std::fabs(static_cast<double>(a.YCenter()) - b.YCenter()) > 0.00001;
    } else if (SameTag(node, "PV|")) {
      changed = gfPartValueChanged(a, b);
    } else if (SameTag(node, "DV|")) {
      changed = !platform::EqualsNoCase(DevicePartName(a), DevicePartName(b));
    } else if (SameTag(node, "PKE|")) {
      changed = !platform::EqualsNoCase(a.PackageRef(), b.PackageRef());
    } else if (SameTag(node, "PNS|")) {
      changed = a.PinCount() != b.PinCount();
    } else {
      // A node with any other tag keeps the colour it already has.
      return;
    }
    tree.SetColor(node.Key(), MarkColor(changed));
  });
}

// Works like the part tree: the node's tag picks the one attribute to compare, and a missing net
// turns all nodes to the unchanged colour.
void gsMarkNetTreeChanges(platform::TreeView& tree, qsb::Net* net1, qsb::Net* net2) {
  ForEachTreeNode(tree, [&](const platform::TreeNode& node) {
    if (!net1 || !net2) {
      tree.SetColor(node.Key(), MarkColor(false));
      return;
    }
    qsb::Net& a = *net1;
    qsb::Net& b = *net2;
    bool changed = false;
    if (SameTag(node, "NT|")) {
      changed = !platform::EqualsNoCase(a.Name(), b.Name());
    } else if (SameTag(node, "NSI|")) {
      changed = a.Side() != b.Side();
    } else if (SameTag(node, "NPRA|")) {
      // This node sums up class, family and power, so it can be marked when the nodes below for
      // the single attributes are not.
      changed = !gfNetAttributesSame(a, b);
    } else if (SameTag(node, "NCL|")) {
      changed = a.Class() != b.Class();
    } else if (SameTag(node, "FMN|")) {
      changed = !platform::EqualsNoCase(a.FamilyRef(), b.FamilyRef());
    } else if (SameTag(node, "PWRSUP|")) {
      // Only two supplies with different names count here. A supply on one net alone shows up
      // through the combined attributes check instead.
      changed = a.Power() && b.Power() && !platform::EqualsNoCase(PowerName(a), PowerName(b));
    } else if (SameTag(node, "PON|")) {
      changed = a.PinCount() != b.PinCount();
    } else {
      return;
    }
    tree.SetColor(node.Key(), MarkColor(changed));
  });
}

void gsRefreshTreeCompareNodes(platform::TreeView& tree) {
  const CompareState& state = gCompareState();
  // The locked pointers keep both boards alive for the whole walk. A board that is gone gives null
  // and matches no node.
  const auto cb1 = state.CompareCB1.lock(), cb2 = state.CompareCB2.lock();
  ForEachTreeNode(tree, [&](const platform::TreeNode& node) {
    if (SameTag(node, "CB|")) {
      auto record = gfGetMyCBFromNode(node);
      // This leaves only the current node as it is; the walk goes on with the next.
      if (!record || !record->CB) return;
      const qsb::CircuitBoard* board = record->CB.get();
      // The caption is built afresh from the board each time, so prefixes never pile up and a
      // board that has left the compare gets its plain caption back.
      const std::string caption = gfGetCircuitBoardCaption(board, false);
      if (cb1 && board == cb1.get())
        tree.SetText(node.Key(), "Compare 1: " + caption);
      else if (cb2 && board == cb2.get())
        tree.SetText(node.Key(), (state.CBsAligned ? "Compare 2: " : "Compare 2: (Not Aligned) ") + caption);
      else
        tree.SetText(node.Key(), caption);
    } else if (SameTag(node, "CCBS|")) {
      tree.SetText(node.Key(),
                   state.CBsAligned ? "Compare Circuit Boards" : "Compare Circuit Boards (Not Aligned)");
    }
  });
}

void gsRefreshCompareNodes() {
  const CompareState& state = gCompareState();
  // Both boards must still exist; a compare that has lost one adds no node.
  const bool compared = state.CompareCB1.lock() && state.CompareCB2.lock();
  for (int index : {trees::kCircuitBoard, trees::kFixture}) {
    platform::TreeView* tree = ProjectTree(index);
    if (!tree) continue;
    // A compare of two boards gets its node, the last of the roots; the refresh below captions it.
    if (compared && !tree->Exists(kCompareNodeKey))
      if (const platform::TreeNode* node =
              tree->Add("", platform::TreeRelation::Last, {kCompareNodeKey, "", "", kCompareNodeKey}))
        gsSetNodeImage(*tree, *node, "");
    // Runs without a current compare as well, so that old "Compare 1: " and "Compare 2: " prefixes
    // are taken off.
    gsRefreshTreeCompareNodes(*tree);
  }
}

// Parts become transparent along with the fixed colour; gsClearCBCompareColor is the counterpart
// that undoes both settings.
void gsSetCBCompareColor(qsb::CircuitBoard& board, int32_t color) {
  board.SetFixedColor(color);
  for (const auto& part : *board.Parts()) part->SetFillStyle(qsb::qviFillStyle::qvFillTransparent);
}

void gsSetCompareColor(qsb::Product& product, int32_t color) {
  ForEachBoardOf(product, [&](qsb::CircuitBoard& b) { gsSetCBCompareColor(b, color); });
}

// Parts are set to solid fill, not to a remembered style, so a part that was transparent before
// the compare comes back solid.
void gsClearCBCompareColor(qsb::CircuitBoard& board) {
  board.SetFixedColor(0);
  for (const auto& part : *board.Parts()) part->SetFillStyle(qsb::qviFillStyle::qvFillSolid);
}

void gsClearCompareColors(qsb::Product& product) {
  ForEachBoardOf(product, [](qsb::CircuitBoard& b) { gsClearCBCompareColor(b); });
}

// Outline layers are passed over, not switched on: one that was hidden beforehand stays hidden.
// gsResetCBViews brings parts and layers back.
void gsShowCBOutlineOnly(qsb::CircuitBoard& board) {
  board.Parts()->SetVisible(false);
  for (const auto& layer : *board.Layers()) {
    if (layer->LayerType() == qsb::qviLayerTypes::qvLTOutline) continue;
    layer->SetViewBottom(false);
    layer->SetViewTop(false);
  }
}

void gsShowOutlinesOnly(qsb::Product& product) {
  ForEachBoardOf(product, [](qsb::CircuitBoard& b) { gsShowCBOutlineOnly(b); });
}

void gsResetCBViews(qsb::CircuitBoard& board) {
  board.Parts()->SetVisible(true);
  board.Layers()->ResetViews();
}

void gsResetProductViews(qsb::Product& product) {
  ForEachBoardOf(product, [](qsb::CircuitBoard& b) { gsResetCBViews(b); });
}

}  // namespace qx
