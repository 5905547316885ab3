#pragma once
// Index sorts: each sorts an array in place and returns, for every sorted position, the index the
// entry had before, so that callers can reorder parallel arrays the same way. Equal entries keep
// their order. Positions below the first index hold 0 in both arrays afterwards.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

// Marker the index helpers write over a taken entry.
inline constexpr int32_t kSortTakenMarker = -1000000;

void gsSortSingleIndex(std::vector<float>& values, std::vector<int32_t>& order, int32_t first);
void gsSortSingleIndexDown(std::vector<float>& values, std::vector<int32_t>& order, int32_t first);
void gsSortLongIndex(std::vector<int32_t>& values, std::vector<int32_t>& order, int32_t first);
// All entries (from index 0) in the alphanumeric name order (gfAlphaNumLess), equal names in
// their original order.
void gsSortStringIndex(std::vector<std::string>& names, std::vector<int32_t>& order);

void gsUpdateMinMax(float& min, float& max, float value);

// Index of the smallest (largest) entry, from the first index on, that is below 1000000 (above
// -1000000) and not the taken marker; 0 when there is none. The first of equal entries wins.
int32_t pfIndexOfMinSingle(const std::vector<float>& values, int32_t first);
int32_t pfIndexOfMaxSingle(const std::vector<float>& values, int32_t first);
int32_t pfIndexOfMinLong(const std::vector<int32_t>& values, int32_t first);
// Index of the entry not taken that comes first in the alphanumeric order; -1 when all are taken.
int32_t pfIndexOfFirstString(const std::vector<std::string>& names, const std::vector<bool>& taken);

}  // namespace qsb
