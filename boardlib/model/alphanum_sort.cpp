#include "boardlib/model/alphanum_sort.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "boardlib/model/xml_helpers.h"
#include "platform/core/text_compare.h"

// How the O(n log n) path reproduces the selection sorts exactly.
//
// gfAlphaNumLess(a, b) reduces to three rules. Let the head of a name be the name without its
// trailing run of digits and the tail that run:
//   1. equal lengths: plain code order of the names;
//   2. different lengths, heads equal without regard to case and both tails non-empty: the
//      tails compared as 32-bit floats;
//   3. otherwise: the upper-cased names in lexicographic order (a proper prefix first); an empty
//      name is before nothing and nothing is before it.
// (Rule 2 is the only way the position-by-position loop can reach its number step: it needs
// both remainders to be all digits, which first happens at the start of both tails, and the
// characters before must be equal.)
//
// Empty names: an empty candidate is never replaced and never replaces, which both selection
// sorts handle directly (see below). For the non-empty names, the order equals the key order
//   (head in code order, no tail before tail, tail as float)
// when three conditions hold, which are checked in O(n log n):
//   A. upper-casing is strictly increasing on the set of bytes used, so the case-insensitive
//      comparisons of rules 2 and 3 agree with plain code order;
//   B. no head H of a name with a tail is followed, inside a longer head, by a character at or
//      below "9" (then "H<digits>" could compare either way against that longer name);
//   C. names of one head and one length are in code order when ordered by their float tails, and
//      equal floats come only from identical names (rule 1 must agree with rule 2).
// Under A to C the order is a strict weak ordering whose classes are the equal keys. The
// taken-flag selection then takes the first remaining entry of the smallest class: a stable
// sort. The swapping selection takes the leftmost smallest class from position p on, which a
// segment tree of ranks finds in O(log n) per step. Otherwise the selection sort runs as it is.

