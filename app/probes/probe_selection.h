#pragma once
// Which test points are selected and the operations that select, count and colour them: on one
// test-point set, on one board, and on every board of the current product (within the probe
// editor's edit scope where the operation says so). A test point is selected by its selected
// mark (TPSelected) alone; the selection colour 238 only shows it, so a family or single colour
// that happens to be 238 selects nothing.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Fixture;
class Product;
}  // namespace qsb

namespace qx {

// The colour a selected test point is drawn in (red 238).
inline constexpr int32_t kSelectionColor = 238;

// ---- One set (test points 1 to TPCount) ----
// The one test of "selected" every caller uses.
bool gfIsTestPointSelected(const qsb::Fixture& set, int32_t index);
// Selected: colour 238 and the mark; not selected: the family colour and no mark.
void gsSelectTestPoint(qsb::Fixture& set, int32_t index, bool selected);
int32_t gfCountSelectedTestPoints(const qsb::Fixture* set);
// With stopAtFirst, 1 as soon as one selected test point is met.
int32_t gfFindSelectedTestPoints(const qsb::Fixture* set, bool stopAtFirst);
// Every test point in the colour (singleColor) or its family's colour; the selection stays.
void gsSetTestPointColors(qsb::Fixture& set, int32_t color, bool singleColor);
// The set's drill diameter of every family: the family's diameter.
void gsSetFamilyDrillDiameters(qsb::Fixture& set);
void gsSelectAllTestPoints(qsb::Fixture& set);
// The test points inside the rectangle (ends included) on the side (3 and 4 any side).
int32_t gfSelectSetTestPointsInBox(qsb::Fixture* set, float x1, float y1, float x2, float y2, int32_t side);
// The target's counterparts of the source's selected test points, shifted by the boards' datums.
int32_t gfSelectMatchingTestPoints(const qsb::Fixture* source, qsb::Fixture* target);
// The probe editor's edit scope: 0 the main set (a key holding "MFK|", or "Express" or
// "Fixture", or a board's only set), 1 the alternates ("ALTF|"), 2 every set.
bool gfIsTestPointSetInEditScope(const qsb::Fixture* set);

// The selection family: selects (never deselects) the test points meeting the criterion and
// answers how many it selected.
int32_t gfSelectTestPointsByNumber(qsb::Fixture* set, int32_t fromNumber, int32_t toNumber);
int32_t gfSelectTestPointsOnSide(qsb::Fixture* set, int32_t side);
// Families `family` and higher; side 0 both sides.
int32_t gfSelectTestPointsByFamilyAndSide(qsb::Fixture* set, int32_t family, int32_t side);
int32_t gfSelectTestPointsOnNet(qsb::Fixture* set, int32_t netID);
int32_t gfSelectTestPointsOnNoConnectNets(qsb::Fixture* set);
// The net name against the pattern, both upper-cased: "*", "?", "#", "[a-f]", "[!a-f]".
int32_t gfSelectTestPointsOnNetsLike(qsb::Fixture* set, const std::string& pattern);
int32_t gfSelectTestPointsByNetClass(qsb::Fixture* set, int32_t netClass);
// Coverage 1 (partial) also takes 3 (bidirectional) and 5 (output only).
int32_t gfSelectTestPointsByCoverage(qsb::Fixture* set, int32_t coverage);

// ---- One board (every set of it) ----
int32_t gfSelectLockedTestPoints(qsb::CircuitBoard* board);
int32_t gfSelectTestPointsByFamily(qsb::CircuitBoard* board, int16_t family);
// The main set's selected test points; a board without a set is given an empty main set and
// answers 0.
int32_t gfCountSelectedMainTestPoints(qsb::CircuitBoard* board);
// The board's main set ("MFK|", else its first set) without adding one; nothing when it has none.
std::shared_ptr<qsb::Fixture> gfFindMainFixture(qsb::CircuitBoard* board);

// ---- The current product ----
// Every set of every board (whatever the scope); the selection board is forgotten.
void gsResetAllTestPointSelections();
std::shared_ptr<qsb::CircuitBoard> gfGetFirstBoardWithSelection();
int32_t gfCountBoardsWithSelection();
int32_t gfCountAllSelectedTestPoints();
int32_t gfSelectAllOnNoConnectNets();
int32_t gfSelectAllOnNetsLike(const std::string& pattern);
int32_t gfSelectAllByNetClass(int32_t netClass);
int32_t gfSelectAllByCoverage(int32_t coverage);
// Box selection over the sets in the edit scope; the last board on which it selected something
// becomes the selection board.
int32_t gfSelectTestPointsInBox(float x1, float y1, float x2, float y2, int32_t side);
// The same over every set of every board the views show (the main sets, the drilled alternates
// and the others alike, whatever the edit scope): the plate editor's box selection.
int32_t gfSelectVisibleTestPointsInBox(float x1, float y1, float x2, float y2, int32_t side);
// Repeats the source set's selection on the other boards of the same name (the set of the same
// key; boards without it are left as they are).
int32_t gfSelectOnSameBoards(const qsb::Fixture* source);
// Flex measurement sets ("FPFK|") in the flex probe colour, every other set of the boards and of
// the plates as gsSetTestPointColors.
void gsSetProductTestPointColors(qsb::Product* product, int32_t color, bool singleColor);
void gsSetProductFamilyDrillDiameters(qsb::Product* product);

// The board of the last box selection that found test points (SelectionBoard); none after a reset.
std::shared_ptr<qsb::CircuitBoard> SelectionBoard();
void SetSelectionBoard(const std::shared_ptr<qsb::CircuitBoard>& board);

// The current product of the session; none when there is none.
std::shared_ptr<qsb::Product> gfCurrentProduct();

}  // namespace qx
