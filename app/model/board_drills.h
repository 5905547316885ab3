#pragma once
// A board's drill tables found by their hole type, and its tooling holes: the table of hole type
// tooling (the last one in the collection), the through-hole table (the first from "Top" to
// "Bottom" either way), adding, turning back and deleting tooling holes.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Drill;
}  // namespace qsb

namespace qx {

// The last drill table of hole type tooling; none for no board or no such table.
std::shared_ptr<qsb::Drill> gfGetToolingDrill(qsb::CircuitBoard* board);
// A new tooling table: key and name "Tooling" (the first free key of "Tooling2", "Tooling3", ...
// when another table holds that key: a taken key never hands that table back), from "Top" to
// "Bottom", every point shown. None for no board. The board view's tooling commands make theirs so.
std::shared_ptr<qsb::Drill> gfAddToolingDrill(qsb::CircuitBoard* board);
// The tooling table; when missing, a new one named "Tooling" keyed by its ID (the first free key
// of "Tooling", "Tooling2", ... when that text keys another table). None for no board.
std::shared_ptr<qsb::Drill> gfGetOrAddToolingDrill(qsb::CircuitBoard* board);
// The first electrical table whose name holds "Main" (any case); none.
std::shared_ptr<qsb::Drill> gfGetMainElectricalDrill(qsb::CircuitBoard* board);
// The points of the tooling table; 0 without one (none is made).
int32_t gfToolingHoleCount(qsb::CircuitBoard* board);
// "Mechanical" 1, "Electrical" 2, "Tooling" 3, "Electrical" for any other value.
std::string gfHoleTypeName(int32_t holeType);

// The first table from "Top" to "Bottom" or from "Bottom" to "Top" (case counting) that is not a
// tooling table; none.
std::shared_ptr<qsb::Drill> gfGetThroughHoleDrill(qsb::CircuitBoard* board);

// A tooling hole at X, Y of the diameter, unplated, tool 0 (tooling table made when missing).
void gsAddToolingHole(qsb::CircuitBoard* board, float x, float y, float diameter);
// A tooling hole on the electrical or mechanical hole found at X, Y (a later table's find wins),
// or with `exact` at X, Y of the given diameter; nothing when the diameter comes out 0.
void gsAddToolingHoleAtXY(qsb::CircuitBoard* board, float x, float y, bool exact, float diameter);
// The tooling hole at X, Y moves into the through-hole table ("Main" made when missing).
void gsToolingHoleToThroughHole(qsb::CircuitBoard* board, float x, float y);
// True when a tooling hole was found at X, Y and deleted.
bool gfDeleteToolingHoleAtXY(qsb::CircuitBoard* board, float x, float y);

}  // namespace qx
