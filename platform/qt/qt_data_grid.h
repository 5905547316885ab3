#pragma once
// The Qt form of a data grid: a QTableView over a model that asks the grid's source for the
// rows it paints, a page at a time, so a grid of 100,000 rows costs what is in view. The source
// gives each row its 0-based number as decimal text for its bookmark (the program's convention):
// the row count is the last row's bookmark plus one, read backwards from the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

class QTableView;
class QWidget;

namespace platform {

class QtDataGrid final : public DataGrid {
 public:
  QtDataGrid(std::vector<std::string> captions, QWidget* parent = nullptr);
  ~QtDataGrid() override;
  QtDataGrid(const QtDataGrid&) = delete;
  QtDataGrid& operator=(const QtDataGrid&) = delete;

  QTableView* View() const;
  // Lets a click on a column's header select that column (Shift widens the selection from the
  // column clicked before, Ctrl adds or drops one); a click in the cells drops it. Off: none.
  void SetColumnSelection(bool on);
  // The columns selected by their headers, in ascending order.
  std::vector<int32_t> SelectedColumns() const;
  // Replaces the columns (their captions) and asks the source for the rows again.
  void SetColumns(std::vector<std::string> captions);
  // Lets the user type into the columns `editable` allows; `edited` stores the text of a cell
  // (false: refused, the cell keeps its text).
  void SetCellEditing(std::function<bool(int32_t column)> editable,
                      std::function<bool(int32_t row, int32_t column, const std::string& text)> edited);
  // Shows a blank line after the last row ("*" at its head) whose cells take typing in the
  // columns SetCellEditing allows; a finished edit there hands `added` its column and text, which
  // answers whether the source added a row (false: the text is dropped). Null: no such line.
  void SetNewRowLine(std::function<bool(int32_t column, const std::string& text)> added);
  // True once SetCellEditing has given the grid columns that take typing.
  bool EditsCells() const;
  // Requests made to the source so far (pages and the count).
  int64_t SourceRequests() const;
  // True while the grid itself changes the view's rows, current row or selection (a refresh, a
  // bookmark added or removed): the view's signals then report no move of the user's.
  bool ChangingByCode() const;

  void SetSource(DataGridSource* source) override;
  DataGridSource* Source() const override;
  std::string FirstRow() const override;
  bool SetFirstRow(const std::string& bookmark) override;
  int32_t Row() const override;
  bool SetRow(int32_t index) override;
  int32_t VisibleRows() const override;
  int32_t SelBookmarkCount() const override;
  std::string SelBookmark(int32_t position) const override;
  bool AddSelBookmark(const std::string& bookmark) override;
  bool RemoveSelBookmark(int32_t position) override;
  int32_t Col() const override;
  bool SetCol(int32_t column) override;
  int32_t ColumnCount() const override;
  std::string ColumnCaption(int32_t column) const override;
  void SetColumnCaption(int32_t column, const std::string& caption) override;
  float ColumnLeft(int32_t column) const override;
  float ColumnWidth(int32_t column) const override;
  std::string ColumnText(int32_t column) const override;
  void SetColumnText(int32_t column, const std::string& text) override;
  float RowTop(int32_t index) const override;
  int32_t RowAt(float y) const override;
  float RowHeight() const override;
  void Refresh() override;
  void FinishEdit() override;
  void SetFocus() override;
  bool Shown() const override;
  float Left() const override;
  float Top() const override;
  float ContainerLeft() const override;
  float ContainerTop() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
