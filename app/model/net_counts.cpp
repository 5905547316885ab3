/*
 * Reads one count, or the sum of a pair, from a count table.
 */
#include "app/model/net_counts.h"

#include "platform/core/error.h"

namespace qx {

int32_t gfGetCountBySide(const std::array<NetCounts, 5>& table, int32_t index, int32_t selector,
                         bool secondPair) {
  // Entry 0 exists in the array but is refused like 5, before the subscript is used.
  if (index < 1 || index > 4) platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetCountBySide");
  const NetCounts& e = table[static_cast<size_t>(index)];
  const int32_t first = secondPair ? e.ConnectedOneSide : e.Connected;
  const int32_t second = secondPair ? e.NoConnectOneSide : e.NoConnect;
  if (selector == 0) return first;
  if (selector == 1) return second;
  return first + second;
}

}  // namespace qx
