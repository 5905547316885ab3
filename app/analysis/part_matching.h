#pragma once
// Pairs the parts of two compared boards: by name (under the part-name filter) with their pins,
// and, on aligned boards, by place; with the pin, shift and footprint tests the pairing uses.
// Offsets shift part 2's pins before they are compared (the compare passes 0).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/base/settings_file.h"  // MatchFilter

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsPart;

// Returns true to stop a long walk (the compare's cancel check); none never stops.
using CompareCancelCheck = std::function<bool()>;

// Centre shift and pin position tolerances (inches; a distance at the tolerance is the same).
inline constexpr float kPartShiftTolerance = 0.002f;
inline constexpr float kPinPositionTolerance = 0.001f;

// Matches the part records of board 1 that have no pin-matched partner yet.
void gsMatchCompareParts(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, bool aligned,
                         const CompareCancelCheck& cancelled = {});
// The board's part of that name: the name itself; with the filter enabled the name as its
// substitutions rewrite it, then each rule's prefix + name, then name + suffix.
std::shared_ptr<qsb::Part> gfFindPartByName(qsb::CircuitBoard& board, const std::string& name,
                                            const MatchFilter& filter);
// Every pin of part 1 matches a pin of part 2 (gfPinMatches); extra pins of part 2 are not
// looked at.
bool gfPartPinsMatch(const clsPart& record1, const clsPart& record2);
// Pin i of part 1 against part 2: by its alias when it has one, else by the same index with the
// same name (case ignored). The pin of part 2 goes to pin2.
bool gfPinMatches(qsb::Part& part1, qsb::Part& part2, int32_t pin, int32_t& pin2);
// Part 2's pin of part 1's pin name, else of its alias; 0 when none.
int32_t gfFindMatchingPin(qsb::Part& part1, qsb::Part& part2, int32_t pin);
// Pairs the pins by position; differently named pairs get each other's name as alias. A pin
// without a partner (or different pin counts) clears the aliases of both parts: false.
bool gfSetPinAliases(clsPart& record1, clsPart& record2, float offsetX, float offsetY);
// The part moved: its centre shift (rounded to 4 decimals) exceeds the shift tolerance and its
// pins do not all coincide. The shift goes to dX, dY and as "(x, y)" to text.
bool gfPartMoved(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY, float& dX, float& dY,
                 std::string& text);
// Every pin of part 1 has a pin of part 2 within the pin tolerance; equal pin counts.
bool gfPinsCoincide(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY);
// The same pin pattern, measured from pin 1 in absolute offsets; without noExchange a quarter
// turn is accepted too (exchanged then tells that the turned pass paired a pin).
bool gfFootPrintMatch(qsb::Part& part1, qsb::Part& part2, bool noExchange, bool& exchanged);
// Equal pin counts and pin i of both parts at the same place, for every i.
bool gfPartsSameLocation(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY);
// The part of the board at part 1's centre on its side, under another name (part-name filter),
// with its pins at the same places; none otherwise.
std::shared_ptr<qsb::Part> gfFindPartAtLocation(qsb::CircuitBoard& board, qsb::Part& part1, float offsetX,
                                                float offsetY);

}  // namespace qx
