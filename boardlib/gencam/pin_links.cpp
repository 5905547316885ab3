/*
 * Remembers for each part, in maps keyed by the part's address, which pins were placed where and a
 * pad stack reference count. Points are rounded both when stored and when sought: 1.00001 and
 * 1.00004 both become 1.0 and count as one place.
 */
#include "boardlib/gencam/pin_links.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "platform/core/text_compare.h"

namespace qsb::pin_links {

namespace {
double Round4(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }
}  // namespace

bool pfPinPlaced(const Part& part, std::string_view pinName, float x, float y) {
  const auto& table = State().padStackPlacement.placedPins;
  // Sought with find, since the index operator would add an empty entry for a part merely asked
  // about.
  const auto it = table.find(&part);
  if (it == table.end()) return false;
  for (const PlacedPin& p : it->second)
    if (platform::EqualsNoCase(p.Name, pinName) && p.X == Round4(x) && p.Y == Round4(y)) return true;
  return false;
}

void psMarkPinPlaced(const Part& part, std::string_view pinName, float x, float y) {
  State().padStackPlacement.placedPins[&part].push_back({std::string(pinName), Round4(x), Round4(y)});
}

int32_t pfGetPadStackRefCount(const Part& part) {
  const auto& table = State().padStackPlacement.padStackRefCounts;
  const auto it = table.find(&part);
  return it == table.end() ? 0 : it->second;
}

void psSetPadStackRefCount(const Part& part, int32_t count) {
  State().padStackPlacement.padStackRefCounts[&part] = count;
}

}  // namespace qsb::pin_links
