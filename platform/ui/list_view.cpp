#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/core/text_compare.h"

namespace platform {

namespace {
const std::string kNoText;
constexpr int32_t kListKeyUp = 38, kListKeyDown = 40, kListCtrl = 2;
}  // namespace

const std::string& ListItem::Column(std::size_t column) const {
  if (column == 0) return text;
  return column - 1 < subItems.size() ? subItems[column - 1] : kNoText;
}

int32_t ListView::ColumnIndex(std::string_view key) const {
  if (key.empty()) return -1;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].key == key) return static_cast<int32_t>(i);
  return -1;
}

void ListView::SetColumns(std::vector<ListColumn> columns) {
  if (window_) window_->BeginReset();
  columns_ = std::move(columns);
  if (window_) window_->EndReset();
}

void ListView::SetColumnWidth(std::size_t column, int32_t width) {
  if (column >= columns_.size()) return;
  if (window_) window_->BeginReset();
  columns_[column].width = width;
  if (window_) window_->EndReset();
}

void ListView::SetColumnWidths(const std::vector<int32_t>& widths) {
  const std::size_t n = std::min(widths.size(), columns_.size());
  bool differs = false;
  for (std::size_t i = 0; i < n; ++i) differs = differs || (widths[i] > 0 && columns_[i].width != widths[i]);
  if (!differs) return;
  if (window_) window_->BeginReset();
  for (std::size_t i = 0; i < n; ++i)
    if (widths[i] > 0) columns_[i].width = widths[i];
  if (window_) window_->EndReset();
}

void ListView::SetCheckBoxes(bool on) {
  if (window_) window_->BeginReset();
  checkBoxes_ = on;
  if (window_) window_->EndReset();
}

ListItem* ListView::Get(const std::string& key) {
  for (ListItem& item : items_)
    if (item.key == key) return &item;
  return nullptr;
}

const ListItem* ListView::Find(const std::string& key) const { return const_cast<ListView*>(this)->Get(key); }

int32_t ListView::RowOf(const std::string& key) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].key == key) return static_cast<int32_t>(i);
  return -1;
}

bool ListView::Before(const ListItem& a, const ListItem& b) const {
  const int c = CompareNoCase(a.Column(sortColumn_), b.Column(sortColumn_));
  return sortOrder_ == SortOrder::Ascending ? c < 0 : c > 0;
}

bool ListView::Add(ListItem item) { return Insert(items_.size(), std::move(item)); }

bool ListView::Insert(std::size_t row, ListItem item) {
  if (item.key.empty() || keys_.count(item.key)) return false;
  keys_.insert(item.key);
  if (!multiSelect_ && item.selected) ClearSelection();
  std::size_t at = std::min(row, items_.size());
  if (sorted_)
    at = static_cast<std::size_t>(
        std::upper_bound(items_.begin(), items_.end(), item,
                         [this](const ListItem& a, const ListItem& b) { return Before(a, b); }) -
        items_.begin());
  if (window_) window_->BeginInsert(static_cast<int32_t>(at));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  if (window_) window_->EndInsert();
  return true;
}

bool ListView::Remove(const std::string& key) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  if (window_) window_->BeginRemove(row);
  keys_.erase(key);
  items_.erase(items_.begin() + row);
  if (window_) window_->EndRemove();
  return true;
}

void ListView::Clear() {
  if (window_) window_->BeginReset();
  items_.clear();
  keys_.clear();
  if (window_) window_->EndReset();
}

void ListView::Changed(std::size_t row) {
  if (window_) window_->RowChanged(static_cast<int32_t>(row));
}

bool ListView::SetText(const std::string& key, std::size_t column, std::string text) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  ListItem& item = items_[static_cast<std::size_t>(row)];
  if (column == 0) {
    item.text = std::move(text);
  } else {
    if (item.subItems.size() < column) item.subItems.resize(column);
    item.subItems[column - 1] = std::move(text);
  }
  Changed(static_cast<std::size_t>(row));
  return true;
}

bool ListView::SetColor(const std::string& key, int32_t color) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  items_[static_cast<std::size_t>(row)].color = color;
  Changed(static_cast<std::size_t>(row));
  return true;
}

