#pragma once
// Keyed collection used by every model collection: items kept in insertion order, reached by
// 1-based position or by a key compared without regard to case. A missing key or position gives
// an empty result (a null pointer), never an exception; adding a duplicate key is refused.
//
// Layout, so that large collections stay cheap to edit:
// - Each item lives in a node (item, key, slot) of one node pool; freed nodes are reused.
// - The order is a gap buffer of slots naming nodes. The gap (one run of free slots) moves to
//   wherever an insertion or a removal by position happens, so edits that walk through the
//   collection cost the distance walked, not the collection's size.
// - A removal by key away from the gap only frees its slot (a hole); the holes are squeezed out
//   together at the next access by position, so deleting many items by key is one linear pass.
// - The key index is an open-addressing table over the key text as given, hashed and compared
//   without regard to case: look-ups allocate nothing.
// Not for concurrent use: an access by position after removals by key reorganises the slots.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/text_compare.h"

namespace platform {

// Hash and equality of texts without regard to case (ASCII letters only), for key indexes.
// Both are transparent: a map keyed by std::string looks a std::string_view up without a copy.
struct NoCaseHash {
  using is_transparent = void;
  uint64_t operator()(std::string_view text) const noexcept {
    // Eight bytes at a time, the capitals of each word folded to small letters together, then a
    // final mix (the key index takes the upper half).
    uint64_t h = 0x243F6A8885A308D3ull ^ text.size();
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      h = (h ^ FoldCapitals(word)) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    }
    if (n > 0) {
      uint64_t word = 0;
      for (size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
      h = (h ^ FoldCapitals(word)) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    }
    h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }

 private:
  // Each byte 'A' .. 'Z' of the word made 'a' .. 'z' (as AsciiToLower), the others kept.
  static constexpr uint64_t FoldCapitals(uint64_t word) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const uint64_t low7 = word & ~highs;
    const uint64_t fromA = low7 + ones * (0x80 - 'A');      // top bit: at least 'A'
    const uint64_t pastZ = low7 + ones * (0x80 - 'Z' - 1);  // top bit: beyond 'Z'
    const uint64_t capital = fromA & ~pastZ & ~word & highs;
    return word | (capital >> 2);
  }
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
    return true;
  }
};

template <typename T>
class KeyedCollection {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Node {
    std::shared_ptr<T> item;  // null while the node is free
    std::string key;
    uint32_t slot = kNone;  // a free node: the next free node
    uint32_t hash = 0;
  };
  struct Bucket {
    uint32_t node = kNone;
    uint32_t hash = 0;
  };

 public:
  using Pointer = std::shared_ptr<T>;

  KeyedCollection() = default;
  KeyedCollection(KeyedCollection&& other) noexcept { Swap(other); }
  KeyedCollection& operator=(KeyedCollection&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }
  // A copy shares the items and repeats the keys.
  KeyedCollection(const KeyedCollection& other) {
    for (uint32_t n : other.slots_)
      if (n != kNone) Add(other.nodes_[n].item, other.nodes_[n].key);
  }
  KeyedCollection& operator=(const KeyedCollection& other) {
    if (this != &other) {
      KeyedCollection copy(other);
      *this = std::move(copy);
    }
    return *this;
  }

  // Adds an item at the end (or before the 1-based position `before` when it is in range).
  // Returns false, and leaves the collection unchanged, when the key is already in use or the
  // item is null. An empty key adds the item without a key.
  bool Add(Pointer item, std::string_view key = {}, int32_t before = 0) {
    if (!item) return false;
    const uint32_t hash = key.empty() ? 0 : HashOf(key);
    if (!key.empty() && FindBucket(key, hash) != kNoBucket) return false;
    const size_t at = (before >= 1 && before <= Count()) ? static_cast<size_t>(before - 1) : count_;
    Squeeze();
    if (GapSize() == 0) {
      gapBegin_ = gapEnd_ = at;  // an empty gap may stand anywhere
      Grow();
    } else {
      MoveGapTo(at);
    }
    const uint32_t n = NewNode();
    Node& node = nodes_[n];
    node.item = std::move(item);
    node.key.assign(key);
    node.hash = hash;
    node.slot = static_cast<uint32_t>(gapBegin_);
    slots_[gapBegin_++] = n;
    ++count_;
    if (!key.empty()) IndexInsert(n, hash);
    return true;
  }

