/*
 * Turns a button click or the Enter key into one Find call on the window being searched, whose
 * answer is dropped.
 */
#include "app/base/grid_find.h"

namespace qx {

void FindDialog::cmdFind_Click() {
  const bool wholeWord = chkWholeWord != 0;
  if (txtFind.empty() || !searchForm_) return;
  // With option -1 neither branch runs and nothing is searched.
  if (optSearchRows == kCurrentColumn) {
    searchForm_->Find(txtFind, false, wholeWord);
  } else if (optSearchRows == kAllColumns) {
    searchForm_->Find(txtFind, true, wholeWord);
  }
}

void FindDialog::Form_KeyDown(int32_t keyCode) {
  if (keyCode == kKeyEnter) cmdFind_Click();
}

}  // namespace qx