namespace qsb::detail {
namespace {

struct NameInfo {
  std::string_view text;
  std::string upper;
  size_t headLength = 0;  // start of the trailing digit run
  float tail = 0;         // the tail as gfConvXMLStrToSng reads it, when there is one
  bool HasTail() const { return headLength < text.size(); }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

NameInfo Describe(std::string_view text) {
  NameInfo info;
  info.text = text;
  info.upper = platform::AsciiUpper(text);
  size_t t = text.size();
  while (t > 0 && IsDigit(text[t - 1])) --t;
  info.headLength = t;
  if (info.HasTail()) info.tail = gfConvXMLStrToSng(text.substr(t));
  return info;
}

// gfAlphaNumLess on described names.
bool Less(const NameInfo& a, const NameInfo& b) {
  if (a.text.size() == b.text.size()) return a.text < b.text;
  if (a.text.empty() || b.text.empty()) return false;
  if (a.HasTail() && b.HasTail() && a.headLength == b.headLength &&
      std::string_view(a.upper).substr(0, a.headLength) == std::string_view(b.upper).substr(0, b.headLength))
    return a.tail < b.tail;
  return a.upper < b.upper;
}

// Key order of the consistent case: head, no tail before tail, tail value.
int CompareKeys(const NameInfo& a, const NameInfo& b) {
  const int byHead = a.text.substr(0, a.headLength).compare(b.text.substr(0, b.headLength));
  if (byHead != 0) return byHead < 0 ? -1 : 1;
  if (a.HasTail() != b.HasTail()) return a.HasTail() ? 1 : -1;
  if (!a.HasTail() || a.tail == b.tail) return 0;
  return a.tail < b.tail ? -1 : 1;
}

bool UpperCasingIsMonotone(const std::vector<NameInfo>& infos) {
  std::array<bool, 256> used{};
  for (const NameInfo& info : infos)
    for (char c : info.text) used[static_cast<unsigned char>(c)] = true;
  int previous = -1;
  for (int c = 0; c < 256; ++c) {
    if (!used[static_cast<size_t>(c)]) continue;
    const int upper = static_cast<unsigned char>(platform::AsciiToUpper(static_cast<char>(c)));
    if (upper <= previous) return false;
    previous = upper;
  }
  return true;
}

bool NoHeadIsExtendedLow(const std::vector<NameInfo>& infos) {
  std::unordered_set<std::string_view> tailedHeads;
  std::vector<bool> headLengths;
  for (const NameInfo& info : infos) {
    if (info.text.empty() || !info.HasTail()) continue;
    tailedHeads.insert(info.text.substr(0, info.headLength));
    if (headLengths.size() <= info.headLength) headLengths.resize(info.headLength + 1, false);
    headLengths[info.headLength] = true;
  }
  for (const NameInfo& info : infos) {
    const size_t limit = std::min(info.headLength, headLengths.size());
    for (size_t k = 0; k < limit; ++k) {
      if (!headLengths[k] || static_cast<unsigned char>(info.text[k]) > '9') continue;
      if (tailedHeads.count(info.text.substr(0, k)) != 0) return false;
    }
  }
  return true;
}

// `sorted` holds the non-empty names in key order.
bool TailsAgreeWithCodeOrder(const std::vector<NameInfo>& infos, const std::vector<int32_t>& sorted) {
  std::unordered_map<size_t, int32_t> lastOfLength;
  for (size_t k = 0; k < sorted.size(); ++k) {
    const NameInfo& info = infos[static_cast<size_t>(sorted[k])];
    if (!info.HasTail()) continue;
    if (k > 0) {
      const NameInfo& before = infos[static_cast<size_t>(sorted[k - 1])];
      if (!before.HasTail() || before.text.substr(0, before.headLength) != info.text.substr(0, info.headLength))
        lastOfLength.clear();
    }
    auto [it, fresh] = lastOfLength.try_emplace(info.text.size(), sorted[k]);
    if (fresh) continue;
    const NameInfo& previous = infos[static_cast<size_t>(it->second)];
    if (previous.text > info.text) return false;
    if (previous.tail == info.tail && previous.text != info.text) return false;
    it->second = sorted[k];
  }
  return true;
}

std::vector<NameInfo> DescribeRange(const std::vector<std::string>& names, size_t first, size_t count) {
  std::vector<NameInfo> infos;
  infos.reserve(count);
  for (size_t i = 0; i < count; ++i) infos.push_back(Describe(names[first + i]));
  return infos;
}

// The non-empty offsets in key order (stable), or nothing when the order is not consistent.
bool SortConsistent(const std::vector<NameInfo>& infos, std::vector<int32_t>& sorted) {
  sorted.clear();
  for (size_t i = 0; i < infos.size(); ++i)
    if (!infos[i].text.empty()) sorted.push_back(static_cast<int32_t>(i));
  if (!UpperCasingIsMonotone(infos) || !NoHeadIsExtendedLow(infos)) return false;
  std::stable_sort(sorted.begin(), sorted.end(), [&infos](int32_t x, int32_t y) {
    return CompareKeys(infos[static_cast<size_t>(x)], infos[static_cast<size_t>(y)]) < 0;
  });
  return TailsAgreeWithCodeOrder(infos, sorted);
}

// Leftmost minimum of ranks over a suffix, with point updates.
class MinTree {
 public:
  explicit MinTree(const std::vector<int32_t>& ranks) : size_(ranks.size()), nodes_(2 * ranks.size()) {
    for (size_t i = 0; i < size_; ++i) nodes_[size_ + i] = {ranks[i], static_cast<int32_t>(i)};
    for (size_t i = size_ - 1; i > 0; --i) nodes_[i] = std::min(nodes_[2 * i], nodes_[2 * i + 1]);
  }
  void Set(size_t position, int32_t rank) {
    size_t i = position + size_;
    nodes_[i].first = rank;
    for (i /= 2; i > 0; i /= 2) nodes_[i] = std::min(nodes_[2 * i], nodes_[2 * i + 1]);
  }
  // Position of the leftmost smallest rank in [from, size).
  int32_t LeftmostMin(size_t from) const {
    std::pair<int32_t, int32_t> best{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    for (size_t l = from + size_, r = 2 * size_; l < r; l /= 2, r /= 2) {
      if (l & 1) best = std::min(best, nodes_[l++]);
      if (r & 1) best = std::min(best, nodes_[--r]);
    }
    return best.second;
  }

 private:
  size_t size_;
  std::vector<std::pair<int32_t, int32_t>> nodes_;
};

}  // namespace

// The swapping selection sort driven by ranks of a strict weak ordering. Entries marked `fixed`
// are never chosen and, when met at position p, stay there (the empty names).
std::vector<int32_t> SwappingOrderByRank(std::vector<int32_t> ranks, const std::vector<bool>& fixed) {
  const size_t n = ranks.size();
  std::vector<int32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
  if (n < 2) return order;
  constexpr int32_t kNever = std::numeric_limits<int32_t>::max();
  std::vector<bool> isFixed(n, false);
  for (size_t i = 0; i < n && i < fixed.size(); ++i)
    if (fixed[i]) {
      isFixed[i] = true;
      ranks[i] = kNever;
    }
  MinTree tree(ranks);
  for (size_t p = 0; p + 1 < n; ++p) {
    if (isFixed[p]) continue;
    const size_t q = static_cast<size_t>(tree.LeftmostMin(p));
    if (q != p) {
      std::swap(ranks[p], ranks[q]);
      std::swap(order[p], order[q]);
      tree.Set(q, ranks[q]);
    }
    tree.Set(p, kNever);
  }
  return order;
}

std::vector<int32_t> AlphaNumSelectionOrder(const std::vector<std::string>& names, size_t first, size_t count,
                                            AlphaNumSelection kind) {
  const std::vector<NameInfo> infos = DescribeRange(names, first, count);
  std::vector<int32_t> sorted;
  const bool consistent = SortConsistent(infos, sorted);
  std::vector<int32_t> order;
  order.reserve(count);

  if (kind == AlphaNumSelection::kTakenFlags) {
    if (consistent) {
      // Each step takes the first remaining entry when it is empty, else the next name in key order.
      std::vector<bool> taken(count, false);
      size_t firstRemaining = 0, nextSorted = 0;
      for (size_t step = 0; step < count; ++step) {
        while (taken[firstRemaining]) ++firstRemaining;
        const size_t pick = infos[firstRemaining].text.empty() ? firstRemaining
                                                               : static_cast<size_t>(sorted[nextSorted++]);
        taken[pick] = true;
        order.push_back(static_cast<int32_t>(pick));
      }
      return order;
    }
    std::vector<bool> taken(count, false);
    for (size_t step = 0; step < count; ++step) {
      size_t candidate = count;
      for (size_t j = 0; j < count; ++j) {
        if (taken[j]) continue;
        if (candidate == count || Less(infos[j], infos[candidate])) candidate = j;
      }
      taken[candidate] = true;
      order.push_back(static_cast<int32_t>(candidate));
    }
    return order;
  }

  if (consistent) {
    std::vector<int32_t> ranks(count, 0);
    std::vector<bool> empty(count, false);
    int32_t rank = 0;
    for (size_t k = 0; k < sorted.size(); ++k) {
      if (k > 0 && CompareKeys(infos[static_cast<size_t>(sorted[k - 1])], infos[static_cast<size_t>(sorted[k])]) != 0)
        ++rank;
      ranks[static_cast<size_t>(sorted[k])] = rank;
    }
    for (size_t i = 0; i < count; ++i) empty[i] = infos[i].text.empty();
    return SwappingOrderByRank(std::move(ranks), empty);
  }
  for (size_t i = 0; i < count; ++i) order.push_back(static_cast<int32_t>(i));
  for (size_t p = 0; p + 1 < count; ++p) {
    size_t smallest = p;
    for (size_t j = p + 1; j < count; ++j)
      if (Less(infos[static_cast<size_t>(order[j])], infos[static_cast<size_t>(order[smallest])])) smallest = j;
    std::swap(order[p], order[smallest]);
  }
  return order;
}

bool AlphaNumOrderIsConsistent(const std::vector<std::string>& names, size_t first, size_t count) {
  std::vector<int32_t> sorted;
  return SortConsistent(DescribeRange(names, first, count), sorted);
}

}  // namespace qsb::detail
