/*
 * Finds extreme entries and builds index orders for arrays of numbers, text keys and points. The
 * number sorts rearrange the values and also return the index each came from, while the text key
 * and scan orders only fill the order array. These sorts are stable, so equal entries keep their
 * input order. The two nearest-neighbour orders walk from point to point, taking the next one from
 * a PointPool, or from a PointGrid when the input is long and finite, with the same result either
 * way. On leaving they write a visited mark over the X values of the points they placed.
 */
#include "app/base/array_sorts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

// Entries equal to either mark are passed over by the minimum and maximum searches, so a caller
// can take an entry out by writing one of them.
constexpr float kTakenLow = -1000000.0f;
constexpr float kTakenHigh = 1000000.0f;
// MarkVisited writes this over the X of a placed point.
constexpr float kVisitedX = -10000.0f;

std::vector<int32_t> Indexes(size_t n) {
  std::vector<int32_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// a before b in the given direction; values that are not numbers go after all others.
bool Before(float a, float b, bool ascending) {
  // Plain comparisons with a value that is not a number are false both ways, which would make it
  // equal to everything and break the ordering the sort relies on. Two such values count as equal.
  const bool nanA = std::isnan(a), nanB = std::isnan(b);
  if (nanA || nanB) return !nanA && nanB;
  return ascending ? a < b : b < a;
}

// Afterwards order[k] is the former index of the value now at k. Sorting 3, 1, 2 upwards gives the
// values 1, 2, 3 and the order 1, 2, 0.
void SortSingles(std::vector<float>& values, std::vector<int32_t>& order, bool ascending) {
  order = Indexes(values.size());
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return Before(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)], ascending);
  });
  // The comparison reads the values through their indexes, so they may be rearranged only after
  // the sort has ended.
  std::vector<float> sorted(values.size());
  for (size_t k = 0; k < order.size(); ++k) sorted[k] = values[static_cast<size_t>(order[k])];
  values = std::move(sorted);
}

// A longer y is accepted and its surplus ignored, while a shorter one raises, since it would be
// read past its end.
void CheckSameLength(const std::vector<float>& x, const std::vector<float>& y) {
  if (y.size() < x.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "qx");
}

}  // namespace

// The first of equal minima wins: -1000000, 5, 3, 3 gives 2. The result is also 0 when the array
// is empty or holds no usable entry.
int32_t gfFindMinSingleIndex(const std::vector<float>& values) {
  int32_t best = 0;
  bool found = false;
  for (size_t i = 0; i < values.size(); ++i) {
    const float v = values[i];
    // found is needed because best starts at 0, and entry 0 may itself be one to pass over. A
    // value that is not a number fails the first test.
    if (v < kTakenHigh && v != kTakenLow && (!found || v < values[static_cast<size_t>(best)])) {
      best = static_cast<int32_t>(i);
      found = true;
    }
  }
  return best;
}

// The mirror of the minimum search: an entry must lie above the low mark and differ from the high
// one. Again 0 also stands for no usable entry.
int32_t gfFindMaxSingleIndex(const std::vector<float>& values) {
  int32_t best = 0;
  bool found = false;
  for (size_t i = 0; i < values.size(); ++i) {
    const float v = values[i];
    if (v > kTakenLow && v != kTakenHigh && (!found || v > values[static_cast<size_t>(best)])) {
      best = static_cast<int32_t>(i);
      found = true;
    }
  }
  return best;
}

int32_t gfFindMinLongIndex(const std::vector<int32_t>& values) {
  int32_t best = 0;
  bool found = false;
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t v = values[i];
    // The same limits as the marks for singles, as whole numbers.
    if (v < 1000000 && v != -1000000 && (!found || v < values[static_cast<size_t>(best)])) {
      best = static_cast<int32_t>(i);
      found = true;
    }
  }
  return best;
}

void gsSortSingleArray(std::vector<float>& values, std::vector<int32_t>& order) {
  SortSingles(values, order, true);
}
void gsSortSingleArrayDesc(std::vector<float>& values, std::vector<int32_t>& order) {
  SortSingles(values, order, false);
}

bool gfIsArrayDimensioned(const std::vector<int32_t>& values) { return !values.empty(); }

