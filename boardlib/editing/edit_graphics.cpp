#include "boardlib/editing/edit_graphics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"

namespace qsb {

namespace {

constexpr uint32_t kLevelMask = 0x70000000u;
constexpr uint32_t kLevelOne = 0x10000000u;

uint32_t LevelOf(uint32_t value) { return (value & kLevelMask) >> 28; }

bool Selectable(int32_t code) { return code == pen::kDraw || code == pen::kFlash || code == pen::kPointFlash; }

bool Inside(const LineRecord& r, float x1, float y1, float x2, float y2) {
  return r.X >= std::min(x1, x2) && r.X <= std::max(x1, x2) && r.Y >= std::min(y1, y2) && r.Y <= std::max(y1, y2);
}

// Appends the selectable records that `pick` accepts, skipping those listed already.
template <typename Pick>
void SelectWhere(const LineArray& lines, std::vector<int32_t>& selection, Pick pick) {
  std::unordered_set<int32_t> listed(selection.begin(), selection.end());
  for (int32_t i = 0; i <= UpperBound(lines); ++i) {
    const LineRecord& r = lines[static_cast<size_t>(i)];
    if (Selectable(r.Pen) && !listed.count(i) && pick(i, r)) selection.push_back(i);
  }
}

float DistanceToSegment(float px, float py, float x1, float y1, float x2, float y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(std::hypot(px - (x1 + t * dx), py - (y1 + t * dy)));
}

}  // namespace

int32_t gfMarkRecordRemoved(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (v < kLevelOne) return static_cast<int32_t>(v + kLevelOne);
  const uint32_t level = LevelOf(v);
  if (level >= 4) return value;
  return static_cast<int32_t>((v & ~kLevelMask) | ((level + 1) << 28));
}

int32_t gfUnmarkRecordRemoved(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (v < kLevelOne) return value;
  const uint32_t level = LevelOf(v);
  if (level >= 4 || level == 0) return value;
  return static_cast<int32_t>((v & ~kLevelMask) | ((level - 1) << 28));
}

void gsSelectLinesInArea(const LineArray& lines, std::vector<int32_t>& selection, float x1, float y1, float x2,
                         float y2) {
  SelectWhere(lines, selection, [&](int32_t, const LineRecord& r) { return Inside(r, x1, y1, x2, y2); });
}

void gsSelectLinesOutsideArea(const LineArray& lines, std::vector<int32_t>& selection, float x1, float y1,
                              float x2, float y2) {
  SelectWhere(lines, selection, [&](int32_t, const LineRecord& r) { return !Inside(r, x1, y1, x2, y2); });
}

void gsSelectLinesNear(const LineArray& lines, std::vector<int32_t>& selection, float x, float y, float distance,
                       CircuitBoard* board) {
  // Walk the records once for the pen position and the aperture in force at each of them.
  std::vector<float> halfW(lines.size(), 0.0f), halfH(lines.size(), 0.0f), fromX(lines.size(), 0.0f),
      fromY(lines.size(), 0.0f);
  float penX = 0, penY = 0, w = 0, h = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& r = lines[i];
    if (pen::IsApertureSelect(r.Pen)) {
      w = h = 0;
      if (board) {
        BoardShapeParams p;
        board->pfGetBoardShapeParams(r.Pen, p);
        w = p.Width / 2;
        h = p.Height / 2;
      }
    }
    halfW[i] = w;
    halfH[i] = h;
    fromX[i] = penX;
    fromY[i] = penY;
    if (r.Pen == pen::kDraw || r.Pen == pen::kMove) {
      penX = r.X;
      penY = r.Y;
    }
  }
  SelectWhere(lines, selection, [&](int32_t i, const LineRecord& r) {
    const auto k = static_cast<size_t>(i);
    if (r.Pen == pen::kDraw) return DistanceToSegment(x, y, fromX[k], fromY[k], r.X, r.Y) <= halfW[k] + distance;
    return std::fabs(r.X - x) <= halfW[k] + distance && std::fabs(r.Y - y) <= halfH[k] + distance;
  });
}

int32_t gfCountSelectedLines(const std::vector<int32_t>& selection) { return static_cast<int32_t>(selection.size()); }

void gsCutLineRecords(LineArray& lines, const std::vector<int32_t>& records) {
  for (LineRecord& r : lines)
    if (pen::IsRemoved(r.Pen)) r.Pen = gfMarkRecordRemoved(r.Pen);
  for (int32_t i : records) {
    if (i < 0 || i > UpperBound(lines)) continue;
    int32_t& code = lines[static_cast<size_t>(i)].Pen;
    if (Selectable(code)) code = gfMarkRecordRemoved(code);
  }
}

void gsUndoLineRecordCuts(LineArray& lines) {
  for (LineRecord& r : lines)
    if (pen::IsRemoved(r.Pen)) r.Pen = gfUnmarkRecordRemoved(r.Pen);
}

void EditGraphics::SelectInArea(float x1, float y1, float x2, float y2) {
  if (layer_) layer_->psEditSelectInArea(selected_, x1, y1, x2, y2);
}

void EditGraphics::SelectOutsideArea(float x1, float y1, float x2, float y2) {
  if (layer_) layer_->psEditSelectOutsideArea(selected_, x1, y1, x2, y2);
}

void EditGraphics::SelectNear(float x, float y, float distance) {
  if (layer_) layer_->psEditSelectNear(selected_, x, y, distance);
}

int32_t EditGraphics::CountSelected() const { return layer_ ? layer_->pfEditCountSelected(selected_) : 0; }

void EditGraphics::CutSelected() {
  if (!layer_ || selected_.empty()) return;
  layer_->psEditCutSelected(selected_);
  selected_.clear();
}

void EditGraphics::UndoCuts() {
  if (layer_) layer_->psEditUndoCuts();
}

}  // namespace qsb
