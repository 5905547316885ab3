#include "boardlib/rendering/pixel_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/surface.h"

namespace qsb {

namespace {

// Columns or rows whose centres lie in [a, b] of a pixel axis, as a whole-number range.
bool CentresWithin(double a, double b, int limit, int& first, int& last) {
  if (a > b) std::swap(a, b);
  if (!(b >= 0.5 && a <= limit - 0.5)) return false;
  first = static_cast<int>(std::max(0.0, std::ceil(a - 0.5)));
  last = static_cast<int>(std::min(static_cast<double>(limit - 1), std::floor(b - 0.5)));
  return first <= last;
}

// A polygon edge in the mask's pixel space (rows from the mask's top), upward or downward.
struct ScanEdge {
  double x0, y0, x1, y1;
  int dir;
};

// The working arrays of the polygon scan and the runs handed to a surface, kept from figure to
// figure: artwork has thousands of small figures, and making them anew cost more than a small
// figure's scan.
struct ScanScratch {
  std::vector<ScanEdge> edges;
  std::vector<size_t> firstOfRow, at;
  std::vector<uint32_t> joins;
  std::vector<const ScanEdge*> byRow, active;
  std::vector<std::pair<double, int>> crossings;
  std::vector<std::pair<int, int>> rowSpans;
};

// Not inlined: the callers then hold the arrays' address instead of asking for the thread's
// storage at every use.
[[gnu::noinline]] ScanScratch& Scratch() {
  thread_local ScanScratch scratch;
  return scratch;
}

// The runs of the figure being painted (ScratchRuns empties them for a new figure).
[[gnu::noinline]] std::vector<platform::DrawingSurface::PixelRun>& GatheredRuns() {
  thread_local std::vector<platform::DrawingSurface::PixelRun> runs;
  return runs;
}

std::vector<platform::DrawingSurface::PixelRun>& ScratchRuns() {
  auto& runs = GatheredRuns();
  runs.clear();
  return runs;
}

// A round hole's runs by row and the runs left beside it.
struct HoleScratch {
  std::vector<std::pair<int, int>> holeRuns;
  std::vector<platform::DrawingSurface::PixelRun> left;
};

[[gnu::noinline]] HoleScratch& HoleRuns() {
  thread_local HoleScratch scratch;
  return scratch;
}

}  // namespace

PixelMask::PixelMask(const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2)
    : PixelMask(surface, x1, y1, x2, y2, true) {}

PixelMask::PixelMask(const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2,
                     bool keepPixels) {
  const int w = surface.PixelWidth(), h = surface.PixelHeight();
  if (w <= 0 || h <= 0 || surface.ScaleWidth() == 0 || surface.ScaleHeight() == 0) return;
  originX_ = surface.PixelToUserX(0);
  originY_ = surface.PixelToUserY(0);
  unitsPerPixelX_ = surface.ScaleWidth() / w;
  unitsPerPixelY_ = surface.ScaleHeight() / h;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!CentresWithin((x1 - originX_) / unitsPerPixelX_, (x2 - originX_) / unitsPerPixelX_, w, c0, c1) ||
      !CentresWithin((y1 - originY_) / unitsPerPixelY_, (y2 - originY_) / unitsPerPixelY_, h, r0, r1))
    return;
  left_ = c0;
  top_ = r0;
  width_ = c1 - c0 + 1;
  height_ = r1 - r0 + 1;
  if (keepPixels) bits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

bool PixelMask::PixelRange(double x1, double y1, double x2, double y2, int& c0, int& c1, int& r0,
                           int& r1) const {
  if (Empty()) return false;
  if (!CentresWithin((x1 - originX_) / unitsPerPixelX_ - left_, (x2 - originX_) / unitsPerPixelX_ - left_,
                     width_, c0, c1) ||
      !CentresWithin((y1 - originY_) / unitsPerPixelY_ - top_, (y2 - originY_) / unitsPerPixelY_ - top_,
                     height_, r0, r1))
    return false;
  c0 += left_;
  c1 += left_;
  r0 += top_;
  r1 += top_;
  return true;
}

template <class Span>
void PixelMask::ScanDisc(double x, double y, double radius, const Span& span) const {
  if (!(radius > 0)) return;
  const double r2 = radius * radius;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!PixelRange(x - radius, y - radius, x + radius, y + radius, c0, c1, r0, r1)) return;
  auto inside = [&](int c, double py) {
    const double px = ColumnCentreX(c);
    return (px - x) * (px - x) + (py - y) * (py - y) < r2;
  };
  // Along a row the test grows with the distance of a column's centre from x, so the columns
  // inside are one run about the column nearest x: its ends are guessed from the circle and then
  // moved until the test holds at them and fails beyond them.
  const double centre = (x - originX_) / unitsPerPixelX_ - 0.5;
  if (!std::isfinite(centre)) return;
  const int nearA = static_cast<int>(std::clamp(std::floor(centre), double(c0), double(c1)));
  const int nearB = std::min(nearA + 1, c1);
  const double perColumn = std::fabs(unitsPerPixelX_);
  for (int r = r0; r <= r1; ++r) {
    const double py = RowCentreY(r);
    const int mid = inside(nearA, py) ? nearA : inside(nearB, py) ? nearB : -1;
    if (mid < 0) continue;
    const double half = std::sqrt(std::max(0.0, r2 - (py - y) * (py - y))) / perColumn;
    auto guess = [&](double column) {
      return static_cast<int>(std::clamp(std::floor(column), double(c0), double(c1)));
    };
    int first = std::min(mid, guess(centre - half)), last = std::max(mid, guess(centre + half));
    while (first < mid && !inside(first, py)) ++first;
    while (first > c0 && inside(first - 1, py)) --first;
    while (last > mid && !inside(last, py)) --last;
    while (last < c1 && inside(last + 1, py)) ++last;
    span(r, first, last);
  }
}

