#pragma once
// Keyed collection used by every model collection: items kept in insertion order, reached by
// 1-based position or by a key compared without regard to case. A missing key or position gives
// an empty result (a null pointer), never an exception; adding a duplicate key is refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/text_compare.h"

namespace platform {

template <typename T>
class KeyedCollection {
  struct Entry {
    std::shared_ptr<T> item;
    std::string key;
  };

 public:
  using Pointer = std::shared_ptr<T>;

  // Adds an item at the end (or before the 1-based position `before` when it is in range).
  // Returns false, and leaves the collection unchanged, when the key is already in use or the
  // item is null. An empty key adds the item without a key.
  bool Add(Pointer item, std::string_view key = {}, int32_t before = 0) {
    if (!item) return false;
    std::string folded = FoldKey(key);
    if (!key.empty() && index_.count(folded)) return false;
    Entry entry{std::move(item), std::string(key)};
    if (before >= 1 && before <= Count()) {
      entries_.insert(entries_.begin() + (before - 1), std::move(entry));
      RebuildIndex();
    } else {
      entries_.push_back(std::move(entry));
      if (!key.empty()) index_.emplace(std::move(folded), entries_.size() - 1);
    }
    return true;
  }

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  // Item by 1-based position; null when out of range.
  Pointer Item(int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return entries_[static_cast<size_t>(position - 1)].item;
  }
  // Item by key, without regard to case; null when absent.
  Pointer Item(std::string_view key) const {
    int32_t pos = IndexOf(key);
    return pos ? entries_[static_cast<size_t>(pos - 1)].item : nullptr;
  }
  bool Contains(std::string_view key) const { return IndexOf(key) != 0; }

  // 1-based position of a key, 0 when absent.
  int32_t IndexOf(std::string_view key) const {
    if (key.empty()) return 0;
    auto it = index_.find(FoldKey(key));
    return it == index_.end() ? 0 : static_cast<int32_t>(it->second + 1);
  }
  // 1-based position of an item (by identity), 0 when absent.
  int32_t IndexOf(const T* item) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].item.get() == item) return static_cast<int32_t>(i + 1);
    return 0;
  }
  // The key an item was added with ("" when none or out of range).
  const std::string& KeyAt(int32_t position) const {
    static const std::string kNone;
    if (position < 1 || position > Count()) return kNone;
    return entries_[static_cast<size_t>(position - 1)].key;
  }

  bool Remove(int32_t position) {
    if (position < 1 || position > Count()) return false;
    size_t i = static_cast<size_t>(position - 1);
    std::string folded = FoldKey(entries_[i].key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i == entries_.size()) {
      if (!folded.empty()) index_.erase(folded);  // the last item: no position moved
    } else {
      RebuildIndex();
    }
    return true;
  }
  bool Remove(std::string_view key) { return Remove(IndexOf(key)); }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // Range-for over the items in order.
  class Iterator {
   public:
    using Inner = typename std::vector<Entry>::const_iterator;
    explicit Iterator(Inner it) : it_(it) {}
    const Pointer& operator*() const { return it_->item; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    Inner it_;
  };
  Iterator begin() const { return Iterator(entries_.begin()); }
  Iterator end() const { return Iterator(entries_.end()); }

 private:
  static std::string FoldKey(std::string_view key) { return AsciiLower(key); }
  void RebuildIndex() {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].key.empty()) index_.emplace(FoldKey(entries_[i].key), i);
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace platform
