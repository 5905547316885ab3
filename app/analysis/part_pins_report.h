#pragma once
// The pins report of one part (one row per pin: number, name, X, Y, side and, for a pin on a net,
// the net, its test points, its ICT access pads, the pin's boundary-scan kind and the net's pins
// up to the limit), written in memory in the program's report formats and shown in the report
// viewer.
#include <cstdint>
#include <string>

namespace qsb {
class Part;
}

namespace qx {

// The report's text and extension; "" for no part. A limit below 1 lists every pin of the net.
std::string gfPartPinsReportText(qsb::Part* part, const std::string& delimiter, int32_t limit,
                                 std::string& extension);
// The report in the viewer: caption "Pins Report", file name the part's name and "_Pins".
void psPrintPartPinsReport(qsb::Part* part, const std::string& delimiter, int32_t limit);

}  // namespace qx