  int32_t Count() const { return static_cast<int32_t>(count_); }
  bool Empty() const { return count_ == 0; }

  // Item by 1-based position; null when out of range.
  Pointer Item(int32_t position) const {
    const uint32_t n = NodeAt(position);
    return n == kNone ? nullptr : nodes_[n].item;
  }
  // Item by key, without regard to case; null when absent.
  Pointer Item(std::string_view key) const {
    const uint32_t n = Find(key);
    return n == kNone ? nullptr : nodes_[n].item;
  }
  bool Contains(std::string_view key) const { return Find(key) != kNone; }

  // 1-based position of a key, 0 when absent.
  int32_t IndexOf(std::string_view key) const {
    const uint32_t n = Find(key);
    if (n == kNone) return 0;
    Squeeze();
    return PositionOfSlot(nodes_[n].slot);
  }
  // 1-based position of an item (by identity), 0 when absent.
  int32_t IndexOf(const T* item) const {
    Squeeze();
    for (size_t s = 0; s < slots_.size(); ++s)
      if (slots_[s] != kNone && nodes_[slots_[s]].item.get() == item) return PositionOfSlot(s);
    return 0;
  }
  // The key an item was added with ("" when none or out of range).
  const std::string& KeyAt(int32_t position) const {
    static const std::string kNoKey;
    const uint32_t n = NodeAt(position);
    return n == kNone ? kNoKey : nodes_[n].key;
  }

  bool Remove(int32_t position) {
    if (position < 1 || position > Count()) return false;
    Squeeze();
    // Bring the gap to the item, so that the item is the first slot after the gap, then widen it.
    const size_t at = static_cast<size_t>(position - 1);
    if (GapSize() == 0)
      gapBegin_ = gapEnd_ = at;
    else
      MoveGapTo(at);
    FreeSlot(gapEnd_++);
    ShrinkIfSparse();
    return true;
  }
  bool Remove(std::string_view key) {
    const uint32_t n = Find(key);
    if (n == kNone) return false;
    const size_t s = nodes_[n].slot;
    if (holes_ == 0 && GapSize() == 0) {
      gapBegin_ = s;
      gapEnd_ = s + 1;
    } else if (holes_ == 0 && s + 1 == gapBegin_) {
      --gapBegin_;
    } else if (holes_ == 0 && s == gapEnd_) {
      ++gapEnd_;
    } else {
      // Away from the gap: a hole, squeezed out with the others when a position is asked for.
      ++holes_;
      firstHole_ = std::min(firstHole_, s);
    }
    FreeSlot(s);
    ShrinkIfSparse();
    return true;
  }

  void Clear() {
    slots_.clear();
    nodes_.clear();
    buckets_.clear();
    gapBegin_ = gapEnd_ = holes_ = count_ = keyed_ = 0;
    firstHole_ = kNoSlot;
    freeNode_ = kNone;
  }

  // Range-for over the items in order.
  class Iterator {
   public:
    Iterator(const uint32_t* at, const uint32_t* end, const Node* nodes) : at_(at), end_(end), nodes_(nodes) {
      SkipFree();
    }
    const Pointer& operator*() const { return nodes_[*at_].item; }
    Iterator& operator++() {
      ++at_;
      SkipFree();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipFree() {
      while (at_ != end_ && *at_ == kNone) ++at_;
    }
    const uint32_t* at_;
    const uint32_t* end_;
    const Node* nodes_;
  };
  Iterator begin() const {
    const uint32_t* end = slots_.data() + slots_.size();
    return Iterator(slots_.data(), end, nodes_.data());
  }
  Iterator end() const {
    const uint32_t* end = slots_.data() + slots_.size();
    return Iterator(end, end, nodes_.data());
  }

