#pragma once
// Cells of the board in both axes for the parts' point look-ups: each cell lists the entries (of
// a table the caller keeps) whose box covers it. Three flat arrays instead of a list per cell,
// which made and freed one block per cell: the cells' keys ascending, where each cell's entries
// begin in the filed list (one more offset than keys), and the entries ascending per cell.
#include <cstdint>
#include <vector>

namespace qsb {

// The box, on the board, in which an entry can hold a point.
struct EntryBox {
  int32_t entry = 0;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

class EntryCells {
 public:
  // Files each box in every cell of side `size` it covers. A box over more than `most` cells is
  // examined for every point instead. Boxes in ascending entry order give ascending cells.
  void File(double size, const std::vector<EntryBox>& boxes, int64_t most);
  // Entries examined for every point whatever its cell; a caller adds those it cannot box.
  void AddEverywhere(int32_t entry) { everywhere_.push_back(entry); }
  // The entries to examine at (x, y): every-point entries, then those filed in its cell.
  void EntriesAt(double x, double y, std::vector<int32_t>& out) const;

 private:
  double size_ = 1.0;
  std::vector<uint64_t> cellKeys_;
  std::vector<uint32_t> cellStarts_;
  std::vector<int32_t> filed_;
  std::vector<int32_t> everywhere_;
};

}  // namespace qsb