void gsSortLongArray(std::vector<int32_t>& values, std::vector<int32_t>& order) {
  // An empty array comes back as a single 0 with order 0, so callers can read the first entry. The
  // sorts for singles leave an empty array empty.
  if (values.empty()) {
    values.assign(1, 0);
    order.assign(1, 0);
    return;
  }
  order = Indexes(values.size());
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return values[static_cast<size_t>(a)] < values[static_cast<size_t>(b)];
  });
  std::vector<int32_t> sorted(values.size());
  for (size_t k = 0; k < order.size(); ++k) sorted[k] = values[static_cast<size_t>(order[k])];
  values = std::move(sorted);
}

void gsSortUniqueSingles(std::vector<float>& values, bool ascending) {
  std::vector<int32_t> order;
  SortSingles(values, order, ascending);
  std::vector<float> kept;
  // After the sort equal values are neighbours, so comparing with the last kept one is enough.
  // Values that are not numbers never compare equal, so each of them is kept.
  for (float v : values)
    if (kept.empty() || v != kept.back()) kept.push_back(v);
  values = std::move(kept);
}

// ---- Text keys ----

namespace {

// (first code, 0 with a second character or 1 without, second code); first code -1 for a blank key.
struct TextKeyRank {
  int first = -1;
  int single = 0;
  int second = 0;
  // Compares the first character, then whether there is a second, then the second itself.
  bool operator<(const TextKeyRank& o) const {
    if (first != o.first) return first < o.first;
    if (single != o.single) return single < o.single;
    return second < o.second;
  }
};

// Only the first two characters count, without regard to case or outer blanks, so "R1" and "r10"
// rank the same.
TextKeyRank RankOf(const std::string& key) {
  const std::string_view t = platform::TrimBlanks(key);
  TextKeyRank r;
  if (t.empty()) return r;
  // The unsigned cast keeps characters above 127 from turning negative, where they would be
  // mistaken for blank keys.
  r.first = static_cast<unsigned char>(platform::AsciiToUpper(t[0]));
  // "AB" ranks as (65, 0, 66) and "A" as (65, 1, 0), so a single character comes after the longer
  // keys that begin with it.
  if (t.size() < 2)
    r.single = 1;
  else
    r.second = static_cast<unsigned char>(platform::AsciiToUpper(t[1]));
  return r;
}

}  // namespace

// Returns the earliest of the lowest-ranking keys. The result is 0 when there are no keys or all
// are blank.
int32_t gfFindFirstTextKey(const std::vector<std::string>& keys) {
  int32_t best = -1;
  TextKeyRank bestRank;
  for (size_t i = 0; i < keys.size(); ++i) {
    const TextKeyRank r = RankOf(keys[i]);
    if (r.first < 0) continue;
    if (best < 0 || r < bestRank) {
      best = static_cast<int32_t>(i);
      bestRank = r;
    }
  }
  return best < 0 ? 0 : best;
}

void gsSortTextKeys(const std::vector<std::string>& keys, std::vector<int32_t>& order) {
  // The ranks are worked out once per key, so the comparisons need not trim and convert again.
  std::vector<TextKeyRank> ranks(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) ranks[i] = RankOf(keys[i]);
  order = Indexes(keys.size());
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const TextKeyRank& ra = ranks[static_cast<size_t>(a)];
    const TextKeyRank& rb = ranks[static_cast<size_t>(b)];
    // A blank key's first code of -1 would sort it to the front, so this test comes first and
    // sends blanks to the end.
    if ((ra.first < 0) != (rb.first < 0)) return rb.first < 0;
    if (ra.first < 0) return false;
    return ra < rb;
  });
}

// ---- Scan orders ----

namespace {

// Entry 0 belongs to code 3. The order must match the cases in gsSortByScanOrder.
constexpr const char* kScanCaptions[] = {
    "Left-Right, Top-Bottom", "Left-Right, Bottom-Top", "Right-Left, Top-Bottom", "Right-Left, Bottom-Top",
    "Top-Bottom, Left-Right", "Top-Bottom, Right-Left", "Bottom-Top, Left-Right", "Bottom-Top, Right-Left"};

// Ranks by first appearance in the input; values that are not numbers rank after all others.
std::vector<int32_t> FirstAppearance(const std::vector<float>& values, size_t n) {
  std::unordered_map<float, int32_t> first;
  std::vector<int32_t> rank(n);
  for (size_t i = 0; i < n; ++i) {
    // Such a value never equals itself, so the map would treat every occurrence as new. They share
    // one last rank instead.
    if (std::isnan(values[i])) {
      rank[i] = std::numeric_limits<int32_t>::max();
      continue;
    }
    // emplace leaves an existing entry alone, so the rank is the index where the value first
    // occurred: 5, 7, 5 gives 0, 1, 0.
    rank[i] = first.emplace(values[i], static_cast<int32_t>(i)).first->second;
  }
  return rank;
}

}  // namespace

