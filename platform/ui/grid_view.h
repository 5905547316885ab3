#pragma once
// A grid whose owner answers for its rows on demand: the grid keeps only its columns, scroll
// position, current cell and selection; the texts and colours of the cells come from the owner
// when the window shows them, so a grid of a million rows costs what is in view. Edits go to the
// owner, which may refuse them with a message (shown through the message service).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/tree_view.h"  // kDefaultTextColor

namespace platform {

class GridOwner {
 public:
  virtual ~GridOwner() = default;
  virtual int32_t RowCount() const = 0;
  virtual std::string CellText(int32_t row, int32_t column) const = 0;
  virtual int32_t CellColor(int32_t /*row*/, int32_t /*column*/) const { return kDefaultTextColor; }
  virtual bool CanEdit(int32_t /*row*/, int32_t /*column*/) const { return false; }
  // "" accepts the text; anything else is the message that refuses it.
  virtual std::string ValidateEdit(int32_t /*row*/, int32_t /*column*/, const std::string& /*text*/) const {
    return {};
  }
  // Stores an accepted edit.
  virtual void SetCellText(int32_t /*row*/, int32_t /*column*/, const std::string& /*text*/) {}
};

struct GridColumn {
  std::string caption{};
  int32_t width = 100;  // pixels
};

// A block of cells, both corners included; empty when top is -1.
struct GridRange {
  int32_t top = -1, left = -1, bottom = -1, right = -1;
  bool Empty() const { return top < 0; }
  bool Contains(int32_t row, int32_t column) const {
    return !Empty() && row >= top && row <= bottom && column >= left && column <= right;
  }
  bool operator==(const GridRange&) const = default;
};

class GridViewWindow {
 public:
  virtual ~GridViewWindow() = default;
  virtual void Reset() = 0;                                   // row count or columns changed
  virtual void RowsChanged(int32_t first, int32_t last) = 0;  // ask the owner again
  virtual void CurrentChanged(int32_t row, int32_t column) = 0;
  virtual void SelectionChanged(const GridRange& range) = 0;
  virtual void ScrollTo(int32_t firstVisibleRow) = 0;
};

struct GridViewEvents {
  std::function<void(int32_t row, int32_t column)> CurrentCellChanged;
  std::function<void(const GridRange&)> SelectionChanged;
  std::function<void(int32_t row, int32_t column)> DoubleClick;
  std::function<void(int32_t column)> ColumnClick;
  std::function<void(int32_t keyCode, int32_t shift)> Key;
  std::function<void(int32_t row, int32_t column)> AfterEdit;  // an accepted edit was stored
};

class GridView {
 public:
  GridViewEvents events;

  void SetWindow(GridViewWindow* window) { window_ = window; }
  void SetOwner(GridOwner* owner);
  GridOwner* Owner() const { return owner_; }

  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return columns_; }

  // The owner's row count as the grid last read it (Refresh reads it again).
  int32_t RowCount() const { return rowCount_; }
  // Reads the row count again and has the window ask for its cells again; the current cell and
  // the selection are kept inside the new row count.
  void Refresh();
  // Has the window ask for these rows again.
  void RefreshRows(int32_t first, int32_t last);

  int32_t CurrentRow() const { return currentRow_; }  // -1 with no rows
  int32_t CurrentColumn() const { return currentColumn_; }
  // Makes a cell current (clamped into the grid) and scrolls it into view; no event.
  void SetCurrentCell(int32_t row, int32_t column);
  const GridRange& Selection() const { return selection_; }
  void SetSelection(GridRange range);  // clamped into the grid; no event
  void ClearSelection() { SetSelection({}); }

  int32_t FirstVisibleRow() const { return firstVisible_; }
  void SetFirstVisibleRow(int32_t row);  // scrolls
  // Rows that fit in view; the window tells the grid as it is sized (headless 20).
  int32_t VisibleRowCount() const { return visibleRows_; }
  void SetVisibleRowCount(int32_t rows) { visibleRows_ = rows > 0 ? rows : 1; }

  // The user's actions. A click makes the cell current and the selection that one cell; a
  // shift click (shift bit 1) stretches the selection from the current cell.
  void UserClick(int32_t row, int32_t column, int32_t shift = 0);
  // A selection the window made by itself: the anchor is the fixed corner, the cell the moving
  // one, made current as by a shift click.
  void UserSelect(int32_t anchorRow, int32_t anchorColumn, int32_t row, int32_t column);
  void UserDoubleClick(int32_t row, int32_t column);
  void UserColumnClick(int32_t column);
  // Key; the arrows, Page Up/Down, Home and End (Ctrl: first and last row) move the current cell.
  void UserKey(int32_t keyCode, int32_t shift);
  // Offers an edit to the owner: false when the cell cannot be edited or the owner refuses the
  // text (its message is shown); true when stored (AfterEdit).
  bool UserEdit(int32_t row, int32_t column, const std::string& text);
  void UserScrolled(int32_t firstVisibleRow);  // the window scrolled itself

 private:
  void MoveCurrent(int32_t row, int32_t column, int32_t shift, bool raise);
  void ScrollIntoView(int32_t row);
  int32_t ClampRow(int32_t row) const;
  int32_t ClampColumn(int32_t column) const;
  GridRange Clamp(GridRange range) const;

  GridOwner* owner_ = nullptr;
  GridViewWindow* window_ = nullptr;
  std::vector<GridColumn> columns_;
  int32_t rowCount_ = 0;
  int32_t currentRow_ = -1, currentColumn_ = -1;
  int32_t anchorRow_ = -1, anchorColumn_ = -1;
  GridRange selection_;
  int32_t firstVisible_ = 0;
  int32_t visibleRows_ = 20;
};

}  // namespace platform
