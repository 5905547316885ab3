#pragma once
// A list view in report form as state: columns with captions and widths, keyed items with
// sub-item texts, check boxes, colours and selection, sorted by a column on request. The user's
// clicks, check marks, header clicks and keys come in through the User* calls and go out to the
// owner as events; a window form is told of every change through ListViewWindow.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/ui/tree_view.h"  // kDefaultTextColor

namespace platform {

struct ListColumn {
  std::string caption{};
  int32_t width = 100;  // pixels
  std::string key{};    // the column's identity, compared exactly; may be empty
};

struct ListItem {
  std::string key{};                    // unique in the list, compared exactly; empty is refused
  std::string text{};                   // the first column
  std::vector<std::string> subItems{};  // columns 1, 2, ... ("" past the end)
  std::string tag{};
  int32_t color = kDefaultTextColor;
  bool bold = false;
  bool checked = false;
  bool selected = false;
  std::string toolTip{};

  // The text of a column: 0 the item's text, k its sub-item k.
  const std::string& Column(std::size_t column) const;
};

enum class SortOrder : int32_t { Ascending = 0, Descending = 1 };

class ListViewWindow {
 public:
  virtual ~ListViewWindow() = default;
  virtual void BeginInsert(int32_t row) = 0;
  virtual void EndInsert() = 0;
  virtual void BeginRemove(int32_t row) = 0;
  virtual void EndRemove() = 0;
  virtual void BeginReset() = 0;  // columns, order or everything changed
  virtual void EndReset() = 0;
  virtual void RowChanged(int32_t row) = 0;  // texts, colour, check mark or selection
  virtual void ScrollTo(int32_t row) = 0;
};

struct ListViewEvents {
  std::function<void(const ListItem&)> Click;  // an item the user clicked (now selected)
  std::function<void(const ListItem&)> DoubleClick;
  std::function<void(const ListItem&)> Check;       // the user changed the item's check mark
  std::function<void(int32_t column)> ColumnClick;  // 0-based
  std::function<void(int32_t keyCode, int32_t shift)> Key;
};

class ListView {
 public:
  ListViewEvents events;

  void SetWindow(ListViewWindow* window) { window_ = window; }

  void SetColumns(std::vector<ListColumn> columns);
  const std::vector<ListColumn>& Columns() const { return columns_; }
  // The 0-based index of the first column keyed `key`; -1 when none is (or the key is empty).
  int32_t ColumnIndex(std::string_view key) const;
  void SetColumnWidth(std::size_t column, int32_t width);
  // The first columns as wide as given, in one reset; a width of 0 or less (a list not placed
  // yet) leaves its column, and a list as wide already is not reset.
  void SetColumnWidths(const std::vector<int32_t>& widths);
  // The control's width, in the units of its columns' widths (its window sets it as it is sized).
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { width_ = width > 0 ? width : 0; }
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool on);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool on) { multiSelect_ = on; }

  // Adds an item at the end (at its sorted place while the list is sorted); false when its key
  // is empty or taken.
  bool Add(ListItem item);
  // Adds an item at a row (at the end when the row is past it; at its sorted place while the
  // list is sorted); false when its key is empty or taken.
  bool Insert(std::size_t row, ListItem item);
  bool Remove(const std::string& key);
  void Clear();  // the items; the columns stay

  std::size_t Count() const { return items_.size(); }
  // Items in display order, row 0 first.
  const std::vector<ListItem>& Items() const { return items_; }
  const ListItem& At(std::size_t row) const { return items_.at(row); }
  const ListItem* Find(const std::string& key) const;
  int32_t RowOf(const std::string& key) const;  // -1 when missing

  bool SetText(const std::string& key, std::size_t column, std::string text);
  bool SetColor(const std::string& key, int32_t color);
  bool SetBold(const std::string& key, bool bold);
  bool SetToolTip(const std::string& key, std::string text);
  bool SetTag(const std::string& key, std::string tag);  // no event, nothing redrawn
  bool SetChecked(const std::string& key, bool checked);  // no event
  // Selects the item (in a single-selection list, only it); no event.
  bool SetSelected(const std::string& key, bool selected);
  void ClearSelection();
  std::vector<std::string> SelectedKeys() const;  // in display order
  bool EnsureVisible(const std::string& key);

  // Orders the rows by a column's text, compared without regard to case (rows of equal text
  // keep their order), and keeps later additions in that order until Unsort.
  void Sort(std::size_t column, SortOrder order);
  void Unsort() { sorted_ = false; }
  bool Sorted() const { return sorted_; }
  std::size_t SortColumn() const { return sortColumn_; }
  SortOrder SortDirection() const { return sortOrder_; }

  // The user's actions.
  void UserClick(const std::string& key, int32_t shift = 0);  // Ctrl (2) toggles in multi-select
  void UserDoubleClick(const std::string& key);
  void UserCheck(const std::string& key, bool checked);
  void UserColumnClick(int32_t column);
  void UserKey(int32_t keyCode, int32_t shift);  // Key; Up and Down move the selection (Click)

 private:
  ListItem* Get(const std::string& key);
  bool Before(const ListItem& a, const ListItem& b) const;
  void Changed(std::size_t row);

  std::vector<ListColumn> columns_;
  std::vector<ListItem> items_;
  std::unordered_set<std::string> keys_;  // the keys in use, for the uniqueness test of Add
  int32_t width_ = 0;
  bool checkBoxes_ = false;
  bool multiSelect_ = false;
  bool sorted_ = false;
  std::size_t sortColumn_ = 0;
  SortOrder sortOrder_ = SortOrder::Ascending;
  ListViewWindow* window_ = nullptr;
};

}  // namespace platform
