#include "boardlib/layers/drill.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/graphic_selection.h"
#include "boardlib/enums/layers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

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

void Drill::SetFromLayer(std::string layer) {
  fromLayer_ = std::move(layer);
  if (platform::ContainsNoCase(fromLayer_, "Mid")) psSetDrillSpan(2);
}

void Drill::SetToLayer(std::string layer) {
  toLayer_ = std::move(layer);
  if (platform::ContainsNoCase(toLayer_, "Mid")) spanKind_ = 2;
  psUpdateDrillLayerSet();
}

void Drill::psSetDrillLayerSet(std::string layerSet) {
  layerSet_ = std::move(layerSet);
  if (!layerSet_.empty()) stackOrderList_ = SplitBar(layerSet_);
}

Drill::~Drill() {
  if (editor_ && editor_->pfDrill() == this) editor_->psClearEditDrill();
}

std::shared_ptr<EditGraphics> Drill::Edit() {
  if (!editor_) {
    editor_ = std::make_shared<EditGraphics>();
    editor_->psSetEditDrill(this);
  }
  return editor_;
}

void Drill::SetEdit(std::shared_ptr<EditGraphics> editor) {
  // The points cut while editing go for good once the editor is let go or replaced.
  psPurgeCutDrillPoints();
  if (editor_ && editor_ != editor && editor_->pfDrill() == this) editor_->psClearEditDrill();
  editor_ = std::move(editor);
  if (editor_) editor_->psSetEditDrill(this);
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

// While the model reads coordinates through a transform, the raw point coordinates are not given out.
float Drill::DrillX(int32_t index) const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return ValidIndex(index) ? points_[size_t(index) - 1].X : 0.0f;
}
float Drill::DrillY(int32_t index) const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return ValidIndex(index) ? points_[size_t(index) - 1].Y : 0.0f;
}
int32_t Drill::DrillNetID(int32_t index) const {
  return ValidIndex(index) ? points_[size_t(index) - 1].NetID : 0;
}

void Drill::SetDrillX(int32_t index, float x) {
  if (!ValidIndex(index)) return;
  points_[size_t(index) - 1].X = x;
  sorted_ = false;
}

void Drill::SetDrillY(int32_t index, float y) {
  if (ValidIndex(index)) points_[size_t(index) - 1].Y = y;
}

void Drill::SetDrillNetID(int32_t index, int32_t netID) {
  if (ValidIndex(index)) points_[size_t(index) - 1].NetID = netID;
}

bool Drill::DrillPlated(int32_t index) const {
  return ValidIndex(index) && ToolPlated(points_[size_t(index) - 1].Tool);
}

bool Drill::ToolPlated(int32_t toolID) const { return ValidTool(toolID) && tools_[size_t(toolID)].Plated; }

int32_t Drill::ToolIDCount(int32_t toolID) const {
  return static_cast<int32_t>(std::count_if(points_.begin(), points_.end(),
                                            [&](const DrillPointRecord& r) { return r.Tool == toolID; }));
}

void Drill::DrillDelete(int32_t index) {
  modified_ = true;
  if (index == -1) {
    points_.assign(1, DrillPointRecord{});
    tools_.assign(1, DrillToolRecord{});
    drillCount_ = 0;
    minX_ = minY_ = maxX_ = maxY_ = 0.0f;
    if (System* system = System::Current()) system->psSetExtentsChanged(true);
    return;
  }
  if (!ValidIndex(index)) return;
  points_.erase(points_.begin() + (index - 1));
  if (points_.empty()) points_.push_back(DrillPointRecord{});
  if (drillCount_ > 0) --drillCount_;
}

void Drill::psClearDrillPoints() {
  points_.assign(1, DrillPointRecord{});
  drillCount_ = 0;
  hasPoints_ = false;
}

void Drill::psCutDrillPoints(const std::vector<int32_t>& numbers) { gsCutSelectedPoints(points_, numbers); }

void Drill::psUndoDrillCuts() { gsUndoPointCuts(points_); }

void Drill::psPurgeCutDrillPoints() {
  std::vector<DrillPointRecord> kept;
  for (const DrillPointRecord& r : points_)
    if (r.NetID < kDrillCutNet) kept.push_back(r);
  if (!kept.empty()) points_ = std::move(kept);
  // Every cut point goes: a table left with none is the empty table.
  else
    points_.assign(1, DrillPointRecord{});
  drillCount_ = 0;
  for (const DrillPointRecord& r : points_)
    if (r.Tool > 0) ++drillCount_;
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

// Shell sort over gaps 1, 4, 13, 40, ...; an element moves past another only when that one's X is
// strictly greater.
bool Drill::pfDrillOnSide(int32_t side) const {
  if (side != 1 && side != 2) return false;
  if (!board_) return true;
  const auto layers = board_->Layers();
  if (layers->Count() == 0) return true;
  for (const auto& layer : *layers) {
    const qviLayerTypes type = layer->LayerType();
    if (type != qviLayerTypes::qvLTTrace && type != qviLayerTypes::qvLTPower &&
        type != qviLayerTypes::qvLTGround)
      continue;
    if (!(side == 1 ? layer->ViewTop() : layer->ViewBottom())) continue;
    if (pfDrillReachesLayer(layer->StackOrder(), layer->Key())) return true;
  }
  return false;
}

void Drill::psSortDrillPoints() {
  const size_t n = points_.size();
  if (n > 1) {
    size_t gap = 1;
    while (gap * 3 + 1 <= n) gap = gap * 3 + 1;
    for (; gap >= 1; gap /= 3) {
      for (size_t i = gap; i < n; ++i) {
        const DrillPointRecord moving = points_[i];
        size_t j = i;
        while (j >= gap && points_[j - gap].X > moving.X) {
          points_[j] = points_[j - gap];
          j -= gap;
        }
        points_[j] = moving;
      }
      if (gap == 1) break;
    }
  }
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
  // A table of one point is searched like any other; only the empty table (one free record) is not.
  if (drillCount_ == 0 || !board_) return false;

  int32_t lo = 0, hi = last, start = -1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const float mx = points_[static_cast<size_t>(mid)].X;
    if (mx == padX) {
      start = mid;
      break;
    }
    if (mx > padX)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  if (start < 0) start = lo;

  auto hit = [&](int32_t i) {
    const DrillPointRecord& r = points_[static_cast<size_t>(i)];
    return r.Tool > 0 && std::fabs(r.Y - padY) <= halfH &&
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
      if (std::fabs(points_[static_cast<size_t>(up)].X - padX) > limit)
        upActive = false;
      else if (hit(up)) {
        foundAt = up;
        break;
      } else if (++up > last)
        upActive = false;
    }
    if (downActive) {
      if (std::fabs(points_[static_cast<size_t>(down)].X - padX) > limit)
        downActive = false;
      else if (hit(down)) {
        foundAt = down;
        break;
      } else if (--down < 0)
        downActive = false;
    }
    ++passes;
  }
  if (foundAt < 0) return false;

  const DrillPointRecord& r = points_[static_cast<size_t>(foundAt)];
  const bool inTable = r.Tool >= 0 && r.Tool <= ToolCount();
  slot = foundAt;
  plated = inTable && tools_[static_cast<size_t>(r.Tool)].Plated;
  FoundDrillRecord& found = LayersState().foundDrill;
  found.X = r.X;
  found.Y = r.Y;
  found.Diameter = inTable ? tools_[static_cast<size_t>(r.Tool)].Diameter : 0.0f;
  SetHoleKind(found, holeType_);
  return true;
}

}  // namespace qsb
