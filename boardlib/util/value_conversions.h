#pragma once
// Component values with unit suffixes, tolerance texts, length units, angles, point turns and
// the part and pin of a pad's type text. No state, no messages.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/geometry.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {

// "4.7kOhm", "4K7", "100nF", "22µ" ... as a number; 0 when the text holds none.
float gfConvEngValueToSng(std::string_view text);
// Letter notation (4K7, 2R2, 47K, R47; capital letters only); 0 when the text is not in it.
float pfParseRNotation(std::string_view text);
// True when the text converts to a 32-bit float by the locale's rules.
bool gfIsSingleText(std::string_view text);
// "OHM", "FARAD", "HENRY", "HERTZ", "WATT", "AMP" or "" for a value text.
std::string gfGuessValueUnit(std::string_view text);
// The leading number before "PCT", else "%", else "PPM", else of the whole text.
float gfParseTolerance(std::string_view text);
// Engineering text: 4700 gives "4.7K", 1E-07 gives "100n".
std::string gfConvSngToEngStr(float value);
// "+/-5%", "+5, -10%", "5%", or "" when plus is not above 0.
std::string gfFormatTolerance(float plus, float minus);
// a|b|c, each number only when above 0.
std::string gfJoinImpedanceValues(float a, float b, float c);
float gfParallelValue(float a, float b);

float gfArcSin(float x);
float gfRadToDeg(float radians);
// An angle above 360 has one turn taken off first.
float gfDegToRad(float degrees);

// Inches per unit; user units (6 to 10) are divided by the user scale (0 counts as 1).
float gfUnitToInchFactor(qviUnits unit, float userScale);
// Between inches, centimetres, mils, millimetres and micrometres; 0 for any other pair.
float gfConvertUnits(float value, qviUnits from, qviUnits to);
// The same in double, for a value that may lie beyond the float range in the units it goes to.
double gfConvertUnitsWide(double value, qviUnits from, qviUnits to);

bool gfIsOddLong(int32_t value);
// True when the text converts to a 32-bit whole number by the locale's rules (a fraction is rounded).
bool gfStrIsLong(std::string_view text);
// The same test, with the whole number the text converts to (rounded half to even) in `value`;
// `value` is unchanged when the text does not convert.
bool gfStrIsLong(std::string_view text, int32_t& value);
void gsSwapSingles(float& a, float& b);

void gsMirrorPoint(float x, float y, float fulcrumX, float fulcrumY, qviMirror mirror, float& newX,
                   float& newY);
// A quarter turn about the origin; a direction other than the two turns leaves the point.
void gsRotatePoint90(float& x, float& y, qviRotateDirection direction);
// The next quarter turn in the direction (every direction but counter-clockwise turns clockwise).
qviRotation gfNextRotation(qviRotateDirection direction, qviRotation rotation);
// A point relative to a board's datum in the board's own axes, for a board turned by
// `rotationZ` degrees; any rotation but 0, 90, 180 and 270 leaves the outputs as they were.
void gsToBoardDatumXY(float datumX, float datumY, int32_t rotationZ, float x, float y, float& outX,
                      float& outY);

// Part and pin of a pad type text such as "SMD:U12-4,TOP" (part U12, pin 4); false without ":".
bool gfParsePadPartPin(std::string_view padType, std::string& part, std::string& pin);

}  // namespace qsb
