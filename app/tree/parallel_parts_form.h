#pragma once
// The parallel parts window ("Parallel Res, Ind, Cap  Parts") without its widgets: a tree of the
// current board with its "Parallel Parts" and "Low Impedance Net Pairs" nodes, the busy display
// while the groups are built, Cancel, the low-impedance threshold and the two text reports.
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/file_helpers.h"
#include "platform/ui/tree_view.h"

namespace qx {

class clsMyCircuitBoard;

class frmParallelParts {
 public:
  static constexpr const char* kCaption = "Parallel Res, Ind, Cap  Parts";

  platform::TreeView& Tree() { return tree_; }
  // The date line of the reports; the system's short date unless a test sets it.
  std::function<std::string()> today;

  void Form_Load();
  // Fills the tree for the board object; a pending Cancel unloads the window instead (and is
  // cleared).
  void SetCB(clsMyCircuitBoard* myCB);
  // "Cancel loading the parallel parts?" answered Yes: the next SetCB unloads the window (the
  // build of the groups itself always runs to its end).
  void cmdCancel_Click();
  // Paints the busy display before the groups are built (no events are let through meanwhile);
  // the Qt window sets it.
  std::function<void()> showBusy;
  void tvParts_MouseDown(int32_t button) { lastButton_ = button; }
  // A key on the window (Windows key code, Shift bits 1 Shift, 2 Ctrl, 4 Alt): true with Ctrl
  // held (the Ctrl key itself too), when the main board view takes the focus; any other key is
  // the program's last key pressed, which stops a long run that polls for it.
  bool Form_KeyDown(int32_t keyCode, int32_t shift);
  bool KeySeen() const { return keySeen_; }
  // "PPRS|" builds the groups under the busy display and lists them, "LINPS|" lists the
  // low-impedance pairs, any other node expands as in the project tree.
  void tvParts_Expand(const platform::TreeNode& node);
  void tvParts_NodeClick(const platform::TreeNode& node);
  // Edit 0: asks for the threshold; a kept one renews the low-impedance node, empties it and
  // clears the cached pairs.
  void mnuEdit_Click(int32_t index);
  // Print 0 the parallel parts, 1 the low-impedance net pairs: asks for the file and writes it.
  void mnuPrint_Click(int32_t index);
  // Writes the report to the path (replacing the file only when all was written); false after
  // the message "Error printing '...'".
  bool gfPrintParallelPartsReport(int32_t index, const std::string& path);

  bool CancelEnabled() const { return cancelEnabled_; }
  bool CancelPending() const { return cancelPending_; }
  bool ProgressVisible() const { return progressVisible_; }
  const std::string& StatusText() const { return statusText_; }
  const std::string& CountText() const { return countText_; }
  bool Unloaded() const { return unloaded_; }
  clsMyCircuitBoard* MyCB() const { return myCB_; }
  CommonDialog& Dialog() { return dialog_; }

 private:
  void BusyOn();
  void BusyOff();

  platform::TreeView tree_;
  clsMyCircuitBoard* myCB_ = nullptr;
  CommonDialog dialog_;
  int32_t lastButton_ = 1;
  bool cancelPending_ = false;
  bool cancelEnabled_ = false;
  bool progressVisible_ = false;
  bool unloaded_ = false;
  bool keySeen_ = false;
  std::string statusText_;
  std::string countText_;
};

}  // namespace qx
