/*
 * Finds the trace corner near a point by measuring only the points in nearby grid cells. The
 * constructor splits the given line records into moves and draws, lists the draws by net and sorts
 * the finite points into cells. Find takes the lowest-numbered move and draw in reach, works out
 * which segment answers and leaves it in the shared hit record. The index keeps record numbers and
 * copies of the points, so Find needs the same, unchanged lines the index was built from.
 */
#include "boardlib/layers/trace_corner_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boardlib/layers/layer_module_state.h"

namespace qsb {

namespace {

// The distance the walk measures with (line_search.cpp).
float CornerIndexDistance(float x1, float y1, float x2, float y2) {
  // Subtracts in double and rounds to float before the reach is compared, so the choice at the
  // very edge depends on this rounding.
  return static_cast<float>(std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2));
}

constexpr int32_t kCornerIndexMaxCells = 1 << 12;

}  // namespace

// The segments must come in ascending order: moves_, draws_ and the lists by net keep that order,
// and Find searches them by halving.
TraceCornerIndex::TraceCornerIndex(const LineArray& lines, const std::vector<int32_t>& segments) {
  std::vector<Point> points;
  float maxX = 0, maxY = 0;
  bool any = false;
  signature_ = SignatureOf(lines, segments);
  for (const int32_t i : segments) {
    if (i < 0 || i > UpperBound(lines)) continue;
    const LineRecord& r = lines[static_cast<size_t>(i)];
    const bool move = r.Pen == pen::kMove;
    if (!move && r.Pen != pen::kDraw) continue;
    const int32_t at = i;
    (move ? moves_ : draws_).push_back(at);
    if (!move) netDraws_[pen::NetOf(r.NetID)].push_back(at);
    // A point that is not finite is within no finite reach of a finite point: kept aside.
    if (!std::isfinite(r.X) || !std::isfinite(r.Y)) {
      unplaced_.push_back(Point{r.X, r.Y, at, pen::NetOf(r.NetID), move});
      continue;
    }
    points.push_back(Point{r.X, r.Y, at, pen::NetOf(r.NetID), move});
    minX_ = any ? std::min(minX_, r.X) : r.X;
    minY_ = any ? std::min(minY_, r.Y) : r.Y;
    maxX = any ? std::max(maxX, r.X) : r.X;
    maxY = any ? std::max(maxY, r.Y) : r.Y;
    any = true;
  }
  const double width = std::max(static_cast<double>(maxX) - minX_, 1e-6);
  const double height = std::max(static_cast<double>(maxY) - minY_, 1e-6);
  const double count = std::max<double>(1, static_cast<double>(points.size()));
  // Aims at about four points a cell: 400 points over 10 by 10 give sqrt(100 / 400) * 2 = 1, so 11
  // by 11 cells. The lower bounds on the next line keep a long, thin spread from needing too many
  // cells.
  double cell = std::sqrt(width * height / count) * 2;
  cell = std::max({cell, width / kCornerIndexMaxCells, height / kCornerIndexMaxCells, 1e-6});
  cell_ = static_cast<float>(cell);
  cellsX_ = std::clamp(static_cast<int32_t>(width / cell) + 1, 1, kCornerIndexMaxCells);
  cellsY_ = std::clamp(static_cast<int32_t>(height / cell) + 1, 1, kCornerIndexMaxCells);
  std::vector<int32_t> counts(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_) + 1, 0);
  auto cellOf = [this](const Point& p) {
    return static_cast<size_t>(CellY(p.y)) * static_cast<size_t>(cellsX_) + static_cast<size_t>(CellX(p.x));
  };
  // Counts are stored one place up so that the running sum gives each cell's start: cells with 2,
  // 0 and 3 points give 0, 2, 2, 5.
  for (const Point& p : points) ++counts[cellOf(p) + 1];
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  // Copied before the fill below, which moves each start in counts forward as it places points.
  cellStart_ = counts;
  points_.resize(points.size());
  for (const Point& p : points) points_[static_cast<size_t>(counts[cellOf(p)]++)] = p;
}

int32_t TraceCornerIndex::CellX(float x) const {
  const double c = std::floor((static_cast<double>(x) - minX_) / cell_);
  // Clamped while still a double, so a far-off point falls in an edge cell and the cast cannot
  // overflow.
  return static_cast<int32_t>(std::clamp(c, 0.0, static_cast<double>(cellsX_ - 1)));
}

int32_t TraceCornerIndex::CellY(float y) const {
  const double c = std::floor((static_cast<double>(y) - minY_) / cell_);
  return static_cast<int32_t>(std::clamp(c, 0.0, static_cast<double>(cellsY_ - 1)));
}

