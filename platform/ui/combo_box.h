#pragma once
// A combo box as the program's logic fills it: items with texts and item data, and the index
// of the selected item (-1 for none). The window that shows it reads it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ComboBox {
 public:
  struct Item {
    std::string text;
    int32_t data = 0;
  };

  void Clear() {
    items_.clear();
    listIndex_ = -1;
  }
  void AddItem(std::string text, int32_t data = 0) { items_.push_back({std::move(text), data}); }
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  // 0-based; out of range reads "" and 0.
  std::string List(int32_t index) const {
    return InRange(index) ? items_[static_cast<size_t>(index)].text : std::string();
  }
  int32_t ItemData(int32_t index) const {
    return InRange(index) ? items_[static_cast<size_t>(index)].data : 0;
  }
  int32_t ListIndex() const { return listIndex_; }
  // -1 or an item's index; anything else is ignored.
  void SetListIndex(int32_t index) {
    if (index == -1 || InRange(index)) listIndex_ = index;
  }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // The words shown when the pointer rests on the box.
  const std::string& ToolTip() const { return toolTip_; }
  void SetToolTip(std::string text) { toolTip_ = std::move(text); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  bool InRange(int32_t index) const { return index >= 0 && index < ListCount(); }
  std::vector<Item> items_;
  int32_t listIndex_ = -1;
  std::string tag_;
  std::string toolTip_;
  bool enabled_ = true;
};

}  // namespace platform
