#include "app/testers/test_matrix_form.h"

#include <cctype>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/part_queries.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kMatrixFirstTestColumn = 3;

// Column 3 to 7 stands for the kinds 1 to 5; 0 for the other columns.
int32_t MatrixColumnKind(int32_t column) {
  return column >= kMatrixFirstTestColumn && column < frmTestMatrix::kColumns ? column - 2 : 0;
}

std::string MatrixTestKey(int32_t kind) { return Program().tables.currentTesterKey + std::to_string(kind); }

}  // namespace

frmTestMatrix::frmTestMatrix() {
  setCurrentPart = [](const std::shared_ptr<qsb::Part>& part) {
    if (part && part->CircuitBoard() && part->CircuitBoard()->Parts()) part->CircuitBoard()->Parts()->SetCurrent(part);
  };
}

std::string frmTestMatrix::ColumnCaption(int32_t column) {
  static const char* const captions[kColumns] = {"Parts",   "Testable", "No Test",       "In-Circuit",
                                                 "TestJet", "Library",  "Boundary Scan", "Connect"};
  return column >= 0 && column < kColumns ? captions[column] : "";
}

void frmTestMatrix::SetCB(std::shared_ptr<qsb::CircuitBoard> board) {
  board_ = std::move(board);
  rows_.assign(1, 0);
  partTypes.clear();
  typeIndex = -1;
  if (!board_ || !board_->Parts() || board_->Parts()->Count() == 0) return;
  gsListPartTypes(*board_, partTypes);
  SelectType(0);
}

void frmTestMatrix::SelectType(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(partTypes.size()) || !board_ || !board_->Parts()) return;
  typeIndex = index;
  rows_.clear();
  const std::string& type = partTypes[static_cast<size_t>(index)];
  for (const auto& part : *board_->Parts())
    if (part && part->PartType() == type) rows_.push_back(part->ID());
  if (rows_.empty()) rows_.push_back(0);
}

std::shared_ptr<qsb::Part> frmTestMatrix::RowPart(int32_t row) const {
  if (!board_ || !board_->Parts() || row < 0 || row >= RowCount()) return nullptr;
  const int32_t id = rows_[static_cast<size_t>(row)];
  return id == 0 ? nullptr : board_->Parts()->LookUpID(id);
}

std::shared_ptr<qsb::PartTest> frmTestMatrix::CellTest(qsb::Part& part, int32_t column) const {
  const int32_t kind = MatrixColumnKind(column);
  return kind > 0 ? gfGetPartTest(&part, MatrixTestKey(kind)) : nullptr;
}

std::string frmTestMatrix::Cell(int32_t row, int32_t column) const {
  auto part = RowPart(row);
  if (!part) return {};
  if (column == 0) return part->Name();
  if (column == 1) return part->Testable() ? "X" : "";
  if (column == 2) return part->NoTest() ? "X" : "";
  return part->Tests().Count() > 0 && CellTest(*part, column) ? "X" : "";
}

void frmTestMatrix::SetCurrentRow(int32_t row) {
  currentPart_ = RowPart(row);
  if (currentPart_ && setCurrentPart) setCurrentPart(currentPart_);
}

bool frmTestMatrix::MouseClick(int32_t row, int32_t column, bool right) {
  column_ = column;
  // The row under the pointer is the one the menu acts on.
  SetCurrentRow(row);
  if (!right || column < kMatrixFirstTestColumn) return false;
  copyEnabled = pasteEnabled = false;
  cellTest_ = currentPart_ ? CellTest(*currentPart_, column) : nullptr;
  copyEnabled = cellTest_ != nullptr;
  if (copied_) pasteEnabled = static_cast<int32_t>(copied_->TestType()) == MatrixColumnKind(column);
  // The Add/Clear menu at the mouse.
  std::vector<platform::Command> rows;
  rows.push_back({.key = "AddClearMenu", .caption = "AddClearMenu"});
  auto item = [&](const char* key, const char* caption, bool enabled) {
    rows.push_back({.key = key, .caption = caption, .parent = "AddClearMenu", .enabled = enabled});
  };
  item("mnuAddClear(0)", "Add", true);
  item("mnuAddClear(1)", "Clear", true);
  item("mnuAddClear(2)", "-", true);
  item("mnuAddClear(3)", "Copy", copyEnabled);
  item("mnuAddClear(4)", "Paste", pasteEnabled);
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = "AddClearMenu";
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return true;
  for (int32_t index : {kAdd, kClear, kCopy, kPaste})
    if (answer.key == "mnuAddClear(" + std::to_string(index) + ")") RunMenu(index);
  return true;
}

void frmTestMatrix::RunMenu(int32_t item) {
  const int32_t kind = MatrixColumnKind(column_);
  if (!currentPart_ || kind == 0) return;
  switch (item) {
    case kAdd:
      cellTest_ = gfGetOrAddPartTest(currentPart_.get(), kind);
      Program().flags.gbDataChanged = true;
      break;
    case kClear:
      if (cellTest_) {
        currentPart_->Tests().Remove(std::string_view(cellTest_->Key()));
        cellTest_.reset();
        Program().flags.gbDataChanged = true;
      }
      break;
    case kCopy:
      if (cellTest_) {
        copied_ = std::make_shared<qsb::PartTest>();
        cellTest_->Copy(*copied_);
      }
      break;
    case kPaste:
      if (!copied_ || static_cast<int32_t>(copied_->TestType()) != kind) break;
      cellTest_ = gfGetOrAddPartTest(currentPart_.get(), kind);
      if (cellTest_ && cellTest_->TestType() == copied_->TestType()) copied_->Copy(*cellTest_);
      Program().flags.gbDataChanged = true;
      break;
    default: break;
  }
}

void frmTestMatrix::CellEdited(int32_t row, int32_t column, const std::string& text) {
  const int32_t kind = MatrixColumnKind(column);
  if (kind == 0 || text.size() != 1 || std::toupper(static_cast<unsigned char>(text[0])) != 'X') return;
  SetCurrentRow(row);
  if (!currentPart_) return;
  gfGetOrAddPartTest(currentPart_.get(), kind);
  Program().flags.gbDataChanged = true;
}

void frmTestMatrix::Unload() {
  cellTest_.reset();
  copied_.reset();
  board_.reset();
  currentPart_.reset();
}

}  // namespace qx