 private:
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  static constexpr size_t kNoBucket = static_cast<size_t>(-1);

  void Swap(KeyedCollection& other) noexcept {
    slots_.swap(other.slots_);
    nodes_.swap(other.nodes_);
    buckets_.swap(other.buckets_);
    std::swap(gapBegin_, other.gapBegin_);
    std::swap(gapEnd_, other.gapEnd_);
    std::swap(holes_, other.holes_);
    std::swap(firstHole_, other.firstHole_);
    std::swap(count_, other.count_);
    std::swap(keyed_, other.keyed_);
    std::swap(freeNode_, other.freeNode_);
  }

  // ---- key index

  static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(NoCaseHash{}(key) >> 32); }
  size_t Mask() const { return buckets_.size() - 1; }
  size_t FindBucket(std::string_view key, uint32_t hash) const {
    if (buckets_.empty()) return kNoBucket;
    for (size_t b = hash & Mask();; b = (b + 1) & Mask()) {
      const Bucket& bucket = buckets_[b];
      if (bucket.node == kNone) return kNoBucket;
      if (bucket.hash == hash && NoCaseEqual{}(nodes_[bucket.node].key, key)) return b;
    }
  }
  uint32_t Find(std::string_view key) const {
    if (key.empty()) return kNone;
    const size_t b = FindBucket(key, HashOf(key));
    return b == kNoBucket ? kNone : buckets_[b].node;
  }
  void IndexInsert(uint32_t n, uint32_t hash) {
    if (2 * (keyed_ + 1) > buckets_.size()) Rehash(std::max<size_t>(16, 2 * buckets_.size()));
    size_t b = hash & Mask();
    while (buckets_[b].node != kNone) b = (b + 1) & Mask();
    buckets_[b] = Bucket{n, hash};
    ++keyed_;
  }
  void Rehash(size_t size) {
    std::vector<Bucket> old(size);
    old.swap(buckets_);
    for (const Bucket& bucket : old) {
      if (bucket.node == kNone) continue;
      size_t b = bucket.hash & Mask();
      while (buckets_[b].node != kNone) b = (b + 1) & Mask();
      buckets_[b] = bucket;
    }
  }
  // Removes node `n` from the table, shifting back the entries that probed past it.
  void IndexErase(uint32_t n) {
    size_t hole = nodes_[n].hash & Mask();
    while (buckets_[hole].node != n) hole = (hole + 1) & Mask();
    for (size_t b = (hole + 1) & Mask(); buckets_[b].node != kNone; b = (b + 1) & Mask()) {
      const size_t home = buckets_[b].hash & Mask();
      // The entry may move back to the hole unless its home lies cyclically in (hole, b].
      const bool stays = hole < b ? (home > hole && home <= b) : (home > hole || home <= b);
      if (stays) continue;
      buckets_[hole] = buckets_[b];
      hole = b;
    }
    buckets_[hole] = Bucket{};
    --keyed_;
  }

  // ---- nodes

  uint32_t NewNode() {
    if (freeNode_ != kNone) {
      const uint32_t n = freeNode_;
      freeNode_ = nodes_[n].slot;
      return n;
    }
    nodes_.emplace_back();
    return static_cast<uint32_t>(nodes_.size() - 1);
  }
  // Frees slot `s` and its node (the caller accounts for the slot in the gap or the holes).
  void FreeSlot(size_t s) {
    const uint32_t n = slots_[s];
    Node& node = nodes_[n];
    if (!node.key.empty()) IndexErase(n);
    node.item.reset();
    node.key.clear();
    node.key.shrink_to_fit();
    node.slot = freeNode_;
    freeNode_ = n;
    slots_[s] = kNone;
    --count_;
  }

  // ---- slots