std::string gfGetSortOrderCaption(int32_t code) {
  if (code < 3 || code > 10) return {};
  return kScanCaptions[code - 3];
}

void gsFillSortOrderCombo(platform::ComboBox& combo) {
  // Each item carries its code, which is the value gsSortByScanOrder expects, not the item's
  // position in the list.
  for (int32_t code = 3; code <= 10; ++code) combo.AddItem(gfGetSortOrderCaption(code), code);
  combo.SetListIndex(0);
}

void gsSortByScanOrder(const std::vector<float>& x, const std::vector<float>& y, std::vector<int32_t>& order,
                       int32_t code) {
  CheckSameLength(x, y);
  const size_t n = x.size();
  order = Indexes(n);
  if (code >= 3 && code <= 10) {
    // Codes 3 to 6 go row by row, with Y deciding first and X within a row. Codes 7 to 10 go
    // column by column, with X first. Code 3 therefore takes the highest Y first and runs along it
    // from low to high X.
    const bool rows = code <= 6;
    // Directions: top first is descending Y, right first is descending X.
    bool outerAscending = false, innerAscending = false;
    switch (code) {
      case 3:
        outerAscending = false;
        innerAscending = true;
        break;
      case 4:
        outerAscending = true;
        innerAscending = true;
        break;
      case 5:
        outerAscending = false;
        innerAscending = false;
        break;
      case 6:
        outerAscending = true;
        innerAscending = false;
        break;
      case 7:
        outerAscending = true;
        innerAscending = false;
        break;
      case 8:
        outerAscending = false;
        innerAscending = false;
        break;
      case 9:
        outerAscending = true;
        innerAscending = true;
        break;
      case 10:
        outerAscending = false;
        innerAscending = true;
        break;
    }
    const std::vector<float>& outer = rows ? y : x;
    const std::vector<float>& inner = rows ? x : y;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      const float oa = outer[static_cast<size_t>(a)], ob = outer[static_cast<size_t>(b)];
      // The outer value is tested both ways, and only when neither comes first does the inner one
      // decide. There is no tolerance: points belong to one row only when their Y values are
      // equal.
      if (Before(oa, ob, outerAscending)) return true;
      if (Before(ob, oa, outerAscending)) return false;
      return Before(inner[static_cast<size_t>(a)], inner[static_cast<size_t>(b)], innerAscending);
    });
    return;
  }
  // Any other code groups the points by X and then by Y, each in order of first appearance. The
  // points (5,1), (7,1), (5,2) give the order 0, 2, 1.
  const std::vector<int32_t> column = FirstAppearance(x, n);
  const std::vector<int32_t> row = FirstAppearance(y, n);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const auto sa = static_cast<size_t>(a), sb = static_cast<size_t>(b);
    if (column[sa] != column[sb]) return column[sa] < column[sb];
    return row[sa] < row[sb];
  });
}

// ---- Visiting orders ----

namespace {

// Unvisited points in ascending index order, their coordinates beside them, so that a search
// walks contiguous memory and the lowest index wins ties.
class PointPool {
 public:
  // Points must be added in ascending index order, because TakeNearest settles equal distances by
  // position in the pool.
  void Add(int32_t index, float x, float y) {
    idx_.push_back(index);
    xs_.push_back(x);
    ys_.push_back(y);
  }
  bool Empty() const { return idx_.empty(); }
  // Takes the point nearest to (fromX, fromY); distances that are not numbers count as the
  // largest, so such points still come, last.
  int32_t TakeNearest(double fromX, double fromY, const std::vector<char>& visited) {
    // A best equal to the pool's size means nothing has been chosen yet. That also lets a point at
    // infinite distance be taken when it is the first candidate.
    size_t best = idx_.size();
    double bestD = 0;
    for (size_t k = 0; k < idx_.size(); ++k) {
      if (visited[static_cast<size_t>(idx_[k])]) continue;
      const double dx = xs_[k] - fromX, dy = ys_[k] - fromY;
      // Squared distances rank the same as true ones and save the root. In double, the square of a
      // float difference cannot overflow.
      double d = dx * dx + dy * dy;
      if (std::isnan(d)) d = std::numeric_limits<double>::infinity();
      if (best == idx_.size() || d < bestD) {
        best = k;
        bestD = d;
      }
    }
    // All points left in the pool are already visited, or there were none: -1 tells the caller to
    // stop.
    if (best == idx_.size()) {
      Clear();
      return -1;
    }
    const int32_t index = idx_[best];
    Erase(best);
    return index;
  }
  void Clear() {
    idx_.clear();
    xs_.clear();
    ys_.clear();
  }

