#include "boardlib/util/index_sorts.h"

#include <algorithm>
#include <cmath>

#include "boardlib/util/alphanum_sort.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/error.h"

// The model's selection sorts take the extreme remaining entry again and again, the first of
// equal entries first: that is exactly a stable sort, which these do in O(n log n). Values the
// selection could not take (at or beyond the +-1000000 marker bounds, NaN) are sorted too, by
// value, with NaN last, instead of being replaced by entry 0.

namespace qsb {
namespace {

constexpr float kBound = 1000000.0f;

template <typename T, typename Before>
void SortIndex(std::vector<T>& values, std::vector<int32_t>& order, int32_t first, Before before) {
  if (first < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "gsSortIndex");
  const size_t n = values.size();
  std::vector<int32_t> positions;
  for (size_t i = static_cast<size_t>(first); i < n; ++i) positions.push_back(static_cast<int32_t>(i));
  std::stable_sort(positions.begin(), positions.end(), [&values, &before](int32_t x, int32_t y) {
    return before(values[static_cast<size_t>(x)], values[static_cast<size_t>(y)]);
  });
  std::vector<T> result(n, T{});
  order.assign(n, 0);
  for (size_t k = 0; k < positions.size(); ++k) {
    const size_t at = static_cast<size_t>(first) + k;
    result[at] = values[static_cast<size_t>(positions[k])];
    order[at] = positions[k];
  }
  values = std::move(result);
}

}  // namespace

void gsSortSingleIndex(std::vector<float>& values, std::vector<int32_t>& order, int32_t first) {
  SortIndex(values, order, first, [](float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
    return a < b;
  });
}

void gsSortSingleIndexDown(std::vector<float>& values, std::vector<int32_t>& order, int32_t first) {
  SortIndex(values, order, first, [](float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
    return a > b;
  });
}

void gsSortLongIndex(std::vector<int32_t>& values, std::vector<int32_t>& order, int32_t first) {
  SortIndex(values, order, first, [](int32_t a, int32_t b) { return a < b; });
}

void gsSortStringIndex(std::vector<std::string>& names, std::vector<int32_t>& order) {
  order = detail::AlphaNumSelectionOrder(names, 0, names.size(), detail::AlphaNumSelection::kTakenFlags);
  std::vector<std::string> result;
  result.reserve(names.size());
  for (int32_t from : order) result.push_back(std::move(names[static_cast<size_t>(from)]));
  names = std::move(result);
}

void gsUpdateMinMax(float& min, float& max, float value) {
  if (value > max) max = value;
  if (value < min) min = value;
}

int32_t pfIndexOfMinSingle(const std::vector<float>& values, int32_t first) {
  float bound = kBound;
  int32_t found = 0;
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < values.size(); ++i)
    if (values[i] < bound && values[i] != static_cast<float>(kSortTakenMarker)) {
      bound = values[i];
      found = static_cast<int32_t>(i);
    }
  return found;
}

int32_t pfIndexOfMaxSingle(const std::vector<float>& values, int32_t first) {
  float bound = -kBound;
  int32_t found = 0;
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < values.size(); ++i)
    if (values[i] > bound && values[i] != static_cast<float>(kSortTakenMarker)) {
      bound = values[i];
      found = static_cast<int32_t>(i);
    }
  return found;
}

int32_t pfIndexOfMinLong(const std::vector<int32_t>& values, int32_t first) {
  int32_t bound = static_cast<int32_t>(kBound);
  int32_t found = 0;
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < values.size(); ++i)
    if (values[i] < bound && values[i] != kSortTakenMarker) {
      bound = values[i];
      found = static_cast<int32_t>(i);
    }
  return found;
}

int32_t pfIndexOfFirstString(const std::vector<std::string>& names, const std::vector<bool>& taken) {
  int32_t candidate = -1;
  for (size_t j = 0; j < names.size(); ++j) {
    if (j < taken.size() && taken[j]) continue;
    if (candidate < 0 || gfAlphaNumLess(names[j], names[static_cast<size_t>(candidate)]))
      candidate = static_cast<int32_t>(j);
  }
  return candidate;
}

}  // namespace qsb