  size_t GapSize() const { return gapEnd_ - gapBegin_; }
  // Valid only without holes.
  int32_t PositionOfSlot(size_t s) const {
    return static_cast<int32_t>((s < gapBegin_ ? s : s - GapSize()) + 1);
  }
  uint32_t NodeAt(int32_t position) const {
    if (position < 1 || position > Count()) return kNone;
    Squeeze();
    size_t s = static_cast<size_t>(position - 1);
    if (s >= gapBegin_) s += GapSize();
    return slots_[s];
  }
  void Place(size_t s, uint32_t n) const {
    slots_[s] = n;
    nodes_[n].slot = static_cast<uint32_t>(s);
  }

  // Squeezes out the holes left by removals by key; the gap ends up after the last item.
  void Squeeze() const {
    if (holes_ == 0) return;
    size_t write = std::min(firstHole_, gapBegin_);
    for (size_t read = write; read < slots_.size(); ++read)
      if (slots_[read] != kNone) Place(write++, slots_[read]);
    std::fill(slots_.begin() + static_cast<std::ptrdiff_t>(write), slots_.end(), kNone);
    gapBegin_ = write;
    gapEnd_ = slots_.size();
    holes_ = 0;
    firstHole_ = kNoSlot;
  }
  // Moves the gap so that it starts before item `at` (0-based, up to count_). Requires no holes.
  void MoveGapTo(size_t at) {
    if (at < gapBegin_) {
      size_t from = gapBegin_, to = gapEnd_;
      while (from > at) {
        Place(--to, slots_[--from]);
        slots_[from] = kNone;
      }
      gapBegin_ = at;
      gapEnd_ = to;
    } else if (at > gapBegin_) {
      size_t from = gapEnd_, to = gapBegin_;
      const size_t stop = gapEnd_ + (at - gapBegin_);
      while (from < stop) {
        Place(to++, slots_[from]);
        slots_[from++] = kNone;
      }
      gapBegin_ = to;
      gapEnd_ = from;
    }
  }
  // Widens the gap by half the collection (at least 8 slots); the slots after the gap move up.
  void Grow() {
    const size_t extra = std::max<size_t>(8, count_ / 2);
    const size_t oldSize = slots_.size();
    slots_.resize(oldSize + extra, kNone);
    for (size_t from = oldSize; from > gapEnd_;) {
      --from;
      Place(from + extra, slots_[from]);
      slots_[from] = kNone;
    }
    gapEnd_ += extra;
  }
  // A collection emptied by many removals gives back most of its room (iterations walk every
  // slot): nodes and slots are laid out afresh in order.
  void ShrinkIfSparse() {
    if (slots_.size() <= 4 * count_ + 64 && nodes_.size() <= 4 * count_ + 64) return;
    std::vector<Node> nodes;
    nodes.reserve(count_ + count_ / 2 + 16);
    for (uint32_t n : slots_)
      if (n != kNone) nodes.push_back(std::move(nodes_[n]));
    nodes_.swap(nodes);
    slots_.assign(nodes_.capacity(), kNone);
    slots_.shrink_to_fit();
    for (size_t s = 0; s < nodes_.size(); ++s) Place(s, static_cast<uint32_t>(s));
    gapBegin_ = count_;
    gapEnd_ = slots_.size();
    holes_ = 0;
    firstHole_ = kNoSlot;
    freeNode_ = kNone;
    buckets_.clear();
    keyed_ = 0;
    for (size_t n = 0; n < nodes_.size(); ++n)
      if (!nodes_[n].key.empty()) IndexInsert(static_cast<uint32_t>(n), nodes_[n].hash);
  }

  mutable std::vector<uint32_t> slots_;       // node of each slot; kNone in the gap and in holes
  mutable std::vector<Node> nodes_;           // the pool; slots change when the gap moves
  mutable size_t gapBegin_ = 0, gapEnd_ = 0;  // the gap [gapBegin_, gapEnd_)
  mutable size_t holes_ = 0;                  // free slots outside the gap
  mutable size_t firstHole_ = kNoSlot;
  size_t count_ = 0;
  size_t keyed_ = 0;  // entries in buckets_
  uint32_t freeNode_ = kNone;
  std::vector<Bucket> buckets_;  // power-of-two size, at most half full
};

}  // namespace platform
