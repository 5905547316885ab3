/*
 * Keeps an editable table of text rows and moves it between the grid, a tab-separated file and the
 * column commands. rows_ holds the live cells. lines_ is the text form that passes between
 * reading, filling and writing, so a load is pfReadTableFile followed by psFillTable. Grid
 * callbacks count rows from 0, while the table's own methods count them from 1. changed_ ties the
 * edits to saving: edits raise it, and a successful read, a successful save or a new table lowers
 * it.
 */
#include "app/model/net_class_table.h"

#include <algorithm>
#include <memory>

#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

using platform::MsgBox;
using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// Platform errors carry their text in Description(), so that is tried first; the pointer form of
// the cast gives null, not an exception, for other types, which fall back to what().
std::string ErrorText(const std::exception& e) {
  if (const auto* pe = dynamic_cast<const platform::Error*>(&e)) return pe->Description();
  return e.what();
}

std::string StripSpaces(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

// Gives one field more than there are tabs, so an empty line gives one empty field and "A\tB\t"
// gives three, the last empty. A line written by LineOf ends in a tab and therefore splits into
// five fields, of which psFillTable uses four.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(StripSpaces(
        std::string_view(line).substr(from, tab == std::string::npos ? std::string::npos : tab - from)));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

}  // namespace

// Each word that gfNetClassWord gives for codes 0 to 8 must stay in this list, because the class
// menu writes those words into the Class cells. -1 marks an unknown word, since 0 is already the
// class None.
int32_t pfNetClassFromWord(const std::string& word) {
  static const std::pair<const char*, int32_t> kWords[] = {
      {"None", 0},     {"Signal", 1},      {"SIGNAL", 1},
      {"Clock", 2},    {"CLOCK", 2},       {"Clk", 2},
      {"CLK", 2},      {"Fixed", 3},       {"FIXED", 3},
      {"Ground", 4},   {"GROUND", 4},      {"Gnd", 4},
      {"Unused", 5},   {"UNUSED", 5},      {"BSCAN Tap", 6},
      {"BSCAN", 6},    {"TAP", 6},         {"Critical", 7},
      {"CRITICAL", 7}, {"Internal NC", 8}, {"Internal No Connect", 8},
      {"Int NC", 8},   {"True NC", 8},     {"True No Connect", 8}};
  for (const auto& [text, code] : kWords)
    if (word == text) return code;
  return -1;
}

// The grid gets its texts and colours by calling back to this object, so the table must stay where
// it is while the grid is in use.
NetClassTable::NetClassTable() { grid_.SetOwner(this); }

// Row and column both count from 1 here, so Cell(1, kNet) is rows_[0].cells[0]. The range check
// also covers row 0, which CurrentRow gives when there is no current row.
std::string NetClassTable::Cell(int32_t row, int32_t column) const {
  if (row < 1 || row > RowCountTable() || column < kNet || column > kClass) return {};
  return rows_[static_cast<size_t>(row - 1)].cells[static_cast<size_t>(column - 1)];
}

// Does not raise changed_: callers do that for themselves, as SetCellText and psBeginCellEdit
// show. A new caller that edits on behalf of the user has to do the same.
void NetClassTable::SetCell(int32_t row, int32_t column, const std::string& text) {
  if (row < 1 || row > RowCountTable() || column < kNet || column > kClass) return;
  rows_[static_cast<size_t>(row - 1)].cells[static_cast<size_t>(column - 1)] = text;
  grid_.RefreshRows(row - 1, row - 1);
}

// Colours are display only: LineOf leaves them out of the file, so setting one does not count as a
// change.
void NetClassTable::SetRowColor(int32_t row, int32_t color) {
  if (row < 1 || row > RowCountTable()) return;
  rows_[static_cast<size_t>(row - 1)].color = color;
  grid_.RefreshRows(row - 1, row - 1);
}

// Only rows are shifted, because the grid's column 0 is the row header and its data columns
// already start at 1. Select(2, 1, 4, 3) selects grid rows 1 to 3 and columns 1 to 3.
void NetClassTable::Select(int32_t firstRow, int32_t left, int32_t lastRow, int32_t right) {
  grid_.SetCurrentCell(firstRow - 1, left);
  grid_.SetSelection({firstRow - 1, left, lastRow - 1, right});
}