int64_t TraceCornerIndex::SignatureOf(const LineArray& lines, const std::vector<int32_t>& segments) {
  int64_t count = 0, sum = 0;
  for (const int32_t i : segments) {
    if (i < 0 || i > UpperBound(lines)) continue;
    const int32_t p = lines[static_cast<size_t>(i)].Pen;
    if (p != pen::kMove && p != pen::kDraw) continue;
    ++count;
    sum += i;
  }
  // Lists can share a value, as 1, 4 and 2, 3 do, and moved coordinates do not change it.
  return count * 1000003 + sum;
}

int32_t TraceCornerIndex::Find(const LineArray& lines, float x, float y, float searchRadius, float& xCorner,
                               float& yCorner, int32_t netID) const {
  constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  int32_t firstMove = kNone, firstDraw = kNone;
  auto consider = [&](const Point& p) {
    // A netID of 0 accepts points of every net.
    if (netID != 0 && p.net != netID) return;
    if (!(CornerIndexDistance(p.x, p.y, x, y) <= searchRadius)) return;
    int32_t& first = p.move ? firstMove : firstDraw;
    first = std::min(first, p.at);
  };
  if (!std::isfinite(searchRadius) || !std::isfinite(x) || !std::isfinite(y)) {
    // A reach or point that is not finite: every point is measured, as the walk does.
    for (const Point& p : points_) consider(p);
    for (const Point& p : unplaced_) consider(p);
  } else {
    // One cell more on each side: a point at the reach's edge is never lost to rounding.
    const int32_t x0 = std::max(CellX(x - searchRadius) - 1, 0);
    const int32_t x1 = std::min(CellX(x + searchRadius) + 1, cellsX_ - 1);
    const int32_t y0 = std::max(CellY(y - searchRadius) - 1, 0);
    const int32_t y1 = std::min(CellY(y + searchRadius) + 1, cellsY_ - 1);
    // With more cells in reach than points, measuring every point is less work.
    if (static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<double>(points_.size())) {
      for (const Point& p : points_) consider(p);
    } else {
      for (int32_t cy = y0; cy <= y1; ++cy) {
        const size_t row = static_cast<size_t>(cy) * static_cast<size_t>(cellsX_);
        // Cells of a row lie next to each other in points_, so one run covers x0 to x1.
        const auto from = static_cast<size_t>(cellStart_[row + static_cast<size_t>(x0)]);
        const auto to = static_cast<size_t>(cellStart_[row + static_cast<size_t>(x1) + 1]);
        for (size_t k = from; k < to; ++k) consider(points_[k]);
      }
    }
  }
  // A near move takes the first draw of the net after it, with the corner at the move before
  // that draw; a near draw before that draw answers with its own end.
  int32_t afterMove = kNone;
  if (firstMove != kNone) {
    const std::vector<int32_t>* draws = &draws_;
    if (netID != 0) {
      const auto found = netDraws_.find(netID);
      draws = found == netDraws_.end() ? nullptr : &found->second;
    }
    if (draws) {
      const auto next = std::upper_bound(draws->begin(), draws->end(), firstMove);
      if (next != draws->end()) afterMove = *next;
    }
  }
  // With a near move at 10, its next draw at 11 and a near draw at 15, the answer is 11; a near
  // draw at 8 would win instead.
  const int32_t at = std::min(afterMove, firstDraw);
  // Nothing in reach returns 0 and leaves the corner and the hit record untouched.
  if (at == kNone) return 0;
  const int32_t i = at;
  const LineRecord& r = lines[static_cast<size_t>(i)];
  float moveX = 0, moveY = 0;
  // Takes the last move of any net before the draw; without one the segment starts at 0, 0.
  const auto before = std::lower_bound(moves_.begin(), moves_.end(), at);
  if (before != moves_.begin()) {
    const LineRecord& m = lines[static_cast<size_t>(*(before - 1))];
    moveX = m.X;
    moveY = m.Y;
  }
  // On a tie, when both ends of the same segment are in reach, the corner is its start.
  if (afterMove != kNone && afterMove <= firstDraw) {
    xCorner = moveX;
    yCorner = moveY;
  } else {
    xCorner = r.X;
    yCorner = r.Y;
  }
  HitRecord& hit = LayersState().hit;
  hit.SegStartX = moveX;
  hit.SegStartY = moveY;
  hit.SegEndX = r.X;
  hit.SegEndY = r.Y;
  hit.HitNet = pen::NetOf(r.NetID);
  return i;
}

}  // namespace qsb
