// Edits made from the project tree: the board node's menu and caption, schematic sheets, the
// minimum probe counts of the nets, a pad collection's access, and transfer and flex probes.
#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_clicks.h"
#include "app/model/net_test_flags.h"
#include "app/model/pads_collection.h"
#include "app/probes/probe_editing.h"
#include "app/tree/board_group_nodes.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/probe_view_menu.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The test point of a probe node: its index in the set by the ID in the key; 0 for none.
int32_t ProbeNodeIndex(const platform::TreeNode& node, qsb::Fixture& set) {
  int32_t id = 0;
  // A key whose "PO|" part is no integer gives 0, which both callers take as no probe and then do
  // nothing. The parsed number is printed again, so TPIndex gets bare digits.
  if (!platform::TryParseInt32(gfGetKeyPart("PO|", node.Key(), false), id)) return 0;
  return set.TPIndex(std::to_string(id), qsb::qviListTestPoints::qvLTPByID);
}

}  // namespace

void gsCBNodeClick(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board,
                   int32_t button) {
  if (button != 2) return;
  // The menu's commands can change the tree, so each later step looks the node up again by this
  // copy of the key and does not rely on `node` still being there.
  const std::string key = node.Key();
  // The menu, the caption and the schematic node each have their own try block: a failure in one
  // is swallowed and the next still runs, so the caption follows the board's visibility even after
  // a command that threw.
  try {
    TreeClicks().RunEditCircuitBoardMenu(board);
  } catch (...) {
  }
  try {
    if (const auto* n = tree.Find(key)) tree.SetText(key, gfSetHiddenMark(board.Visible(), n->Text()));
  } catch (...) {
  }
  try {
    // The schematic node is added when the board has a schematic by now and no "SKM|" node stands
    // under it yet; without the Exists test a second right click would add the same key again.
    if (const auto* n = tree.Find(key); n && gfCBHasSchematic(board) && !tree.Exists(key + "SKM|"))
      gfAddSchematicNode(tree, *n);
  } catch (...) {
  }
}

void gsSheetNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                      qsb::CircuitBoard& board) {
  // gsTreeItemNodeClick sends every node here whose key holds "SKM|", so the schematic group node
  // arrives as well; only a node tagged "SEK|" stands for a sheet.
  if (node.Tag() != "SEK|") return;
  auto sheet = gfGetDrawingFromNode(node, &board);
  if (!sheet) return;
  if (button != 2) {
    TreeClicks().SetCurrentSheet(board, sheet);
    return;
  }
  const std::string key = node.Key();
  // The choice is shared by many menus. It is set to -1 first, because a menu closed without a
  // choice would otherwise be read as the answer to an earlier one.
  MenuChoices().gMenuChoice = -1;
  MenuForm().Popup("EditSheetMenu");
  const int32_t choice = MenuChoices().gMenuChoice;
  if (choice == 0) {
    const std::string answer = platform::InputBox("Enter the new name", "Edit Sheet", sheet->Name());
    // An empty answer, whether cancelled or cleared, keeps the old name.
    if (answer.empty()) return;
    sheet->SetName(answer);
    tree.SetText(key, answer);
  } else if (choice == 2) {
    if (platform::MsgBox("Remove " + sheet->Name() + " from the circuit board?", platform::MsgBoxStyle::YesNo,
                         "") != platform::MsgBoxResult::Yes)
      return;
    // The sheet leaves the board by its own key, the node leaves the tree by the node's key; the
    // two keys are not interchangeable.
    board.Drawings()->Remove(sheet->Key());
    tree.Remove(key);
  }
}

void gsNetsNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                     int32_t button) {
  if (node.Tag() == "NMPC|") {
    MenuChoices().gMenuChoice = -1;
    MenuForm().Popup("NetsProbeCountMenu");
    // The board is tested only after the menu, so the menu also opens without one; its answer then
    // has no effect.
    if (MenuChoices().gMenuChoice != 0 || !board || !board->CB) return;
    if (platform::MsgBox("Clear all net minimum probe counts?", platform::MsgBoxStyle::YesNo, "") !=
        platform::MsgBoxResult::Yes)
      return;
    const int32_t n = gfClearMinProbeCounts(board->CB.get());
    platform::MsgBox("Cleared minimum probe counts from " + std::to_string(n) + " nets.", platform::MsgBoxStyle::OK,
                     "");
    return;
  }
  // Net nodes go to the net click, and what is left goes to the general item click, which takes
  // the board before the button.
  if (node.Tag() == "NT|") return gsNodeClickNet(tree, node, button, board);
  gsTreeItemNodeClick(tree, node, board, button);
}

