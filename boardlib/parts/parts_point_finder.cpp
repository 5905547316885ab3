// Parts::PointFinder: the answers of Find(X, Y, Side, 0) for many points in a row, from cells of
// the search table's entries. An entry is filed in every cell of the box the walk's own tests
// and the body outline's reach allow: across X the walk's window and the entry's width, across Y
// the reach beyond which the outline's point test says outside. A point then examines only the
// entries of its cell (and those too large or too odd to file), with the walk's tests, and takes
// the hit the walk would have kept: the narrowest, the first visited among equals.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "boardlib/parts/entry_cells.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/side_qualifies.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {
// Points this far out (|X| + |Y|) are left to the walk: the outline's margin grows with them.
constexpr double kFarthestPoint = 10000.0;
// An entry spanning more cells than this is examined for every point instead of filed.
constexpr int64_t kMostCells = 256;

}  // namespace

struct Parts::PointFinder::Cells {
  uint64_t fills = 0;  // the table fill the cells were made from
  bool usable = false;
  EntryCells cells;
  std::vector<VertexReach> reach;       // by entry: the closed outline's reach, unknown otherwise
  std::vector<std::shared_ptr<Part>> parts;  // by entry
  std::vector<int32_t> examined;        // scratch
};

Parts::PointFinder::PointFinder(Parts& parts, qviSides side) : parts_(parts), side_(side) {}
Parts::PointFinder::~PointFinder() = default;

std::shared_ptr<Part> Parts::PointFinder::Find(float X, float Y) {
  Parts& p = parts_;
  const bool far = !std::isfinite(X) || !std::isfinite(Y) ||
                   std::fabs(static_cast<double>(X)) + std::fabs(static_cast<double>(Y)) > kFarthestPoint;
  if (far || (cells_ && !cells_->usable && cells_->fills == p.searchFills_)) return p.Find(X, Y, side_, 0.0f);
  // As Find begins: a table not valid or empty is filled.
  if (!p.searchTableValid_ || p.SearchTableEmpty()) p.searchTableValid_ = p.pfFillPartsSearchTable();
  if (p.SearchTableEmpty()) return nullptr;
  const float window = p.maxPartWidth_ / 2 + 0.0f;
  const auto& table = p.searchTable_;
  if (!cells_ || cells_->fills != p.searchFills_) {
    cells_ = std::make_unique<Cells>();
    Cells& c = *cells_;
    c.fills = p.searchFills_;
    const size_t n = table.size();
    c.reach.assign(n, VertexReach{});
    c.parts.assign(n, nullptr);
    // The boxes the entries can be hit in, and a cell size of about the average box.
    struct Box {
      double x0, x1, y0, y1;
      bool anyY;
    };
    std::vector<Box> boxes(n);
    std::vector<bool> wanted(n, false);
    double sum = 0;
    int32_t sized = 0;
    bool usable = std::isfinite(window);
    for (size_t j = 0; j < n && usable; ++j) {
      const PartSearchEntry& e = table[j];
      // An X that is not a number leaves the table out of order: the walk alone knows its visits.
      if (std::isnan(e.XCenter)) usable = false;
      const float r = std::min(window, e.Width);
      if (!gfSideQualifies(side_, e.Side) || !(r >= 0.0f) || !std::isfinite(e.XCenter)) continue;
      auto part = p.LookUpID(e.PartID);
      if (!part) continue;
      if (std::isnan(part->Width())) usable = false;  // the narrowest hit needs ordered widths
      c.parts[j] = part;
      wanted[j] = true;
      const double slack = 1e-6 * (std::fabs(static_cast<double>(e.XCenter)) + r) + 1e-9;
      Box b{e.XCenter - static_cast<double>(r) - slack, e.XCenter + static_cast<double>(r) + slack, 0, 0, true};
      auto outline = part->BodyOutline();
      if (outline->Closed()) {
        c.reach[j] = gfVertexReach(outline->Vertices(), 0, 0);
        if (c.reach[j].known) {
          const double margin = 0.001 + 1e-6 * (c.reach[j].largest + kFarthestPoint) + 1e-9;
          b.y0 = c.reach[j].minY - margin;
          b.y1 = c.reach[j].maxY + margin;
          b.anyY = false;
          sum += std::max(b.x1 - b.x0, b.y1 - b.y0);
          ++sized;
        }
      }
      boxes[j] = b;
    }
    c.usable = usable;
    if (!usable) return p.Find(X, Y, side_, 0.0f);
    std::vector<EntryBox> filed;
    for (size_t j = 0; j < n; ++j) {
      if (!wanted[j]) continue;
      const Box& b = boxes[j];
      const auto j32 = static_cast<int32_t>(j);
      if (b.anyY)
        c.cells.AddEverywhere(j32);
      else
        filed.push_back({j32, b.x0, b.x1, b.y0, b.y1});
    }
    c.cells.File(sized > 0 ? std::max(sum / sized, 1e-3) : 1.0, filed, kMostCells);
  }
  Cells& c = *cells_;
  c.cells.EntriesAt(static_cast<double>(X), static_cast<double>(Y), c.examined);

  // The walk goes up from `start` and down from the entry before it, a step of each in turn.
  const int32_t start = p.SearchStart(X);
  auto visit = [start](int32_t j) -> int64_t {
    return j >= start ? 2 * static_cast<int64_t>(j - start) : 2 * static_cast<int64_t>(start - 1 - j) + 1;
  };
  std::shared_ptr<Part> result;
  int64_t resultVisit = std::numeric_limits<int64_t>::max();
  try {
    for (int32_t j : c.examined) {
      const PartSearchEntry& e = table[static_cast<size_t>(j)];
      const float dx = std::fabs(e.XCenter - X);
      if (dx > window || !(dx <= 0.0f + e.Width)) continue;
      const auto& part = c.parts[static_cast<size_t>(j)];
      if (!part->Visible()) continue;
      auto outline = part->BodyOutline();
      bool hit;
      if (outline->Closed())
        hit = !gfOutsideVertexReach(c.reach[static_cast<size_t>(j)], X, Y) && outline->PointInside(X, Y, 0.0f);
      else
        hit = part->PointInsidePart(X, Y, side_, 0.0f);
      if (!hit) continue;
      const int64_t v = visit(j);
      if (!result || part->Width() < result->Width() || (part->Width() == result->Width() && v < resultVisit)) {
        result = part;
        resultVisit = v;
      }
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  // A hit of the wrong side comes from a stale table: Find fills it and searches once more.
  if (result && side_ != qviSides::qvAny && result->Side() != qviSides::qvBoth && result->Side() != side_)
    return p.Find(X, Y, side_, 0.0f);
  return result;
}

}  // namespace qsb
