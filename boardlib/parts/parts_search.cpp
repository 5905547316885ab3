// Finding parts: by name, by ID, and at a point of the board. Point searches go through a table
// of part positions sorted by X, searched by halving and then scanned outward as far as the
// widest part can reach; FindPart answers as that walk would from cells of the parts in both
// axes (find_part_cells.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/find_part_cells.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/side_qualifies.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/alphanum_sort.h"
#include "platform/core/text_compare.h"

namespace qsb {

std::shared_ptr<Part> Parts::LookUp(const std::string& PartName) const {
  const std::string_view name = platform::TrimBlanks(PartName);
  // A current name index answers a miss alone (see Nets::LookUp).
  if (nameIndex_.Current() && !nameIndex_.Find(name, [](NameIndex<Part>&) {})) return nullptr;
  if (auto part = items_.Item(name); part && platform::EqualsNoCase(part->Name(), name)) return part;
  return nameIndex_.Find(name, [this](NameIndex<Part>& index) {
    for (const auto& part : items_) index.Add(part->Name(), part);
  });
}

int32_t Parts::pfGetPartIDByName(const std::string& name) const {
  auto part = LookUp(name);
  return part ? part->ID() : 0;
}

namespace {

// The order of a selection sort of the X values that swaps the first smallest value from each
// position on into that position: result[k] is the index of the entry that ends at k. The swaps do
// not keep equal X in their first order (A, C, B with A and C at one X and B left of them come out
// B, C, A), and the walk's first hit among equal widths depends on that order. Run in O(n log n)
// on ranks of X; an X that compares with nothing (NaN) is never taken and, once reached, stays
// where it is, as in the plain sort.
std::vector<int32_t> SwappingOrderOfX(const std::vector<float>& xs) {
  std::vector<int32_t> byX;
  byX.reserve(xs.size());
  for (size_t i = 0; i < xs.size(); ++i)
    if (!std::isnan(xs[i])) byX.push_back(static_cast<int32_t>(i));
  std::sort(byX.begin(), byX.end(),
            [&](int32_t a, int32_t b) { return xs[static_cast<size_t>(a)] < xs[static_cast<size_t>(b)]; });
  std::vector<int32_t> ranks(xs.size(), 0);
  std::vector<bool> fixed(xs.size(), true);
  int32_t rank = 0;
  for (size_t k = 0; k < byX.size(); ++k) {
    const size_t at = static_cast<size_t>(byX[k]);
    if (k > 0 && xs[static_cast<size_t>(byX[k - 1])] < xs[at]) ++rank;
    ranks[at] = rank;
    fixed[at] = false;
  }
  return detail::SwappingOrderByRank(std::move(ranks), fixed);
}

}  // namespace

bool Parts::pfFillPartsSearchTable() {
  maxPartWidth_ = 0.0f;
  ++searchFills_;
  if (items_.Count() == 0) return false;
  std::vector<PartSearchEntry> table;
  table.reserve(static_cast<size_t>(items_.Count()));
  for (const auto& part : items_) {
    table.push_back(
        {part->XCenter(), part->YCenter(), part->Width(), static_cast<int32_t>(part->Side()), part->ID()});
    maxPartWidth_ = std::max(maxPartWidth_, part->Width());
  }
  std::vector<float> xs;
  xs.reserve(table.size());
  for (const PartSearchEntry& e : table) xs.push_back(e.XCenter);
  searchTable_.clear();
  searchTable_.reserve(table.size());
  for (int32_t from : SwappingOrderOfX(xs)) searchTable_.push_back(table[static_cast<size_t>(from)]);
  return true;
}

int32_t Parts::SearchStart(float X) const {
  int32_t low = 1, high = static_cast<int32_t>(searchTable_.size()) - 1;
  for (;;) {
    if (low > high) return low;
    const int32_t middle = low + (high - low) / 2;
    const float x = searchTable_[static_cast<size_t>(middle)].XCenter;
    if (x == X) return middle;
    if (x < X)
      low = middle + 1;
    else
      high = middle - 1;
  }
}

void Parts::psBuildPartsSearchTable() { searchTableValid_ = pfFillPartsSearchTable(); }

namespace {

// The package tolerance zone FindPart's search tests after a part's body outline (none outside
// FindPart); set for the one search by FindPart.
qviToleranceType& FindPartTolerance() {
  static qviToleranceType tolerance = qviToleranceType::qvTTNone;
  return tolerance;
}

class FindPartToleranceScope {
 public:
  explicit FindPartToleranceScope(qviToleranceType tolerance) { FindPartTolerance() = tolerance; }
  ~FindPartToleranceScope() { FindPartTolerance() = qviToleranceType::qvTTNone; }
  FindPartToleranceScope(const FindPartToleranceScope&) = delete;
  FindPartToleranceScope& operator=(const FindPartToleranceScope&) = delete;
};

}  // namespace

bool gfFindPartHolds(Part& part, float X, float Y, float Allowance, qviToleranceType tolerance) {
  auto outline = part.BodyOutline();
  bool hit = outline->Closed() && outline->PointInside(X, Y, Allowance);
  // Failing the outline, the tolerance zone the outline builds from its package's.
  if (!hit && outline->Closed() && static_cast<int32_t>(tolerance) != 0)
    if (auto package = part.Package())
      hit = outline->pfPointInsideTolerance(X, Y, tolerance, package->BodyOutline().get());
  return hit;
}

std::shared_ptr<Part> Parts::pfSearchPartAt(float X, float Y, qviSides Side, float Allowance, bool firstHit,
                                            float window) {
  const qviToleranceType tolerance = firstHit ? FindPartTolerance() : qviToleranceType::qvTTNone;
  if (SearchTableEmpty()) return nullptr;
  const int32_t start = SearchStart(X);
  std::shared_ptr<Part> result;
  const int32_t last = static_cast<int32_t>(searchTable_.size()) - 1;
  int32_t up = start, down = start - 1;
  bool upOpen = true, downOpen = true;
  // One step in a direction: false when the direction closes.
  auto step = [&](int32_t& index, bool& open, int32_t dir) -> bool {
    if (index < 0 || index > last) return open = false;
    const PartSearchEntry& e = searchTable_[static_cast<size_t>(index)];
    const float dx = std::fabs(e.XCenter - X);
    // The table is in X order: past the window nothing further can qualify, whatever its side
    // (parts of the other side must not keep the walk going to the table's end).
    if (dx > window) return open = false;
    if (gfSideQualifies(Side, e.Side)) {
      const bool examine = firstHit ? dx <= e.Width : dx <= Allowance + e.Width;
      if (examine) {
        auto part = LookUpID(e.PartID);
        if (part && part->Visible()) {
          bool hit;
          if (firstHit) {
            hit = gfFindPartHolds(*part, X, Y, Allowance, tolerance);
          } else {
            auto outline = part->BodyOutline();
            hit = outline->Closed() ? outline->PointInside(X, Y, Allowance)
                                    : part->PointInsidePart(X, Y, Side, Allowance);
          }
          if (hit && (!result || result->Width() > part->Width())) result = part;
          if (hit && firstHit) return false;
        }
      }
    }
    index += dir;
    return true;
  };
  while (upOpen || downOpen) {
    if (upOpen && !step(up, upOpen, 1) && result && firstHit) return result;
    if (downOpen && !step(down, downOpen, -1) && result && firstHit) return result;
  }
  return result;
}

template <typename Search>
std::shared_ptr<Part> Parts::SearchChecked(qviSides Side, Search search) {
  if (!searchTableValid_ || SearchTableEmpty()) searchTableValid_ = pfFillPartsSearchTable();
  try {
    auto part = search();
    // A hit of the wrong side comes from a stale table: fill it and search once more.
    if (part && Side != qviSides::qvAny && part->Side() != qviSides::qvBoth && part->Side() != Side) {
      searchTableValid_ = pfFillPartsSearchTable();
      return search();
    }
    return part;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<Part> Parts::Find(float X, float Y, qviSides Side, float Allowance) {
  return SearchChecked(
      Side, [&] { return pfSearchPartAt(X, Y, Side, Allowance, false, maxPartWidth_ / 2 + Allowance); });
}

std::shared_ptr<Part> Parts::FindPart(float X, float Y, qviSides Side, qviToleranceType PackageTolerance,
                                      float Allowance, float MaxPackageTolerance) {
  const FindPartToleranceScope scope(PackageTolerance);
  return SearchChecked(Side, [&] {
    const float window = maxPartWidth_ / 2 + std::max(MaxPackageTolerance, Allowance);
    if (!SearchTableEmpty() && gfFindPartCellsUsed()) {
      // The walk's answer from the cells of the parts, made once per fill of the table.
      FindPartCells& cells = gfFindPartCells(*this);
      if (!cells.Current(searchFills_)) {
        std::vector<FindPartCells::Entry> table;
        table.reserve(searchTable_.size());
        for (const PartSearchEntry& e : searchTable_) table.push_back({e.XCenter, e.Width, e.Side, e.PartID});
        cells.Reset(searchFills_, std::move(table));
      }
      std::shared_ptr<Part> part;
      if (cells.Find(*this, X, Y, Side, Allowance, PackageTolerance, window, SearchStart(X), part))
        return part;
    }
    return pfSearchPartAt(X, Y, Side, Allowance, true, window);
  });
}

std::shared_ptr<Part> Parts::FindBody(float X, float Y, qviSides Side, float Allowance) {
  std::shared_ptr<Part> taken;
  for (const auto& part : items_) {
    if (!part->Visible() || !gfSideQualifies(Side, static_cast<int32_t>(part->Side()))) continue;
    if (!part->BodyOutline()->PointInside(X, Y, Allowance)) continue;
    if (taken) return taken->Width() > part->Width() ? part : taken;
    if (part->PinCount() > 0 || showZeroPinParts_) taken = part;
  }
  return taken;
}

int32_t Parts::FindAll(float X, float Y, qviSides Side, float Radius,
                       std::vector<std::string>& FoundPartName) {
  FoundPartName.assign(1, std::string());
  int32_t n = 0;
  for (const auto& part : items_) {
    if (!part->Visible() || !part->PointInsidePart(X, Y, Side, Radius)) continue;
    FoundPartName.resize(static_cast<size_t>(n) + 1);
    FoundPartName[static_cast<size_t>(n)] = part->Name();
    ++n;
  }
  return n;
}

}  // namespace qsb
