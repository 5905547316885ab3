#pragma once
// The small shared "Find" window's behaviour (frmFind): it collects a search text, "Find Whole
// Word Only" and the column choice, and asks the window that opened it to find the next match;
// the searching, and the message when nothing is found, belong to that window.
#include <cstdint>
#include <string>

namespace qx {

// A window whose list or grid the find window searches.
class FindTarget {
 public:
  virtual ~FindTarget() = default;
  // Finds and selects the next match; allColumns false searches the current column only.
  virtual bool Find(const std::string& text, bool allColumns, bool wholeWord) = 0;
};

class FindDialog {
 public:
  static constexpr int32_t kCurrentColumn = 0;
  static constexpr int32_t kAllColumns = 1;
  static constexpr int32_t kKeyEnter = 13;

  // The window to search (the last caller wins); it must outlive the dialog or be released by
  // Form_Unload first.
  void SetSearchForm(FindTarget* form) { searchForm_ = form; }
  FindTarget* SearchForm() const { return searchForm_; }
  // True shows both column options, false hides them (the search still runs with the selected).
  void SetColumnSearch(bool on) { columnOptionsVisible = on; }

  // "Find &Next": with a search text and a search form, calls Find with the selected option.
  void cmdFind_Click();
  void Form_KeyDown(int32_t keyCode);
  void Form_Unload() { searchForm_ = nullptr; }

  std::string txtFind;
  // 0 unticked, 1 ticked, 2 greyed (counts as ticked).
  int32_t chkWholeWord = 0;
  // The selected column option; -1 none. "All Columns" is selected when the window first opens.
  int32_t optSearchRows = kAllColumns;
  bool columnOptionsVisible = true;

 private:
  FindTarget* searchForm_ = nullptr;
};

}  // namespace qx
