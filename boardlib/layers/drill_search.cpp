// The drill point search: the point whose hole covers a position, over the X-sorted point table.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer_module_state.h"

namespace qsb {

namespace {

bool IsCut(const DrillPointRecord& r) { return r.NetID >= kDrillCutNet; }

bool Covers(const DrillPointRecord& r, float x, float y, float radius) {
  return std::fabs(r.Y - y) <= radius && std::hypot(r.X - x, r.Y - y) <= radius;
}

}  // namespace

// A tool of unknown diameter (0) is searched with the radius of a tool beyond the table, so its
// holes can be found by every path of the search alike.
float Drill::ToolRadius(int32_t tool, bool& plated) const {
  if (tool < 0 || tool > ToolCount()) {
    plated = false;
    return 0.02f;
  }
  const DrillToolRecord& t = tools_[static_cast<size_t>(tool)];
  plated = t.Plated;
  return t.Diameter > 0.0f ? t.Diameter / 2.0f : 0.02f;
}

void Drill::FillFound(const DrillPointRecord& r, float radius, bool plated) {
  FoundDrillRecord& found = LayersState().foundDrill;
  found.X = r.X;
  found.Y = r.Y;
  found.Tool = r.Tool;
  found.Diameter = 2.0f * radius;
  found.Plated = plated;
  switch (holeType_) {
    case qviGCHoleType::qvHTElectrical: found.HoleKind = "Elec"; break;
    case qviGCHoleType::qvHTMechanical: found.HoleKind = "Mech"; break;
    case qviGCHoleType::qvHTTooling: found.HoleKind = "Tool"; break;
    default: break;  // left as it was
  }
}

int32_t Drill::FindDrillPoint(float x, float y) {
  if (points_.size() == 1) {
    // A one-point table answers for that point alone. The free record of an empty table and a
    // cut point are no holes; a find fills the found record like any other, so a caller never
    // reads an earlier search's hole as this one's. A miss leaves the record as it was.
    const DrillPointRecord& r = points_[0];
    if (r.Tool <= 0 || IsCut(r) || std::fabs(x - r.X) > 0.001f || std::fabs(y - r.Y) > 0.001f) return 0;
    bool plated = false;
    FillFound(r, ToolRadius(r.Tool, plated), plated);
    return 1;
  }
  if (!sorted_) psSortDrillPoints();
  if (searchRadius_ == 0.0f || searchRadius_ == 0.01f) {
    for (int32_t t = 0; t <= ToolCount(); ++t) {
      bool plated = false;
      if (tools_[static_cast<size_t>(t)].Diameter > 0.0f)
        searchRadius_ = std::max(searchRadius_, ToolRadius(t, plated));
    }
    // Tools of unknown size are searched at 0.02; the scan must reach that far for them.
    for (const DrillPointRecord& r : points_)
      if (r.Tool > 0 && ToolDiam(r.Tool) <= 0.0f) searchRadius_ = std::max(searchRadius_, 0.02f);
    if (searchRadius_ == 0.0f) searchRadius_ = 0.01f;
  }
  const int32_t last = static_cast<int32_t>(points_.size()) - 1;
  if (last < 10) return pfFindDrillPointLinear(x, y);

  int32_t lo = 0, hi = last, start = -1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const float mx = points_[static_cast<size_t>(mid)].X;
    if (mx == x) {
      start = mid;
      break;
    }
    if (mx > x)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  if (start < 0) start = lo;

  int32_t up = start, down = start - 1, lastTool = 0;
  float radius = 0.0f;
  bool plated = false;
  // Looks at one record for a cursor; answers true on a find, clears `active` when the cursor
  // passes the search radius in X.
  auto look = [&](int32_t i, bool& active) {
    const DrillPointRecord& r = points_[static_cast<size_t>(i)];
    if (IsCut(r) || r.Tool <= 0) return false;
    if (r.Tool != lastTool) {
      lastTool = r.Tool;
      radius = ToolRadius(r.Tool, plated);
    }
    if (std::fabs(r.X - x) > searchRadius_) {
      active = false;
      return false;
    }
    return Covers(r, x, y, radius);
  };
  bool upActive = up <= last, downActive = down >= 0;
  while (upActive || downActive) {
    if (upActive) {
      if (look(up, upActive)) {
        FillFound(points_[static_cast<size_t>(up)], radius, plated);
        return up + 1;
      }
      if (upActive && ++up > last) upActive = false;
    }
    if (downActive) {
      if (look(down, downActive)) {
        FillFound(points_[static_cast<size_t>(down)], radius, plated);
        return down + 1;
      }
      if (downActive && --down < 0) downActive = false;
    }
  }
  return 0;
}

int32_t Drill::pfFindDrillPointLinear(float x, float y) {
  int32_t lastTool = 0;
  float radius = 0.0f;
  bool plated = false;
  for (size_t i = 0; i < points_.size(); ++i) {
    const DrillPointRecord& r = points_[i];
    if (IsCut(r) || r.Tool <= 0) continue;
    if (r.Tool != lastTool) {
      lastTool = r.Tool;
      radius = ToolRadius(r.Tool, plated);
    }
    if (std::fabs(r.X - x) <= searchRadius_ && Covers(r, x, y, radius)) {
      FillFound(r, radius, plated);
      return static_cast<int32_t>(i) + 1;
    }
  }
  return 0;
}

}  // namespace qsb