std::string NetClassTable::CellText(int32_t row, int32_t column) const {
  if (column == 0) return platform::FormatInt(row + 1);
  return Cell(row + 1, column);
}

int32_t NetClassTable::CellColor(int32_t row, int32_t column) const {
  if (column == 0 || row < 0 || row >= RowCountTable()) return platform::kDefaultTextColor;
  return rows_[static_cast<size_t>(row)].color;
}

bool NetClassTable::CanEdit(int32_t row, int32_t column) const {
  return row >= 0 && row < RowCountTable() && column >= kNet && column < kClass;
}

void NetClassTable::SetCellText(int32_t row, int32_t column, const std::string& text) {
  if (!CanEdit(row, column)) return;
  SetCell(row + 1, column, text);
  changed_ = true;
}

void NetClassTable::psInitTableGrid() {
  // Widths in twips (15 to a pixel).
  grid_.SetColumns(
      {{"", 200 / 15}, {"Net", 1500 / 15}, {"Part", 1000 / 15}, {"Pin", 500 / 15}, {"Class", 1000 / 15}});
}

// Rebuilds rows_ from scratch, so row colours return to the default. It leaves lines_, tableFile_
// and changed_ alone; callers set those to suit a load or a deletion.
void NetClassTable::psFillTable(const std::vector<std::string>& lines) {
  rows_.clear();
  rows_.reserve(lines.size());
  for (const std::string& line : lines) {
    Row row;
    if (!line.empty()) {
      const std::vector<std::string> fields = SplitTabs(line);
      for (size_t f = 0; f < 3 && f < fields.size(); ++f) row.cells[f] = fields[f];
      // A line with only "N1" still gets the default class, while an entirely empty line skips
      // this branch and keeps an empty Class cell.
      row.cells[3] = fields.size() >= 4 && !fields[3].empty() ? fields[3] : defaultClass_;
    }
    rows_.push_back(std::move(row));
  }
  grid_.Refresh();
}

void NetClassTable::psNewTable() {
  tableFile_.clear();
  // A new table starts with one row to type into, and that row already carries the default class,
  // so the default has to be set before this call.
  rows_.assign(1, Row{});
  rows_[0].cells[3] = defaultClass_;
  lines_.clear();
  grid_.Refresh();
  changed_ = false;
}

// Fills lines_ but not the rows; the caller passes Lines on to psFillTable after a result of 1.
// Lines collect in a local list first, so an error halfway through leaves the earlier content in
// place.
int32_t NetClassTable::pfReadTableFile(const std::string& path) {
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(path, file) || !file) return 0;
  std::vector<std::string> lines;
  try {
    std::string line;
    while (file->ReadLine(line)) lines.push_back(StripSpaces(line));
  } catch (const std::exception& e) {
    MsgBox("Error opening file: " + ErrorText(e), MsgBoxStyle::OK);
    return 0;
  }
  // An empty file counts as one empty line, which gives the grid one blank row instead of none.
  if (lines.empty()) lines.emplace_back();
  lines_ = std::move(lines);
  tableFile_ = path;
  SaveTarnwickSetting("NetClassTable", path);
  changed_ = false;
  return 1;
}

int32_t NetClassTable::pfLoadTableDialog() {
  const std::string remembered = GetTarnwickSetting("NetClassTable", "");
  const std::string folder = remembered.empty() ? std::string() : gfGetDirFromPath(remembered);
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog_, "Load Table", "txt|prn", title, "", folder, false, false);
  if (path.empty()) return 2;
  return pfReadTableFile(path);
}

std::string NetClassTable::LineOf(const Row& row) const {
  std::string line;
  for (const std::string& cell : row.cells) line += cell + '\t';
  return line;
}

// Rebuilds lines_ from the rows while writing, so cell edits made since the last load reach lines_
// as well as the file.
void NetClassTable::psWriteTable(platform::TextWriter& file) {
  lines_.clear();
  for (const Row& row : rows_) {
    lines_.push_back(LineOf(row));
    file.WriteLine(lines_.back());
  }
}

