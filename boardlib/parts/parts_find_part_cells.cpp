// FindPartCells: the cells of the board behind Parts::FindPart (see find_part_cells.h). An entry
// is filed in every cell of the box beyond which neither of the lists its part's test reads can
// hold a point: the body outline (or its copy grown by the allowance, as built now or as kept by
// the outline) and the tolerance zone; across X also the entry's width, the walk's own limit.
#include "boardlib/parts/find_part_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/entry_cells.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/side_qualifies.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_edits.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"

namespace qsb {

namespace {
// Points this far out (|X| + |Y|) are left to the walk: the outline's margin grows with them.
constexpr double kFarthestFindPartPoint = 10000.0;
// An entry spanning more cells than this is examined for every point instead of filed.
constexpr int64_t kMostFindPartCells = 256;
// Cell sets kept at once (one per tolerance zone and allowance asked).
constexpr size_t kKeptCellSets = 8;

void Widen(VertexReach& into, const VertexReach& reach) {
  into.known = into.known && reach.known;
  into.minX = std::min(into.minX, reach.minX), into.maxX = std::max(into.maxX, reach.maxX);
  into.minY = std::min(into.minY, reach.minY), into.maxY = std::max(into.maxY, reach.maxY);
  into.largest = std::max(into.largest, reach.largest);
}

std::unordered_map<const Parts*, std::unique_ptr<FindPartCells>>& CellsByParts() {
  static std::unordered_map<const Parts*, std::unique_ptr<FindPartCells>> cells;
  return cells;
}
}  // namespace

struct FindPartCells::Keyed {
  qviToleranceType tolerance = qviToleranceType::qvTTNone;
  uint32_t allowanceBits = 0;
  uint64_t lastUse = 0;
  EntryCells cells;
  std::vector<int32_t> replayed;    // examined whenever the walk reaches them; table order
  // By entry: the box a filed entry's part can hold a point in (everything for the others).
  std::vector<std::array<double, 4>> boxes;
};

FindPartCells::FindPartCells() = default;
FindPartCells::~FindPartCells() = default;

bool FindPartCells::Current(uint64_t fill) const {
  return filled_ && fill_ == fill && edits_ == gfOutlineEditCount();
}

void FindPartCells::Reset(uint64_t fill, std::vector<Entry> table) {
  fill_ = fill;
  filled_ = true;
  edits_ = gfOutlineEditCount();
  table_ = std::move(table);
  partsOf_.clear();
  keyed_.clear();
  // A centre that is not a number leaves the table out of order: the walk alone knows its visits.
  ordered_ = std::none_of(table_.begin(), table_.end(), [](const Entry& e) { return std::isnan(e.XCenter); });
}

FindPartCells::Keyed& FindPartCells::For(Parts& parts, qviToleranceType tolerance, float Allowance) {
  const uint32_t bits = std::bit_cast<uint32_t>(Allowance);
  ++uses_;
  for (auto& k : keyed_)
    if (k->tolerance == tolerance && k->allowanceBits == bits) {
      k->lastUse = uses_;
      return *k;
    }
  if (keyed_.size() >= kKeptCellSets)
    keyed_.erase(std::min_element(keyed_.begin(), keyed_.end(),
                                  [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }));
  ++builds_;
  auto made = std::make_unique<Keyed>();
  Keyed& c = *made;
  c.tolerance = tolerance;
  c.allowanceBits = bits;
  c.lastUse = uses_;
  const auto zoneType = static_cast<int32_t>(tolerance);
  if (partsOf_.size() != table_.size()) {
    partsOf_.clear();
    for (const Entry& e : table_) partsOf_.push_back(parts.LookUpID(e.PartID));
  }
  constexpr double kAll = std::numeric_limits<double>::infinity();
  c.boxes.assign(table_.size(), {-kAll, kAll, -kAll, kAll});
  struct Box {
    double x0, x1, y0, y1;
  };
  std::vector<EntryBox> boxes;
  double sum = 0;
  VertexList scratch;
  for (size_t j = 0; j < table_.size(); ++j) {
    const Entry& e = table_[j];
    const auto j32 = static_cast<int32_t>(j);
    // Never reached by a walk from a finite point, or never examined when reached.
    if (!std::isfinite(e.XCenter) || !(e.Width >= 0.0f)) continue;
    const auto part = partsOf_[j].lock();
    if (!part) continue;
    if (!part->pfHasBodyOutline()) {  // the walk's examination makes one
      c.replayed.push_back(j32);
      continue;
    }
    const auto outline = part->BodyOutline();
    if (!outline->pfIsOutlineClosed()) continue;  // never a hit, and nothing else read
    VertexReach zone;
    bool hasZone = false, replay = false;
    if (zoneType != 0) {
      // The walk fetches the package for a part its outline misses: a fetch that would add it to
      // the library or mark it used, a package without a body yet, or package tolerances the
      // body outline would take over first are for the walk's examination.
      const auto& package = part->pfHeldPackage();
      if (!package) {
        replay = !part->PackageRef().empty();  // fetched from the library (added there when missing)
      } else if (!package->pfGetUsedMark() || !package->pfBodyOutlineIfAny()) {
        replay = true;
      } else {
        const Outline& source = *package->pfBodyOutlineIfAny();
        for (int32_t t = 1; t <= 3 && !replay; ++t) {
          const auto type = static_cast<qviToleranceType>(t);
          const float x = source.Tolerance(qviAxes::qvXAxis, type);
          replay = x > 0 && x != outline->Tolerance(qviAxes::qvXAxis, type);
        }
        if (!replay && zoneType >= 1 && zoneType <= 3) {
          const VertexList* list = nullptr;
          if (outline->pfChanged()) {
            // Read after a change, the zones are built afresh from the corners.
            float gx = 0, gy = 0;
            for (int32_t t = 1; t <= zoneType; ++t) {
              gx += outline->Tolerance(qviAxes::qvXAxis, static_cast<qviToleranceType>(t));
              gy += outline->Tolerance(qviAxes::qvYAxis, static_cast<qviToleranceType>(t));
            }
            scratch.clear();
            if (gx != 0 || gy != 0) gsBuildKeepoutVertices(scratch, outline->Vertices(), gx, gy);
            list = &scratch;
          } else {
            list = &outline->pfToleranceVertices(tolerance);
          }
          if (list->size() > 1) {
            zone = gfVertexReach(*list, 0, 0);
            hasZone = true;
          }
        }
      }
    }
    if (replay) {
      c.replayed.push_back(j32);
      continue;
    }
    VertexReach reach;
    if (Allowance > 0) {
      scratch.clear();
      gfBuildCutLine(scratch, outline->Vertices(), 2 * Allowance, qviCutLineType::qvCLOutside);
      reach = gfVertexReach(scratch, 0, 0);
      // The grown copy the outline keeps is what its test reads while the allowance stays.
      if (!outline->pfChanged() && outline->pfGrowAllowance() == Allowance &&
          outline->pfGrownVertices().size() > 1)
        Widen(reach, gfVertexReach(outline->pfGrownVertices(), 0, 0));
    } else {
      reach = gfVertexReach(outline->Vertices(), 0, 0);
    }
    if (hasZone) Widen(reach, zone);
    if (!reach.known) {
      c.cells.AddEverywhere(j32);
      continue;
    }
    const double margin = 0.001 + 1e-6 * (reach.largest + kFarthestFindPartPoint) + 1e-9;
    const double slack = 1e-6 * (std::fabs(static_cast<double>(e.XCenter)) + e.Width) + 1e-9;
    Box b{std::max(reach.minX - margin, e.XCenter - static_cast<double>(e.Width) - slack),
          std::min(reach.maxX + margin, e.XCenter + static_cast<double>(e.Width) + slack),
          reach.minY - margin, reach.maxY + margin};
    if (b.x0 > b.x1) continue;  // examined only where its outline cannot hold the point
    sum += std::max(b.x1 - b.x0, b.y1 - b.y0);
    boxes.push_back({j32, b.x0, b.x1, b.y0, b.y1});
    c.boxes[j] = {b.x0, b.x1, b.y0, b.y1};
  }
  c.cells.File(boxes.empty() ? 1.0 : std::max(sum / static_cast<double>(boxes.size()), 1e-3), boxes,
               kMostFindPartCells);
  keyed_.push_back(std::move(made));
  return *keyed_.back();
}

bool FindPartCells::Find(Parts& parts, float X, float Y, qviSides Side, float Allowance,
                         qviToleranceType tolerance, float window, int32_t start,
                         std::shared_ptr<Part>& found) {
  found = nullptr;
  if (!ordered_ || !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(window) ||
      !std::isfinite(Allowance) ||
      std::fabs(static_cast<double>(X)) + std::fabs(static_cast<double>(Y)) > kFarthestFindPartPoint)
    return false;
  Keyed& c = For(parts, tolerance, Allowance);
  c.cells.EntriesAt(static_cast<double>(X), static_cast<double>(Y), examined_);
  if (!c.replayed.empty()) {
    // The replayed entries the walk can reach: their centres within the window (with room for
    // the rounding of the walk's float distance; the exact test follows).
    const double reachX =
        static_cast<double>(window) * (1 + 1e-6) + 1e-6 * std::fabs(static_cast<double>(X)) + 1e-9;
    auto from =
        std::lower_bound(c.replayed.begin(), c.replayed.end(), static_cast<double>(X) - reachX,
                         [this](int32_t j, double x) { return table_[static_cast<size_t>(j)].XCenter < x; });
    for (auto it = from; it != c.replayed.end(); ++it) {
      if (table_[static_cast<size_t>(*it)].XCenter > static_cast<double>(X) + reachX) break;
      examined_.push_back(*it);
    }
  }
  // The walk goes up from `start` and down from the entry before it, a step of each in turn, as
  // far as the window in each direction (the table is in X order).
  visits_.clear();
  const double x = X, y = Y;
  for (int32_t j : examined_) {
    const Entry& e = table_[static_cast<size_t>(j)];
    if (!(std::fabs(e.XCenter - X) <= window)) continue;
    // Outside its box a filed entry's part holds no point (and its test changes nothing).
    if (const auto& b = c.boxes[static_cast<size_t>(j)]; x < b[0] || x > b[1] || y < b[2] || y > b[3])
      continue;
    const int64_t visit =
        j >= start ? 2 * static_cast<int64_t>(j - start) : 2 * static_cast<int64_t>(start - 1 - j) + 1;
    visits_.emplace_back(visit, j);
  }
  std::sort(visits_.begin(), visits_.end());
  for (const auto& [visit, j] : visits_) {
    const Entry& e = table_[static_cast<size_t>(j)];
    if (!gfSideQualifies(Side, e.Side) || !(std::fabs(e.XCenter - X) <= e.Width)) continue;
    // The parts of the fill: a removed part's entry is passed over as the walk passes it, and
    // the table is filled anew before the next search after a remove.
    auto part = partsOf_[static_cast<size_t>(j)].lock();
    if (!part || !part->Visible()) continue;
    if (gfFindPartHolds(*part, X, Y, Allowance, tolerance)) {
      found = std::move(part);
      break;
    }
  }
  // What the examinations changed is the replayed entries' own (a package fetched, tolerances
  // taken over): they are examined afresh every time, so the cells stay.
  edits_ = gfOutlineEditCount();
  return true;
}

namespace {
bool& FindPartCellsUsed() {
  static bool used = true;
  return used;
}
}  // namespace

bool gfFindPartCellsUsed() { return FindPartCellsUsed(); }
void gsUseFindPartCells(bool used) { FindPartCellsUsed() = used; }

FindPartCells& gfFindPartCells(const Parts& parts) {
  auto& cells = CellsByParts()[&parts];
  if (!cells) cells = std::make_unique<FindPartCells>();
  return *cells;
}

void gsDropFindPartCells(const Parts& parts) { CellsByParts().erase(&parts); }

}  // namespace qsb
