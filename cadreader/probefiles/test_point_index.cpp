#include "cadreader/probefiles/test_point_index.h"

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/tp_number.h"

namespace qdr {

TestPointIndex::TestPointIndex(const qsb::Fixture& set) {
  // Storage order: the first record of a number keeps its place in the map.
  for (int32_t slot = 1;; ++slot) {
    const qsb::TestPointRecord* point = set.pfRecordAtSlot(slot);
    if (!point) break;
    byNumber_.emplace(point->Number, point->ListPosition);
  }
}

int32_t TestPointIndex::ByNumber(std::string_view text) const {
  auto it = byNumber_.find(qsb::TPNumberOfText(text));
  return it == byNumber_.end() ? 0 : it->second;
}

}  // namespace qdr
