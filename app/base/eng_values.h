#pragma once
// Component values as text: engineering multipliers (4.7K, 100nF, 2.2uH, 100µF), the resistor
// letter-and-digit code (4K7, R47, 0R), engineering text written back, and the small tests that
// input fields use to decide whether a text is a number. Values are single precision.
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The value of an engineering text; 0 when nothing converts. "." and "," both read as the
// decimal point; "Ohm" and a trailing unit ("F", "Farad", "H", "Henry") are not multipliers.
float gfConvEngFormatToSng(std::string_view text);
// Engineering text with at most three decimals and "." whatever the locale: 4.7K, 100n, -500m.
// A value that is not finite raises the overflow error.
std::string gfConvSngToEngFormat(float value);
// The letter-and-digit code: 4K7 4700, 2R2 2.2, R47 0.47, 100K 100000; "0R" sets zeroOhm (it is
// never cleared here). No code letter, or a text that is no number once placed, gives 0.
float gfConvRKMToSng(std::string_view text, bool& zeroOhm);
// Every "," made "." when the locale's separator is "." (Program().gPointDecimal), the other way
// round otherwise.
std::string gfConvDecimalToLocale(std::string_view text);
// The locale's decimal separator and "." both accepted; surrounding blanks allowed.
float gfConvToSng(std::string_view text);
bool gfIsSng(std::string_view text);
// A number that rounds (halves to even) into -32768..32767.
bool gfIsInt(std::string_view text);
bool gfIsAlpha(std::string_view text);
// The digits one to nine, minus and full stop (not the digit zero).
bool gfIsNumericKey(int16_t code);
std::string gfGetYesNo(bool flag);

}  // namespace qx
