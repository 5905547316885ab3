/*
 * Keeps two grid layouts, one with a set number of labelled coordinate cells and one with numbered
 * ruler cells that follow the visible window. The setters store origins, intervals, counts and
 * labels, from which BuildCoordinateCells remakes the coordinate cells and passes them to the
 * print control if there is one. SetRulerExtents refills the ruler for each new window, and
 * SnapToGrid reads the layout of the current view.
 */
#include "boardlib/rendering/grid_view.h"

#include <cmath>

#include "boardlib/rendering/print_control.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// Turns a view into an index of the origin arrays, raising an error for values outside 0 to 2
// before they can index past the end.
size_t OriginSlot(qviGridView View) {
  const int32_t v = static_cast<int32_t>(View);
  if (v < 0 || v > 2)
    platform::Raise(platform::err::kSubscriptOutOfRange, "GridView", "Subscript out of range");
  return static_cast<size_t>(v);
}

// The ruler counts whole inches or whole centimetres.
bool HasRuler(qviUnits units) {
  return units == qviUnits::qvInches || units == qviUnits::qvMilliInches || units == qviUnits::qvCentimeters ||
         units == qviUnits::qvMilliMeters;
}

bool IsXOrY(qviAxes Axis) { return Axis == qviAxes::qvXAxis || Axis == qviAxes::qvYAxis; }

// Exactly `count` cells from `start`, each `interval` long, labelled from `labels`.
void BuildAxis(std::vector<GridCell>& cells, int32_t count, float start, float interval,
               const std::vector<std::string>& labels, float& last) {
  // The count must not be negative, as the cast would turn it into a huge number and give the full
  // kMaxGridCells; BuildCoordinateCells rejects counts below 1 first.
  const size_t n = std::min(static_cast<size_t>(count), kMaxGridCells);
  cells.assign(n, GridCell{});
  float s = start;
  for (size_t i = 0; i < n; ++i) {
    cells[i].start = s;
    cells[i].end = s + interval;
    if (i < labels.size()) cells[i].label = labels[i];
    // Each cell starts exactly at the end of the one before, so there are no gaps from rounding.
    // Start 1, interval 0.5 and count 3 give 1 to 1.5, 1.5 to 2 and 2 to 2.5, and last becomes
    // 2.5.
    s = cells[i].end;
  }
  last = s;
}

}  // namespace

GridView::GridView() {
  coordinateLayout_.xCells.emplace_back();
  coordinateLayout_.yCells.emplace_back();
}

GridView::~GridView() = default;

std::string GridView::GridLocation(qviAxes Axis, float Val) const {
  const GridLayout& g = coordinateLayout_;
  if (Axis == qviAxes::qvXAxis) return gfGridCellLabelAt(g.xCells, g.minX, g.maxX, Val);
  if (Axis == qviAxes::qvYAxis) return gfGridCellLabelAt(g.yCells, g.minY, g.maxY, Val);
  return {};
}

// Index counts from 1. The text comes from the stored labels, not the cells, so a label set before
// its cell exists is still found.
std::string GridView::Coordinates(int32_t Index, qviAxes Axis) const {
  if (Index < 1 || !IsXOrY(Axis)) return {};
  const auto& labels = Axis == qviAxes::qvXAxis ? xLabels_ : yLabels_;
  const size_t i = static_cast<size_t>(Index - 1);
  return i < labels.size() ? labels[i] : std::string{};
}

void GridView::SetCoordinates(int32_t Index, qviAxes Axis, const std::string& text) {
  // The upper limit keeps a large Index from growing the label list without bound.
  if (Index < 1 || !IsXOrY(Axis) || static_cast<size_t>(Index) > kMaxGridCells) return;
  const size_t i = static_cast<size_t>(Index - 1);
  auto& cells = Axis == qviAxes::qvXAxis ? coordinateLayout_.xCells : coordinateLayout_.yCells;
  auto& labels = Axis == qviAxes::qvXAxis ? xLabels_ : yLabels_;
  // The text goes into the existing cell to take effect at once, and into the label list because a
  // rebuild discards the cells and labels them again from there.
  if (i < cells.size()) cells[i].label = text;
  if (labels.size() < i + 1) labels.resize(i + 1);
  labels[i] = text;
}

float GridView::Origin(qviAxes Axis, qviGridView View) const {
  // The axis is tested before the view, so another axis gives 0 even with a view that OriginSlot
  // would reject.
  if (!IsXOrY(Axis)) return 0;
  const size_t slot = OriginSlot(View);
  return Axis == qviAxes::qvXAxis ? originX_[slot] : originY_[slot];
}

void GridView::SetOrigin(qviAxes Axis, qviGridView View, float value) {
  if (IsXOrY(Axis)) {
    const size_t slot = OriginSlot(View);
    (Axis == qviAxes::qvXAxis ? originX_ : originY_)[slot] = value;
  }
  if (View == qviGridView::qvGVCoordinates) BuildCoordinateCells();
}

void GridView::SetView(qviGridView v) {
  view_ = v;
  if (v == qviGridView::qvGVCoordinates) BuildCoordinateCells();
}

float GridView::Interval(qviAxes Axis) const {
  if (Axis == qviAxes::qvXAxis) return intervalX_;
  if (Axis == qviAxes::qvYAxis) return intervalY_;
  return 0;
}

// Stores the size of the value without rebuilding. The coordinate cells keep their old length
// until SetRows, SetColumns, or SetOrigin or SetView with the coordinates view runs.
void GridView::SetInterval(qviAxes Axis, float value) {
  if (Axis == qviAxes::qvXAxis) intervalX_ = std::fabs(value);
  if (Axis == qviAxes::qvYAxis) intervalY_ = std::fabs(value);
}

