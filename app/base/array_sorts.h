#pragma once
// Sorts of the program's parallel arrays that also give where each sorted entry came from, the
// eight row and column scan orders of points, and two visiting orders of drill points. Arrays
// are 0-based; an order array's entry k is the input index of the k-th entry of the result.
// Every sort and visiting order places each entry exactly once, whatever its value.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ComboBox;
}

namespace qx {

// Index of the smallest value below 1000000 that is not -1000000 (the first on ties); 0 when
// there is none.
int32_t gfFindMinSingleIndex(const std::vector<float>& values);
// Index of the largest value above -1000000 that is not 1000000; 0 when there is none.
int32_t gfFindMaxSingleIndex(const std::vector<float>& values);
int32_t gfFindMinLongIndex(const std::vector<int32_t>& values);

// Ascending (equal values keep their input order); the values are replaced by the sorted ones.
// NaN values go last.
void gsSortSingleArray(std::vector<float>& values, std::vector<int32_t>& order);
void gsSortSingleArrayDesc(std::vector<float>& values, std::vector<int32_t>& order);
// True when the array has entries (bounds).
bool gfIsArrayDimensioned(const std::vector<int32_t>& values);
// Ascending; an empty array becomes one entry 0, and so does the order.
void gsSortLongArray(std::vector<int32_t>& values, std::vector<int32_t>& order);
// Sorted and without repeats.
void gsSortUniqueSingles(std::vector<float>& values, bool ascending);

// The two-letter order of text keys: first character, then second (a key of one character after
// those with a second), compared upper-cased after trimming; blank keys take no part.
int32_t gfFindFirstTextKey(const std::vector<std::string>& keys);
// The keys' order in the two-letter order; blank keys last in input order.
void gsSortTextKeys(const std::vector<std::string>& keys, std::vector<int32_t>& order);

// Scan order codes 3 to 10.
std::string gfGetSortOrderCaption(int32_t code);
// The eight captions with their codes as item data, the first selected.
void gsFillSortOrderCombo(platform::ComboBox& combo);
// The order of the points in the scan order of the code (rows or columns of exactly equal
// coordinates); another code takes columns in order of first appearance.
void gsSortByScanOrder(const std::vector<float>& x, const std::vector<float>& y, std::vector<int32_t>& order,
                       int32_t code);

// The visiting orders write -10000 over the X of each point they visit: callers pass working
// copies of their X arrays.
// The nearest-neighbour visiting order from point 0 (the lowest index on equal distances); point
// 0, the start, stays unmarked.
void gsOrderNearestNeighbour(std::vector<float>& x, const std::vector<float>& y, std::vector<int32_t>& order);
// Nearest neighbour through ten X bands from minX to maxX; points outside the bands (or not
// numbers) follow, nearest first, after the tenth band.
void gsOrderBandedNearestNeighbour(std::vector<float>& x, const std::vector<float>& y,
                                   std::vector<int32_t>& order, float minX, float maxX);

}  // namespace qx
