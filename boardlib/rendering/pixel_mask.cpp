#include "boardlib/rendering/pixel_mask.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

PixelMask::PixelMask(const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2) {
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
  bits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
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

void PixelMask::Disc(double x, double y, double radius, bool on) {
  if (!(radius > 0)) return;
  const double r2 = radius * radius;
  Figure(x - radius, y - radius, x + radius, y + radius, on,
         [&](double px, double py) { return (px - x) * (px - x) + (py - y) * (py - y) < r2; });
}

void PixelMask::Polygon(const std::vector<double>& xy, const std::vector<size_t>& contourStarts, bool on) {
  if (Empty() || xy.size() < 6) return;
  // Edges in the mask's pixel space (rows from top_), each upward or downward.
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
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
    for (size_t i = first; i < end; ++i) {
      double ax, ay, bx, by;
      pixel(i, ax, ay);
      pixel(i + 1 < end ? i + 1 : first, bx, by);
      if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
      if (ay == by) continue;
      if (ay < by)
        edges.push_back({ax, ay, bx, by, 1});
      else
        edges.push_back({bx, by, ax, ay, -1});
      minY = std::min(minY, std::min(ay, by));
      maxY = std::max(maxY, std::max(ay, by));
    }
  }
  int r0 = 0, r1 = 0;
  if (edges.empty() || !CentresWithin(minY, maxY, height_, r0, r1)) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::vector<const Edge*> active;
  std::vector<std::pair<double, int>> crossings;
  size_t next = 0;
  for (int r = r0; r <= r1; ++r) {
    const double yc = r + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= yc; }),
                 active.end());
    crossings.clear();
    for (const Edge* e : active)
      crossings.emplace_back(e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir);
    std::sort(crossings.begin(), crossings.end());
    uint8_t* row = &bits_[static_cast<size_t>(r) * static_cast<size_t>(width_)];
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].second;
      if (winding == 0) continue;
      // Columns whose centres lie in [crossing k, crossing k + 1).
      const double a = crossings[k].first, b = crossings[k + 1].first;
      const int c0 = static_cast<int>(std::max(0.0, std::ceil(a - 0.5)));
      const int c1 = static_cast<int>(std::min(static_cast<double>(width_), std::ceil(b - 0.5)));
      for (int c = c0; c < c1; ++c) row[c] = on ? 1 : 0;
    }
  }
}

void PixelMask::Paint(platform::DrawingSurface& surface, int32_t colour) const {
  if (!Empty()) PaintRuns(surface, colour, bits_);
}

void PixelMask::Paint(platform::DrawingSurface& surface, int32_t colour, int32_t edgeColour) const {
  if (Empty()) return;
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
  using Runs = std::vector<std::pair<int, int>>;
  auto runsOf = [&](int r) {
    Runs runs;
    const uint8_t* row = &bits[static_cast<size_t>(r) * static_cast<size_t>(width_)];
    for (int c = 0; c < width_;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < width_ && row[c]) ++c;
      runs.emplace_back(start, c - 1);
    }
    return runs;
  };
  // A box given by pixel centres covers exactly those pixels.
  auto box = [&](const std::pair<int, int>& run, int firstRow, int lastRow) {
    surface.Box(ColumnCentreX(left_ + run.first), RowCentreY(top_ + firstRow),
                ColumnCentreX(left_ + run.second), RowCentreY(top_ + lastRow), true, colour);
  };
  Runs open = runsOf(0);
  int openFrom = 0;
  for (int r = 1; r <= height_; ++r) {
    Runs runs = r < height_ ? runsOf(r) : Runs{};
    if (r < height_ && runs == open) continue;
    for (const auto& run : open) box(run, openFrom, r - 1);
    open = std::move(runs);
    openFrom = r;
  }
}

void PixelMask::Invert() {
  for (uint8_t& bit : bits_) bit = bit ? 0 : 1;
}

int64_t PixelMask::LitCount() const { return std::count(bits_.begin(), bits_.end(), uint8_t{1}); }

}  // namespace qsb
