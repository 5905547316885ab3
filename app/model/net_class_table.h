#pragma once
// The net class table: rows of Net, Part, Pin and Class texts that give net classes net by net or
// pin by pin; shown in a grid (rows from 1, columns 1 Net, 2 Part, 3 Pin, 4 Class, column 0 the
// row header), read from and written to tab-separated text files, edited by the column commands.
// Headless: the grid is a platform::GridView whose owner is the table; the window shows it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "platform/ui/grid_view.h"

namespace platform {
class TextWriter;
}

namespace qx {

// The class code of a table's class word, spelt exactly as accepted ("Gnd" is Ground, "GND" is
// not); -1 for any other text.
int32_t pfNetClassFromWord(const std::string& word);

// Row outcome colours (red, green, blue as 0x00BBGGRR).
inline constexpr int32_t kTableRowSetColor = 0xFF8000;       // 0, 128, 255
inline constexpr int32_t kTableRowConflictColor = 0x8080FF;  // 255, 128, 128
inline constexpr int32_t kTableRowBlackColor = 0;

class NetClassTable final : public platform::GridOwner {
 public:
  enum Column : int32_t { kNet = 1, kPart = 2, kPin = 3, kClass = 4 };
  struct Row {
    std::array<std::string, 4> cells;  // Net, Part, Pin, Class
    int32_t color = platform::kDefaultTextColor;
  };

  NetClassTable();

  platform::GridView& Grid() { return grid_; }
  // The rows (row r of the grid is Rows()[r - 1]) and their count.
  const std::vector<Row>& Rows() const { return rows_; }
  int32_t RowCountTable() const { return static_cast<int32_t>(rows_.size()); }
  std::string Cell(int32_t row, int32_t column) const;  // "" outside
  void SetCell(int32_t row, int32_t column, const std::string& text);
  void SetRowColor(int32_t row, int32_t color);
  // The current row (0 with none) and column (0 with none).
  int32_t CurrentRow() const { return grid_.CurrentRow() + 1; }
  int32_t CurrentColumn() const { return grid_.CurrentColumn() < 0 ? 0 : grid_.CurrentColumn(); }
  void SetCurrent(int32_t row, int32_t column) { grid_.SetCurrentCell(row - 1, column); }
  // Selects rows first..last and columns left..right (rows from 1); the current cell is the first.
  void Select(int32_t firstRow, int32_t left, int32_t lastRow, int32_t right);

  const std::string& DefaultClass() const { return defaultClass_; }
  void SetDefaultClass(const std::string& word) { defaultClass_ = word; }
  const std::string& TableFile() const { return tableFile_; }
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool SetAllChecked() const { return setAll_; }
  CommonDialog& Dialog() { return dialog_; }

  void psInitTableGrid();
  // Replaces the rows by one per line: an empty line a blank row; otherwise fields at tabs,
  // stripped of spaces, Class the default word when the fourth is missing or empty.
  void psFillTable(const std::vector<std::string>& lines);
  void psNewTable();
  // 1 read (lines kept, path remembered as the table file and in "NetClassTable"), 0 when the
  // file cannot be opened or read ("Error opening file: " shown; the table unchanged).
  int32_t pfReadTableFile(const std::string& path);
  // 1 read, 2 cancelled, 0 not read.
  int32_t pfLoadTableDialog();
  // Every row as Net, Part, Pin and Class, each followed by a tab.
  void psWriteTable(platform::TextWriter& file);
  // 1 saved, 2 cancelled, 7 (No) when asked and refused, 0 on an error (reported; the table
  // stays changed). Written safely: a failed write keeps the previous file.
  int32_t pfSaveTable(bool saveAs, bool ask);
  void psAddTableEntry(const std::string& text, int32_t column);
  void psDeleteSelectedRows();
  bool pfSingleColumnSelected();
  void psCopyColumn();
  void psPasteColumn();
  void psFillColumn(const std::string& text);
  void psClearColumn();
  // In-cell editing: the Class column pops up the class menu (PopupRequests() records it, the
  // window shows it and empties the list); any other column opens the edit box with the typed
  // character, or the cell's text for a control key or space (32). Either way the table is
  // changed. The commit writes the box's text into the cell the edit began on.
  void psBeginCellEdit(int32_t keyCode);
  void psCommitCellEdit();
  int32_t EditRow() const { return editRow_; }
  int32_t EditColumn() const { return editColumn_; }
  void psCancelCellEdit() { editVisible_ = false; }
  bool EditVisible() const { return editVisible_; }
  const std::string& EditText() const { return editText_; }
  void SetEditText(const std::string& text) { editText_ = text; }
  std::vector<std::string>& PopupRequests() { return popups_; }

  // The menu commands.
  void NewTableCommand();
  void LoadTableCommand();
  void SaveTableCommand() { pfSaveTable(true, false); }
  void AddTableEntryCommand() { psAddTableEntry("", kNet); }
  void SetNetClassCommand(const std::string& word);
  void SetAllCommand() { setAll_ = !setAll_; }
  void CopyColumnCommand();
  void PasteColumnCommand();
  void FillColumnCommand();
  void ClearColumnCommand();

  // GridOwner: columns 0 (row number) to 4.
  int32_t RowCount() const override { return RowCountTable(); }
  std::string CellText(int32_t row, int32_t column) const override;
  int32_t CellColor(int32_t row, int32_t column) const override;
  // The grid's own cell editing: Net, Part and Pin take any text (the table is then changed);
  // the Class column is set through the class menu.
  bool CanEdit(int32_t row, int32_t column) const override;
  void SetCellText(int32_t row, int32_t column, const std::string& text) override;

 private:
  bool ColumnSelected();
  std::string LineOf(const Row& row) const;

  platform::GridView grid_;
  std::vector<Row> rows_;
  std::vector<std::string> lines_;
  std::vector<std::string> columnBuffer_;
  std::string tableFile_;
  std::string defaultClass_ = "Critical";
  bool changed_ = false;
  bool setAll_ = false;
  bool editVisible_ = false;
  int32_t editRow_ = 0, editColumn_ = 0;
  std::string editText_;
  std::vector<std::string> popups_;
  CommonDialog dialog_;
};

}  // namespace qx
