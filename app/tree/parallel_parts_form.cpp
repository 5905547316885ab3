/*
 * Drives the parallel parts window: it builds the board's tree, fills its branches when they are
 * opened and writes the two reports. SetCB comes first, since it makes the root node that the
 * threshold edit looks for and sets the board object that the listings and reports read. The board
 * object is held by plain pointer and not owned, so it must outlive its use here. Long work is put
 * between BusyOn and BusyOff, which change display state that the window reads back. Cancel does
 * not stop running work; it leaves a flag for the next SetCB.
 */
#include "app/tree/parallel_parts_form.h"

#include <ctime>
#include <memory>

#include "app/base/today.h"
#include "app/base/busy_pointer.h"
#include "app/base/file_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/tree/power_supply_nodes.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {
namespace {

constexpr const char* kParallelRootKey = "Main|";

std::string ParallelReportShortDate() { return gfTodayIsoDate(); }

}  // namespace

void frmParallelParts::Form_Load() {
  cancelEnabled_ = false;
  unloaded_ = false;
}

// A null board object returns before the tree is cleared, so the old rows stay but clicks on them
// do nothing.
void frmParallelParts::SetCB(clsMyCircuitBoard* myCB) {
  myCB_ = myCB;
  if (!myCB_) return;
  tree_.Clear();
  // The flag is used up here, so a later SetCB fills the tree as usual. The tree has already been
  // cleared, and dropping the board object leaves the window empty.
  if (cancelPending_) {
    cancelPending_ = false;
    unloaded_ = true;
    myCB_ = nullptr;
    return;
  }
  unloaded_ = false;
  const std::string name = myCB_->CB ? myCB_->CB->Name() : std::string();
  const platform::TreeNode* root =
      tree_.Add("", platform::TreeRelation::Last, {.key = kParallelRootKey, .text = name, .image = "CB|"});
  if (!root) return;
  gfAddParallelPartsNode(tree_, *root);
  gfAddLowImpNetPairsNode(tree_, *root);
  cancelEnabled_ = false;
  tree_.SetExpanded(kParallelRootKey, true);
}

bool frmParallelParts::Form_KeyDown(int32_t keyCode, int32_t shift) {
  constexpr int32_t kControlKey = 17, kCtrlBit = 2;
  // Ctrl and Ctrl combinations leave before the key is recorded, so they don't count as the last
  // key pressed.
  if ((shift & kCtrlBit) != 0 || keyCode == kControlKey) return true;
  Program().window.lastKeyCode = keyCode;
  keySeen_ = true;
  return false;
}

void frmParallelParts::cmdCancel_Click() {
  if (platform::MsgBox("Cancel loading the parallel parts?", platform::MsgBoxStyle::YesNo, kProgramTitle) ==
      platform::MsgBoxResult::Yes)
    cancelPending_ = true;
}

void frmParallelParts::BusyOn() {
  statusText_ = "Building Parallel Nets";
  progressVisible_ = true;
  cancelEnabled_ = true;
}

void frmParallelParts::BusyOff() {
  progressVisible_ = false;
  // The count is read after the work, so it includes groups just built; without a board object it
  // is 0.
  countText_ = "Total Parallel Nets: " + std::to_string(myCB_ ? myCB_->ParallelPartsCount() : 0);
  cancelEnabled_ = false;
}

void frmParallelParts::tvParts_Expand(const platform::TreeNode& node) {
  if (node.Tag() == "PPRS|") {
    if (!myCB_) return;
    BusyPointerScope hourglass;
    BusyOn();
    // Must follow BusyOn, or the paint would show the state from before the work.
    if (showBusy) showBusy();
    try {
      myCB_->ExpandAllParallelPartsNode(tree_, node);
    } catch (...) {
      // The busy state is ended here too, as a throw would otherwise leave the progress display on
      // and Cancel enabled; the error then goes on to the caller.
      BusyOff();
      throw;
    }
    BusyOff();
  } else if (node.Tag() == "LINPS|") {
    progressVisible_ = false;
    if (myCB_) myCB_->ListNetPairs(tree_, node);
  } else {
    gsTreeNodeExpand(tree_, node, false);
  }
}

void frmParallelParts::tvParts_NodeClick(const platform::TreeNode& node) {
  if (myCB_) gsTreeNodeClick(tree_, node, lastButton_);
}

void frmParallelParts::mnuEdit_Click(int32_t index) {
  if (index != 0) return;
  const std::string caption = gfGetLowImpThresholdText(true);
  // An empty text means no threshold was kept, so the node and the cached pairs stay as they are.
  if (caption.empty()) return;
  const platform::TreeNode* root = tree_.Find(kParallelRootKey);
  if (!root) return;
  if (const platform::TreeNode* node = gfAddLowImpNetPairsNode(tree_, *root)) {
    const std::string key = node->Key();
    tree_.SetText(key, caption);
    // Collapsed and emptied down to a placeholder, so that the next expansion lists the pairs
    // again under the new threshold.
    tree_.SetExpanded(key, false);
    tree_.RemoveChildren(key);
    gsAddPlaceholderNode(tree_, tree_.Find(key), "");
  }
  // Runs even if the node could not be had, because cached pairs from the old threshold must not
  // be listed again.
  gsClearLoImpNetPairsOfFixture(myCB_);
}

void frmParallelParts::mnuPrint_Click(int32_t index) {
  if (index != 0 && index != 1) return;
  const std::string report = index == 0 ? "Parallel Parts Report" : "Low Impedance Net Pairs Report";
  std::string folder;
  // Without a settings store the folder stays empty and the prompt gets no start folder.
  if (const auto& store = platform::Services().settings)
    folder = store->GetSetting("Quorvex", "Settings", "DefaultFixtureDir", "");
  const std::string path = gfPromptSaveFileName(dialog_, "Print " + report, "txt", folder, "");
  if (path.empty() || !gfConfirmOverwrite(path)) return;
  gfPrintParallelPartsReport(index, path);
}

bool frmParallelParts::gfPrintParallelPartsReport(int32_t index, const std::string& path) {
  const std::string report = index == 0 ? "Parallel Parts Report" : "Low Impedance Net Pairs Report";
  MainWindow().SetWaitCursor(true);
  try {
    platform::FileTextWriter file(path);
    BusyOn();
    const std::string name = myCB_ && myCB_->CB ? myCB_->CB->Name() : std::string();
    file.Write(name + " " + report + "\r\n");
    file.Write((today ? today() : ParallelReportShortDate()) + "\r\n");
    file.Write("\r\n");
    if (myCB_) myCB_->PrintNetPairs(index, file);
    // Commit comes after the last write, so an error in an earlier step leaves the target file as
    // it was.
    file.Commit();
    BusyOff();
    MainWindow().SetWaitCursor(false);
    return true;
  } catch (const std::exception& e) {
    // The busy display and wait cursor are reset before the message box, which holds the program
    // until it is answered.
    BusyOff();
    MainWindow().SetWaitCursor(false);
    // The platform's own error type carries a Description, which is preferred to the general
    // what() text.
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    platform::MsgBox(
        "Error printing '" + path + "': " + (error ? error->Description() : std::string(e.what())),
        platform::MsgBoxStyle::OK, kProgramTitle);
    return false;
  }
}

}  // namespace qx
