#pragma once
// clsGrid: a small table of text rows shown in one data grid, with deletion of the user's
// selected rows (after asking) and the table written to and read from the program's line XML.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qx {

class clsGrid final : public platform::DataGridSource {
 public:
  clsGrid();
  ~clsGrid() override;
  clsGrid(const clsGrid&) = delete;
  clsGrid& operator=(const clsGrid&) = delete;

  int32_t RowCount() const { return rowCount_; }
  void SetRowCount(int32_t count);  // clamped to the rows held
  // Cells each added row is given; 0 keeps rows as they are given.
  int32_t ColCount() const { return colCount_; }
  void SetColCount(int32_t count) { colCount_ = count > 0 ? count : 0; }
  // The tag enclosing all rows ("" writes none) and the tag of each row.
  const std::string& Header() const { return header_; }
  void SetHeader(std::string tag) { header_ = std::move(tag); }
  const std::string& RowDesc() const { return rowDesc_; }
  void SetRowDesc(std::string tag) { rowDesc_ = std::move(tag); }

  void SetGrid(platform::DataGrid& grid);
  // Deletes the rows selected in the grid; asking first when `ask`. False when the user said No.
  bool DeleteSelectedRows(bool ask);
  bool DeleteRow(int32_t row, bool ask);
  // Writes the table as line XML: <Header>, per row <RowDesc> with one <Item> per cell.
  void Save(platform::TextWriter& file) const;
  // Reads back what Save writes, replacing the rows: row elements up to the closing header tag
  // (with no header, to the end of the file).
  void Load(platform::TextReader& file);
  void AddRow(const std::vector<std::string>& cells);
  void Refresh();
  std::string Value(int32_t row, int32_t column) const;
  void SetValue(int32_t row, int32_t column, const std::string& text);
  void Clear();

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  void RemoveListedRows(const std::vector<std::string>& rows);
  static void WriteRowXML(platform::TextWriter& file, const std::string& rowTag, const std::string& indent,
                          const std::vector<std::string>& cells);
  static void ReadRowItems(platform::TextReader& file, const std::string& rowTag,
                           std::vector<std::string>& items);

  int32_t rowCount_ = 0;
  int32_t colCount_ = 0;
  std::string header_;
  std::string rowDesc_;
  std::vector<std::vector<std::string>> rows_;
  platform::DataGrid* grid_ = nullptr;
};

}  // namespace qx
