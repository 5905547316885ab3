#pragma once
// The headless data grid: it keeps what a real grid keeps (first visible row, current row,
// selection, columns) and, at each refresh and scroll, asks its source for the rows in view as a
// real grid does, keeping their texts for tests to read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace platform {

struct FakeGridColumn {
  std::string caption{};
  float left = 0;
  float width = 1200;
  std::string text{};  // the column's value in the current row when set by a caller
};

class FakeDataGrid final : public DataGrid {
 public:
  FakeDataGrid() = default;
  explicit FakeDataGrid(std::vector<std::string> captions);

  void SetSource(DataGridSource* source) override { source_ = source; }
  DataGridSource* Source() const override { return source_; }
  std::string FirstRow() const override { return firstRow_; }
  bool SetFirstRow(const std::string& bookmark) override;
  int32_t Row() const override { return row_; }
  // Refused outside 0 .. VisibleRows() - 1.
  bool SetRow(int32_t index) override;
  int32_t VisibleRows() const override { return visibleRows_; }
  void SetVisibleRows(int32_t rows) { visibleRows_ = rows; }

  int32_t SelBookmarkCount() const override { return static_cast<int32_t>(selected_.size()); }
  std::string SelBookmark(int32_t position) const override;
  bool AddSelBookmark(const std::string& bookmark) override;
  bool RemoveSelBookmark(int32_t position) override;
  const std::vector<std::string>& Selected() const { return selected_; }

  int32_t Col() const override { return col_; }
  bool SetCol(int32_t column) override;
  int32_t ColumnCount() const override { return static_cast<int32_t>(columns_.size()); }
  std::string ColumnCaption(int32_t column) const override;
  void SetColumnCaption(int32_t column, const std::string& caption) override;
  float ColumnLeft(int32_t column) const override;
  float ColumnWidth(int32_t column) const override;
  std::string ColumnText(int32_t column) const override;
  void SetColumnText(int32_t column, const std::string& text) override;
  std::vector<FakeGridColumn>& Columns() { return columns_; }

  float RowTop(int32_t index) const override { return static_cast<float>(index) * rowHeight_; }
  float RowHeight() const override { return rowHeight_; }
  int32_t RowAt(float y) const override;
  void Refresh() override;
  void SetFocus() override { ++focusCount_; }
  bool Shown() const override { return onScreen_; }
  void SetShown(bool shown) { onScreen_ = shown; }
  int32_t FocusCount() const { return focusCount_; }
  int32_t RefreshCount() const { return refreshCount_; }

  float Left() const override { return left_; }
  float Top() const override { return top_; }
  float ContainerLeft() const override { return containerLeft_; }
  float ContainerTop() const override { return containerTop_; }
  void Place(float left, float top, float containerLeft, float containerTop, float rowHeight);

  // The rows in view as the source gave them: each row's shown texts and bookmark.
  const std::vector<std::vector<std::string>>& ShownRows() const { return shown_; }
  const std::vector<std::string>& ShownBookmarks() const { return shownBookmarks_; }
  // One request to the source, as the grid makes it.
  GridRowBuffer Fetch(const std::string& startBookmark, int32_t rows, bool backwards) const;

 private:
  void Load();  // asks the source for the rows from the first visible one
  DataGridSource* source_ = nullptr;
  std::vector<FakeGridColumn> columns_;
  std::string firstRow_;
  int32_t row_ = 0;
  int32_t col_ = 0;
  int32_t visibleRows_ = 20;
  std::vector<std::string> selected_;
  std::vector<std::vector<std::string>> shown_;
  std::vector<std::string> shownBookmarks_;
  float left_ = 0, top_ = 0, containerLeft_ = 0, containerTop_ = 0, rowHeight_ = 240;
  int32_t focusCount_ = 0, refreshCount_ = 0;
  bool onScreen_ = true;
};

}  // namespace platform
