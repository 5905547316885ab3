#include "boardlib/util/alphanum_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "boardlib/fileformat/xml_helpers.h"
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
// segment tree of ranks finds in O(log n) per step.
//
// A few names breaking condition B (R1A beside R9 and R10; call them wild) make the order cyclic
// but leave the rest tidy. When A to C hold for the names that are not wild, and the wild ones
// are few, the selection sorts are followed step by step, comparing exactly where a wild name is
// involved and by rank elsewhere: while the smallest so far is tidy, a stretch of tidy entries up
// to the next wild one changes it only to the leftmost entry of smallest rank in the stretch, and
// only when that rank is below its own (a tidy entry replaces a tidy one exactly when its rank is
// smaller, so the replacements along the stretch go down in rank and end at the first entry of
// the stretch's smallest rank). A wild entry is compared exactly. While the smallest so far is
// wild, it is replaced by the first entry still in play that is strictly before it, found in the
// set of all entries before that wild name (worked out once, by exact comparisons). Otherwise
// the selection sort runs as it is.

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

// `skip` (when not empty) marks names left out of the check.
bool UpperCasingIsMonotone(const std::vector<NameInfo>& infos, const std::vector<bool>& skip) {
  std::array<bool, 256> used{};
  for (size_t i = 0; i < infos.size(); ++i) {
    if (!skip.empty() && skip[i]) continue;
    for (char c : infos[i].text) used[static_cast<unsigned char>(c)] = true;
  }
  int previous = -1;
  for (int c = 0; c < 256; ++c) {
    if (!used[static_cast<size_t>(c)]) continue;
    const int upper = static_cast<unsigned char>(platform::AsciiToUpper(static_cast<char>(c)));
    if (upper <= previous) return false;
    previous = upper;
  }
  return true;
}

// The names breaking condition B: a head H of a name with a tail is a proper prefix of their
// head and followed there by a character at or below "9".
std::vector<bool> HeadsExtendedLow(const std::vector<NameInfo>& infos) {
  std::unordered_set<std::string_view> tailedHeads;
  std::vector<bool> headLengths;
  for (const NameInfo& info : infos) {
    if (info.text.empty() || !info.HasTail()) continue;
    tailedHeads.insert(info.text.substr(0, info.headLength));
    if (headLengths.size() <= info.headLength) headLengths.resize(info.headLength + 1, false);
    headLengths[info.headLength] = true;
  }
  std::vector<bool> extended(infos.size(), false);
  for (size_t i = 0; i < infos.size(); ++i) {
    const NameInfo& info = infos[i];
    const size_t limit = std::min(info.headLength, headLengths.size());
    for (size_t k = 0; k < limit; ++k) {
      if (!headLengths[k] || static_cast<unsigned char>(info.text[k]) > '9') continue;
      if (tailedHeads.count(info.text.substr(0, k)) != 0) {
        extended[i] = true;
        break;
      }
    }
  }
  return extended;
}

