#pragma once
// The CheckSum wire-run report: each record (a line whose first word is a whole number) gives a
// probe number, the name and the wiring of the test point of that number.
#include <cstdint>
#include <memory>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qdr {

// Names and wires the test points of the set from the open report and closes it; false without a
// set. A record with a number but no name is skipped; nothing is reported.
bool LoadCheckSumWireRun(int16_t fileNumber, const std::shared_ptr<qsb::Fixture>& fixture);

}  // namespace qdr
