#pragma once
// The coordinate number format of a Gerber file: packing style, digits before and after the
// implied decimal point and units. It turns the file's digit strings into single-precision
// inches and model values back into the file's digit strings; "." is the decimal separator
// whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/gerber.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {

class NumericFormat {
 public:
  // The value, taken in Units, in inches; 0 for units other than inches, cm, mils and mm.
  float ConvertAbsValToInches(float convertVal) const;
  // One packed coordinate into inches. An empty text is 0 and True; a text that is not a number,
  // or one beyond the float range in inches, gives 0 and False and leaves the object as it was.
  bool ConvertToSingle(std::string_view number, float& returnValue);

  qviPackingStyle PackingStyle() const { return packingStyle_; }
  void SetPackingStyle(qviPackingStyle v) { packingStyle_ = v; }
  qviUnits Units() const { return units_; }
  void SetUnits(qviUnits v) { units_ = v; }
  // The two digit counts as text ("24"); set takes the first and the last character, a
  // non-digit leaves its count, a count of 0 becomes 4.
  std::string FormatString() const;
  void SetFormatString(std::string_view text);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float v) { scaleFactor_ = v; }
  int16_t NumDigitsBeforeDecimal() const { return before_; }
  void SetNumDigitsBeforeDecimal(int16_t v) { before_ = v; }
  int16_t NumDigitsAfterDecimal() const { return after_; }
  void SetNumDigitsAfterDecimal(int16_t v) { after_ = v; }

  // The value converted from `fromUnits` into Units; rounded to `numDigitsAfterDecimal` places
  // (halves to even) when that is above 0. Unknown unit pairs give 0. The float of the result
  // where a float holds it, else the double (a float coordinate in inches may lie beyond the
  // float range in mils).
  double Convert(double convertVal, qviUnits fromUnits, int16_t numDigitsAfterDecimal = 0) const;
  // The file's digit string of a number already in Units. Leading-zero style: every digit, the
  // point implied. Trailing-zero style: every digit with the trailing zeros left off (one digit
  // at least), which the same style reads back to the value. Otherwise the plain decimal text.
  // Never an exponent, however large the number.
  std::string ConvertToString(double number) const;

 private:
  float scaleFactor_ = 1.0f;
  int16_t before_ = 4;
  int16_t after_ = 4;
  qviPackingStyle packingStyle_ = qviPackingStyle::qvPSNotSet;
  qviUnits units_ = qviUnits::qvInches;
};

// Plain decimal text of a value rounded to `decimals` places (halves to even), without trailing
// zeros or exponent: "0.05", "-1.5", "2", "0". What the Gerber writer puts in aperture and macro
// statements.
std::string gfGerberDecimalText(double value, int decimals);

}  // namespace qsb