int32_t NetClassTable::pfSaveTable(bool saveAs, bool ask) {
  if (ask) {
    const MsgBoxResult answer = MsgBox("The Net Class Table has changed! Save Changes?",
                                       MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question, "Save Table");
    // Hands the answer back as its number, which is why callers compare with 2 for Cancel; No
    // gives 7 and lets them go on without saving.
    if (answer != MsgBoxResult::Yes) return static_cast<int32_t>(answer);
  }
  std::string path = tableFile_;
  if (path.empty() || saveAs) {
    const std::string remembered = GetTarnwickSetting("NetClassTable", "");
    std::string folder, name;
    if (!remembered.empty()) {
      folder = gfGetDirFromPath(remembered);
      name = gfGetTitleFromPath(remembered);
      // Suggests the name up to its first dot, so "nets.old.txt" becomes "nets"; without a dot the
      // whole name stays, as npos is a valid length for substr.
      name = name.substr(0, name.find('.'));
    }
    std::string title;
    path = gfShowFileDialog(dialog_, "Save Net Class Table To File", "txt", title, name, folder, true, false);
    if (!path.empty() && !gfConfirmOverwrite(gfWritablePath(path))) return 2;
  }
  if (path.empty()) return 2;
  const std::string target = gfWritablePath(path);
  std::unique_ptr<platform::FileTextWriter> file;
  try {
    // The folder is made only when gfWritablePath has turned the path into a different one.
    if (target != path) MakeFolderFor(target);
    file = std::make_unique<platform::FileTextWriter>(target);
  } catch (const std::exception& e) {
    MsgBox("Error opening file: " + ErrorText(e), MsgBoxStyle::OK);
    return 0;
  }
  try {
    psWriteTable(*file);
    // Commit has to succeed before changed_ is lowered below; if it throws, the table still counts
    // as unsaved.
    file->Commit();
  } catch (const std::exception& e) {
    MsgBox("Error saving file: " + target + ", " + ErrorText(e), MsgBoxStyle::OK);
    return 0;
  }
  changed_ = false;
  SaveTarnwickSetting("NetClassTable", target);
  return 1;
}

void NetClassTable::psAddTableEntry(const std::string& text, int32_t column) {
  Row row;
  if (column >= kNet && column <= kClass) row.cells[static_cast<size_t>(column - 1)] = text;
  row.cells[3] = defaultClass_;
  rows_.push_back(std::move(row));
  grid_.Refresh();
  grid_.SetCurrentCell(RowCountTable() - 1, std::max(grid_.CurrentColumn(), 1));
  changed_ = true;
}

void NetClassTable::psDeleteSelectedRows() {
  const platform::GridRange& sel = grid_.Selection();
  // The selection counts rows from 0, so 1 is added to match the table. A selection from 1 to 3
  // deletes rows 2 to 4 and the question says 3 rows. min and max allow for a selection dragged
  // upwards.
  const int32_t endRow = sel.Empty() ? 0 : sel.bottom + 1;
  if (endRow <= 0) {
    MsgBox("No Table entry selected!", MsgBoxStyle::OK);
    return;
  }
  const int32_t first = std::min(sel.top, sel.bottom) + 1, last = std::max(sel.top, sel.bottom) + 1;
  const MsgBoxResult answer =
      MsgBox("About to delete " + platform::FormatInt(last - first + 1) + " rows. Continue?",
             MsgBoxStyle::OKCancel | MsgBoxStyle::Question);
  if (answer != MsgBoxResult::OK) return;
  std::vector<std::string> kept;
  for (int32_t r = 1; r <= RowCountTable(); ++r)
    if (r < first || r > last) kept.push_back(LineOf(rows_[static_cast<size_t>(r - 1)]));
  // Deleting every row leaves one empty line, so psFillTable still produces a blank row.
  if (kept.empty()) kept.emplace_back();
  lines_ = kept;
  grid_.ClearSelection();
  psFillTable(lines_);
  changed_ = true;
}

// With no selection the current column decides. The Class column is refused because it takes its
// words from the class menu, not from free text.
bool NetClassTable::pfSingleColumnSelected() {
  const platform::GridRange& sel = grid_.Selection();
  if (!sel.Empty() && sel.left != sel.right) {
    MsgBox("More than one column is selected!", MsgBoxStyle::OK);
    return false;
  }
  const int32_t column = CurrentColumn();
  if (column <= 0) {
    MsgBox("No Column Selected!", MsgBoxStyle::OK);
    return false;
  }
  if (column == kClass) {
    MsgBox("Class Column not available!", MsgBoxStyle::OK);
    return false;
  }
  return true;
}