void PixelMask::Disc(double x, double y, double radius, bool on) {
  if (bits_.empty()) return;
  ScanDisc(x, y, radius, [&](int r, int first, int last) {
    uint8_t* row = &bits_[static_cast<size_t>(r - top_) * static_cast<size_t>(width_)];
    std::fill(row + (first - left_), row + (last - left_) + 1, on ? uint8_t{1} : uint8_t{0});
  });
}

bool PixelMask::PaintDisc(platform::DrawingSurface& surface, double x, double y, double radius,
                          int32_t colour, const RoundHole& hole) const {
  auto& runs = ScratchRuns();
  ScanDisc(x, y, radius, [&](int r, int first, int last) { runs.push_back({r, first, last}); });
  return PaintGatheredRuns(surface, colour, hole);
}

bool PixelMask::PaintGatheredRuns(platform::DrawingSurface& surface, int32_t colour, const RoundHole& hole) const {
  auto& runs = GatheredRuns();
  if (runs.empty()) return true;
  if (hole.radius > 0) {
    // The hole's one run of each row it covers, by row.
    HoleScratch& scratch = HoleRuns();
    std::vector<std::pair<int, int>>& holeRuns = scratch.holeRuns;
    holeRuns.clear();
    int holeTop = 0;
    ScanDisc(hole.x, hole.y, hole.radius, [&](int r, int first, int last) {
      if (holeRuns.empty()) holeTop = r;
      holeRuns.resize(static_cast<size_t>(r - holeTop), {1, 0});  // rows without a run
      holeRuns.emplace_back(first, last);
    });
    if (!holeRuns.empty()) {
      std::vector<platform::DrawingSurface::PixelRun>& left = scratch.left;
      left.clear();
      for (const auto& run : runs) {
        const size_t k = static_cast<size_t>(run.row - holeTop);
        if (run.row < holeTop || k >= holeRuns.size() || holeRuns[k].first > holeRuns[k].second) {
          left.push_back(run);
          continue;
        }
        const auto [c, d] = holeRuns[k];
        if (run.first <= std::min(run.last, c - 1)) left.push_back({run.row, run.first, std::min(run.last, c - 1)});
        if (std::max(run.first, d + 1) <= run.last) left.push_back({run.row, std::max(run.first, d + 1), run.last});
      }
      return left.empty() || surface.FillPixelRuns(left, colour);
    }
  }
  return surface.FillPixelRuns(runs, colour);
}

