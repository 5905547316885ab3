#pragma once
// Texts to numbers, looked up without regard to case (ASCII letters only): the entries in one
// array in the order added and an open-addressed table of their positions, so that a look-up
// touches two arrays instead of a chain of nodes and adding a key allocates nothing of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace platform {

class NoCaseKeyIndex {
 public:
  struct Entry {
    std::string Key;  // the spelling added
    int32_t Value = 0;
    uint32_t Hash = 0;
  };

  // The entry whose key equals `key` without regard to case; null when none does.
  Entry* Find(std::string_view key) { return FindHashed(key, HashOf(key)); }
  const Entry* Find(std::string_view key) const {
    return const_cast<NoCaseKeyIndex*>(this)->FindHashed(key, HashOf(key));
  }

  // Adds the key with the value unless a key equal to it without regard to case is there; gives
  // that entry (valid until the next add) and whether it was added.
  std::pair<Entry*, bool> TryAdd(std::string_view key, int32_t value) {
    const uint32_t hash = HashOf(key);
    if (Entry* there = FindHashed(key, hash)) return {there, false};
    if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    entries_.push_back(Entry{std::string(key), value, hash});
    Place(static_cast<uint32_t>(entries_.size()), hash);
    return {&entries_.back(), true};
  }

  size_t Size() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    slots_.clear();
  }

 private:
  static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(NoCaseHash{}(key) >> 32); }
  size_t Mask() const { return slots_.size() - 1; }

  Entry* FindHashed(std::string_view key, uint32_t hash) {
    if (slots_.empty()) return nullptr;
    for (size_t s = hash & Mask();; s = (s + 1) & Mask()) {
      const uint32_t at = slots_[s];
      if (at == 0) return nullptr;
      Entry& e = entries_[at - 1];
      if (e.Hash == hash && NoCaseEqual{}(e.Key, key)) return &e;
    }
  }
  // Puts the entry at 1-based position `at` in the first free slot of its probe run.
  void Place(uint32_t at, uint32_t hash) {
    size_t s = hash & Mask();
    while (slots_[s] != 0) s = (s + 1) & Mask();
    slots_[s] = at;
  }
  void Rehash(size_t size) {
    slots_.assign(size, 0);  // a power of two, at least twice the entries
    for (size_t i = 0; i < entries_.size(); ++i) Place(static_cast<uint32_t>(i + 1), entries_[i].Hash);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // 0 free, else the entry's position + 1
};

}  // namespace platform
