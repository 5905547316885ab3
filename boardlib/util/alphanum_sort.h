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
// strict weak ordering on the given names (checked); when it is one apart from w wild names (at
// most 2000 and 5 % of the names), O(w log n) per step plus word scans of n / 64 while a wild
// name is the smallest so far; else the selection sort itself.
std::vector<int32_t> AlphaNumSelectionOrder(const std::vector<std::string>& names, size_t first, size_t count,
                                            AlphaNumSelection kind);

// True when gfAlphaNumLess is provably a strict weak ordering on the non-empty given names, so
// that the sorts take their O(n log n) path.
bool AlphaNumOrderIsConsistent(const std::vector<std::string>& names, size_t first, size_t count);

// True when the order is not consistent on the given names but is on all of them except a few
// (names that continue a numbered name's prefix with a character at or below "9", as R1A beside
// R9), so that the sorts step through the selection without comparing every pair.
bool AlphaNumOrderHasFewWildNames(const std::vector<std::string>& names, size_t first, size_t count);

// The order of the swapping selection sort when the entries compare by rank (smaller first).
// Entries marked in `fixed` are never chosen and stay where they are (empty names).
std::vector<int32_t> SwappingOrderByRank(std::vector<int32_t> ranks, const std::vector<bool>& fixed);

}  // namespace qsb::detail
