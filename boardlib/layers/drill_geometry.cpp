// Whole-table work on a drill: adding by tool code, tool sizes from shapes, nets from pads, the
// span's layer set, transforms and extents.
#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
constexpr float kStartMin = 1000000.0f, kStartMax = -1000000.0f;
}  // namespace

void Drill::psAddDrillPointByCode(float x, float y, int32_t code, int32_t barrel, int32_t netID) {
  if (static_cast<size_t>(drillCount_) >= points_.size())
    points_.resize(static_cast<size_t>(drillCount_) + 101);
  DrillPointRecord& r = points_[static_cast<size_t>(drillCount_)];
  r.X = x;
  r.Y = y;
  int32_t tool = 0;
  for (int32_t n = 1; n <= ToolCount() && tool == 0; ++n)
    if (tools_[size_t(n)].Code == code) tool = n;
  if (tool == 0) {
    bool plated = holeType_ == qviGCHoleType::qvHTElectrical;
    if (barrel != 0 && board_) plated = board_->pfBarrelType(barrel) == 1;
    tools_.push_back(DrillToolRecord{0.0f, plated, code, barrel, 0});
    tool = ToolCount();
  }
  r.Tool = tool;
  r.NetID = netID;
  ++drillCount_;
  hasPoints_ = modified_ = netsAssigned_ = true;
  sorted_ = false;
}

void Drill::psFillToolDiameters(const std::vector<Primitive1Entry>& primitives1,
                                const std::vector<Primitive2Entry>& primitives2) {
  if (drillCount_ > 0 && static_cast<size_t>(drillCount_) < points_.size())
    points_.resize(static_cast<size_t>(drillCount_));
  for (DrillToolRecord& t : tools_) {
    if (t.Diameter != 0.0f) continue;
    if (t.Code >= shapecode::kPrimitives1 && t.Code < shapecode::kPrimitives2) {
      const size_t i = size_t(t.Code - shapecode::kPrimitives1);
      if (i >= primitives1.size()) continue;
      const int32_t k = primitives1[i].Kind;
      if (k == 5 || k == 6 || k == 10 || k == 12 || k == 13 || k == 14) t.Diameter = primitives1[i].D1;
    } else if (t.Code >= shapecode::kPrimitives2 && t.Code < 90000) {
      const size_t i = size_t(t.Code - shapecode::kPrimitives2);
      if (i >= primitives2.size()) continue;
      const int32_t k = primitives2[i].Kind;
      if (k == 8 || k == 9) t.Diameter = primitives2[i].D1;
    }
  }
}

void Drill::SetToolDiam(int32_t toolID, float diameter) {
  if (!ValidTool(toolID) || diameter <= 0.0f) return;
  DrillToolRecord& t = tools_[size_t(toolID)];
  t.Diameter = diameter;
  if (board_ && t.Code >= shapecode::kPrimitives1 && t.Code < shapecode::kPrimitives2)
    board_->psSetPrimitive1Width(t.Code, diameter);
}

void Drill::psAssignDrillNets() {
  if (!netsAssigned_ && spanKind_ == 1 && board_) {
    if (auto top = board_->Layers()->pfGetTopTraceLayer())
      for (DrillPointRecord& r : points_)
        if (r.NetID == 0 && top->FindPad(r.X, r.Y) > 0) r.NetID = LayersState().hit.HitNet;
  }
  netsAssigned_ = true;
}

// Works the layer set out from the layers between the span's two ends.
void Drill::psUpdateDrillLayerSet() {
  if (platform::ContainsNoCase(toLayer_, "Bottom") && platform::ContainsNoCase(fromLayer_, "Top")) {
    layerSet_ = "All";
    return;
  }
  if (!board_) return;
  const auto layers = board_->Layers();
  auto find = [&](const std::string& name) {
    auto layer = layers->pfGetLayerByStackOrder(name, qviLayerTypes::qvLTTrace);
    return layer ? layer : layers->Item(std::string_view(name));
  };
  auto from = find(fromLayer_);
  if (!from) return;
  fromLayer_ = from->Key();
  const int32_t a = from->pfGetLayerStackNumber();
  auto to = find(toLayer_);
  if (!to) return;
  toLayer_ = to->Key();
  const int32_t b = to->pfGetLayerStackNumber();
  std::string set;
  for (const auto& layer : *layers)
    if (layer->LayerType() == qviLayerTypes::qvLTTrace && layer->pfLayerBetween(a, b))
      set += (set.empty() ? "" : "|") + layer->StackOrder();
  layerSet_ = set;
  spanKind_ = 2;
  if (!layerSet_.empty()) psSetDrillLayerSet(layerSet_);
}

