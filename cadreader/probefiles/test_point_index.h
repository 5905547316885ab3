#pragma once
// Look-ups of a test-point set that the report readers make once per record: by number, and by a
// position within a test point's radius on a side. Built from the set once and kept up to date
// with the points the reader adds, so a report of many probes is not read in quadratic time.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qdr {

class TestPointIndex {
 public:
  explicit TestPointIndex(const qsb::Fixture& set);
  // The first test point (by position in the set) of that number; 0 when none.
  int32_t ByNumber(int32_t number) const;
  // The first test point on the side whose X and Y each lie within its radius of the point, as
  // Fixture::FindTestPoint; 0 when none.
  int32_t AtPoint(float x, float y, int32_t side) const;
  // Takes in a test point the reader added.
  void Added(int32_t index);

 private:
  static int64_t Cell(float v);
  static int64_t Key(int64_t cx, int64_t cy) { return cx * 1000003 + cy; }
  const qsb::Fixture& set_;
  std::unordered_map<int32_t, int32_t> byNumber_;
  std::unordered_map<int64_t, std::vector<int32_t>> cells_;
  float maxRadius_ = 0;
};

}  // namespace qdr
