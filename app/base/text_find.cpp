/*
 * Searches a text box for the dialog's text and replaces matches, one at a time or all in a run.
 * start_ ties the steps together: it is where the next search begins, and above 0 it also tells
 * the replace commands that a search has got somewhere.
 */
#include "app/base/text_find.h"

#include "app/base/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

bool TextFindDialog::pfFindNext(bool silent) {
  if (!box_) return false;
  const bool wholeWord = chkWholeWord == 1;
  const bool matchCase = chkMatchCase == 1;
  box_->SetHideSelection(false);
  if (txtFind.empty()) return false;
  const int32_t found = box_->Find(txtFind, start_, wholeWord, matchCase);
  if (found < 0) {
    if (!silent) platform::MsgBox("String not found!", platform::MsgBoxStyle::OK, kProgramTitle);
    start_ = 0;
    return false;
  }
  // One past the match's start, so even a match at position 0 leaves start_ above 0.
  start_ = found + 1;
  return true;
}

void TextFindDialog::psReplaceSelection() {
  if (!box_ || box_->SelectedText().empty()) return;
  // Read before the replacement, so the new text can be given the old text's format.
  const TextRunFormat format = box_->SelectionFormat();
  const int32_t end = box_->ReplaceSelection(txtReplace);
  box_->SetSelectionFormat(format);
  // The next search starts after the replaced text, never inside it.
  start_ = end;
}

void TextFindDialog::cmdFind_Click() { pfFindNext(false); }

void TextFindDialog::cmdReplace_Click(int32_t index) {
  if (index == 0) {
    // With start_ at 0 the first click only finds; the next one replaces that match and moves on.
    if (start_ > 0) psReplaceSelection();
    pfFindNext(false);
    return;
  }
  int32_t count = 0;
  do {
    if (start_ > 0) {
      psReplaceSelection();
      ++count;
    }
  } while (pfFindNext(true));
  platform::MsgBox("Replaced " + std::to_string(count) + " strings.", platform::MsgBoxStyle::OK,
                   kProgramTitle);
}

void TextFindDialog::Form_KeyDown(int32_t keyCode) {
  if (keyCode == kKeyEnter) cmdFind_Click();
}

}  // namespace qx
