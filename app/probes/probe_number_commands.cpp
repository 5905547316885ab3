#include "app/probes/probe_number_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_selection.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/board_tree_nodes.h"
#include "app/base/tree_helpers.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

namespace {

bool AskYesNoNumbering(const std::string& text, const std::string& title) {
  return platform::MsgBox(text, MsgBoxStyle::YesNo, title) == MsgBoxResult::Yes;
}

// An answer's number rounded to a Long (halves to even); false when it leaves the range.
bool RoundedLong(const std::string& text, int32_t& value) {
  const double v = std::nearbyint(platform::LeadingNumber(text));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// The normal cursor comes back also when the run fails.
template <typename Run>
void WithWaitCursor(Run run) {
  struct Restore {
    ~Restore() { MainWindow().SetWaitCursor(false); }
  };
  MainWindow().SetWaitCursor(true);
  Restore restore;
  run();
}

// The board of the current product with the instance number; none when no board has it.
std::shared_ptr<qsb::CircuitBoard> BoardByInstance(qsb::Product& product, int32_t instance) {
  for (const auto& board : product.CircuitBoards())
    if (board && board->Instance() == instance) return board;
  return nullptr;
}

}  // namespace

void gsClearProbeNumbers(int16_t mode) {
  clsMyFixture& fixture = CurrentMyFixture();
  switch (mode) {
    case 0:
      if (!AskYesNoNumbering("Clear all the Probe numbering?", "Edit Probes")) return;
      WithWaitCursor([&] { fixture.ClearAllTestPointNumbers(); });
      MainWindow().RedrawViewPorts();
      return;
    case 1: {
      const char* kTitle = "Clear TestPoint Numbers";
      const std::string first = platform::InputBox("Enter the starting TestPoint number.", kTitle, "0");
      int32_t start = 0, end = 0;
      if (first.empty() || !RoundedLong(first, start)) return;
      const std::string last =
          platform::InputBox("Enter the ending TestPoint number.", kTitle, std::to_string(start));
      if (last.empty() || !RoundedLong(last, end)) return;
      if (!AskYesNoNumbering("Clear the TestPoint numbers from " + std::to_string(start) + " to " +
                        std::to_string(end) + "?",
                    kTitle))
        return;
      const int32_t count = fixture.ClearTestPointNumbers(start, end);
      fixture.InitNumbersTaken();
      platform::MsgBox("Cleared " + std::to_string(count) + " probe numbers.");
      return;
    }
    case 2:
      if (!AskYesNoNumbering("Clear the Selected Probe numbering?", "Edit Probes")) return;
      WithWaitCursor([] { gfClearAllSelectedNumbers(); });
      MainWindow().RedrawViewPorts();
      return;
    case 3: {
      if (!AskYesNoNumbering("Clear Locked Probe numbering?", "Edit Probes")) return;
      int32_t count = 0;
      WithWaitCursor([&] { count = fixture.ClearLockedProbeNumbers(); });
      platform::MsgBox("Cleared " + std::to_string(count) + " locked probe numbers.", MsgBoxStyle::OK,
                       kProgramTitle);
      MainWindow().RedrawViewPorts();
      return;
    }
    default: return;
  }
}

int32_t gfGetHighestTestPointNumber() {
  int32_t highest = -10000;
  if (auto product = gfCurrentProduct())
    for (const auto& board : product->CircuitBoards()) {
      if (!board) continue;
      for (const auto& set : *board->Fixtures())
        for (int32_t i = 1; set && i <= set->TPCount(); ++i) highest = std::max(highest, set->TPNumber(i));
    }
  return highest == -10000 ? 0 : highest;
}

int32_t gfOffsetPanelNumbers(int32_t offset) {
  auto product = gfCurrentProduct();
  if (!product) return 0;
  int64_t running = offset == 0 ? gfGetHighestTestPointNumber() : 0;
  int32_t total = 0;
  const int32_t boards = product->CircuitBoards().Count();
  for (int32_t instance = 2; instance <= boards; ++instance) {
    auto board = BoardByInstance(*product, instance);
    // A board without sets is given an empty main set, so it still takes its share of the offset.
    auto set = board ? gfGetFixture(board.get(), "MFK|") : nullptr;
    if (!set) continue;
    if (offset != 0) running += offset;
    if (running > INT32_MAX || running < INT32_MIN) {
      platform::MsgBox(
          "The new probe numbers would leave the range of probe numbers (-2147483648 to 2147483647)! "
          "Boards from instance " +
              std::to_string(instance) + " on keep their numbers.",
          MsgBoxStyle::OK, "Edit Probes");
      break;
    }
    const int32_t n = gfAddOffsetToAllNumbers(set.get(), static_cast<int32_t>(running));
    if (n < 0) break;  // refused with its message: this board and the later ones keep their numbers
    total += n;
    if (offset == 0) running = gfGetHighestTestPointNumber();
  }
  Program().flags.gbDataChanged = true;
  return total;
}

void gsExpandProbeTreeNode(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();
  tree.Remove(key + "None");  // the placeholder child (gsAddPlaceholderNode's)
  if (auto board = gfGetMyCBFromNode(node)) {
    auto begins = [&](const char* prefix) { return platform::StartsWithNoCase(key, prefix); };
    auto holds = [&](const char* text) { return platform::ContainsNoCase(key, text); };
    if (begins("NT|"))
      board->ExpandNet(tree, node);
    else if (begins("TPXS|"))
      board->ExpandTestPointsOnNet(tree, node);
    else if (begins("TPA|"))
      board->ExpandTestPoints(tree, node, 4, 0, false);
    else if (begins("TPT|"))
      board->ExpandTestPoints(tree, node, 1, 0, false);
    else if (begins("TPB|"))
      board->ExpandTestPoints(tree, node, 2, 0, false);
    else if (holds("TX|") || holds("BX|"))
      board->ExpandPadsOnNet(tree, node);
    else if (holds("BPAD|") || holds("TPAD|"))
      board->ExpandPad(tree, node);
    else
      gsTreeNodeExpand(tree, node, false);
  }
  // The node may have been replaced while it was filled: ask the tree again.
  const platform::TreeNode* still = tree.Find(key);
  if (still && still->Children().empty()) gsAddPlaceholderNode(tree, still, "");
}

void gsProbeTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  const std::string& key = node.Key();
  if (platform::ContainsNoCase(key, "TPAD|") || platform::ContainsNoCase(key, "BPAD|")) {
    gsNodeClickPad(tree, node, button);
  } else if (platform::StartsWithNoCase(key, "NT|")) {
    gsNodeClickNet(tree, node, button, nullptr);
  } else if (platform::StartsWithNoCase(key, "PO|")) {
    if (auto board = gfGetMyCBFromNode(node)) board->NodeClickTestPoint(tree, node, button);
  } else {
    gsTreeNodeClick(tree, node, button);
  }
}

int32_t gfSelectFamilyGroupProbes(clsMyCircuitBoard& board, const platform::TreeNode& node) {
  for (int32_t n = 1; n <= 5; ++n)
    if (node.Tag() == "P" + std::to_string(n) + "|")
      return gfSelectTestPointsByFamilyAndSide(board.movCBTestPoints.get(), n, 0);
  return 0;
}

int32_t gfSelectResultNodeProbes(clsMyCircuitBoard& board, const platform::TreeView& /*tree*/,
                                 const platform::TreeNode& parent) {
  auto set = gfGetFixture(board.CB.get(), kMainFixtureKey);
  if (!set) return 0;
  int32_t count = 0;
  for (const platform::TreeNode* child : parent.Children()) {
    if (!child || child->Tag() != "PO|") continue;
    const std::string id = gfGetKeyPart("PO|", child->Key(), false);
    if (!qsb::gfStrIsLong(id)) continue;
    const int32_t index = set->TPIndex(id, qsb::qviListTestPoints::qvLTPByID);
    if (index <= 0) continue;
    gsSelectTestPoint(*set, index, true);
    ++count;
  }
  return count;
}

}  // namespace qx
