#pragma once
// The Teradyne nail list (NIL): per part of two or more pins, its name and the number of the
// test point (nail) on each pin's net, 9999 for a pin on no net or an unprobed one; a record
// breaks after the first comma at or past the 80th character of a line, continuation lines
// indented by the name's length plus one. The table (the last test point of each net, by index)
// is the report set's; the number is read at that index from the set passed in (the report's
// part-line set), which may be another set.
#include <cstdint>
#include <string>
#include <vector>

#include "app/testers/teradyne_frame.h"

namespace qsb {
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

// The nail of a net: the number of `set`'s test point at the index the table gives for it, else 9999.
int32_t gfTeradyneNailNumber(int32_t netID, const NetTestPointTable& table, const qsb::Fixture* set);
// The lines of one part's record.
std::vector<std::string> gfTeradyneNILPartLines(qsb::Part& part, const NetTestPointTable& table,
                                                const qsb::Fixture* set);

}  // namespace qx
