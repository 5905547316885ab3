#pragma once
// Look-ups of a board's test-point sets and of a net's tests, shared by the program's areas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class NetTest;
}  // namespace qsb

namespace qx {

// The set under the key. For exactly "MFK|": else the board's first set, else a new set added
// under "MFK|". None for another key the board lacks, or for no board.
std::shared_ptr<qsb::Fixture> gfGetFixture(qsb::CircuitBoard* board, const std::string& key);
// The set under the key (for "MFK|" also the board's only set); when there is none, a new set
// added under the key with View 2. None only for no board.
std::shared_ptr<qsb::Fixture> gfGetOrAddFixture(qsb::CircuitBoard* board, const std::string& key);
// The positions (from element 0) of the set's test points of the family (0 any) on the side (3
// or 4 any); the list is the single element 0 when none matches. Returns their number.
int32_t gfGetFixtureTPList(const qsb::Fixture* fixture, int16_t family, int32_t side, std::vector<int32_t>& list);
// The net's test under the key; none when the net or the key is missing.
std::shared_ptr<qsb::NetTest> gfGetNetTest(qsb::Net* net, const std::string& key);
// The net's test under the current tester key, added (keyed so) when missing; none for no net.
std::shared_ptr<qsb::NetTest> gfGetOrAddNetTest(qsb::Net* net);
// MinProbeCount of the net's test under the current tester key; 0 when it has none.
int32_t gfGetNetMinProbeCount(qsb::Net* net);

}  // namespace qx
