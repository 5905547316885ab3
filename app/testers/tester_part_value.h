#pragma once
// The value a tester measures a two-pin resistor, capacitor or inductor at, read one way for every
// tester output (CA8, TRI, Teradyne IPL and Spectrum): the device's first measured value, else the
// part's value text (100R, 22R, 4K7, R47, 4.7uF, 1M): letter-and-digit codes by their code, the
// rest by the engineering reader. The unit is the part's kind, never a guess from the text, so a
// value whose text names no unit still reads.
#include <string>

namespace qsb {
class CircuitValue;
class Part;
}  // namespace qsb

namespace qx {

// The number only; 0 when the part has none (such a part gets no value test and is listed). The
// tolerances are the measured value's (0 without one).
float gfTesterPartNumber(qsb::Part& part, float* plus = nullptr, float* minus = nullptr);

// The value in the unit of `kind` ('R' ohms, 'C' farads, 'L' henries) with its tolerances: the
// measured value's, else the part's tolerance text ("5", "5%", "+5,-10"), else the defaults of
// the kind's device default entry. False, and `out` untouched, when the part has no value.
bool gfTesterTwoPinValue(qsb::Part& part, char kind, qsb::CircuitValue& out);

// True when the tester reader finds a value in the text: a number it reads, or a zero ("0", "0R",
// "0 Ohm"). A part code such as R0402_10K_1%_0.0625W_100PPM is no value: no tester file measures
// a part at a number made of its digits.
bool gfTesterValueTextReadable(const std::string& text);

// "Resistor", "Capacitor" or "Inductor" for 'R', 'C', 'L' (the device default entries' names).
const char* gfTesterKindName(char kind);

}  // namespace qx
