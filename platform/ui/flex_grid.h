#pragma once
// A grid that holds its own cells: texts, one integer of data per row and per column, column
// widths (twips) and alignments, fixed heading rows, merging of equal neighbouring cells, and a
// current cell whose colours and alignment can be set. The windows show it as it stands and tell
// its owner of clicks; the owner fills it. Headless it is the whole grid.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class FlexGrid {
 public:
  enum class Align : int32_t { LeftCenter = 1, Center = 4 };
  enum class Merge : int32_t { Never = 0, Free = 1, Restricted = 3 };
  static constexpr int32_t kDefaultColor = -1;

  struct Cell {
    std::string text;
    int32_t backColor = kDefaultColor;
    int32_t foreColor = kDefaultColor;
    int32_t alignment = -1;  // -1: the column's
  };

  // Changing the size keeps the cells that stay inside it; new cells are empty.
  int32_t Rows() const { return static_cast<int32_t>(cells_.size()); }
  void SetRows(int32_t rows);
  int32_t Cols() const { return cols_; }
  void SetCols(int32_t cols);
  int32_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(int32_t rows) { fixedRows_ = rows < 0 ? 0 : rows; }

  // Cells outside the grid read as empty and ignore writes.
  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void SetTextMatrix(int32_t row, int32_t col, std::string text);
  const Cell* CellAt(int32_t row, int32_t col) const;

  int32_t ColData(int32_t col) const { return InCol(col) ? colData_[col] : 0; }
  void SetColData(int32_t col, int32_t v) { if (InCol(col)) colData_[col] = v; }
  int32_t RowData(int32_t row) const { return InRow(row) ? rowData_[row] : 0; }
  void SetRowData(int32_t row, int32_t v) { if (InRow(row)) rowData_[row] = v; }
  int32_t ColWidth(int32_t col) const { return InCol(col) ? colWidth_[col] : 0; }
  void SetColWidth(int32_t col, int32_t twips) { if (InCol(col)) colWidth_[col] = twips; }
  Align ColAlignment(int32_t col) const { return InCol(col) ? colAlign_[col] : Align::LeftCenter; }
  void SetColAlignment(int32_t col, Align a) { if (InCol(col)) colAlign_[col] = a; }
  bool MergeCol(int32_t col) const { return InCol(col) && mergeCol_[col]; }
  void SetMergeCol(int32_t col, bool merge) { if (InCol(col)) mergeCol_[col] = merge; }
  int32_t RowHeight(int32_t row) const { return InRow(row) ? rowHeight_[row] : 0; }
  void SetRowHeight(int32_t row, int32_t twips) { if (InRow(row)) rowHeight_[row] = twips; }

  Merge MergeCells() const { return merge_; }
  void SetMergeCells(Merge m) { merge_ = m; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { wordWrap_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }

  // The current cell and what is set on it.
  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }
  void SetRow(int32_t row) { row_ = row; }
  void SetCol(int32_t col) { col_ = col; }
  void SetCellBackColor(int32_t color);
  void SetCellForeColor(int32_t color);
  void SetCellAlignment(Align a);

  // Scrolling: the first row below the fixed rows and the first column in view; the rows that
  // fit in view (the window tells the grid as it is sized; headless 20).
  int32_t TopRow() const { return topRow_; }
  void SetTopRow(int32_t row) { topRow_ = row < fixedRows_ ? fixedRows_ : row; }
  int32_t LeftCol() const { return leftCol_; }
  void SetLeftCol(int32_t col) { leftCol_ = col < 0 ? 0 : col; }
  int32_t VisibleRows() const { return visibleRows_; }
  void SetVisibleRows(int32_t rows) { visibleRows_ = rows > 0 ? rows : 1; }
  bool RowIsVisible(int32_t row) const {
    return InRow(row) && (row < fixedRows_ || (row >= topRow_ && row < topRow_ + visibleRows_));
  }
  // In view: not scrolled out to the left and not hidden (width 0).
  bool ColIsVisible(int32_t col) const { return InCol(col) && col >= leftCol_ && colWidth_[col] > 0; }

  // Whether the cell is shown joined with the one above it: its column merges, the texts are
  // equal and, restricted, every cell to its left in the two rows is joined as well. Fixed rows
  // never join the rows below them.
  bool MergedWithAbove(int32_t row, int32_t col) const;
  // The first row of the shown cell the cell belongs to.
  int32_t MergedTop(int32_t row, int32_t col) const;

  // Empties every cell of the non-fixed rows (texts, colours), keeping sizes and columns.
  void ClearCells();

  // The window shows the grid again (set by the window; unset headless).
  std::function<void()> changed;
  void Refresh() const {
    if (changed) changed();
  }

 private:
  bool InRow(int32_t row) const { return row >= 0 && row < Rows(); }
  bool InCol(int32_t col) const { return col >= 0 && col < cols_; }
  Cell* Current();

  int32_t cols_ = 0;
  int32_t fixedRows_ = 1;
  std::vector<std::vector<Cell>> cells_;  // [row][col]
  std::vector<int32_t> rowData_, rowHeight_;
  std::vector<int32_t> colData_, colWidth_;
  std::vector<Align> colAlign_;
  std::vector<bool> mergeCol_;
  Merge merge_ = Merge::Never;
  bool wordWrap_ = false;
  bool visible_ = true;
  int32_t row_ = 0, col_ = 0;
  int32_t topRow_ = 1, leftCol_ = 0, visibleRows_ = 20;
};

}  // namespace platform