 private:
  // Erases the same place in all three arrays. Moving the last point into the gap would be quicker
  // but would upset the ascending order that settles ties.
  void Erase(size_t k) {
    idx_.erase(idx_.begin() + static_cast<std::ptrdiff_t>(k));
    xs_.erase(xs_.begin() + static_cast<std::ptrdiff_t>(k));
    ys_.erase(ys_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  std::vector<int32_t> idx_;
  std::vector<float> xs_, ys_;
};

}  // namespace

namespace {

// From this many points on, a nearest-first tour searches a grid instead of every point.
constexpr size_t kGridTourPoints = 1024;

// The unvisited points in a uniform grid, for the nearest-point search of a long tour: the rings
// of cells around the last point are searched outwards until no nearer point can be left. It
// gives the same point as the full search: the nearest, the lowest index on equal distances.
class PointGrid {
 public:
  // The grid keeps references to x and y, so both must outlive it and stay unchanged. The
  // coordinates must be finite, which AllFinite checks beforehand.
  PointGrid(const std::vector<float>& x, const std::vector<float>& y, std::vector<int32_t> points)
      : x_(x), y_(y) {
    Build(std::move(points));
  }
  // Takes the nearest unvisited point to point `from`.
  int32_t TakeNearest(size_t from) { return TakeNearestTo(x_[from], y_[from]); }
  // Takes the nearest unvisited point to the place (px, py).
  int32_t TakeNearestTo(double px, double py) {
    // When fewer than a quarter as many points as cells remain, most cells are empty and the rings
    // grow long, so a coarser grid is built. With 64 points or fewer that is no longer done.
    if (remaining_ * 4 < cells_.size() && remaining_ > 64) Rebuild();
    // A point outside the grid searches from the nearest cell: ring k still lies k - 1 cells away.
    const int64_t cx = std::clamp<int64_t>(CellOf(px, minX_), 0, cols_ - 1);
    const int64_t cy = std::clamp<int64_t>(CellOf(py, minY_), 0, rows_ - 1);
    int32_t best = -1;
    double bestD = 0;
    // This many rings reach every cell from any starting cell.
    const int64_t maxRing = std::max(cols_, rows_);
    for (int64_t r = 0; r <= maxRing; ++r) {
      for (int64_t gy = cy - r; gy <= cy + r; ++gy) {
        if (gy < 0 || gy >= rows_) continue;
        // The top and bottom rows of a ring are walked in full. The rows between them have only
        // their two end cells in the ring, hence the step of 2 * r.
        const bool edgeRow = gy == cy - r || gy == cy + r;
        for (int64_t gx = cx - r; gx <= cx + r; gx += edgeRow ? 1 : 2 * r) {
          if (gx >= 0 && gx < cols_) {
            for (int32_t i : cells_[static_cast<size_t>(gy * cols_ + gx)]) {
              const double dx = x_[static_cast<size_t>(i)] - px, dy = y_[static_cast<size_t>(i)] - py;
              const double d = dx * dx + dy * dy;
              // Cells are not visited in index order, so the lowest index on equal distances has
              // to be asked for explicitly.
              if (best < 0 || d < bestD || (d == bestD && i < best)) {
                best = i;
                bestD = d;
              }
            }
          }
          if (r == 0) break;
        }
      }
      // Points of ring r + 1 lie at least r cells away.
      const double reach = static_cast<double>(r) * cell_;
      // The comparison is strict because a point at exactly this distance may lie in the next ring
      // with a lower index. With cells of size 1 and a best distance of 1, ring 2 is still
      // searched.
      if (best >= 0 && bestD < reach * reach) break;
    }
    if (best >= 0) Remove(best);
    return best;
  }

