#include "app/views/power_supply_clicks.h"

#include <memory>
#include <string>

#include "app/base/captions.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/power_supplies.h"
#include "app/tree/power_supply_nodes.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

std::shared_ptr<qsb::Net> PowerNodeNet(const platform::TreeNode& node, qsb::CircuitBoard& board) {
  auto nets = board.Nets();
  return nets ? gfGetNetFromNode(*nets, node) : nullptr;
}

void ShowPowerSupplyRow(int16_t index, bool visible, const std::string& caption = {}) {
  if (platform::Command* row = MenuForm().Row("mnuPowerSupply", index)) {
    row->visible = visible;
    if (!caption.empty()) row->caption = caption;
  }
}

}  // namespace

void gsPowerSupplyNodeClick(platform::TreeView& tree, const platform::TreeNode& node,
                            clsMyCircuitBoard& board) {
  qsb::CircuitBoard* cb = board.CB.get();
  if (!cb) return;
  auto net = PowerNodeNet(node, *cb);
  if (!net) return;
  const std::string key = node.Key();
  if (node.Tag() != "PWRSUP|") {
    gsEditPowerSupplyValue(tree, node, *cb, net.get());
    return;
  }
  bool deleted = false;
  const bool hasSupply = net->Power() != nullptr;
  ShowPowerSupplyRow(0, !hasSupply, "Add Power Supply To Net " + net->Name());
  ShowPowerSupplyRow(1, hasSupply);
  // The add item defines the supply on the net it names, the clicked node's.
  {
    const ScopedClickHandler handler(MenuForm(), "mnuPowerSupply", [&](int16_t index) {
      if (index == 0) gsDefinePowerSupply(board, net.get());
      if (index == 1 && platform::MsgBox("Delete the power supply?", platform::MsgBoxStyle::YesNo) ==
                            platform::MsgBoxResult::Yes)
        deleted = true;
    });
    MenuForm().Popup("EditPowerSupply");
  }
  if (deleted) {
    // The list the power node belongs to is built again: the first node whose Tag holds the Tag
    // of the power node's grandparent.
    const platform::TreeNode* found = tree.Find(key);
    const platform::TreeNode* grand = found && found->Parent() ? found->Parent()->Parent() : nullptr;
    const std::string grandTag = grand ? grand->Tag() : std::string();
    net->SetPower(nullptr);
    if (!grandTag.empty()) {
      gsReExpandNodeByTag(tree, grandTag);
      return;
    }
  }
  if (!tree.Exists(key)) return;
  tree.SetText(key, gfGetNetPowerCaption(*net));
  // The values are rebuilt here, so a tree without an expand handler shows them too.
  gsExpandPowerSupplyNode(tree, *tree.Find(key), net.get());
  if (net->Power()) {
    TreeBuildingScope building;
    tree.SetExpanded(key, true);
  }
}

bool gfPowerOrRelayNodeClick(platform::TreeView& tree, const platform::TreeNode& node,
                             clsMyCircuitBoard& board, int32_t button) {
  const std::string tag = node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
  if (platform::ContainsNoCase(tag, "PWRSUPS|")) {
    if (button == 2) {
      // A net's power node names its net on the add item: here it acts on the current net.
      ShowPowerSupplyRow(0, true, "Add Power Supply To Current Net");
      ShowPowerSupplyRow(1, false);
      RunCurrentNetPowerSupplyMenu();
    }
    return true;
  }
  if (node.Key().find("PWRSUP|") != std::string::npos) {
    gsPowerSupplyNodeClick(tree, node, board);
    return true;
  }
  if (tag == "GPRS|") {
    if (button == 2 && board.CB) gfAddGPRelayFromTree(*board.CB);
    return true;
  }
  if (tag == "GPR|") {
    if (button == 2 && board.CB) gsGPRelayNodeMenu(tree, node, *board.CB);
    return true;
  }
  return false;
}

void gsGPRelayNodeMenu(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board) {
  PopupChoices& c = MenuChoices();
  c.gEditGPRelayChoice = -1;
  c.gCardPreferenceChoice = -1;
  MenuForm().Popup("EditGPRelay");
  const int16_t choice = c.gEditGPRelayChoice;
  if (choice < 0) return;
  // The relay list names its nets: the parent's children are built again.
  const platform::TreeNode* parent = node.Parent();
  const std::string parentKey = parent ? parent->Key() : std::string();
  gsEditGPRelay(board, node, choice);
  if (!parentKey.empty()) gsReExpandNodeByKey(tree, parentKey);
}

}  // namespace qx
