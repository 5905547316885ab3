#pragma once
// The look-up by number that the wire-run reader makes once per record: the same answer as
// Fixture::TPIndex by number (the first test point in storage order), from a map built once, so
// that a report of many probes is not read in quadratic time. The reader renames and rewires
// test points but adds and renumbers none, so the map stays true for the whole read.
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qdr {

class TestPointIndex {
 public:
  explicit TestPointIndex(const qsb::Fixture& set);
  // The list position of the first stored test point of the number the text names; 0 when none.
  int32_t ByNumber(std::string_view text) const;

 private:
  std::unordered_map<int32_t, int32_t> byNumber_;
};

}  // namespace qdr
