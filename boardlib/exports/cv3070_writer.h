#pragma once
// The 3070 tester's board configuration file written from one board: header, global options,
// fixed node options, pin map, the device sections, connections, unconnected nodes and the pin
// list of every device. The writer keeps what it derives (tooling parts, written nodes, supply
// numbers) in its own state for the one save; only unnamed bead pads get stored names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Part;
class PartTest;
enum class qviPartTestType : int32_t;

// Writes the board to the file through a save file (an existing file stays when writing fails).
// False when the file could not be opened or written.
bool gsWrite3070Board(CircuitBoard& board, const std::string& filePath);
// The same text into any writer (the header's date is today's).
void gsWrite3070BoardText(CircuitBoard& board, platform::TextWriter& out);

// ---- Field texts of the device lines (shared by the sections and the tests) ----

// The section word of a part type and pin count: "Capacitor", "Resistor", ... or "".
std::string pfSectionWord(std::string_view partType, int32_t pinCount);
// The name between double quotes when it holds ".", " ", "*", "\", "/", "~", "#" or "," or
// begins with "-"; any other name unchanged.
std::string pfQuoteIfSpecial(const std::string& name);
// A value text reduced to a number with at most one multiplier letter: "100nF" "100n",
// "4K7" "4.7k", "4700" "4.7K", "1.05E-06" "1.05u", "" "**". A comma is the decimal point where the
// machine's decimal separator is the comma ("1,5" "1.5") and is dropped elsewhere ("2,200" "2.2K").
std::string pfCleanValueText(std::string_view text);
// The cleaned text of a number: its engineering form ("0" for 0), never an exponent.
std::string pfCleanNumberText(double value);
// The part's value text (its device's value, else its Value property), cleaned.
std::string pfValueText(Part& part);
// The program's reader of value texts, registered at its start: false for a Value property that
// holds no value (a part code such as R0402_10K_1%_0.0625W_100PPM), which the board file then
// writes as a part without a value, not as a number made of the code's digits. Without a reader
// every text is cleaned as it is.
using ValueTextReader = bool (*)(const std::string& text);
void gsRegisterValueTextReader(ValueTextReader reader);
// Upper and lower tolerance texts, digits and points only; "**" when the part gives none.
void psTolerances(Part& part, std::string& upper, std::string& lower);
// Upper and lower limits of a diode's value with its tolerances; "**" when there are none.
void psDiodeLimits(Part& part, std::string& upper, std::string& lower);
// An inductor's second value, else "1".
std::string pfInductorSecondValue(Part& part);
// " NT" when the part is not to be tested or the text to test holds "**".
std::string pfNotTestedMark(bool noTest, std::string_view text);
// Part number (" PN" and the text in double quotes), " NP" before it for a part not
// populated (unless suppressed), and the test's failure message.
std::string pfCommentField(Part& part, const PartTest* test, bool suppressNP);
// The part's test of that type for the 3070 tester (key "KZ3070|" and the type's number).
PartTest* pfPartTestByKey(Part& part, qviPartTestType type);
// ---- What both 3070 board file writers (this export and the test programmer's) share ----

// A part listed as a device (DEVICES, UNDEFINED): it has pins, it is populated, its device is no
// GRAPHIC, and a one-pin part is no tooling or datum part. `toolingOrDatum` says whether the
// part is a tooling or datum part (the callers know more tooling parts than its fixture type).
bool pfIsBoardFileDevice(const Part& part, bool toolingOrDatum);
// A part whose pins are written in CONNECTIONS: as a device, but populated or not.
bool pfIsBoardFileConnectable(const Part& part, bool toolingOrDatum);
// The pin text of a pin in the node names: the pin's name as the board has it, unless its
// device gives it a function and the caller abbreviates functions (A, B, C, D, E, G, S, W; the
// pin's index for any other function and for a capacitor's anode or cathode).
std::string pfBoardFilePinText(const std::string& pinName, int32_t pinFunction, bool abbreviate, bool capacitor,
                               const std::string& indexText);

// The node names of a pin: "part.pin", or "part_circuit.pin" for each piece of a pin circuit.
std::vector<std::string> pfNodeNames(const std::string& partName, const std::string& pinName,
                                     const std::string& pinCircuit);
// The text appended so that it starts at the column (from 1); when the line already reaches
// that column the text follows after one blank. An empty text adds nothing.
std::string pfPlaceAtColumn(std::string line, std::string_view text, int32_t column);

}  // namespace qsb
