#pragma once
// The Qt form of a flex grid: a QTableWidget that shows the grid's cells as they stand (texts,
// colours, alignment, widths, merged cells, the heading row as the table's header row) and tells
// the grid of the current cell and of mouse releases.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;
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

  // Typing in the cells `editable` allows (grid rows and columns): a typed character opens a line
  // editor over the cell holding that character, the blank or a control character opens it with
  // the cell's text (so does a double click when asked). In the editor Esc drops the edit; Enter,
  // Up and Down (which then move a row) commit it, as do leaving the cell and the grid taking the
  // focus. `commit` gets the edited cell's row and column (the grid's current cell while it runs)
  // and the text; the grid is shown again afterwards.
  void SetCellEditing(std::function<bool(int32_t row, int32_t col)> editable,
                      std::function<void(int32_t row, int32_t col, const std::string& text)> commit,
                      bool openOnDoubleClick);
  // The open cell editor; null while none is open.
  QLineEdit* CellEditor() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
