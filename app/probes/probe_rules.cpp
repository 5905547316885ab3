#include "app/probes/probe_rules.h"

#include "app/model/net_counts.h"
#include "app/shell/code_tables.h"
#include "platform/core/error.h"

namespace qx {

int32_t gfCheckSpringForceDensity(const qsb::Fixture* /*set*/, int32_t /*padKind*/, int16_t /*family*/,
                                  float /*padWidth*/, float /*padHeight*/, float /*x*/, float /*y*/, int32_t /*side*/,
                                  float /*forceLimit*/, float& spring) {
  spring = 0.0f;
  return 2;
}

int32_t gfGetProbeFamilyColor(int16_t family) {
  const auto& families = ProbeTypeTable();
  return family >= 0 && family < static_cast<int16_t>(families.size()) ? families[static_cast<size_t>(family)].Color : 0;
}

int32_t gfGetCountBySide(const std::array<NetCounts, 5>& table, int32_t index, int32_t selector, bool secondPair) {
  if (index < 1 || index > 4) platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetCountBySide");
  const NetCounts& e = table[static_cast<size_t>(index)];
  const int32_t first = secondPair ? e.ConnectedOneSide : e.Connected;
  const int32_t second = secondPair ? e.NoConnectOneSide : e.NoConnect;
  if (selector == 0) return first;
  if (selector == 1) return second;
  return first + second;
}

}  // namespace qx
