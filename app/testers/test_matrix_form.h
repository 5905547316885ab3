#pragma once
// The test matrix ("Test Matrix") without its widgets: the parts of one part type of a board as
// rows, their "Testable" and "No Test" marks and, in the columns 3 to 7, whether the current
// tester runs the kinds 1 (In-Circuit) to 5 (Connect) on them; cells are added, cleared, copied
// and pasted straight into the board model.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

class frmTestMatrix {
 public:
  static constexpr int32_t kColumns = 8;
  enum MenuItem { kAdd = 0, kClear = 1, kCopy = 3, kPaste = 4 };

  frmTestMatrix();

  // The board's part types (its first type selected and its rows loaded).
  void SetCB(std::shared_ptr<qsb::CircuitBoard> board);
  // A part type chosen in the list: its rows.
  void SelectType(int32_t index);
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  std::string Cell(int32_t row, int32_t column) const;
  static std::string ColumnCaption(int32_t column);

  // The current cell moved: its row's part becomes the current part here and in the main window.
  void SetCurrentRow(int32_t row);
  // A click on the grid; a right click over a test column makes the row under the pointer current
  // and pops up the Add/Clear menu ("Copy" with a cell test, "Paste" in the copied kind's column)
  // and runs its choice. True when the menu popped up.
  bool MouseClick(int32_t row, int32_t column, bool right);
  void RunMenu(int32_t item);
  // A finished cell edit: "x" in a test column (any case) adds the test and the cell shows "X".
  void CellEdited(int32_t row, int32_t column, const std::string& text);
  // Closing forgets the board, the copied test and the current part.
  void Unload();

  qsb::Part* CurrentPart() const { return currentPart_.get(); }
  const std::shared_ptr<qsb::PartTest>& CopiedTest() const { return copied_; }

  std::vector<std::string> partTypes;
  int32_t typeIndex = -1;
  bool copyEnabled = false, pasteEnabled = false;

  // The main window's current part (default: the main window services, centred).
  std::function<void(const std::shared_ptr<qsb::Part>&)> setCurrentPart;

 private:
  std::shared_ptr<qsb::Part> RowPart(int32_t row) const;
  std::shared_ptr<qsb::PartTest> CellTest(qsb::Part& part, int32_t column) const;

  std::shared_ptr<qsb::CircuitBoard> board_;
  std::vector<int32_t> rows_{0};
  std::shared_ptr<qsb::Part> currentPart_;
  int32_t column_ = 0;
  std::shared_ptr<qsb::PartTest> cellTest_;
  std::shared_ptr<qsb::PartTest> copied_;
};

}  // namespace qx
