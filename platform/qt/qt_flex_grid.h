#pragma once
// The Qt form of a flex grid: a QTableWidget that shows the grid's cells as they stand (texts,
// colours, alignment, widths, merged cells, the heading row as the table's header row) and tells
// the grid of the current cell and of mouse releases.
#include <cstdint>
#include <functional>
#include <memory>

class QTableWidget;
class QWidget;

namespace platform {

class FlexGrid;

class QtFlexGrid {
 public:
  explicit QtFlexGrid(FlexGrid& grid, QWidget* parent = nullptr);
  ~QtFlexGrid();
  QtFlexGrid(const QtFlexGrid&) = delete;
  QtFlexGrid& operator=(const QtFlexGrid&) = delete;

  QTableWidget* Table() const;
  // Shows the grid again (also called whenever the grid says it changed).
  void Sync();
  // A button released over a cell: the grid's current row is that row first; x in twips from
  // the grid's left edge. 1 left, 2 right.
  std::function<void(int32_t button, int32_t x)> mouseUp;
  // The current row changed by a click or key.
  std::function<void()> currentChanged;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