void gsPadsCollectionNodeClick(const platform::TreeNode& node, clsMyCircuitBoard* board, int32_t button) {
  if (button != 2) return;
  MenuChoices().gMenuChoice = -1;
  MenuForm().Popup("SetPadGroupAccessMenu");
  const int32_t access = MenuChoices().gMenuChoice;
  // The menu's answer is cast to qviAccessType as it stands, so the order of the items in
  // "SetPadGroupAccessMenu" has to match the values of that type.
  if (!board || access < 0 || !platform::ContainsNoCase(node.Tag(), "PadsCol|")) return;
  auto pads = board->Pads();
  if (!pads) return;
  try {
    pads->SetPadAccess(node, static_cast<qsb::qviAccessType>(access), *board);
  } catch (const platform::Error&) {
    // A node of a group the board no longer has (its pads were reloaded): nothing is set, as
    // expanding that node lists nothing.
  }
}

void gsTransferProbeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                              qsb::Fixture* set) {
  if (!set) return;
  const int32_t index = ProbeNodeIndex(node, *set);
  if (index == 0) return;
  auto& flags = Program().flags;
  // Reset before anything else, so that a left click leaves -1 here and not the command of an
  // earlier right click.
  flags.treeTPMenuCommand = -1;
  if (button == 1) {
    MainWindow().SetCurrentTP(set, index, true);
    return;
  }
  // The menu answers for the right button only; any other leaves the code at -1.
  MenuChoices().gEditTPChoice = -1;
  RunTPOnNodeMenu(node, static_cast<int16_t>(button));
  flags.treeTPMenuCommand = MenuChoices().gEditTPChoice;
  const std::string key = node.Key();
  // Codes 1, 2 and 4 are carried out here. Any other code changes nothing in this function but
  // stays in treeTPMenuCommand.
  switch (flags.treeTPMenuCommand) {
    case 1: {
      int32_t number = 0;
      if (!gfPromptTestPointNumber(index, number, set)) return;
      tree.SetText(key, gfGetTPNodeText(*set, index, 4, ""));
      MainWindow().RedrawViewPorts();
      return;
    }
    case 2: {
      const std::string answer = platform::InputBox("Enter the new name!", "Edit Test Point", set->TPName(index));
      if (answer.empty()) return;
      set->SetTPName(index, answer);
      tree.SetText(key, gfGetTPNodeText(*set, index, 4, ""));
      flags.gbDataChanged = true;
      return;
    }
    case 4: {
      if (platform::MsgBox("Delete the current transfer probe?", platform::MsgBoxStyle::YesNo, "Edit Test Point") !=
          platform::MsgBoxResult::Yes)
        return;
      // From here on the index no longer stands for this probe, so the tree is brought up to date
      // by the node's key alone. A failure there is swallowed, so that the views are still redrawn
      // without the probe.
      set->TPDelete(index);
      flags.gbDataChanged = true;
      try {
        if (const auto* n = tree.Find(key)) gsRemoveChildNodes(tree, *n);
        tree.Remove(key);
      } catch (...) {
      }
      MainWindow().RedrawViewPorts();
      return;
    }
    default:
      return;
  }
}

void gsFlexProbeNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button,
                          qsb::Fixture* set) {
  if (!set) return;
  const int32_t index = ProbeNodeIndex(node, *set);
  if (index == 0) return;
  // The command is cleared on any button, though only a left click goes on to make the probe
  // current; a flex probe has no menu here.
  Program().flags.treeTPMenuCommand = -1;
  if (button == 1) MainWindow().SetCurrentTP(set, index, true);
}

}  // namespace qx
