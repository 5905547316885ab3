/*
 * Edits the shared net-name lists directly and keeps copies from opening time as the way back. An
 * edit changes the displayed items, which are then written whole over the selected tab's shared
 * list, so the Set commands see it before OK is pressed. OK keeps the lists, while Cancel, or
 * answering No on closing, copies the opening state back. Form_Load must run first, because it
 * takes those copies.
 */
#include "app/model/net_probe_window.h"

#include "app/model/board_tree_nodes.h"
#include "app/model/my_fixture.h"
#include "app/model/mod_nets.h"
#include "app/model/net_class_identifiers.h"
#include "app/model/net_name_lists.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/cb_nodes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"

namespace qx {

// The row position is the tab index used by SharedList and working_, so a new row needs a case
// there and a larger array. It is not the net test flag number: Critical is tab 2 but flag 4.
const std::array<NetProbeTab, 4> kNetProbeTabs = {{{"No Probe", "NoProbe"},
                                                   {"No Access", "NoAccess"},
                                                   {"Critical", "Critical"},
                                                   {"Dual Stage", "DualStage"}}};

namespace {

using platform::MsgBox;
using platform::MsgBoxResult;
using platform::MsgBoxStyle;

bool AskYesNoNetProbes(const std::string& question) {
  return MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) == MsgBoxResult::Yes;
}

std::vector<std::shared_ptr<qsb::CircuitBoard>> ProbeBoardsOf(const std::shared_ptr<qsb::Product>& product) {
  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards;
  if (product)
    for (const auto& b : product->CircuitBoards()) boards.push_back(b);
  return boards;
}

// Gives an empty list when no fixture is loaded, so the loops over it simply do nothing.
std::vector<std::shared_ptr<qsb::CircuitBoard>> FixtureBoardsToProbe() {
  if (!Program().myFixture) return {};
  return ProbeBoardsOf(Program().myFixture->Product());
}

}  // namespace

int32_t frmNetProbe::TabIndex() const {
  for (size_t i = 0; i < kNetProbeTabs.size(); ++i)
    if (tabKey_ == kNetProbeTabs[i].key) return static_cast<int32_t>(i);
  return -1;
}

// Returns the live list, not a copy. Any index outside 0 to 2 lands on the dual stage list, so a
// caller must rule out the -1 of TabIndex first.
std::vector<std::string>& frmNetProbe::SharedList(int32_t tab) const {
  NetNameLists& l = gNetNameLists();
  switch (tab) {
    case 0: return l.gasvNoProbeNets;
    case 1: return l.gasvNoAccessNets;
    case 2: return l.gasvCriticalProbeNets;
    default: return l.gasvDualStageNets;
  }
}

// Drops the empty element that stands for an empty list and forgets the selected row, which
// belonged to the former contents.
void frmNetProbe::psFillIdentifierList(const std::vector<std::string>& list) {
  listItems_.clear();
  listIndex_ = -1;
  for (const std::string& pattern : list)
    if (!pattern.empty()) listItems_.push_back(pattern);
}

void frmNetProbe::Form_Load() {
  autoChecked_ = Program().flags.setNetProbesOnLoad;
  for (size_t i = 0; i < working_.size(); ++i) working_[i] = SharedList(static_cast<int32_t>(i));
  psFillIdentifierList(working_[0]);
  tree_.Clear();
  for (const auto& board : FixtureBoardsToProbe()) {
    const auto* node = gfAddCBNode(tree_, nullptr, board.get());
    if (!node) continue;
    // The key is copied so that the node can be looked up afresh once the expansion has added to
    // the tree.
    const std::string key = node->Key();
    gsExpandNetProbeTypesNode(tree_, *node, board.get(), false);
    tree_.SetExpanded(key, true);
    const auto* again = tree_.Find(key);
    if (again && !again->Children().empty()) tree_.SetExpanded(again->Children().front()->Key(), true);
  }
  changed_ = false;
}

// An unknown key leaves the former items on display, but TabIndex is then -1 and an edit reaches
// no list.
void frmNetProbe::TabStrip1_Click(const std::string& key) {
  tabKey_ = key;
  const int32_t tab = TabIndex();
  if (tab >= 0) psFillIdentifierList(SharedList(tab));
}

