#pragma once
// clsDataGrid: the owner of one data grid. It keeps a table of text cells, hands the grid the
// rows it asks for (bookmark: the row's 0-based number as decimal text), shows length columns
// (type 1) in the display units and sorts the table by a column.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace qx {

class clsDataGrid final : public platform::DataGridSource {
 public:
  clsDataGrid();
  ~clsDataGrid() override;
  clsDataGrid(const clsDataGrid&) = delete;
  clsDataGrid& operator=(const clsDataGrid&) = delete;

  int32_t ColCount() const { return colCount_; }
  // 1 or more; 0 or less raises invalid-argument.
  void SetColCount(int32_t count);
  // Columns 1 .. ColCount - 1; other indexes read 0 / "" and ignore writes. Type 1 (a length
  // column) also sets the column's conversion flag.
  int32_t ColType(int32_t column) const;
  void SetColType(int32_t column, int32_t type);
  std::string ColName(int32_t column) const;
  void SetColName(int32_t column, const std::string& name);
  // Attaches the grid (null leaves the attachment); with ColCount 0 takes the grid's columns.
  void SetGrid(platform::DataGrid* grid);
  // Leaves the attached grid (its source cleared when it is this one): before the grid goes.
  void DetachGrid();
  platform::DataGrid* Grid() const { return grid_; }
  // Refreshes keeping the user's place; length columns get the display unit in their caption.
  void RefreshDisplay();
  // One row from "|"-joined cells; raises invalid-argument while ColCount is 0.
  void AddRow(const std::string& rowText);
  int32_t RowCount() const { return rowCount_; }
  void SetRowCount(int32_t) {}  // accepted, changes nothing
  void Clear();
  // Trims the spare rows and has the grid ask for its rows again.
  void Refresh();
  std::string Value(int32_t row, int16_t column) const;
  void SetValue(int32_t row, int16_t column, const std::string& text);
  bool Sort() const { return false; }
  // Orders the rows by the column's cells in the two-letter text order (trimmed, first two
  // characters, any case; length columns as text); blank cells last; equal keys keep their order.
  void SetSort(int32_t column);
  void DeleteRow(int32_t row);
  bool ColConvert(int16_t column) const;
  void SetColConvert(int16_t column, bool flag);
  bool RowConvert(int32_t row) const;
  void SetRowConvert(int32_t row, bool flag);

  // The length of the row store, spare rows included.
  size_t StoreSize() const { return rows_.size(); }

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }

 private:
  void CompactRows();
  bool IsCellConverted(int32_t row, int32_t column) const;
  bool ValidColumn(int32_t column) const { return column >= 1 && column < colCount_; }

  int32_t rowCount_ = 0;
  int32_t colCount_ = 0;
  std::vector<std::string> colNames_;
  std::vector<int32_t> colTypes_;
  std::vector<bool> colConvert_;
  std::vector<bool> rowConvert_;
  std::vector<std::vector<std::string>> rows_;
  platform::DataGrid* grid_ = nullptr;
};

}  // namespace qx