template <class Span>
void PixelMask::ScanPolygon(const std::vector<double>& xy, const std::vector<size_t>& contourStarts,
                            const Span& span) const {
  if (Empty() || xy.size() < 6) return;
  using Edge = ScanEdge;
  ScanScratch& scratch = Scratch();
  std::vector<Edge>& edges = scratch.edges;
  edges.clear();
  const size_t points = xy.size() / 2;
  double minY = 1e300, maxY = -1e300;
  auto pixel = [&](size_t i, double& px, double& py) {
    px = (xy[2 * i] - originX_) / unitsPerPixelX_ - left_;
    py = (xy[2 * i + 1] - originY_) / unitsPerPixelY_ - top_;
  };
  for (size_t s = 0; s < contourStarts.size(); ++s) {
    const size_t first = contourStarts[s];
    const size_t end = s + 1 < contourStarts.size() ? std::min(contourStarts[s + 1], points) : points;
    if (end <= first || end - first < 3) continue;
    // Each point is taken to pixels once, as the end of one edge and the start of the next.
    double fx, fy;
    pixel(first, fx, fy);
    double ax = fx, ay = fy;
    for (size_t i = first; i < end; ++i) {
      double bx = fx, by = fy;
      if (i + 1 < end) pixel(i + 1, bx, by);
      if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
      if (ay < by)
        edges.push_back({ax, ay, bx, by, 1});
      else if (ay > by)
        edges.push_back({bx, by, ax, ay, -1});
      if (ay != by) {
        minY = std::min(minY, std::min(ay, by));
        maxY = std::max(maxY, std::max(ay, by));
      }
      ax = bx;
      ay = by;
    }
  }
  int r0 = 0, r1 = 0;
  if (edges.empty() || !CentresWithin(minY, maxY, height_, r0, r1)) return;
  // The edges in the order of the row they join at (the first row whose centre lies at or below
  // their upper end), by counting: a row's crossings are sorted, so the order within a row plays
  // no part.
  const size_t rows = static_cast<size_t>(r1 - r0 + 1);
  auto joinRow = [&](const Edge& e) {
    // A guess within a row of the answer (truncated, not rounded up), which the loops correct.
    int k = static_cast<int>(std::clamp(e.y0 - 0.5, double(r0) - 1, double(r1) + 1));
    while (k > r0 && e.y0 <= (k - 1) + 0.5) --k;
    while (k <= r1 && !(e.y0 <= k + 0.5)) ++k;
    return static_cast<size_t>(std::max(k, r0) - r0);  // rows beyond r1 join never (index `rows`)
  };
  std::vector<size_t>& firstOfRow = scratch.firstOfRow;
  firstOfRow.assign(rows + 2, 0);
  std::vector<uint32_t>& joins = scratch.joins;
  joins.resize(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) {
    joins[i] = static_cast<uint32_t>(std::min(joinRow(edges[i]), rows));
    ++firstOfRow[joins[i] + 1];
  }
  for (size_t k = 1; k < firstOfRow.size(); ++k) firstOfRow[k] += firstOfRow[k - 1];
  std::vector<const Edge*>& byRow = scratch.byRow;
  byRow.resize(edges.size());
  {
    std::vector<size_t>& at = scratch.at;
    at.assign(firstOfRow.begin(), firstOfRow.end() - 1);
    for (size_t i = 0; i < edges.size(); ++i) byRow[at[joins[i]]++] = &edges[i];
  }
  std::vector<const Edge*>& active = scratch.active;
  active.clear();
  std::vector<std::pair<double, int>>& crossings = scratch.crossings;
  // While the active edges stay the same and all are vertical, every row has the spans of the
  // row before: they are kept and handed out again.
  std::vector<std::pair<int, int>>& rowSpans = scratch.rowSpans;
  rowSpans.clear();
  bool spansRepeat = false;
  double firstEnd = 1e300;  // the highest lower end among the active edges
  for (int r = r0; r <= r1; ++r) {
    const double yc = r + 0.5;
    const size_t k = static_cast<size_t>(r - r0);
    if (firstOfRow[k] < firstOfRow[k + 1]) spansRepeat = false;
    for (size_t i = firstOfRow[k]; i < firstOfRow[k + 1]; ++i) {
      active.push_back(byRow[i]);
      firstEnd = std::min(firstEnd, byRow[i]->y1);
    }
    if (firstEnd <= yc) {
      active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= yc; }),
                   active.end());
      firstEnd = 1e300;
      for (const Edge* e : active) firstEnd = std::min(firstEnd, e->y1);
      spansRepeat = false;
    }
    if (spansRepeat) {
      for (const auto& [c0, c1] : rowSpans) span(r, c0, c1);
      continue;
    }
    crossings.clear();
    bool allVertical = true;
    for (const Edge* e : active) {
      // A vertical edge crosses at its x (the general form adds a zero to it).
      if (e->x1 == e->x0) {
        crossings.emplace_back(e->x0, e->dir);
        continue;
      }
      allVertical = false;
      crossings.emplace_back(e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir);
    }
    // Few crossings a row: sorted in place.
    for (size_t i = 1; i < crossings.size(); ++i)
      for (size_t j = i; j > 0 && crossings[j] < crossings[j - 1]; --j) std::swap(crossings[j], crossings[j - 1]);
    rowSpans.clear();
    int winding = 0;
    for (size_t c = 0; c + 1 < crossings.size(); ++c) {
      winding += crossings[c].second;
      if (winding == 0) continue;
      // Columns whose centres lie in [crossing c, crossing c + 1).
      const double a = crossings[c].first, b = crossings[c + 1].first;
      const int c0 = static_cast<int>(std::max(0.0, std::ceil(a - 0.5)));
      const int c1 = static_cast<int>(std::min(static_cast<double>(width_), std::ceil(b - 0.5)));
      if (c0 < c1) {
        span(r, c0, c1);
        rowSpans.emplace_back(c0, c1);
      }
    }
    spansRepeat = allVertical;
  }
}