void frmNetProbe::psEditIdentifierList(int32_t tab, int32_t index) {
  if (tab >= 0) {
    const std::string word = kNetProbeTabs[static_cast<size_t>(tab)].caption;
    if (index == 0) {
      const std::string text = platform::InputBox("Add " + word + " Net", word + " Nets", "");
      if (!text.empty()) listItems_.push_back(text);
    } else if (index == 2 && listIndex_ >= 0 && listIndex_ < static_cast<int32_t>(listItems_.size())) {
      // Rows after the deleted one move up, so the old index would now select a different pattern;
      // it is reset to none.
      listItems_.erase(listItems_.begin() + listIndex_);
      listIndex_ = -1;
    }
    std::vector<std::string>& list = SharedList(tab);
    list = listItems_;
    // Keeps element 0 in place: deleting the last pattern leaves one empty string, not an empty
    // vector.
    if (list.empty()) list.assign(1, std::string());
    changed_ = true;
  }
  gsMarkNetListsSettingsChanged();
}

void frmNetProbe::mnuEdit_Click(int32_t index) {
  if (index != 0 && index != 2) return;
  psEditIdentifierList(TabIndex(), index);
}

void frmNetProbe::mnuSet_Click(int32_t index) {
  const auto boards = ProbeBoardsOf(CurrentSession().CurrentProduct());
  if (index == 0) {
    for (const auto& b : boards) gsSetAllNetTestFlagsByName(*b, false);
  } else if (index == 2) {
    if (!AskYesNoNetProbes("This will clear all net class settings on the fixture. Continue?")) return;
    for (const auto& b : boards) gsSetAllNetTestFlagsByName(*b, true);
  } else if (index == 4) {
    // The automatic setting takes effect and is stored at once, without waiting for OK.
    autoChecked_ = !autoChecked_;
    Program().flags.setNetProbesOnLoad = autoChecked_;
    SaveTarnwickSetting("SetNetProbesOnLoad", autoChecked_ ? "True" : "False");
  }
}

void frmNetProbe::mnuReset_Click(int32_t index) {
  if (index != 0 && index != 1) return;
  const char* question = index == 0 ? "This will reclassify all fixed nets!  Continue?"
                                    : "This will reclassify all Ground nets!  Continue?";
  if (!AskYesNoNetProbes(question)) return;
  for (const auto& b : FixtureBoardsToProbe()) gsClearNetClass(b.get(), index == 0 ? 3 : 4);
}

// No menu opens here; the name is queued for whoever reads Popups().
void frmNetProbe::List1_MouseDown(int32_t button) {
  if (button == 2) popups_.push_back("Edit");
}

void frmNetProbe::RestoreWorkingCopies() {
  for (size_t i = 0; i < working_.size(); ++i) SharedList(static_cast<int32_t>(i)) = working_[i];
  // The settings data follows the lists back.
  gsMarkNetListsSettingsChanged();
}

// The edits are already in the shared lists, so nothing is copied. Clearing changed_ keeps a
// following Form_Unload from asking.
void frmNetProbe::cmdOK_Click() {
  changed_ = false;
  unloaded_ = true;
}

// Clears changed_ as OK does, but remembers it first, so that the settings are marked just when
// there was an edit to undo.
void frmNetProbe::cmdCancel_Click() {
  const bool edited = changed_;
  changed_ = false;
  for (size_t i = 0; i < working_.size(); ++i) SharedList(static_cast<int32_t>(i)) = working_[i];
  if (edited) gsMarkNetListsSettingsChanged();
  unloaded_ = true;
}

// OK and Cancel have already cleared changed_, so the question comes up when the window closes
// some other way with edits pending.
void frmNetProbe::Form_Unload() {
  if (changed_) {
    if (!AskYesNoNetProbes("Settings have changed. Save Changes?")) {
      RestoreWorkingCopies();
    } else {
      gsMarkNetListsSettingsChanged();
    }
    changed_ = false;
  }
  unloaded_ = true;
}

void frmNetProbe::TreeView1_Expand(const std::string& key) {
  const platform::TreeNode* node = tree_.Find(key);
  if (!node) return;
  const auto board = CurrentMyFixture().GetMyCBFromNode(node, false);
  gsExpandTesterNodeOnBoard(tree_, *node, board.get());
}

void frmNetProbe::TreeView1_NodeClick(const std::string& key, int32_t button) {
  if (const platform::TreeNode* node = tree_.Find(key)) gsTreeNodeClick(tree_, *node, button);
}

}  // namespace qx