void GridView::SetRows(int32_t v) {
  rows_ = v;
  BuildCoordinateCells();
}

void GridView::SetColumns(int32_t v) {
  columns_ = v;
  BuildCoordinateCells();
}

// Resets the coordinate grid to one empty cell per axis and drops its labels. The ruler cells, the
// other views' origins and the selected view stay. With intervals and counts at 0,
// BuildCoordinateCells does nothing until all four are set again.
void GridView::Clear() {
  GridLayout& g = coordinateLayout_;
  g.xCells.assign(1, GridCell{});
  g.yCells.assign(1, GridCell{});
  g.majorInterval = g.minorSpacing = g.maxX = g.maxY = g.minX = g.minY = 0;
  const size_t c = static_cast<size_t>(qviGridView::qvGVCoordinates);
  originX_[c] = originY_[c] = 0;
  intervalX_ = intervalY_ = 0;
  rows_ = columns_ = 0;
  xLabels_.assign(1, std::string{});
  yLabels_.assign(1, std::string{});
}

void GridView::BuildCoordinateCells() {
  // Until both intervals and both counts are positive the present cells stay as they are, so the
  // setters can be called in any order. The negated comparisons also turn away NaN.
  if (!(intervalX_ > 0) || !(intervalY_ > 0) || rows_ < 1 || columns_ < 1) return;
  GridLayout& g = coordinateLayout_;
  const size_t c = static_cast<size_t>(qviGridView::qvGVCoordinates);
  g.majorInterval = g.minorSpacing = std::fabs(intervalX_);
  g.minX = originX_[c];
  g.minY = originY_[c];
  // rows_ counts the cells along X and columns_ those along Y. BuildAxis also writes the end of
  // the last cell into maxX or maxY, which GridLocation uses as its upper bound.
  BuildAxis(g.xCells, rows_, g.minX, intervalX_, xLabels_, g.maxX);
  BuildAxis(g.yCells, columns_, g.minY, intervalY_, yLabels_, g.maxY);
  if (printControl_) printControl_->psSetGridLayout(g);
}

void GridView::SetRulerExtents(float MinX, float MinY, float MaxX, float MaxY) {
  if (!HasRuler(displayUnits_)) {
    // No ruler in these units: cells of earlier units would sit still while the view moves.
    rulerLayout_.xCells.clear();
    rulerLayout_.yCells.clear();
    return;
  }
  const float interval = gfRulerInterval(displayUnits_);
  // A window more than 1000 wide or high leaves the previous ruler in place.
  if (std::fabs(MaxX - MinX) > 1000 || std::fabs(MaxY - MinY) > 1000) return;
  // NaN passes the size test above, because comparing it with 1000 is false, and is stopped here.
  if (!std::isfinite(MaxX - MinX) || !std::isfinite(MaxY - MinY)) return;
  GridLayout& g = rulerLayout_;
  g.majorInterval = interval;
  g.minX = MinX;
  g.minY = MinY;
  g.maxX = MaxX;
  g.maxY = MaxY;
  const size_t r = static_cast<size_t>(qviGridView::qvGVRuler);
  // With origin 0, interval 1 and a window from 0 to 3 this gives cells -1 to 4, one spare at each
  // side.
  gsBuildNumberedCells(g.xCells, originX_[r], interval, MinX, MaxX);
  gsBuildNumberedCells(g.yCells, originY_[r], interval, MinY, MaxY);
}

// Finds the grid point nearest to (X, Y) among those at most one minor spacing away on both axes.
// SnappedX and SnappedY are left untouched when there is none, when subdivisions is 0 or when the
// view has no layout, so callers should set them beforehand.
void GridView::SnapToGrid(float X, float Y, float& SnappedX, float& SnappedY) const {
  const GridLayout* g = view_ == qviGridView::qvGVRuler         ? &rulerLayout_
                        : view_ == qviGridView::qvGVCoordinates ? &coordinateLayout_
                                                                : nullptr;
  if (!g) return;
  float best = 1000000.0f;
  const float m = g->minorSpacing;
  const int32_t n = g->subdivisions;
  for (const GridCell& xc : g->xCells) {
    for (int32_t j = 0; j < n; ++j) {
      const float gx = xc.start + static_cast<float>(j) * m;
      if (std::fabs(X - gx) > m) {
        // Cells run upwards, so once a mark lies too far beyond X no later one can be nearer.
        if (gx > X) return;
        continue;
      }
      for (const GridCell& yc : g->yCells) {
        for (int32_t l = 0; l < n; ++l) {
          const float gy = yc.start + static_cast<float>(l) * m;
          if (std::fabs(Y - gy) > m) {
            // Leaves only this Y cell; the cells after it start higher still and stop at their
            // first mark.
            if (gy > Y) break;
            continue;
          }
          const float d = std::sqrt((gx - X) * (gx - X) + (gy - Y) * (gy - Y));
          // With spacing 1, the point (2.3, 0.9) is compared with x 2 and 3 and y 0 and 1, and (2,
          // 1) wins at about 0.32. On a tie the first point found stays, the one with the lower
          // coordinates.
          if (d < best) {
            SnappedX = gx;
            SnappedY = gy;
            best = d;
          }
        }
      }
    }
  }
}

void GridView::SetPrintControl(std::shared_ptr<PrintControl> control) {
  printControl_ = std::move(control);
  // Hands over the present cells at once, so a new control need not wait for the next rebuild. A
  // null pointer detaches the control.
  if (printControl_) printControl_->psSetGridLayout(coordinateLayout_);
}

}  // namespace qsb