 private:
  int64_t CellOf(double v, double origin) const {
    const double c = std::floor((v - origin) / cell_);
    // Converting a double that does not fit an integer is undefined, so extreme values are
    // replaced first. The callers clamp the result to the grid.
    return c < -1e15 ? -1 : c > 1e15 ? int64_t{1} << 50 : static_cast<int64_t>(c);
  }
  void Build(std::vector<int32_t> points) {
    remaining_ = points.size();
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    double maxX = -minX_, maxY = -minY_;
    for (int32_t i : points) {
      minX_ = std::min<double>(minX_, x_[static_cast<size_t>(i)]);
      maxX = std::max<double>(maxX, x_[static_cast<size_t>(i)]);
      minY_ = std::min<double>(minY_, y_[static_cast<size_t>(i)]);
      maxY = std::max<double>(maxY, y_[static_cast<size_t>(i)]);
    }
    // The lower bound keeps the cell size above zero when the points share one X, one Y or both.
    const double w = std::max(maxX - minX_, 1e-9), h = std::max(maxY - minY_, 1e-9);
    // Aims at about one point per cell: 1024 points over 32 by 32 give cells of size 1 and 33 by
    // 33 of them. The second bound limits a direction to about 4096 cells when the points form a
    // thin strip.
    cell_ = std::max(std::sqrt(w * h / std::max<double>(1.0, static_cast<double>(points.size()))),
                     std::max(w, h) / 4096.0);
    cols_ = std::max<int64_t>(1, static_cast<int64_t>(w / cell_) + 1);
    rows_ = std::max<int64_t>(1, static_cast<int64_t>(h / cell_) + 1);
    cells_.assign(static_cast<size_t>(cols_ * rows_), {});
    for (int32_t i : points) cells_[Slot(i)].push_back(i);
  }
  void Rebuild() {
    std::vector<int32_t> points;
    points.reserve(remaining_);
    // The points are gathered cell by cell and so lose their index order, which does no harm as
    // the search compares indexes itself.
    for (const auto& c : cells_) points.insert(points.end(), c.begin(), c.end());
    Build(std::move(points));
  }
  // Must give the same cell when a point is stored and when it is removed, which holds while the
  // coordinates and the grid's measures stay the same.
  size_t Slot(int32_t i) const {
    const int64_t gx = std::clamp<int64_t>(CellOf(x_[static_cast<size_t>(i)], minX_), 0, cols_ - 1);
    const int64_t gy = std::clamp<int64_t>(CellOf(y_[static_cast<size_t>(i)], minY_), 0, rows_ - 1);
    return static_cast<size_t>(gy * cols_ + gx);
  }
  void Remove(int32_t i) {
    auto& c = cells_[Slot(i)];
    // The point must still be in its cell, since erasing at the end position is undefined.
    c.erase(std::find(c.begin(), c.end(), i));
    --remaining_;
  }

