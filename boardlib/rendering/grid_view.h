#pragma once
// The grid overlay of a board view: a ruler grid of whole inch or centimetre intervals over the
// visible area, or a fixed block of labelled coordinate cells (a tester fixture's grid, for
// instance). The view hands the coordinate cells on to its print control, whose grid frame
// prints the same labels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/model.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/rendering/grid_layout.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class PrintControl;

class GridView {
 public:
  GridView();
  ~GridView();

  // Label of the coordinate cell holding Val on the axis; empty when none.
  std::string GridLocation(qviAxes Axis, float Val) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // Coordinate labels, Index from 1. A write beyond the built cells only grows the label list;
  // indices beyond kMaxGridCells are ignored.
  std::string Coordinates(int32_t Index, qviAxes Axis) const;
  void SetCoordinates(int32_t Index, qviAxes Axis, const std::string& text);
  // Origin per axis and kind of grid; a View outside 0..2 on X or Y raises subscript-out-of-
  // range. Writing the coordinate grid's origin rebuilds it.
  float Origin(qviAxes Axis, qviGridView View) const;
  void SetOrigin(qviAxes Axis, qviGridView View, float value);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  qviGridView View() const { return view_; }
  void SetView(qviGridView v);
  qviUnits DisplayUnits() const { return displayUnits_; }
  void SetDisplayUnits(qviUnits v) { displayUnits_ = v; }
  bool TrackDisplay() const { return trackDisplay_; }
  void SetTrackDisplay(bool v) { trackDisplay_ = v; }
  // Coordinate cell size per axis, stored as its size; a write does not rebuild.
  float Interval(qviAxes Axis) const;
  void SetInterval(qviAxes Axis, float value);
  void Clear();
  // Coordinate cells along X (Rows) and along Y (Columns); a write rebuilds. At most
  // kMaxGridCells cells are built per axis.
  int32_t Rows() const { return rows_; }
  void SetRows(int32_t v);
  int32_t Columns() const { return columns_; }
  void SetColumns(int32_t v);
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  qviGridViewStyle Style() const { return style_; }
  void SetStyle(qviGridViewStyle v) { style_ = v; }

  // ---- Library-internal ----
  // Rebuilds the ruler grid for the visible area (nothing for an area over 1000 units).
  void SetRulerExtents(float MinX, float MinY, float MaxX, float MaxY);
  // Writes the nearest subdivision point of the grid shown when one lies within a subdivision.
  void SnapToGrid(float X, float Y, float& SnappedX, float& SnappedY) const;
  // Keeps the print control and hands it a copy of the coordinate grid.
  void SetPrintControl(std::shared_ptr<PrintControl> control);
  // Draws the overlay (grid_view_draw.cpp). mode 1 normal view, 2 print preview.
  void DrawGrid(platform::DrawingSurface& surface, int16_t& cancelFlag, bool onScreen, int16_t mode,
                const std::string& fontName, float fontSize, float MinX, float MinY, float MaxX, float MaxY);

  const GridLayout& RulerLayout() const { return rulerLayout_; }
  const GridLayout& CoordinateLayout() const { return coordinateLayout_; }

 private:
  void BuildCoordinateCells();
  void DrawRulerGrid(platform::DrawingSurface& surface, bool onScreen, int16_t mode,
                     const std::string& fontName, float fontSize, float MinX, float MinY, float MaxX,
                     float MaxY);
  void DrawCoordinateGrid(platform::DrawingSurface& surface, int16_t& cancelFlag, bool onScreen, int16_t mode,
                          const std::string& fontName, float fontSize, float MinX, float MinY, float MaxX,
                          float MaxY);

  bool visible_ = false;
  qviGridView view_ = qviGridView::qvGVNone;
  qviGridViewStyle style_ = qviGridViewStyle::qvGVSDots;
  int32_t color_ = 0;
  qviUnits displayUnits_ = qviUnits::qvInches;
  bool trackDisplay_ = true;
  std::string tag_;
  int32_t rows_ = 0, columns_ = 0;
  float intervalX_ = 0, intervalY_ = 0;
  std::array<float, 3> originX_{}, originY_{};  // by qviGridView
  std::vector<std::string> xLabels_{1}, yLabels_{1};
  GridLayout rulerLayout_;
  GridLayout coordinateLayout_;
  std::shared_ptr<PrintControl> printControl_;
};

}  // namespace qsb
