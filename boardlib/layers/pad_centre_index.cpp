#include "boardlib/layers/pad_centre_index.h"

#include <algorithm>
#include <cmath>

#include "boardlib/layers/layer.h"

namespace qsb {

PadCentreIndex::PadCentreIndex(const Layer& layer) {
  const int32_t count = layer.PadCount();
  byX_.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 1; i <= count; ++i) byX_.push_back({layer.PadX(i), layer.PadY(i), i});
  std::stable_sort(byX_.begin(), byX_.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
}

int32_t PadCentreIndex::Find(float x, float y, float tolerance) const {
  // The window is twice the tolerance wide on each side, in double, so that no pad the float
  // test below accepts lies outside it; the float test then decides as the walk would.
  const double low = static_cast<double>(x) - 2.0 * tolerance,
               high = static_cast<double>(x) + 2.0 * tolerance;
  auto it = std::lower_bound(byX_.begin(), byX_.end(), low,
                             [](const Entry& e, double v) { return static_cast<double>(e.x) < v; });
  int32_t best = 0;
  for (; it != byX_.end() && static_cast<double>(it->x) <= high; ++it)
    if (std::fabs(it->x - x) < tolerance && std::fabs(it->y - y) < tolerance &&
        (best == 0 || it->index < best))
      best = it->index;
  return best;
}

}  // namespace qsb
