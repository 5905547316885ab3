/*
 * Shows the popup menu for a net, usually from its node in a project tree, and carries out the
 * command chosen. RunEditNetMenu clears the shared MenuChoices, sets the menu marks, installs the
 * click handlers and opens the popup. The handlers mostly just record a choice there; once Popup
 * returns, DispatchEditNet reads the choices and runs the first that applies. A choice left over
 * from an earlier popup would therefore run again, which is why the clearing comes first.
 */
#include "app/views/edit_net_menu.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_test_flags.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/completion.h"
#include "app/probes/macro_runs.h"
#include "app/probes/net_quota_scope.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/placement_selection.h"
#include "app/probes/rule_panels.h"
#include "app/testers/tree_completion.h"
#include "app/views/main_views.h"
#include "app/views/net_menu_marks.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/quiet_step.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr int32_t kExceedsNetCountRule = 10;

// The project tree that holds the node; null when none does.
platform::TreeView* TreeOfNetNode(const platform::TreeNode& node) {
  // The node found is compared by address, not just by key, so a tree holding another node with
  // the same key is not taken for the owner.
  for (int index = 0; index <= 9; ++index)
    if (platform::TreeView* tree = ProjectTree(index); tree && tree->Find(node.Key()) == &node) return tree;
  return nullptr;
}

// The Probes node shows the net's probes and its completion colour again.
void RefreshProbesNode(const platform::TreeNode* node, qsb::Net* net) {
  // Only a node tagged "TPXS|" shows probes; for other nodes, a null node or a null net nothing
  // changes, so callers can pass what they have.
  if (!node || node->Tag() != "TPXS|" || !net) return;
  platform::TreeView* tree = TreeOfNetNode(*node);
  if (!tree) return;
  const std::string key = node->Key();
  std::string text;
  const int32_t completion = gfGetNetProbeCompletion(net, text);
  tree->SetText(key, gfGetNetProbesCaption(net));
  const auto& colors = Program().flags.completionColors;
  // A completion outside 0 to 2 has no colour here: the caption is renewed and the old colour
  // stays.
  if (completion >= 0 && completion <= 2) tree->SetColor(key, colors[static_cast<size_t>(completion)]);
}


// The leading number of the text, halves to even; 0 when none can be read. False for an empty
// text, and for a number no 32-bit count holds, which is reported.
bool ReadProbeCount(const std::string& text, int32_t& count) {
  if (text.empty()) return false;
  // The leading number, blanks anywhere skipped ("1 2" is 12); no number reads as 0.
  const double value = platform::RoundHalfEven(platform::LeadingNumber(text));
  // Checked before the cast, because converting a double that does not fit into 32 bits is
  // undefined. "2.5" has become 2 and "3.5" 4 by now, while "3000000000" is refused with the
  // message.
  if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) {
    platform::MsgBox("The net probe count " + text + " is out of range.", platform::MsgBoxStyle::OK,
                     "Set Minimum Probe Count");
    return false;
  }
  count = static_cast<int32_t>(value);
  return true;
}

