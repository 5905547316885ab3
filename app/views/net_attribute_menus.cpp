/*
 * Runs the popup menus that change a net's clock type, class and power supply. The clock type
 * comes back through the shared MenuChoices() and is read once Popup returns; the class and power
 * supply menus instead install a click handler that lives only as long as the call. Those two act
 * on the current net, looked up at the moment of the click, while the clock type menu takes its
 * net from a tree node.
 */
#include "app/views/net_attribute_menus.h"

#include <memory>
#include <string>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/mod_nets.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/testers/power_supplies.h"
#include "app/tree/power_supply_nodes.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The first highlighted net of the current board, with that board; null parts when missing.
std::shared_ptr<qsb::Net> NetAttrCurrentNet(std::shared_ptr<qsb::CircuitBoard>& board) {
  board = CurrentSession().CurrentBoard();
  if (!board || !board->Nets()) return nullptr;
  return board->Nets()->Current(qsb::qviWhichNet::qvNet1);
}

void NetAttrShowClassWindow() {
  if (MainViews* views = gfMainViews()) views->Calls().ShowForm("frmNetClass");
}

}  // namespace

void SetClockTypeMenu(qsb::Net* net) {
  int32_t current = 0;
  // Without a net or a test for the current tester, row 0 is checked.
  if (net)
    if (auto test = gfGetNetTest(net, Program().tables.currentTesterKey))
      current = static_cast<int32_t>(test->ClockType());
  for (int16_t i = 0; i <= 3; ++i)
    if (platform::Command* row = MenuForm().Row("mnuClockType", i)) row->checked = i == current;
}

void RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& node) {
  auto myNet = board.GetMyNetFromNode(node);
  if (!myNet || !myNet->mhrNet) return;
  qsb::Net* net = myNet->mhrNet.get();
  // Copied before the menu opens, so the label can be updated afterwards without relying on the
  // node; Exists covers a node that went away meanwhile.
  const std::string key = node.Key();
  PopupChoices& choices = MenuChoices();
  // The choice is shared state, so it is reset first. A menu closed without a choice then leaves
  // -1 and not the previous pick.
  choices.mClockTypeChoice = -1;
  SetClockTypeMenu(net);
  MenuForm().Popup("ClockTypeMenu");
  const int16_t chosen = choices.mClockTypeChoice;
  if (chosen < 0 || chosen > 3) return;
  // The test is added only after a valid choice, so closing the menu creates nothing.
  auto test = gfGetOrAddNetTest(net);
  if (!test) return;
  test->SetClockType(static_cast<qsb::qviClockType>(chosen));
  if (tree.Exists(key)) tree.SetText(key, "Type: " + gfGetClockTypeName(chosen));
}

void RunNetClassMenu(bool power) {
  const char* control = power ? "mnuNetPower" : "mnuNetGround";
  // Row 2 opens the class window and row 0 sets the class directly, 3 for power and 4 for ground.
  // Other rows do nothing.
  const ScopedClickHandler handler(MenuForm(), control, [power](int16_t index) {
    if (index == 2) return NetAttrShowClassWindow();
    if (index != 0) return;
    std::shared_ptr<qsb::CircuitBoard> board;
    auto net = NetAttrCurrentNet(board);
    // Power nets are kept as the fixed class: there is no class of their own.
    if (net) gsSetNetClass(board.get(), net.get(), power ? 3 : 4);
  });
  MenuForm().Popup(power ? "NetClassPowerMenu" : "NetClassGroundMenu");
}

// Deletes nothing itself: true tells the caller that row 1 was chosen and confirmed. Defining a
// supply, dismissing the menu or answering No gives false.
bool RunCurrentNetPowerSupplyMenu() {
  bool deleteChosen = false;
  const ScopedClickHandler handler(MenuForm(), "mnuPowerSupply", [&deleteChosen](int16_t index) {
    if (index == 0) {
      std::shared_ptr<qsb::CircuitBoard> board;
      auto net = NetAttrCurrentNet(board);
      // Only a missing board or per-board object is reported here.
      auto my = board ? gfGetMyCB(board.get()) : nullptr;
      if (!my) {
        platform::MsgBox("No net selected! Select a current net.");
        return;
      }
      gsDefinePowerSupply(*my, net.get());  // reports a missing net itself
    } else if (index == 1) {
      deleteChosen = platform::MsgBox("Delete the power supply?", platform::MsgBoxStyle::YesNo) ==
                     platform::MsgBoxResult::Yes;
    }
  });
  MenuForm().Popup("EditPowerSupply");
  return deleteChosen;
}

}  // namespace qx
