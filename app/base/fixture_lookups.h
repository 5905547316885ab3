#pragma once
// A board's test-point sets found or made by key ("MFK|" the main set), the test-point list
// mode, test-point lists by family and side, the net probe cursor, and a net's tests for a
// tester.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class NetTest;
class System;
}  // namespace qsb

namespace qx {

inline constexpr char kMainFixtureKey[] = "MFK|";

// "MFK|": that set, else the board's first set, else a new "MFK|" set. Another key: that set or
// nothing (nothing is added). Nothing for no board.
std::shared_ptr<qsb::Fixture> gfGetFixture(qsb::CircuitBoard* board, const std::string& key);
// "MFK|": that set, else the board's only set. Another key: that set. Else a new set under the
// key, drawing all test points of the shown side. Nothing only for no board.
std::shared_ptr<qsb::Fixture> gfGetOrAddFixture(qsb::CircuitBoard* board, const std::string& key);
// The main set as the tester outputs read it: "MFK|", else the board's first set (a board's first
// set is keyed by the fixture's name, Fixture, when the program made it); nothing is added.
std::shared_ptr<qsb::Fixture> gfFindMainFixture(qsb::CircuitBoard& board);

// Sets the list mode of every set whose key contains keyText (every set for an empty text; with
// "MFK|" also a board's only set) and makes it the program's mode.
void gsSetFixturesTPListMode(qsb::System* system, int32_t mode, const std::string& keyText);
// Sets the list mode of the "ALTF|" sets of boards with more than one set.
void gsSetAltFixturesTPListMode(qsb::System* system, int32_t mode);
// The test point's label in the program's list mode: number, name, index or part number; empty
// for none, by ID and other modes.
std::string gfGetTPListText(const qsb::Fixture* fixture, int32_t index);

// The 1-based list positions of the set's test points of the family (0 any) on the side (3 and
// 4 any), from entry 0; one entry 0 when there are none. Returns their count.
int32_t gfGetFixtureTPList(const qsb::Fixture* fixture, int16_t family, int32_t side,
                           std::vector<int32_t>& list);
// The next test point of the net on the side (4 any) through the program's net probe cursor:
// the first again after the last; false when none is left from the cursor on (which then goes
// back to the start). Another net, set or side starts at its first test point.
bool gfGetNextNetProbe(qsb::Fixture* fixture, int32_t netID, int32_t& side, float& x, float& y,
                       std::string& name, int32_t& index);

// The net's test under the key; with an empty key, the test added under no tester key.
std::shared_ptr<qsb::NetTest> gfGetNetTest(qsb::Net* net, const std::string& key);
// The net's test under the current tester's key, "NPA|" and the net's ID.
std::shared_ptr<qsb::NetTest> gfGetNPANetTest(qsb::Net* net);

}  // namespace qx
