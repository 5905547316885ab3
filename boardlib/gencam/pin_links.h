#pragma once
// What pin placement asks of a part beyond its own members: whether a pin was placed at a point
// already, and how many pad stack references the part has. Placeholder: kept in side tables of
// the placement state until Part has `pfPinPlaced` and `pfGetPadStackRefCount`; then make these
// call them and drop the tables.
#include <cstdint>
#include <string_view>

namespace qsb {

class Part;

namespace pin_links {
// True when the part's pin was placed at (x, y), both rounded to 4 decimals.
bool pfPinPlaced(const Part& part, std::string_view pinName, float x, float y);
void psMarkPinPlaced(const Part& part, std::string_view pinName, float x, float y);
int32_t pfGetPadStackRefCount(const Part& part);
void psSetPadStackRefCount(const Part& part, int32_t count);
}  // namespace pin_links

}  // namespace qsb
