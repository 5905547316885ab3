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
// reach (the distance from its place at which the shape can still hold a point). A flash is
// filed in every cell of its level that the square of its reach around its place meets (one to
// four), so that a look-up reads the one cell of the point at each level that holds pads; only
// when a shape now reaches further than it did when its pads were filed are the cells that far
// around the point read too. One large shape on the board does not widen the look-ups of all
// the others.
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
  // How far from its place, in X and in Y, a pad's shape can still hold a point.
  struct ShapeReach {
    float x = 0.0f, y = 0.0f;
  };
  // A shape code met in the table, the level its pads are filed at and the reach they were
  // filed with (none for a code of no level).
  struct CodeLevel {
    int32_t code = 0;
    int32_t level = 0;
    ShapeReach reach;
  };
  // The level whose cells take pads of a shape that reaches `reach` from its place (the larger
  // of its two axes): the finest with cells at least twice that wide; -1 when the reach is not a
  // finite size or the coarsest cells are narrower.
  static int32_t LevelFor(float reach);
  // Brings the cells and the line-to-pad map up to pads 1 .. padCount of the table. `stamp`
  // changes whenever pads were reordered, inserted or removed, so that only appends are taken
  // without a new map. `reachOfCode` gives the reach of a shape code the cells have not met
  // since they were cleared: its level and reach are kept until the next Clear, so that every
  // pad of a code is filed alike (a code of no level files at the coarsest level, in the one
  // cell of its place, see Unlevelled).
  void Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial, uint64_t stamp,
              const std::function<ShapeReach(int32_t code)>& reachOfCode);
  // The pads whose shape, as filed, may hold (x, y): whose flash lies within the reach of its
  // code in X and in Y, with a margin, when no shape of a level reaches now more than
  // `grown[level]` further in either axis than it was filed with (a superset of those the float
  // tests of the walk pass). False when the cells to read at a level that holds pads are too
  // many, or one holds a flash near the point that two pads name (the caller walks instead).
  // Each pad comes once, in no particular order; a pad whose entry no longer names the flash it
  // was mapped from is left out (it is not where it was filed).
  bool Near(const PadList& pads, float x, float y, const LevelReaches& grown, std::vector<int32_t>& padIndexes) const;
  // The pads whose flash lies within `reach` of (x, y) in X and in Y, whatever their shapes.
  bool Near(const PadList& pads, float x, float y, float reach, std::vector<int32_t>& padIndexes) const;
  // The codes met since the last Clear, sorted by code.
  const std::vector<CodeLevel>& Codes() const { return codes_; }
  // The level of a code met (-1 for none met, or a code of no level).
  int32_t LevelOf(int32_t code) const;
  // Whether a code of no level was met: the pads of such shapes are filed at the coarsest level
  // only for look-ups of one reach at every level.
  bool Unlevelled() const { return unlevelled_; }
  // Forgets everything (the next Update files every flash again) and gives the memory back.
  void Clear();
  int32_t Serial() const { return serial_; }
  // The heap the cells hold, their spare room included.
  size_t HeldBytes() const;

 private:
  static constexpr double kFinestCell = 0.025;
  static constexpr int64_t kMaxCellsPerSide = 8;
  static double CellSide(int32_t level);
  static bool CellOf(double v, int32_t level, int64_t& cell);
  // A cell of a level.
  struct CellAt {
    int64_t cx = 0, cy = 0;
    int32_t level = 0;
    bool operator==(const CellAt& o) const { return cx == o.cx && cy == o.cy && level == o.level; }
  };
  // How far from its place, in each axis, a flash of `reach` at coordinate v is filed: the reach
  // and more than the rounding of the look-ups' float tests.
  static double FiledHalf(float reach, float v);
  // The cells of `level` that the square of `reach` around (x, y) meets; the count (0 when the
  // place is no finite number or too far out).
  static int32_t SquareCells(float x, float y, float reach, int32_t level, std::array<CellAt, 9>& cells);
  // Files the flash of line `line` at (x, y) at `level` with the reach of its code (taking it
  // from the cells it was filed in before).
  void File(int32_t line, float x, float y, int32_t level, ShapeReach reach);
  // The code's entry (its level and filing reach), its reach asked for when first met.
  const CodeLevel& FilingOf(int32_t code, const std::function<ShapeReach(int32_t)>& reachOfCode);
  // The cells in one open-addressed table: the slot of the cell, else the empty slot where it
  // would go.
  size_t SlotOf(const CellAt& at) const;
  // The head of the cell's chain, the cell made when new (the table doubles at half full).
  int32_t& HeadOf(const CellAt& at);
  void Grow(size_t atLeast);
  // The pads of the cells within `extra` of (x, y) at `level` that pass `near(node)`; whether a
  // pad may have come twice. False as Near is.
  template <class NearNode>
  bool ReadLevel(const PadList& pads, double x, double y, double extra, int32_t level, NearNode near,
                 std::vector<int32_t>& padIndexes, bool& repeats) const;

  // A cell and the first node of its chain. Cells of every level share the table.
  static constexpr int32_t kNoCell = -2;
  struct Cell {
    CellAt at;
    int32_t head = kNoCell;  // kNoCell: the slot is free; -1: the chain is empty
  };
  // A flash in one cell's chain, with the place and the reach it was filed with.
  struct Node {
    float x = 0.0f, y = 0.0f;
    ShapeReach reach;
    int32_t line = 0;
    int32_t next = -1;
  };
  std::vector<Cell> cells_;                                   // a power of two of slots, or none
  size_t cellsUsed_ = 0;
  std::vector<Node> nodes_;
  int32_t freeNodes_ = -1;                                    // chain of the nodes given back
  std::vector<float> filedX_, filedY_, filedReach_;           // by line index; X NaN when not filed
  std::vector<int8_t> filedLevel_;                            // by line index
  std::vector<int32_t> padOfLine_;                            // by line index; 0 none, -1 shared
  std::array<int64_t, kLevels> filedAt_{};                    // flashes filed at each level
  std::array<float, kLevels> leastReach_{};                   // the least reach filed at each level
  std::vector<CodeLevel> codes_;
  static constexpr int32_t kNoCode = INT32_MIN;
  int32_t lastCode_ = kNoCode;  // the code looked up last, at lastFiling_ in codes_
  size_t lastFiling_ = 0;
  bool unlevelled_ = false;
  int32_t mappedCount_ = 0;
  int32_t serial_ = -1;
  uint64_t stamp_ = 0;
};

}  // namespace qsb