void Drill::RecomputeExtents() {
  float maxX = 0, minX = 0, maxY = 0, minY = 0;
  psGetDrillExtents(maxX, minX, maxY, minY);
}

void Drill::psGetDrillExtents(float& maxX, float& minX, float& maxY, float& minY) {
  if (!hasPoints_ || drillCount_ == 0) return;
  minX_ = minY_ = kStartMin;
  maxX_ = maxY_ = kStartMax;
  for (const DrillPointRecord& r : points_) {
    if (r.X != 0.0f) {
      minX_ = std::min(minX_, r.X);
      maxX_ = std::max(maxX_, r.X);
    }
    if (r.Y != 0.0f) {
      minY_ = std::min(minY_, r.Y);
      maxY_ = std::max(maxY_, r.Y);
    }
  }
  minX = std::min(minX, minX_);
  maxX = std::max(maxX, maxX_);
  minY = std::min(minY, minY_);
  maxY = std::max(maxY, maxY_);
  if (minX_ == kStartMin) minX_ = 0;
  if (minY_ == kStartMin) minY_ = 0;
  if (maxX_ == kStartMax) maxX_ = 0;
  if (maxY_ == kStartMax) maxY_ = 0;
}

void Drill::Move(float dx, float dy) {
  for (DrillPointRecord& r : points_) {
    r.X += dx;
    r.Y += dy;
  }
  RecomputeExtents();
}

void Drill::SetMirror(qviMirror mirror) {
  if (mirror == qviMirror::qvMNone) return;
  for (DrillPointRecord& r : points_) {
    if (mirror == qviMirror::qvMLeftToRight)
      r.X = -r.X;
    else
      r.Y = -r.Y;
  }
  sorted_ = false;
  RecomputeExtents();
}

void Drill::SetRotate(qviRotateDirection direction) {
  if (direction == qviRotateDirection::qvDNone) return;
  for (DrillPointRecord& r : points_) {
    const float x = r.X, y = r.Y;
    if (direction == qviRotateDirection::qvDCCLKW) {
      r.X = -y;
      r.Y = x;
    } else {
      r.X = y;
      r.Y = -x;
    }
  }
  sorted_ = false;
  RecomputeExtents();
}

void Drill::psShiftDrillPoints(float dx, float dy) {
  for (DrillPointRecord& r : points_)
    if (r.Tool > 0) {
      r.X += dx;
      r.Y += dy;
    }
}

void Drill::psMirrorDrillX(float a) {
  minX_ = kStartMin;
  maxX_ = kStartMax;
  for (DrillPointRecord& r : points_) {
    r.X = a - r.X;
    minX_ = std::min(minX_, r.X);
    maxX_ = std::max(maxX_, r.X);
  }
  sorted_ = false;
}

void Drill::psMirrorDrillY(float a) {
  minY_ = kStartMin;
  maxY_ = kStartMax;
  for (DrillPointRecord& r : points_) {
    r.Y = a - r.Y;
    minY_ = std::min(minY_, r.Y);
    maxY_ = std::max(maxY_, r.Y);
  }
  sorted_ = false;
}

void Drill::psSwapDrillXY(float a, float b) {
  minX_ = minY_ = kStartMin;
  maxX_ = maxY_ = kStartMax;
  for (DrillPointRecord& r : points_) {
    const float x = r.X;
    r.X = r.Y + a - b;
    r.Y = x + b - a;
    minX_ = std::min(minX_, r.X);
    maxX_ = std::max(maxX_, r.X);
    minY_ = std::min(minY_, r.Y);
    maxY_ = std::max(maxY_, r.Y);
  }
  sorted_ = false;
}

void Drill::psRotateDrillAbout(int32_t angle, float cx, float cy) {
  if (angle == 90 || angle == 180) {
    for (int i = 0; i < angle / 90; ++i) {
      psSwapDrillXY(cx, cy);
      psMirrorDrillX(2 * cx);
    }
  } else if (angle == 270) {
    psSwapDrillXY(cx, cy);
    psMirrorDrillY(2 * cy);
  }
}

void Drill::psScaleDrill(double f) {
  for (DrillPointRecord& r : points_) {
    r.X = static_cast<float>(r.X * f);
    r.Y = static_cast<float>(r.Y * f);
  }
}

}  // namespace qsb