bool NetClassTable::ColumnSelected() {
  if (CurrentColumn() > 0) return true;
  MsgBox("No Column Selected!", MsgBoxStyle::OK);
  return false;
}

void NetClassTable::psCopyColumn() {
  if (!ColumnSelected()) return;
  const int32_t c = CurrentColumn();
  // Index 0 stays unused so that the buffer index equals the row number.
  columnBuffer_.assign(static_cast<size_t>(RowCountTable()) + 1, std::string());
  for (int32_t r = 1; r <= RowCountTable(); ++r) columnBuffer_[static_cast<size_t>(r)] = Cell(r, c);
}

void NetClassTable::psPasteColumn() {
  if (!ColumnSelected()) return;
  const int32_t c = CurrentColumn();
  // Stops at the shorter of buffer and table: three copied rows pasted into five leave rows 4 and
  // 5 as they were, and rows are never added.
  for (size_t i = 1; i < columnBuffer_.size() && static_cast<int32_t>(i) <= RowCountTable(); ++i)
    rows_[i - 1].cells[static_cast<size_t>(c - 1)] = columnBuffer_[i];
  grid_.Refresh();
  changed_ = true;
}

void NetClassTable::psFillColumn(const std::string& text) {
  if (!ColumnSelected()) return;
  const int32_t c = CurrentColumn();
  for (Row& row : rows_) row.cells[static_cast<size_t>(c - 1)] = text;
  grid_.Refresh();
  changed_ = true;
}

void NetClassTable::psClearColumn() { psFillColumn(""); }

void NetClassTable::psBeginCellEdit(int32_t keyCode) {
  const int32_t row = CurrentRow(), column = CurrentColumn();
  changed_ = true;
  if (column == kClass) {
    popups_.push_back("Set Net Class");
    return;
  }
  if (row < 1 || column < kNet) return;
  // Codes 33 to 255 start the edit with that character, so 65 replaces the cell's text by "A";
  // other codes open the box with the present text.
  editText_ = keyCode > 32 && keyCode < 256 ? std::string(1, static_cast<char>(keyCode)) : Cell(row, column);
  editRow_ = row;
  editColumn_ = column;
  editVisible_ = true;
}

void NetClassTable::psCommitCellEdit() {
  if (!editVisible_) return;
  // The cell the edit began on: leaving a cell commits after the grid has moved on.
  SetCell(editRow_, editColumn_, editText_);
  editVisible_ = false;
}

void NetClassTable::NewTableCommand() {
  if (changed_ && pfSaveTable(false, true) == 2) return;
  psNewTable();
}

void NetClassTable::LoadTableCommand() {
  if (changed_ && pfSaveTable(false, true) == 2) return;
  // Rows are refilled only when a file was really read, so a cancelled or failed load keeps the
  // table on screen.
  if (pfLoadTableDialog() == 1) psFillTable(lines_);
}

void NetClassTable::SetNetClassCommand(const std::string& word) {
  // With the set-all switch on, the word goes to every row and the current row does not matter.
  if (setAll_) {
    for (Row& row : rows_) row.cells[3] = word;
    grid_.Refresh();
  } else if (CurrentRow() < 1) {
    MsgBox("No Net Selected!", MsgBoxStyle::OK);
  } else {
    SetCell(CurrentRow(), kClass, word);
  }
  changed_ = true;
}

void NetClassTable::CopyColumnCommand() {
  if (pfSingleColumnSelected()) psCopyColumn();
}
void NetClassTable::PasteColumnCommand() {
  if (pfSingleColumnSelected()) psPasteColumn();
}
void NetClassTable::FillColumnCommand() {
  if (!pfSingleColumnSelected()) return;
  const std::string text = platform::InputBox("Enter the column text.", "Fill Column", "");
  // Empty input, which is also what a cancelled box gives, leaves the column alone; emptying it is
  // the job of ClearColumnCommand.
  if (!text.empty()) psFillColumn(text);
}
void NetClassTable::ClearColumnCommand() {
  if (pfSingleColumnSelected()) psClearColumn();
}

}  // namespace qx
