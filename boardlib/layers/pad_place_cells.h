#pragma once
// The live flashes of a layer's pad table by grid cell of their place, for the "pads within a
// small distance of this point" look-ups that a compile makes for every pin: the X-ordered walk
// of the pad table visits every pad of a column of pads, this visits the few cells around the
// point. The cells hold line indexes and the place each flash was filed at, so that sorting the
// pad table leaves them right: only the line-to-pad map is made again. Every pad added or
// re-mapped is checked against the place its flash was filed at and filed again when it moved;
// a flash that moves without any change of the pad table is not seen, so the owner uses the
// cells only while one compile runs (no transform moves flashes then).
//
// The cells come in levels, each of cells twice as wide as the level below: a pad is filed at
// the level of its shape code, the finest whose cells are at least twice as wide as the shape's
// reach (the distance from its place at which the shape can still hold a point). A look-up
// visits, at each level that holds pads, the one or two cells a side that the reach of that
// level's shapes spans, so one large shape on the board does not widen the look-ups of all the
// others.
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"

namespace qsb {

class PadPlaceCells {
 public:
  static constexpr int kLevels = 16;
  using LevelReaches = std::array<float, kLevels>;
  // A shape code met in the table and the level its pads are filed at.
  struct CodeLevel {
    int32_t code = 0;
    int32_t level = 0;
  };
  // The level whose cells take pads of a shape that reaches `reach` from its place: the finest
  // with cells at least twice that wide; -1 when the reach is not a finite size or the coarsest
  // cells are narrower.
  static int32_t LevelFor(float reach);
  // Brings the cells and the line-to-pad map up to pads 1 .. padCount of the table. `stamp`
  // changes whenever pads were reordered, inserted or removed, so that only appends are taken
  // without a new map. `reachOfCode` gives the reach of a shape code the cells have not met
  // since they were cleared: its level is kept until the next Clear, so that every pad of a
  // code is filed at one level (a code of no level files at the coarsest, see Unlevelled).
  void Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial, uint64_t stamp,
              const std::function<float(int32_t code)>& reachOfCode);
  // The pads filed within the reach of their level of (x, y) in X and in Y, with a margin: a
  // superset of the pads of each level whose flash lies within `reaches[level]` in float
  // arithmetic. False when the square of a level that holds pads spans too many cells or holds
  // a flash that two pads name (the caller walks instead). The pads come in no particular order;
  // a pad whose entry no longer names the flash it was mapped from is left out (it is not where
  // it was filed).
  bool Near(const PadList& pads, float x, float y, const LevelReaches& reaches,
            std::vector<int32_t>& padIndexes) const;
  // The same with one reach for every level.
  bool Near(const PadList& pads, float x, float y, float reach, std::vector<int32_t>& padIndexes) const;
  // The codes met since the last Clear, sorted by code.
  const std::vector<CodeLevel>& Codes() const { return codes_; }
  // The level of a code met (-1 for none met, or a code of no level).
  int32_t LevelOf(int32_t code) const;
  // Whether a code of no level was met: the pads of such shapes are filed at the coarsest level
  // only for look-ups of one reach at every level.
  bool Unlevelled() const { return unlevelled_; }
  // Forgets everything (the next Update files every flash again).
  void Clear();
  int32_t Serial() const { return serial_; }

 private:
  static constexpr double kFinestCell = 0.025;
  static constexpr int64_t kMaxCellsPerSide = 8;
  static double CellSide(int32_t level);
  static bool CellOf(float v, int32_t level, int64_t& cell);
  static uint64_t Key(int32_t level, int64_t cx, int64_t cy);
  // Files the flash of line `line` at (x, y) at `level` (taking it from the cell it was filed
  // in before).
  void File(int32_t line, float x, float y, int32_t level);
  // The level pads of `code` are filed at, the code's reach asked for when first met.
  int32_t FilingLevel(int32_t code, const std::function<float(int32_t)>& reachOfCode);
  // The cells in one open-addressed table: the slot of the key, else the empty slot where it
  // would go.
  size_t SlotOf(uint64_t key) const;
  // The head of the cell's chain, the cell made when new (the table doubles at half full).
  int32_t& HeadOf(uint64_t key);
  void Grow(size_t atLeast);

  // A cell: its key and the first line of its chain, threaded through nextLine_, so that filing
  // a flash allocates nothing of its own. Cells of every level share the table (the level is
  // part of the key).
  static constexpr int32_t kNoCell = -2;
  struct Cell {
    uint64_t key = 0;
    int32_t head = kNoCell;  // kNoCell: the slot is free; -1: the chain is empty
  };
  std::vector<Cell> cells_;                                   // a power of two of slots, or none
  size_t cellsUsed_ = 0;
  std::vector<int32_t> nextLine_;                             // by line index; -1 the chain's end
  std::vector<float> filedX_, filedY_;                        // by line index; NaN when not filed
  std::vector<int8_t> filedLevel_;                            // by line index
  std::vector<int32_t> padOfLine_;                            // by line index; 0 none, -1 shared
  std::array<int64_t, kLevels> filedAt_{};                    // flashes filed at each level
  std::vector<CodeLevel> codes_;
  static constexpr int32_t kNoCode = INT32_MIN;
  int32_t lastCode_ = kNoCode, lastLevel_ = 0;  // the code looked up last and its level
  bool unlevelled_ = false;
  int32_t mappedCount_ = 0;
  int32_t serial_ = -1;
  uint64_t stamp_ = 0;
};

}  // namespace qsb
