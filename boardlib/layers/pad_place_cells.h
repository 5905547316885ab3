#pragma once
// The live flashes of a layer's pad table by grid cell of their place, for the "pads within a
// small distance of this point" look-ups that a compile makes for every pin: the X-ordered walk
// of the pad table visits every pad of a column of pads, this visits the few cells around the
// point. The cells hold line indexes and the place each flash was filed at, so that sorting the
// pad table leaves them right: only the line-to-pad map is made again. Every pad added or
// re-mapped is checked against the place its flash was filed at and filed again when it moved;
// a flash that moves without any change of the pad table is not seen, so the owner uses the
// cells only while one compile runs (no transform moves flashes then).
#include <cstdint>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"

namespace qsb {

class PadPlaceCells {
 public:
  // Brings the cells and the line-to-pad map up to pads 1 .. padCount of the table. `stamp`
  // changes whenever pads were reordered, inserted or removed, so that only appends are taken
  // without a new map.
  void Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial, uint64_t stamp);
  // The pads filed within `reach` of (x, y) in X and in Y, with a margin: a superset of the pads
  // whose flash lies within `reach` in float arithmetic. False when the square spans too many
  // cells or holds a flash that two pads name (the caller walks instead). The pads come in no
  // particular order; a pad whose entry no longer names the flash it was mapped from is left out
  // (it is not where it was filed).
  bool Near(const PadList& pads, float x, float y, float reach, std::vector<int32_t>& padIndexes) const;
  // Forgets everything (the next Update files every flash again).
  void Clear();
  int32_t Serial() const { return serial_; }

 private:
  static constexpr double kCell = 0.05;
  static constexpr int64_t kMaxCellsPerSide = 8;
  static bool CellOf(float v, int64_t& cell);
  static uint64_t Key(int64_t cx, int64_t cy);
  // Files the flash of line `line` at (x, y) (taking it from the cell it was filed in before).
  void File(int32_t line, float x, float y);
  // The cells in one open-addressed table: the slot of the key, else the empty slot where it
  // would go.
  size_t SlotOf(uint64_t key) const;
  // The head of the cell's chain, the cell made when new (the table doubles at half full).
  int32_t& HeadOf(uint64_t key);
  void Grow(size_t atLeast);

  // A cell: its key and the first line of its chain, threaded through nextLine_, so that filing
  // a flash allocates nothing of its own.
  static constexpr int32_t kNoCell = -2;
  struct Cell {
    uint64_t key = 0;
    int32_t head = kNoCell;  // kNoCell: the slot is free; -1: the chain is empty
  };
  std::vector<Cell> cells_;                                   // a power of two of slots, or none
  size_t cellsUsed_ = 0;
  std::vector<int32_t> nextLine_;                             // by line index; -1 the chain's end
  std::vector<float> filedX_, filedY_;                        // by line index; NaN when not filed
  std::vector<int32_t> padOfLine_;                            // by line index; 0 none, -1 shared
  int32_t mappedCount_ = 0;
  int32_t serial_ = -1;
  uint64_t stamp_ = 0;
};

}  // namespace qsb
