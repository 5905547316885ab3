#pragma once
// A data grid that asks its owner for rows a page at a time. Each row comes with a bookmark
// that the owner chooses (the program's owners give the row's 0-based number as decimal text);
// the grid keeps only the bookmark of its first visible row, the current row among the visible
// ones, the selected rows' bookmarks and its columns. The owner answers the grid's requests for
// rows through DataGridSource. FakeDataGrid is the headless form; QtDataGrid (platform/qt) shows
// one in a QTableView.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A value handed to the grid: text, or a number the grid shows as the platform writes one.
struct GridCell {
  bool isNumber = false;
  double number = 0;
  std::string text{};
  static GridCell Text(std::string t) { return GridCell{false, 0, std::move(t)}; }
  static GridCell Number(double n) { return GridCell{true, n, {}}; }
  // The text the grid shows: the text, or the number in the general number form (single
  // precision when it is one).
  std::string Shown() const;
  bool operator==(const GridCell&) const = default;
};

// The rows the grid asks for: the owner fills up to RowsWanted() rows and says how many it
// filled; each filled row carries its bookmark.
class GridRowBuffer {
 public:
  GridRowBuffer(int32_t rowsWanted, int32_t columns);
  int32_t RowsWanted() const { return rowsWanted_; }
  int32_t ColumnCount() const { return columns_; }
  int32_t RowsFilled() const { return filled_; }
  void SetRowsFilled(int32_t n);  // clamped to 0 .. RowsWanted()
  // Outside the buffer: raises subscript-out-of-range.
  void SetValue(int32_t row, int32_t column, GridCell value);
  const GridCell& Value(int32_t row, int32_t column) const;
  void SetBookmark(int32_t row, std::string bookmark);
  const std::string& Bookmark(int32_t row) const;

 private:
  size_t Index(int32_t row, int32_t column) const;
  int32_t rowsWanted_ = 0, columns_ = 0, filled_ = 0;
  std::vector<GridCell> cells_;
  std::vector<std::string> bookmarks_;
};

class DataGridSource {
 public:
  virtual ~DataGridSource() = default;
  // Fills the buffer with the rows after the start bookmark (before it when reading backwards);
  // with an empty start bookmark, from the first row (from the last when reading backwards).
  virtual void UnboundReadData(GridRowBuffer& buffer, const std::string& startBookmark,
                               bool readPriorRows) = 0;
  // Whether the user may change the height of the rows.
  virtual bool AllowRowResize() { return true; }
};

// A list box or other control a caller places over a window.
class PlacedControl {
 public:
  virtual ~PlacedControl() = default;
  virtual void Move(float left, float top) = 0;
  virtual void BringToFront() = 0;
  virtual void SetVisible(bool visible) = 0;
};

// What the grid helpers use of a grid. Positions are in the units of the window that holds the
// grid. Operations that the grid refuses (a current row outside the view, a bookmark it cannot
// take) return false and change nothing.
class DataGrid {
 public:
  virtual ~DataGrid() = default;
  virtual void SetSource(DataGridSource* source) = 0;
  virtual DataGridSource* Source() const = 0;

  // The bookmark of the first visible row ("" when the grid shows no rows); setting it scrolls.
  virtual std::string FirstRow() const = 0;
  virtual bool SetFirstRow(const std::string& bookmark) = 0;
  // The current row's index among the visible rows.
  virtual int32_t Row() const = 0;
  virtual bool SetRow(int32_t index) = 0;
  // Rows that fit in view.
  virtual int32_t VisibleRows() const = 0;

  virtual int32_t SelBookmarkCount() const = 0;
  virtual std::string SelBookmark(int32_t position) const = 0;  // "" outside the list
  virtual bool AddSelBookmark(const std::string& bookmark) = 0;
  virtual bool RemoveSelBookmark(int32_t position) = 0;

  virtual int32_t Col() const = 0;  // the current column; -1 with none
  // Makes a column current in the current row; refused outside the columns or without rows.
  virtual bool SetCol(int32_t column) = 0;
  virtual int32_t ColumnCount() const = 0;
  virtual std::string ColumnCaption(int32_t column) const = 0;
  virtual void SetColumnCaption(int32_t column, const std::string& caption) = 0;
  virtual float ColumnLeft(int32_t column) const = 0;
  // A column's width in the grid's own units; 0 outside the columns.
  virtual float ColumnWidth(int32_t column) const = 0;
  // The text of a column in the current row.
  virtual std::string ColumnText(int32_t column) const = 0;
  virtual void SetColumnText(int32_t column, const std::string& text) = 0;

  virtual float RowTop(int32_t index) const = 0;  // of a visible row
  virtual float RowHeight() const = 0;
  // The visible row under y (its index, as RowTop takes it); -1 over the column headers or below
  // the last row.
  virtual int32_t RowAt(float y) const = 0;
  // Asks the source for the rows again; the grid goes back to its top with nothing selected.
  virtual void Refresh() = 0;
  // Finishes the edit of a cell the user is typing into, as Enter would: its text is stored (or
  // refused) before the caller goes on. A grid without an open cell editor has nothing to finish.
  virtual void FinishEdit() {}
  virtual void SetFocus() = 0;
  // Whether the grid is on screen (a hidden grid takes the focus only once it is shown).
  virtual bool Shown() const { return true; }
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float ContainerLeft() const = 0;
  virtual float ContainerTop() const = 0;
};

}  // namespace platform
