#include "boardlib/layers/drill.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '|') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

void SetHoleKind(FoundDrillRecord& found, qviGCHoleType type) {
  switch (type) {
    case qviGCHoleType::qvHTElectrical: found.HoleKind = "Elec"; break;
    case qviGCHoleType::qvHTMechanical: found.HoleKind = "Mech"; break;
    case qviGCHoleType::qvHTTooling: found.HoleKind = "Tool"; break;
    default: break;  // left as it was
  }
}

}  // namespace

Drill::Drill() = default;

void Drill::psSetDrillLayerSet(std::string layerSet) {
  layerSet_ = std::move(layerSet);
  if (!layerSet_.empty()) stackOrderList_ = SplitBar(layerSet_);
}

bool Drill::DrillAdd(float x, float y, float diameter, bool plated, int32_t tool) {
  pfAddDrillPoint(x, y, diameter, plated, 0, tool);
  return true;
}

int32_t Drill::pfAddDrillPoint(float x, float y, float diameter, bool plated, int32_t netID, int32_t tool) {
  if (tool < 0) platform::Raise(platform::err::kInvalidArgument, "Drill.DrillAdd");
  size_t p = points_.size() - 1;
  if (points_[p].Tool > 0) {
    points_.push_back(DrillPointRecord{});
    ++p;
  }
  DrillPointRecord& r = points_[p];
  r.X = x;
  r.Y = y;
  r.NetID = netID;
  if (tool != 0) {
    if (static_cast<size_t>(tool) >= tools_.size()) tools_.resize(static_cast<size_t>(tool) + 1);
    DrillToolRecord& t = tools_[static_cast<size_t>(tool)];
    t.Code = tool;
    t.Diameter = diameter == 0.0f ? 0.01f : diameter;
    t.Plated = plated;
    r.Tool = tool;
  } else {
    // A diameter of 0 is matched like any other, so that the point keeps a tool of its own and
    // stays in the table (a record without a tool would count as free).
    int32_t found = 0;
    for (int32_t n = 1; n <= ToolCount(); ++n)
      if (std::fabs(tools_[static_cast<size_t>(n)].Diameter - diameter) < 0.001f) {
        found = n;
        break;
      }
    if (found == 0) {
      found = ToolCount() + 1;
      tools_.push_back(DrillToolRecord{diameter, plated, found, 0, 0});
    }
    r.Tool = found;
  }
  ++drillCount_;
  hasPoints_ = modified_ = true;
  sorted_ = false;
  return static_cast<int32_t>(p) + 1;
}

float Drill::DrillDiameter(int32_t index) const {
  if (index < 1 || static_cast<size_t>(index) > points_.size()) return 0.0f;
  return ToolDiam(points_[static_cast<size_t>(index) - 1].Tool);
}

float Drill::ToolDiam(int32_t toolID) const {
  if (toolID < 0 || toolID > ToolCount()) return 0.0f;
  return tools_[static_cast<size_t>(toolID)].Diameter;
}

bool Drill::pfDrillReachesLayer(const std::string& stackOrder, const std::string& key) const {
  if (layerSet_ == "All" || layerSet_.empty()) return true;
  for (const std::string& entry : SplitBar(layerSet_))
    if (entry == stackOrder || entry == key) return true;
  return std::find(stackOrderList_.begin(), stackOrderList_.end(), key) != stackOrderList_.end();
}

void Drill::psSortDrillPoints() {
  if (points_.size() > 1)
    std::stable_sort(points_.begin(), points_.end(),
                     [](const DrillPointRecord& a, const DrillPointRecord& b) { return a.X < b.X; });
  sorted_ = true;
}

bool Drill::pfFindDrillInPad(float padX, float padY, int32_t& slot, bool& plated, int32_t shape, float width,
                             float height, float rotation, int32_t code) {
  plated = false;
  const float halfW = width / 2.0f;
  float halfH = height / 2.0f;
  if (halfH == 0.0f) halfH = halfW;
  const float limit = std::max(halfW, halfH);
  if (!sorted_) psSortDrillPoints();
  const int32_t last = static_cast<int32_t>(points_.size()) - 1;
  if (last < 1 || !board_) return false;

  int32_t lo = 0, hi = last, start = -1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const float mx = points_[static_cast<size_t>(mid)].X;
    if (mx == padX) {
      start = mid;
      break;
    }
    if (mx > padX) hi = mid - 1;
    else lo = mid + 1;
  }
  if (start < 0) start = lo;

  auto hit = [&](int32_t i) {
    const DrillPointRecord& r = points_[static_cast<size_t>(i)];
    return std::fabs(r.Y - padY) <= halfH &&
           board_->pfPointInPadShape(r.X, r.Y, padX, padY, static_cast<qviShapesTypes>(shape), width, height,
                                     rotation, 0.0f, code, 0.0f);
  };
  int32_t up = start, down = start - 1;
  bool upActive = up <= last, downActive = down >= 0;
  // The passes are bounded by the table (each cursor stops at its end); the steps of the binary
  // search are not counted against them, so that a small table is still searched.
  int32_t foundAt = -1, passes = 0;
  while ((upActive || downActive) && passes <= last) {
    if (upActive) {
      if (std::fabs(points_[static_cast<size_t>(up)].X - padX) > limit) upActive = false;
      else if (hit(up)) {
        foundAt = up;
        break;
      } else if (++up > last) upActive = false;
    }
    if (downActive) {
      if (std::fabs(points_[static_cast<size_t>(down)].X - padX) > limit) downActive = false;
      else if (hit(down)) {
        foundAt = down;
        break;
      } else if (--down < 0) downActive = false;
    }
    ++passes;
  }
  if (foundAt < 0) return false;

  const DrillPointRecord& r = points_[static_cast<size_t>(foundAt)];
  const bool inTable = r.Tool >= 0 && r.Tool <= ToolCount();
  slot = foundAt;
  plated = inTable && tools_[static_cast<size_t>(r.Tool)].Plated;
  FoundDrillRecord& found = State().layers.foundDrill;
  found.X = r.X;
  found.Y = r.Y;
  found.Diameter = inTable ? tools_[static_cast<size_t>(r.Tool)].Diameter : 0.0f;
  SetHoleKind(found, holeType_);
  return true;
}

}  // namespace qsb