void PixelMask::Polygon(const std::vector<double>& xy, const std::vector<size_t>& contourStarts, bool on) {
  if (bits_.empty()) return;
  ScanPolygon(xy, contourStarts, [&](int r, int c0, int c1) {
    uint8_t* row = &bits_[static_cast<size_t>(r) * static_cast<size_t>(width_)];
    std::fill(row + c0, row + c1, on ? uint8_t{1} : uint8_t{0});
  });
}

bool PixelMask::PaintPolygon(platform::DrawingSurface& surface, const std::vector<double>& xy,
                             int32_t colour) const {
  return PaintPolygon(surface, xy, {0}, colour);
}

bool PixelMask::PaintPolygon(platform::DrawingSurface& surface, const std::vector<double>& xy,
                             const std::vector<size_t>& contourStarts, int32_t colour, const RoundHole& hole) const {
  auto& runs = ScratchRuns();
  ScanPolygon(xy, contourStarts,
              [&](int r, int c0, int c1) { runs.push_back({top_ + r, left_ + c0, left_ + c1 - 1}); });
  return PaintGatheredRuns(surface, colour, hole);
}

void PixelMask::Paint(platform::DrawingSurface& surface, int32_t colour) const {
  if (!Empty() && !bits_.empty()) PaintRuns(surface, colour, bits_);
}

void PixelMask::Paint(platform::DrawingSurface& surface, int32_t colour, int32_t edgeColour) const {
  if (Empty() || bits_.empty()) return;
  if (colour == edgeColour) return PaintRuns(surface, colour, bits_);
  std::vector<uint8_t> inner(bits_.size(), 0), rim(bits_.size(), 0);
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c) {
      if (!LitAt(c, r)) continue;
      const bool edge = !LitAt(c - 1, r) || !LitAt(c + 1, r) || !LitAt(c, r - 1) || !LitAt(c, r + 1);
      (edge ? rim : inner)[static_cast<size_t>(r) * static_cast<size_t>(width_) + static_cast<size_t>(c)] = 1;
    }
  PaintRuns(surface, colour, inner);
  PaintRuns(surface, edgeColour, rim);
}

void PixelMask::PaintRuns(platform::DrawingSurface& surface, int32_t colour,
                          const std::vector<uint8_t>& bits) const {
  const size_t width = static_cast<size_t>(width_);
  auto rowOf = [&](int r) { return &bits[static_cast<size_t>(r) * width]; };
  // Each run of lit pixels of a row, as its first and last column.
  auto eachRun = [&](const uint8_t* row, auto&& take) {
    for (int c = 0; c < width_;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < width_ && row[c]) ++c;
      take(start, c - 1);
    }
  };
  // A device that paints runs of its pixels takes them all at once.
  auto& runs = ScratchRuns();
  for (int r = 0; r < height_; ++r)
    eachRun(rowOf(r), [&](int first, int last) { runs.push_back({top_ + r, left_ + first, left_ + last}); });
  if (runs.empty() || surface.FillPixelRuns(runs, colour)) return;
  // The runs of the rows openFrom .. lastRow, which are alike, as one box each: a box given by
  // pixel centres covers exactly those pixels.
  auto paint = [&](int openFrom, int lastRow) {
    eachRun(rowOf(openFrom), [&](int first, int last) {
      surface.Box(ColumnCentreX(left_ + first), RowCentreY(top_ + openFrom), ColumnCentreX(left_ + last),
                  RowCentreY(top_ + lastRow), true, colour);
    });
  };
  // Rows with the same lit pixels have the same runs.
  int openFrom = 0;
  for (int r = 1; r <= height_; ++r) {
    if (r < height_ && std::memcmp(rowOf(r), rowOf(openFrom), width) == 0) continue;
    paint(openFrom, r - 1);
    openFrom = r;
  }
}

void PixelMask::Invert() {
  for (uint8_t& bit : bits_) bit = bit ? 0 : 1;
}

int64_t PixelMask::LitCount() const { return std::count(bits_.begin(), bits_.end(), uint8_t{1}); }

}  // namespace qsb
