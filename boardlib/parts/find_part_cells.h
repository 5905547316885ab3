#pragma once
// The index behind Parts::FindPart: cells of the board in both axes, each listing the entries of
// the parts' position table whose part can hold a point of the cell, for one tolerance zone and
// one allowance (a few of them kept). Made from one fill of the table and dropped with it, or
// at any outline edit (gfOutlineEditCount). A point examines the entries of its cell with the
// walk's own test, in the walk's order, and takes the first hit: the part the walk answers.
//
// Entries whose examination may change something (a part without a body outline yet, a package
// still to be fetched or marked used, a package tolerance the body outline has not taken over)
// are examined by every point whose walk reaches them, as the walk would, never filed.
#include <cstdint>
#include <memory>
#include <vector>

#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {

class Part;
class Parts;

// The walk's test of one part at a point: its closed body outline grown by the allowance holds
// the point, or failing that, the package's tolerance zone of that type around it does.
bool gfFindPartHolds(Part& part, float X, float Y, float Allowance, qviToleranceType tolerance);

class FindPartCells {
 public:
  // One entry of the position table as the walk reads it.
  struct Entry {
    float XCenter = 0.0f, Width = 0.0f;
    int32_t Side = 0;
    int32_t PartID = 0;
  };
  FindPartCells();
  ~FindPartCells();
  FindPartCells(const FindPartCells&) = delete;
  FindPartCells& operator=(const FindPartCells&) = delete;

  // Whether the cells were made from that fill of the table (and no outline changed since).
  bool Current(uint64_t fill) const;
  // Starts over from a new fill of the table.
  void Reset(uint64_t fill, std::vector<Entry> table);
  // FindPart's answer for a point: false when the cells cannot give it (a point too far out, a
  // table out of order) and the caller walks. `window` and `start` are the walk's.
  bool Find(Parts& parts, float X, float Y, qviSides Side, float Allowance, qviToleranceType tolerance,
            float window, int32_t start, std::shared_ptr<Part>& found);
  // Cell sets made so far, for tests and benchmarks.
  uint64_t Builds() const { return builds_; }

 private:
  struct Keyed;
  Keyed& For(Parts& parts, qviToleranceType tolerance, float Allowance);

  uint64_t fill_ = 0;
  bool filled_ = false;
  uint64_t edits_ = 0;
  bool ordered_ = true;
  std::vector<Entry> table_;
  std::vector<std::weak_ptr<Part>> partsOf_;  // by entry, as LookUpID gave them after the fill
  std::vector<std::unique_ptr<Keyed>> keyed_;
  uint64_t uses_ = 0, builds_ = 0;
  std::vector<int32_t> examined_;
  std::vector<std::pair<int64_t, int32_t>> visits_;
};

// Whether FindPart answers from the cells (the default) or walks the table, for comparing the two.
bool gfFindPartCellsUsed();
void gsUseFindPartCells(bool used);

// The cells of that collection, made on first use; dropped by the collection's destructor.
FindPartCells& gfFindPartCells(const Parts& parts);
void gsDropFindPartCells(const Parts& parts);

}  // namespace qsb
