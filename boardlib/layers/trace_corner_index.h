#pragma once
// A look-up of the trace corners near a point: the same answer as gfFindTraceCorner's walk of a
// layer's trace list, found through a cell grid of the list's move and draw points and the list
// line indexes of the draws of each net. Built once from the line array and a trace list in line
// order (as a layer's is); it holds positions, so it stays right while no move or draw record of
// the list changes: records added elsewhere (pads, aperture selects) leave it right.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class TraceCornerIndex {
 public:
  TraceCornerIndex(const LineArray& lines, const std::vector<int32_t>& segments);
  // As gfFindTraceCorner over the lines and list the index was built from (the hit record too).
  int32_t Find(const LineArray& lines, float x, float y, float searchRadius, float& xCorner, float& yCorner,
               int32_t netID) const;
  // How many move and draw records the index holds, and the sum of their line indexes: a cheap
  // check that a list rebuilt since holds the same trace records.
  int64_t Signature() const { return signature_; }
  static int64_t SignatureOf(const LineArray& lines, const std::vector<int32_t>& segments);

 private:
  struct Point {
    float x, y;
    int32_t at;   // line index
    int32_t net;  // the record's net, flag bit cleared
    bool move;
  };
  int32_t CellX(float x) const;
  int32_t CellY(float y) const;

  std::vector<Point> points_;      // sorted by cell
  std::vector<Point> unplaced_;    // points that are not finite
  std::vector<int32_t> cellStart_;  // cells_x * cells_y + 1 starts into points_
  int32_t cellsX_ = 1, cellsY_ = 1;
  float minX_ = 0, minY_ = 0, cell_ = 1;
  std::vector<int32_t> moves_, draws_;  // line indexes of every move and every draw, ascending
  int64_t signature_ = 0;
  std::unordered_map<int32_t, std::vector<int32_t>> netDraws_;
};

}  // namespace qsb