  const std::vector<float>& x_;
  const std::vector<float>& y_;
  std::vector<std::vector<int32_t>> cells_;
  double minX_ = 0, minY_ = 0, cell_ = 1;
  int64_t cols_ = 1, rows_ = 1;
  size_t remaining_ = 0;
};

// On leaving a visiting order, writes the visited mark over the X of every point the order
// placed from position `from` on (the nearest-neighbour start stays unmarked).
struct MarkVisited {
  // Both members are references: the order is read when the object is destroyed, after the walk
  // has filled it.
  std::vector<float>& x;
  const std::vector<int32_t>& order;
  size_t from;
  // Running on destruction covers the early returns too. Positions still at -1 are skipped.
  ~MarkVisited() {
    for (size_t k = from; k < order.size(); ++k)
      if (order[k] >= 0 && static_cast<size_t>(order[k]) < x.size()) x[static_cast<size_t>(order[k])] = kVisitedX;
  }
};

// A False result sends the tour to the PointPool, which copes with infinite and missing numbers.
// The limit on size keeps the grid's arithmetic well within range.
bool AllFinite(const std::vector<float>& x, const std::vector<float>& y) {
  for (size_t i = 0; i < x.size(); ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || std::fabs(x[i]) > 1e15f || std::fabs(y[i]) > 1e15f)
      return false;
  return true;
}

}  // namespace

// The tour starts at point 0 and goes on to the nearest point not yet visited until all are
// placed.
void gsOrderNearestNeighbour(std::vector<float>& xMarks, const std::vector<float>& y,
                             std::vector<int32_t>& order) {
  CheckSameLength(xMarks, y);
  // The walk reads the places from a copy; the given array gets the visited marks.
  const std::vector<float> x = xMarks;
  const MarkVisited mark{xMarks, order, 1};
  const size_t n = x.size();
  // Filling with 0 already puts the starting point in position 0.
  order.assign(n, 0);
  if (n == 0) return;
  if (n >= kGridTourPoints && AllFinite(x, y)) {
    // The grid gets the points 1 to n - 1, and the loop takes exactly that many, so it does not
    // run empty.
    std::vector<int32_t> rest(n - 1);
    std::iota(rest.begin(), rest.end(), 1);
    PointGrid grid(x, y, std::move(rest));
    size_t last = 0;
    for (size_t k = 1; k < n; ++k) {
      const int32_t next = grid.TakeNearest(last);
      order[k] = next;
      last = static_cast<size_t>(next);
    }
    return;
  }
  std::vector<char> visited(n, 0);
  visited[0] = 1;
  PointPool pool;
  for (size_t i = 1; i < n; ++i) pool.Add(static_cast<int32_t>(i), x[i], y[i]);
  size_t last = 0;
  for (size_t k = 1; k < n; ++k) {
    const int32_t next = pool.TakeNearest(x[last], y[last], visited);
    order[k] = next;
    last = static_cast<size_t>(next);
    // The mark keeps the point out of later searches.
    visited[last] = 1;
  }
}

// Cuts the range from minX to maxX into ten vertical bands and finishes one before starting the
// next, nearest point first within each. The tour so sweeps across the board instead of wandering
// over all of it.
void gsOrderBandedNearestNeighbour(std::vector<float>& xMarks, const std::vector<float>& y,
                                   std::vector<int32_t>& order, float minX, float maxX) {
  CheckSameLength(xMarks, y);
  const std::vector<float> x = xMarks;
  // Marks from position 0, so here the starting point gets the visited mark as well.
  const MarkVisited mark{xMarks, order, 0};
  const size_t n = x.size();
  // -1 stands for a position not yet filled.
  order.assign(n, -1);
  if (n == 0) return;
  // From 0 to 100 the bands are 10 wide, and band 3 covers 30 to 40.
  const float w = (maxX - minX) / 10.0f;
  std::vector<char> visited(n, 0);
  size_t position = 0;
  // When the first band holds no point, the search starts from the place (0, 0).
  double lastX = 0, lastY = 0;
  auto place = [&](int32_t index) {
    order[position++] = index;
    visited[static_cast<size_t>(index)] = 1;
    lastX = x[static_cast<size_t>(index)];
    lastY = y[static_cast<size_t>(index)];
  };
  // Visits the points (ascending indices, none visited), nearest first from the last placed: a
  // grid answers for a long band of finite places, the same point as the pool's full search.
  const bool finite = n >= kGridTourPoints && AllFinite(x, y);
  // Continues from the last placed point, so one band's tour joins on to the end of the previous
  // one.
  auto takeAll = [&](std::vector<int32_t> members) {
    if (members.empty()) return;
    if (finite && members.size() >= kGridTourPoints) {
      const size_t count = members.size();
      PointGrid grid(x, y, std::move(members));
      for (size_t k = 0; k < count; ++k) place(grid.TakeNearestTo(lastX, lastY));
      return;
    }
    PointPool pool;
    for (const int32_t i : members) pool.Add(i, x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]);
    while (position < n) {
      const int32_t next = pool.TakeNearest(lastX, lastY, visited);
      // The pool is used up, so this group is done although other points may still be waiting.
      if (next < 0) break;
      place(next);
    }
  };
  const float firstTop = minX + w;
  // The start is the point with the lowest index in the first band, not the leftmost one.
  for (size_t i = 0; i < n; ++i)
    if (minX <= x[i] && x[i] <= firstTop) {
      place(static_cast<int32_t>(i));
      break;
    }
  for (int band = 0; band < 10 && position < n; ++band) {
    const float m = minX + w * static_cast<float>(band);
    // The small margin keeps rounding from dropping a point on a border between two bands. A point
    // in the overlap goes to the earlier band, as it is visited by the time the next one is
    // gathered.
    const float low = m - 0.00001f;
    const float high = m + w + 0.00001f;
    std::vector<int32_t> members;
    for (size_t i = 0; i < n; ++i)
      if (!visited[i] && x[i] >= low && x[i] <= high) members.push_back(static_cast<int32_t>(i));
    takeAll(std::move(members));
  }
  // Points in no band: nearest first from where the bands ended.
  if (position < n) {
    // These are points outside minX to maxX or whose X is not a number. Taking them here gives
    // every point a position.
    std::vector<int32_t> members;
    for (size_t i = 0; i < n; ++i)
      if (!visited[i]) members.push_back(static_cast<int32_t>(i));
    takeAll(std::move(members));
  }
}

}  // namespace qx
