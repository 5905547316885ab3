#pragma once
// The check marks that the net items of the pop-up menus take from a net: its class and
// no-connect state, its boundary-scan coverage and its net probe flags. The pad pop-up's "With
// Mouse" items and the net tree's "Edit Net On Node" items are marked alike.
namespace qsb {
class Net;
}

namespace qx {

class clsNet;

// The class items 0 to 8 checked by the net's class, "No Connect" by its no-connect state, then
// the coverage items; nothing for no net.
void SetNetClassMenu(clsNet* net);
// "Interconnect (In+Out)" for complete and bidirectional coverage, "Out Only" for partial and
// out-only, else "None"; every mark cleared for no net.
void SetNetCoverageMenu(qsb::Net* net);
// The "Set Net Probe" items checked by the flags of the net's test under the current tester key
// (No Probe, No Access, No Manual, Critical, Long); all cleared without a net or a test.
void gsCheckNetProbeMenu(qsb::Net* net);

}  // namespace qx
