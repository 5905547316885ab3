#pragma once
// Net and part test helpers: the current tester's net test found or made, its probing flags
// toggled and named, nets counted by state for captions, the names of access types and of a
// net's boundary-scan type.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Net;
class NetTest;
class Part;
class PartTest;
class Product;
class Devices;
}  // namespace qsb

namespace qx {

// The net's test under the current tester key, made and added when missing; nullptr for no net.
std::shared_ptr<qsb::NetTest> gfGetOrAddNetTest(qsb::Net* net);
// MinProbeCount of the current tester's net test; 0 without one.
int32_t gfGetNetMinProbeCount(qsb::Net* net);
// Flags 1 NoProbe, 2 NoAccess, 3 NoManual, 4 Critical, 5 DualStage: set to !state, the caption of
// the new state returned ("No Probe"/"Probe", ...); "" for no net or another flag (the test is
// made all the same).
std::string gfToggleNetTestFlag(qsb::Net* net, int16_t flag, bool state);
// "Probes (n)" below a minimum of 2, else "Probes (n of m)"; n the test points on any side.
std::string gfGetNetProbesCaption(qsb::Net* net);
// No-connect nets; trueNoConnects grows by those of class 8 (it is not reset).
int32_t gfCountNoConnectNets(qsb::CircuitBoard* board, int32_t& trueNoConnects);
// No-connect nets on the side (3 and 4 any), of class 8 only when internalOnly; probe condition
// 0 all, -1 those without a test point on the side, n those with at least n.
int32_t gfCountNoConnectNetsOnSide(qsb::CircuitBoard& board, int32_t side, int32_t probeCondition,
                                   bool& internalOnly);
int32_t gfCountBScanNets(qsb::CircuitBoard* board);
int32_t gfCountHiddenOnlyNets(qsb::CircuitBoard* board);
int32_t gfCountProbedNets(qsb::CircuitBoard* board);
// Parts whose tag holds "|SLCTD" (without regard to case).
int32_t gfCountSelectedParts(qsb::CircuitBoard& board);
// Part tests of the type over all parts of the board.
int32_t gfCountPartTestsOfType(qsb::CircuitBoard& board, int32_t testType);
// "Inc NC: 12, Inc BS: 3, Inc Hidden: 0" ("Exc" for a flag not set).
std::string gfGetNetCountsCaption(bool includeNC, bool includeBS, bool includeHidden,
                                  qsb::CircuitBoard* board);

// Every net of every board gets the colour when of the class, else 0.
void gsColorNetsOfClass(qsb::Product& product, int32_t netClass, int32_t color);

// The part's test under the key; nullptr when missing.
std::shared_ptr<qsb::PartTest> gfGetPartTest(qsb::Part* part, const std::string& key);
// The test keyed current tester key + type, made when missing (empty pre-amplifier, method 0).
std::shared_ptr<qsb::PartTest> gfGetOrAddPartTest(qsb::Part* part, int32_t testType);
// The test keyed testerKey + type, made when missing: types 2 (TestJet), 6 (VTEP) and 7
// (cover-extend) get the part's outline, the pre-amplifier and probe types 1, 2, 3; type 2 the
// method too.
std::shared_ptr<qsb::PartTest> gfGetOrAddPartTestByKey(qsb::Part* part, int32_t testType,
                                                       const std::string& testerKey,
                                                       const std::string& preAmp, int32_t method);
// The first test of type 2, 6 or 7 whose key holds the text (without regard to case).
std::shared_ptr<qsb::PartTest> gfFindTestJetTest(qsb::Part* part, const std::string& text);
// The part's size, centre and rotation to the test's TestJet when the part's width is above 0;
// width and height exchanged at 90 and 270 degrees (taken modulo 360: 450 and -90 too).
void gsCopyPartGeometryToTestJet(qsb::Part* part, qsb::PartTest& test);
// More than 15 pins, part type "LOGIC" and pins of each boundary-scan type TCK, TMS, TDI, TDO.
bool gfIsBScanLogicPart(qsb::Part& part);

// After a device became a test point ("TESTPOINT") or connector ("CONN"): the pads under pin 1
// of its single-pin parts on every board of the current product are re-typed (a connector's via
// becomes a thru-hole pin with a leg on the other side; a test point's leg or thru-hole pin
// becomes a via on both sides). Parts with other pin counts are skipped.
void gsRetypePadsForDeviceType(const std::string& partName, const std::string& deviceType);
// True when the type of any device contains the text (without regard to case).
bool gfDevicesHaveType(qsb::Devices& devices, const std::string& text);

// 0 "Accessible" ... 7 "Extra"; "" otherwise.
std::string gfGetAccessTypeName(int32_t accessType);
// "None" for fixed and ground nets (classes 3, 4); else by coverage: 0 "TAP Port" for a tap port
// net (class 6) else "None", 1 and 5 "Out Only", 2 "Interconnect", 3 "Bidir", 4 "In Only"; "" for
// any other coverage.
std::string gfGetBScanTypeName(int32_t coverage, int32_t netClass);

}  // namespace qx
