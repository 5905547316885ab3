#pragma once
// Value conversions shared by every deliverable: integer rounding, number parsing and the
// general number text that every file writer uses. All of it is locale-independent: numbers
// are written and read with "." as the decimal separator.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
// Integer conversions with half-to-even rounding; out of range raises the overflow error.
int16_t ToInt16(double value);
int32_t ToInt32(double value);
uint8_t ToByte(double value);

// The number at the start of a text: blanks (space, tab, LF, CR) are skipped anywhere, then an
// optional sign, digits with at most one ".", an optional exponent (E or D, with sign); reading
// stops at the first other character. 0 when there is no number. Never fails.
double LeadingNumber(std::string_view text);

// Strict text-to-number conversion: the whole text (surrounding blanks allowed) must be a number.
// Returns false, leaving `out` unchanged, when it is not.
bool TryParseDouble(std::string_view text, double& out);
// As TryParseDouble, then rounded half to even; false also when out of range.
bool TryParseInt32(std::string_view text, int32_t& out);
// Throwing forms: type mismatch for a non-number, overflow when out of range.
double TextToDouble(std::string_view text);
float TextToSingle(std::string_view text);
int32_t TextToInt32(std::string_view text);
int16_t TextToInt16(std::string_view text);

// General number text: at most 7 (float) or 15 (double) significant digits, no trailing zeros,
// "0." before fractions below 1 ("0.25", "-0.5"), exponent form below 1E-04 and from 1E+07 up for
// floats (1E+15 for doubles), e.g. "1E-05", "1.234568E+07"; always "." as the separator.
std::string FormatSingle(float value);
std::string FormatDouble(double value);
// Plain decimal integer text.
std::string FormatInt(int64_t value);
// The numeric format "##.#####" with `decimals` places after the point: the value (as its
// shortest float text) rounded half away from zero, no trailing zeros, no digit before the point
// below 1 (".5"), a trailing point for a whole value ("2."), "-" before a negative value and "."
// whatever the locale. A value that rounds to zero gives "0".
std::string FormatHashDecimals(float value, int decimals);
// The numeric format "###": the value rounded half away from zero to a whole number, "-" before a
// negative one, and no digits at all for a value that rounds to zero.
std::string FormatHashWhole(double value);
// The same texts appended to `out`, for writers that build a line in one reused buffer.
void AppendSingle(std::string& out, float value);
void AppendInt(std::string& out, int64_t value);

// "True" or "False".
inline const char* BoolText(bool value) { return value ? "True" : "False"; }
// "True"/"False" (without regard to case) or a number (0 is false). False when it is neither.
bool TryParseBool(std::string_view text, bool& out);
// Throwing form: type mismatch when the text is neither.
bool TextToBool(std::string_view text);

}  // namespace platform
