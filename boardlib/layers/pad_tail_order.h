#pragma once
// The X order of the pads appended to a layer's pad table since its last sort (the tail): a pad
// taken into the tail is listed at the end, negated, and takes its place in the order only when
// something first reads the order. Most pin look-ups of a compile answer from the cells of the
// pads' places and never read it, so the pads appended between them are sorted once and merged
// with the ordered part, not inserted one at a time into a list of thousands.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qsb::padtail {

// Lists pad `pad` (1 up) in the tail, not yet in order.
inline void AddUnordered(std::vector<int32_t>& tail, int32_t pad) { tail.push_back(-pad); }

// Puts the tail's unordered pads in order: `orderAt(pad)` gives a pad's sort key, distinct for
// distinct pads, which the ordered part is sorted by. With distinct keys the order is the one
// that inserting the pads one by one gives.
template <class OrderAt>
void Order(std::vector<int32_t>& tail, OrderAt orderAt) {
  if (tail.empty() || tail.back() > 0) return;
  const auto firstAdded = std::partition_point(tail.begin(), tail.end(), [](int32_t k) { return k > 0; });
  using Key = decltype(orderAt(int32_t{}));
  // A few pads are inserted one by one: no list of the whole tail is made.
  constexpr std::ptrdiff_t kFewAdded = 16;
  if (const std::ptrdiff_t count = tail.end() - firstAdded; count <= kFewAdded) {
    std::array<int32_t, kFewAdded> pads{};
    // Element by element: the count is known to be at most kFewAdded here, which a bulk copy's
    // bounds check cannot see.
    for (std::ptrdiff_t n = 0; n < count; ++n) pads[static_cast<size_t>(n)] = firstAdded[n];
    tail.resize(tail.size() - static_cast<size_t>(count));
    for (std::ptrdiff_t n = 0; n < count; ++n) {
      const int32_t negated = pads[static_cast<size_t>(n)];
      const Key key = orderAt(-negated);
      const auto at = std::upper_bound(tail.begin(), tail.end(), key,
                                       [&](const Key& v, int32_t k) { return v < orderAt(k); });
      tail.insert(at, -negated);
    }
    return;
  }
  std::vector<std::pair<Key, int32_t>> added;
  added.reserve(static_cast<size_t>(tail.end() - firstAdded));
  for (auto it = firstAdded; it != tail.end(); ++it) added.emplace_back(orderAt(-*it), -*it);
  std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> merged;
  merged.reserve(tail.size());
  auto it = tail.begin();
  for (const auto& [key, pad] : added) {
    for (; it != firstAdded && orderAt(*it) < key; ++it) merged.push_back(*it);
    merged.push_back(pad);
  }
  merged.insert(merged.end(), it, firstAdded);
  tail = std::move(merged);
}

}  // namespace qsb::padtail
