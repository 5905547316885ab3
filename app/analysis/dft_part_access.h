#pragma once
// The test access of a part's pins as the design-for-test parts count reads it: the pins whose
// net has no ICT access pad, or no probe, on a side, and the part's pin list with those counts.
// They stand in for the part record's own members until the compare's part record has them.
#include <cstdint>
#include <string>

namespace qx {

class clsPart;

// Pins whose net has no ICT access pad (ICTAccessPadsCount of its net on the side, 1 top, 2
// bottom, other both) is 0; pins on no-connect nets only with IncludeNC. Marks the part counted.
int32_t gfPinsMissingICTAccess(clsPart& Part, bool IncludeNC, int32_t Side);
// The same by the net's probes on the side (4 any).
int32_t gfPinsMissingProbeAccess(clsPart& Part, bool IncludeNC, int32_t Side);
// Per pin "pin:net(n)" with n the net's access pads (AccessType 0) or probes (1) on the side,
// joined by Delim; a pin without a net is "pin:".
std::string gfPartPinList(clsPart& Part, const std::string& Delim, int32_t Side, int32_t AccessType);

}  // namespace qx