// Places probes with the side of the current placement step's group. Answering No to the rule
// question skips the placement and its message, but the step's results are still expanded and the
// views redrawn.
void PlaceProbesOnNetNode(clsNet& net, clsMyCircuitBoard& board, const platform::TreeNode* node) {
  auto step = gCurrentStep();
  auto group = step ? step->Group() : nullptr;
  bool go = true;
  bool over = false;
  // One question for an over-full net; the placement then asks nothing more.
  if (group) over = net.EnoughProbesOnNet(*group, group->Side(), board.colNets()->Count());
  if (over && gfPromptPlaceRuleConflict(kExceedsNetCountRule) == static_cast<int32_t>(platform::MsgBoxResult::No))
    go = false;
  if (go) {
    int32_t placed = 0;
    // Without a placement step or its group nothing is placed, and the count says so.
    if (step && group) {
      // The flag is up only during the placement. gfQuietStep passes over a failure, so the line
      // that lowers it is reached; RunEditNetMenu lowers it too when the whole command fails.
      Program().flags.gbManualPlacement = true;
      std::unique_ptr<NetQuotaConfirmedScope> confirmed;
      // Made only after a Yes to the question, and alive until the end of this block, so the
      // confirmation covers this one placement.
      if (over) confirmed = std::make_unique<NetQuotaConfirmedScope>();
      gfQuietStep([&] { placed = net.pfPlaceProbesOnNet(board, step.get(), true, 0, group->Side(), false, false); });
      Program().flags.gbManualPlacement = false;
    }
    platform::MsgBox("Placed " + std::to_string(placed) + " on net " + net.Name + "!", platform::MsgBoxStyle::OK,
                     "Place Probes On Net");
    RefreshProbesNode(node, net.mhrNet.get());
  }
  if (step) gsExpandStepResults(*step);
  MainWindow().RedrawViewPorts();
}

// The net test is fetched or added before the question, because its present count is the default
// answer.
void SetMinProbeCount(clsNet& net, const platform::TreeNode* node) {
  auto test = gfGetOrAddNetTest(net.mhrNet.get());
  if (!test) return;
  const std::string answer =
      platform::InputBox("Enter the net probe count.", "", std::to_string(test->MinProbeCount()));
  int32_t count = 0;
  // An empty answer, or a count too large to hold, changes nothing.
  if (!ReadProbeCount(answer, count)) return;
  test->SetMinProbeCount(count);
  Program().flags.gbDataChanged = true;
  RefreshProbesNode(node, net.mhrNet.get());
}

// Choices 0 to 8 set that net class, 10 toggles no-connect and 12 opens the net class window. Any
// other value returns early, without recolouring the pins.
void SetNetClassOnNode(clsNet& net, clsMyCircuitBoard& board, const platform::TreeNode* node, int16_t choice) {
  if (choice >= 0 && choice <= 8) {
    gfQuietStep([&] { gsSetNetClass(board.CB.get(), net.mhrNet.get(), choice); });
    // Only a "NCL|" node has the class as its text; a node of another kind keeps its caption.
    if (node && node->Tag() == "NCL|")
      if (platform::TreeView* tree = TreeOfNetNode(*node))
        tree->SetText(node->Key(), "Class: " + gfGetNetClassName(choice, false));
  } else if (choice == 10) {
    platform::Command* row = MenuForm().Row("mnuNetClass1", 10);
    // The row still shows the state before the click, so its opposite is the new value: a checked
    // row turns no-connect off. Without the row the net's own state is inverted.
    const bool noConnect = row ? !row->checked : !net.NoConnect();
    if (row) row->checked = noConnect;
    gfQuietStep([&] { gsSetNetNoConnect(&board, &net, noConnect); });
    gsShowNetGroupRules(net.mhrNet.get());
  } else if (choice == 12) {
    if (MainViews* views = gfMainViews()) views->Calls().ShowForm("frmNetClass");
  } else {
    return;
  }
  gsColorTreePinsByCompletion();
}

