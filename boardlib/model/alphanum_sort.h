#pragma once
// Internals of the alphanumeric name sorts, shared by the name tables and the index sorts.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb::detail {

// The two selection sorts built on gfAlphaNumLess:
// kTakenFlags: each step takes, of the entries not yet taken in their original order, the first
//   one and lets every later one that is strictly before it replace it.
// kSwapping: each step looks for the smallest entry from position p on (strictly before only)
//   and swaps it with the entry at p.
enum class AlphaNumSelection { kTakenFlags, kSwapping };

// The order the chosen selection sort gives names[first .. first + count - 1]: result[k] is the
// offset (from `first`) of the entry that ends at offset k. O(n log n) whenever the order is a
// strict weak ordering on the given names (checked), else the selection sort itself.
std::vector<int32_t> AlphaNumSelectionOrder(const std::vector<std::string>& names, size_t first, size_t count,
                                            AlphaNumSelection kind);

// True when gfAlphaNumLess is provably a strict weak ordering on the non-empty given names, so
// that the sorts take their O(n log n) path.
bool AlphaNumOrderIsConsistent(const std::vector<std::string>& names, size_t first, size_t count);

// The order of the swapping selection sort when the entries compare by rank (smaller first).
// Entries marked in `fixed` are never chosen and stay where they are (empty names).
std::vector<int32_t> SwappingOrderByRank(std::vector<int32_t> ranks, const std::vector<bool>& fixed);

}  // namespace qsb::detail