bool ListView::SetBold(const std::string& key, bool bold) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  items_[static_cast<std::size_t>(row)].bold = bold;
  Changed(static_cast<std::size_t>(row));
  return true;
}

bool ListView::SetTag(const std::string& key, std::string tag) {
  ListItem* item = Get(key);
  if (!item) return false;
  item->tag = std::move(tag);
  return true;
}

bool ListView::SetToolTip(const std::string& key, std::string text) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  items_[static_cast<std::size_t>(row)].toolTip = std::move(text);
  Changed(static_cast<std::size_t>(row));
  return true;
}

bool ListView::SetChecked(const std::string& key, bool checked) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  items_[static_cast<std::size_t>(row)].checked = checked;
  Changed(static_cast<std::size_t>(row));
  return true;
}

bool ListView::SetSelected(const std::string& key, bool selected) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  if (selected && !multiSelect_) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].selected && i != static_cast<std::size_t>(row)) {
        items_[i].selected = false;
        Changed(i);
      }
    }
  }
  ListItem& item = items_[static_cast<std::size_t>(row)];
  if (item.selected != selected) {
    item.selected = selected;
    Changed(static_cast<std::size_t>(row));
  }
  return true;
}

void ListView::ClearSelection() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].selected) {
      items_[i].selected = false;
      Changed(i);
    }
  }
}

std::vector<std::string> ListView::SelectedKeys() const {
  std::vector<std::string> keys;
  for (const ListItem& item : items_)
    if (item.selected) keys.push_back(item.key);
  return keys;
}

bool ListView::EnsureVisible(const std::string& key) {
  const int32_t row = RowOf(key);
  if (row < 0) return false;
  if (window_) window_->ScrollTo(row);
  return true;
}

void ListView::Sort(std::size_t column, SortOrder order) {
  sorted_ = true;
  sortColumn_ = column;
  sortOrder_ = order;
  if (window_) window_->BeginReset();
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const ListItem& a, const ListItem& b) { return Before(a, b); });
  if (window_) window_->EndReset();
}

void ListView::UserClick(const std::string& key, int32_t shift) {
  const int32_t row = RowOf(key);
  if (row < 0) return;
  if (multiSelect_ && (shift & kListCtrl)) {
    SetSelected(key, !items_[static_cast<std::size_t>(row)].selected);
  } else {
    if (multiSelect_) ClearSelection();
    SetSelected(key, true);
  }
  if (events.Click) events.Click(items_[static_cast<std::size_t>(row)]);
}

void ListView::UserDoubleClick(const std::string& key) {
  const ListItem* item = Find(key);
  if (item && events.DoubleClick) events.DoubleClick(*item);
}

void ListView::UserCheck(const std::string& key, bool checked) {
  const int32_t row = RowOf(key);
  if (row < 0 || !checkBoxes_ || items_[static_cast<std::size_t>(row)].checked == checked) return;
  SetChecked(key, checked);
  if (events.Check) events.Check(items_[static_cast<std::size_t>(row)]);
}

void ListView::UserColumnClick(int32_t column) {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return;
  if (events.ColumnClick) events.ColumnClick(column);
}

void ListView::UserKey(int32_t keyCode, int32_t shift) {
  if (events.Key) events.Key(keyCode, shift);
  if (items_.empty() || (keyCode != kListKeyUp && keyCode != kListKeyDown)) return;
  int32_t at = -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].selected) at = static_cast<int32_t>(i);  // the last selected
  const int32_t last = static_cast<int32_t>(items_.size()) - 1;
  const int32_t to = at < 0 ? 0 : std::clamp(at + (keyCode == kListKeyDown ? 1 : -1), 0, last);
  if (to == at) return;
  const std::string key = items_[static_cast<std::size_t>(to)].key;
  if (multiSelect_) ClearSelection();
  SetSelected(key, true);
  if (window_) window_->ScrollTo(to);
  if (events.Click) events.Click(items_[static_cast<std::size_t>(to)]);
}

}  // namespace platform