void DispatchEditNet(clsNet& net, clsMyCircuitBoard& board, const platform::TreeNode* node) {
  // A copy is taken, so a command that changes the shared choices does not alter which branch or
  // value is used here.
  const PopupChoices c = MenuChoices();
  if (c.gPlaceProbesOnNetChosen) {
    PlaceProbesOnNetNode(net, board, node);
  } else if (c.gDeleteNetProbesChosen) {
    // Stays 0 when the deletion fails inside the quiet step, and the message then reports 0
    // probes.
    int32_t deleted = 0;
    gfQuietStep([&] { deleted = net.DeleteProbes(); });
    platform::MsgBox("Deleted " + std::to_string(deleted) + " probes from " + net.Name + ".",
                     platform::MsgBoxStyle::OK);
    MainWindow().RedrawViewPorts();
    gsRefreshCurrentNetNode();
  } else if (c.gSetMinProbeCountChosen) {
    SetMinProbeCount(net, node);
  } else if (c.gNumberProbesOnNet) {
    int32_t count = 0;
    gfQuietStep([&] { count = board.NumberProbesOnNet(net, c.gNumberProbesIncrement); });
    platform::MsgBox("Numbered " + std::to_string(count) + " Probes on " + net.Name + ".", platform::MsgBoxStyle::OK);
    MainWindow().RedrawViewPorts();
  } else if (c.gNetClassChoice < 0 && c.mNetCoverageChoice >= 0) {
    // Coverage counts only when no net class was chosen; with both set, the class branch below
    // runs.
    gfQuietStep([&] { net.mhrNet->SetCoverage(static_cast<qsb::qviCoverage>(c.mNetCoverageChoice)); });
  } else if (c.gNetClassChoice >= 0) {
    SetNetClassOnNode(net, board, node, c.gNetClassChoice);
  }
}

}  // namespace

void gsInstallEditNetHandlers() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuEditNetOnNode", [](int16_t index) {
    PopupChoices& c = MenuChoices();
    if (index == 0) c.gPlaceProbesOnNetChosen = true;
    // The question is asked during the click, so the choice is recorded only on Yes; after No
    // there is nothing to dispatch.
    if (index == 2)
      c.gDeleteNetProbesChosen = platform::MsgBox("Delete all probes on net?", platform::MsgBoxStyle::YesNo,
                                                  "Edit Probes") == platform::MsgBoxResult::Yes;
    if (index == 4) c.gSetMinProbeCountChosen = true;
  });
  menu.SetClickHandler("mnuFindNet", [](int16_t index) {
    if (index != 0) return;
    // Finding the net acts at once and records no choice, so DispatchEditNet has nothing to do for
    // it.
    if (MainViews* views = gfMainViews()) views->Calls().TabToPads();
  });
}

void RunEditNetMenu(clsNet* net, const platform::TreeNode* node, clsMyCircuitBoard* board, bool /*noProbe*/) {
  if (!net || !net->mhrNet || !board) return;
  const std::string tag = node ? node->Tag() : std::string();
  PopupChoices& c = MenuChoices();
  c.gPlaceProbesOnNetChosen = c.gDeleteNetProbesChosen = c.gSetMinProbeCountChosen = false;
  c.gNumberProbesOnNet = c.gNumberProbesIncrement = false;
  c.mNetCoverageChoice = -1;
  c.gPowerSupplyChosen = c.gAddGPRelayChosen = false;
  c.gEditGPRelayChoice = -1;
  SetNetClassMenu(net);
  gsCheckNetProbeMenu(net->mhrNet.get());
  // Cleared after the menu marks are set, so a value left in these two by the marking is not
  // dispatched as the user's choice.
  c.gNetClassChoice = c.gNetProbeChoice = -1;
  gsInstallEditNetHandlers();
  MenuForm().SetViewMenusVisible();
  // The node's tag picks the menu: probes, net class, or the general one, which also serves a null
  // node because its tag is read as empty.
  const char* menu = tag == "TPXS|" ? "EditProbesOnNetMenu" : tag == "NCL|" ? "NetClassMenu1" : "EditNetOnNodeMenu";
  MenuForm().Popup(menu);
  // A failing step is passed over without a message and the command goes on.
  if (!gfQuietStep([&] { DispatchEditNet(*net, *board, node); })) Program().flags.gbManualPlacement = false;
}

void MainViews::RunEditNetMenu(clsNet* net, const platform::TreeNode& node, clsMyCircuitBoard* board,
                               bool noProbe) {
  // The qx:: is needed: inside the class the bare name would find this member and not the free
  // function.
  qx::RunEditNetMenu(net, &node, board, noProbe);
}

}  // namespace qx