// `sorted` holds the non-empty names in key order.
bool TailsAgreeWithCodeOrder(const std::vector<NameInfo>& infos, const std::vector<int32_t>& sorted) {
  std::unordered_map<size_t, int32_t> lastOfLength;
  for (size_t k = 0; k < sorted.size(); ++k) {
    const NameInfo& info = infos[static_cast<size_t>(sorted[k])];
    if (!info.HasTail()) continue;
    if (k > 0) {
      const NameInfo& before = infos[static_cast<size_t>(sorted[k - 1])];
      if (!before.HasTail() ||
          before.text.substr(0, before.headLength) != info.text.substr(0, info.headLength))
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

// The non-empty offsets not marked in `skip` in key order (stable); false when the order is not
// consistent on them (conditions A and C; condition B is the caller's).
bool SortConsistentApart(const std::vector<NameInfo>& infos, const std::vector<bool>& skip,
                         std::vector<int32_t>& sorted) {
  sorted.clear();
  for (size_t i = 0; i < infos.size(); ++i)
    if (!infos[i].text.empty() && (skip.empty() || !skip[i])) sorted.push_back(static_cast<int32_t>(i));
  if (!UpperCasingIsMonotone(infos, skip)) return false;
  std::stable_sort(sorted.begin(), sorted.end(), [&infos](int32_t x, int32_t y) {
    return CompareKeys(infos[static_cast<size_t>(x)], infos[static_cast<size_t>(y)]) < 0;
  });
  return TailsAgreeWithCodeOrder(infos, sorted);
}

// The non-empty offsets in key order (stable), or false when the order is not consistent.
bool SortConsistent(const std::vector<NameInfo>& infos, std::vector<int32_t>& sorted) {
  const std::vector<bool> wild = HeadsExtendedLow(infos);
  if (std::find(wild.begin(), wild.end(), true) != wild.end()) {
    sorted.clear();
    return false;
  }
  return SortConsistentApart(infos, {}, sorted);
}

// Ranks of equal keys along `sorted` (0 upwards) at their offsets; `kNever` elsewhere.
constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

std::vector<int32_t> RanksOf(const std::vector<NameInfo>& infos, const std::vector<int32_t>& sorted) {
  std::vector<int32_t> ranks(infos.size(), kNever);
  int32_t rank = 0;
  for (size_t k = 0; k < sorted.size(); ++k) {
    if (k > 0 &&
        CompareKeys(infos[static_cast<size_t>(sorted[k - 1])], infos[static_cast<size_t>(sorted[k])]) != 0)
      ++rank;
    ranks[static_cast<size_t>(sorted[k])] = rank;
  }
  return ranks;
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
  int32_t LeftmostMin(size_t from) const { return SmallestIn(from, size_).second; }
  // The smallest rank in [from, to) and its leftmost position.
  std::pair<int32_t, int32_t> SmallestIn(size_t from, size_t to) const {
    std::pair<int32_t, int32_t> best{std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::max()};
    for (size_t l = from + size_, r = to + size_; l < r; l /= 2, r /= 2) {
      if (l & 1) best = std::min(best, nodes_[l++]);
      if (r & 1) best = std::min(best, nodes_[--r]);
    }
    return best;
  }

 private:
  size_t size_;
  std::vector<std::pair<int32_t, int32_t>> nodes_;
};

// The selection sorts on names that are tidy apart from a few wild ones (see the top of the
// file). Positions hold entries (offsets); tidy entries carry their rank in the tree, wild, empty
// and placed ones `kNever`, and the wild entries still in play are listed by position.
class FewWildSelection {
 public:
  FewWildSelection(const std::vector<NameInfo>& infos, const std::vector<bool>& wild,
                   std::vector<int32_t> ranks)
      : infos_(infos),
        wild_(wild),
        ranks_(std::move(ranks)),
        at_(infos.size()),
        tree_(TreeValues()),
        remaining_((infos.size() + 63) / 64, 0),
        slotOf_(infos.size(), -1) {
    for (size_t i = 0; i < infos_.size(); ++i) {
      at_[i] = static_cast<int32_t>(i);
      remaining_[i / 64] |= uint64_t{1} << (i % 64);
      if (wild_[i]) wildAt_.insert(i);
    }
  }

  // Each step takes the first remaining entry and lets every later remaining one that is
  // strictly before it replace it.
  std::vector<int32_t> TakenFlagsOrder() {
    std::vector<int32_t> order;
    order.reserve(infos_.size());
    size_t firstRemaining = 0;
    for (size_t step = 0; step < infos_.size(); ++step) {
      while (!Bit(remaining_, firstRemaining)) ++firstRemaining;
      const size_t pick = Smallest(firstRemaining);
      Place(pick);
      order.push_back(static_cast<int32_t>(pick));
    }
    return order;
  }

  // Each position p takes the smallest entry from p on (strictly before only), by a swap.
  std::vector<int32_t> SwappingOrder() {
    for (size_t p = 0; p + 1 < infos_.size(); ++p) {
      const size_t q = Smallest(p);
      if (q != p) {
        std::swap(at_[p], at_[q]);
        Refresh(q);
        for (std::vector<uint64_t>& beaters : beaters_) {
          const bool atP = Bit(beaters, p), atQ = Bit(beaters, q);
          SetBit(beaters, p, atQ);
          SetBit(beaters, q, atP);
        }
      }
      Place(p);
    }
    return at_;
  }

 private:
  std::vector<int32_t> TreeValues() const {
    std::vector<int32_t> values(infos_.size());
    for (size_t i = 0; i < infos_.size(); ++i) values[i] = wild_[i] ? kNever : ranks_[i];
    return values;
  }
  const NameInfo& InfoAt(size_t position) const { return infos_[static_cast<size_t>(at_[position])]; }
  bool WildAt(size_t position) const { return wild_[static_cast<size_t>(at_[position])]; }

  void Refresh(size_t position) {
    const auto entry = static_cast<size_t>(at_[position]);
    tree_.Set(position, wild_[entry] ? kNever : ranks_[entry]);
    if (wild_[entry])
      wildAt_.insert(position);
    else
      wildAt_.erase(position);
  }
  void Place(size_t position) {
    SetBit(remaining_, position, false);
    tree_.Set(position, kNever);
    wildAt_.erase(position);
  }

  // The position the literal scan ends at when it starts with the entry at `start` as the
  // smallest and goes over the remaining positions after it.
  size_t Smallest(size_t start) {
    const size_t n = infos_.size();
    size_t smallest = start;
    if (InfoAt(start).text.empty()) return smallest;  // never replaced
    size_t next = start + 1;
    while (next < n) {
      if (!WildAt(smallest)) {
        const auto found = wildAt_.lower_bound(next);
        const size_t wildPosition = found == wildAt_.end() ? n : *found;
        if (next < wildPosition) {
          const auto [rank, position] = tree_.SmallestIn(next, wildPosition);
          if (rank < ranks_[static_cast<size_t>(at_[smallest])]) smallest = static_cast<size_t>(position);
        }
        if (wildPosition == n) break;
        if (Less(InfoAt(wildPosition), InfoAt(smallest))) smallest = wildPosition;
        next = wildPosition + 1;
      } else {
        const size_t beater = NextRemaining(BeatersOf(static_cast<size_t>(at_[smallest])), next);
        if (beater >= n) break;
        smallest = beater;
        next = beater + 1;
      }
    }
    return smallest;
  }

  static bool Bit(const std::vector<uint64_t>& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1U; }
  static void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    const uint64_t mask = uint64_t{1} << (i % 64);
    bits[i / 64] = on ? bits[i / 64] | mask : bits[i / 64] & ~mask;
  }

  // The positions whose entries are strictly before the wild `entry`, worked out the first time
  // it is the smallest so far and then kept (swaps move their bits along). A wild smallest so far
  // may stay so over long stretches in many steps; these sets make each such stretch a word scan.
  const std::vector<uint64_t>& BeatersOf(size_t entry) {
    if (slotOf_[entry] < 0) {
      std::vector<uint64_t> beaters(remaining_.size(), 0);
      for (size_t position = 0; position < infos_.size(); ++position)
        if (Less(InfoAt(position), infos_[entry])) SetBit(beaters, position, true);
      slotOf_[entry] = static_cast<int32_t>(beaters_.size());
      beaters_.push_back(std::move(beaters));
    }
    return beaters_[static_cast<size_t>(slotOf_[entry])];
  }

  // The first position from `from` on that is in `bits` and still in play, else past the end.
  size_t NextRemaining(const std::vector<uint64_t>& bits, size_t from) const {
    size_t word = from / 64;
    if (word >= bits.size()) return infos_.size();
    uint64_t found = bits[word] & remaining_[word] & (~uint64_t{0} << (from % 64));
    while (found == 0) {
      if (++word >= bits.size()) return infos_.size();
      found = bits[word] & remaining_[word];
    }
    return word * 64 + static_cast<size_t>(std::countr_zero(found));
  }

  const std::vector<NameInfo>& infos_;
  const std::vector<bool>& wild_;
  std::vector<int32_t> ranks_;                  // by entry
  std::vector<int32_t> at_;                     // entry at each position
  MinTree tree_;                                // by position
  std::set<size_t> wildAt_;                     // positions of wild entries still in play
  std::vector<uint64_t> remaining_;             // by position: still in play
  std::vector<int32_t> slotOf_;                 // by entry: its beater set in beaters_, or -1
  std::vector<std::vector<uint64_t>> beaters_;  // by slot, by position
};

// Words of the beater sets of all wild names together at most (64 MiB).
constexpr size_t kBeaterWordsLimit = size_t{8} << 20;

// The wild names when the others are consistent and the wild ones few enough for
// FewWildSelection to pay; else nothing.
std::vector<bool> FewWildNames(const std::vector<NameInfo>& infos, std::vector<int32_t>& sorted) {
  if (infos.size() < 2) return {};
  std::vector<bool> wild = HeadsExtendedLow(infos);
  const auto wildCount = static_cast<size_t>(std::count(wild.begin(), wild.end(), true));
  if (wildCount == 0 || wildCount > 2000 || wildCount * 20 > infos.size() ||
      wildCount * ((infos.size() + 63) / 64) > kBeaterWordsLimit)
    return {};
  if (!SortConsistentApart(infos, wild, sorted)) return {};
  return wild;
}

}  // namespace

// The swapping selection sort driven by ranks of a strict weak ordering. Entries marked `fixed`
// are never chosen and, when met at position p, stay there (the empty names).
std::vector<int32_t> SwappingOrderByRank(std::vector<int32_t> ranks, const std::vector<bool>& fixed) {
  const size_t n = ranks.size();
  std::vector<int32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
  if (n < 2) return order;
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
  if (!consistent) {
    const std::vector<bool> wild = FewWildNames(infos, sorted);
    if (!wild.empty()) {
      FewWildSelection selection(infos, wild, RanksOf(infos, sorted));
      return kind == AlphaNumSelection::kTakenFlags ? selection.TakenFlagsOrder() : selection.SwappingOrder();
    }
  }
  std::vector<int32_t> order;
  order.reserve(count);

  if (kind == AlphaNumSelection::kTakenFlags) {
    if (consistent) {
      // Each step takes the first remaining entry when it is empty, else the next name in key order.
      std::vector<bool> taken(count, false);
      size_t firstRemaining = 0, nextSorted = 0;
      for (size_t step = 0; step < count; ++step) {
        while (taken[firstRemaining]) ++firstRemaining;
        const size_t pick =
            infos[firstRemaining].text.empty() ? firstRemaining : static_cast<size_t>(sorted[nextSorted++]);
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
    std::vector<bool> empty(count, false);
    for (size_t i = 0; i < count; ++i) empty[i] = infos[i].text.empty();
    return SwappingOrderByRank(RanksOf(infos, sorted), empty);
  }
  for (size_t i = 0; i < count; ++i) order.push_back(static_cast<int32_t>(i));
  for (size_t p = 0; p + 1 < count; ++p) {
    size_t smallest = p;
    for (size_t j = p + 1; j < count; ++j)
      if (Less(infos[static_cast<size_t>(order[j])], infos[static_cast<size_t>(order[smallest])]))
        smallest = j;
    std::swap(order[p], order[smallest]);
  }
  return order;
}

bool AlphaNumOrderIsConsistent(const std::vector<std::string>& names, size_t first, size_t count) {
  std::vector<int32_t> sorted;
  return SortConsistent(DescribeRange(names, first, count), sorted);
}

bool AlphaNumOrderHasFewWildNames(const std::vector<std::string>& names, size_t first, size_t count) {
  const std::vector<NameInfo> infos = DescribeRange(names, first, count);
  std::vector<int32_t> sorted;
  return !SortConsistent(infos, sorted) && !FewWildNames(infos, sorted).empty();
}

}  // namespace qsb::detail
