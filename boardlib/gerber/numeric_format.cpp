// The coordinate number format of Gerber files.
#include "boardlib/gerber/numeric_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "boardlib/util/value_conversions.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/fixed_digits.h"
#include "platform/core/plain_decimal.h"

namespace qsb {

namespace {
constexpr double kMmToInch = 0.03937007874015748;
constexpr double kCmToInch = 0.39370078740157477;

// Exact for the 0 .. 12 digits a format may state.
double PowerOf10(int n) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  if (n >= 0 && n <= 12) return kPowers[n];
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= 10.0;
  return p;
}

int Digits(int16_t n) { return n < 0 ? 0 : (n > 12 ? 12 : n); }

// A strict decimal number: optional sign, digits with at most one ".", nothing else.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // A coordinate's digits are read here at once; TryParseDouble, which trims blanks and reads
  // exponents, gives the same value for them and takes the rest.
  return platform::ParsePlainDecimal(text, out) || platform::TryParseDouble(text, out);
}

// Digits of |value| * 10^decimals rounded half to even, at least `width` characters; every
// digit also of a number beyond int64 (a reader takes no exponent).
std::string ScaledDigits(double value, int decimals, int width) {
  std::string digits = platform::FormatWholeFixed(std::fabs(value) * PowerOf10(decimals));
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}
}  // namespace

std::string gfGerberDecimalText(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
  std::string digits = ScaledDigits(value, decimals, decimals + 1);
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  std::string text;
  if (decimals == 0) {
    text = digits;
  } else {
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    text = fraction.empty() ? whole : whole + "." + fraction;
  }
  return negative ? "-" + text : text;
}

float NumericFormat::ConvertAbsValToInches(float convertVal) const {
  switch (units_) {
    case qviUnits::qvInches: return convertVal;
    case qviUnits::qvCentimeters: return static_cast<float>(convertVal * kCmToInch);
    case qviUnits::qvMilliInches: return convertVal / 1000.0f;
    case qviUnits::qvMilliMeters: return static_cast<float>(convertVal * kMmToInch);
    default: return 0.0f;
  }
}

bool NumericFormat::ConvertToSingle(std::string_view number, float& returnValue) {
  if (number.empty()) {
    returnValue = 0.0f;
    return true;
  }
  double value = 0.0;
  switch (packingStyle_) {
    case qviPackingStyle::qvPSSuppressLeadingZeros:
      if (!platform::ParsePlainDecimal(number, value) && !ParseNumber(number, value)) break;
      value /= PowerOf10(Digits(after_));
      goto units;
    case qviPackingStyle::qvPSSuppressTrailingZeros: {
      size_t count = number.size();
      if (number.find_first_of("+-") != std::string_view::npos) --count;
      const size_t wanted = static_cast<size_t>(Digits(before_) + Digits(after_));
      const size_t zeros = count < wanted ? wanted - count : 0;
      // The digits with their trailing zeros put back (a coordinate fits the buffer; a longer
      // text takes a string).
      char buffer[64];
      std::string longer;
      std::string_view padded;
      if (number.size() + zeros <= sizeof buffer) {
        std::copy(number.begin(), number.end(), buffer);
        std::fill_n(buffer + number.size(), zeros, '0');
        padded = std::string_view(buffer, number.size() + zeros);
      } else {
        longer.assign(number);
        longer.append(zeros, '0');
        padded = longer;
      }
      if (!ParseNumber(padded, value)) break;
      value /= PowerOf10(Digits(after_));
      goto units;
    }
    case qviPackingStyle::qvPSNotSet:
    case qviPackingStyle::qvPSAbsolute:
      if (!ParseNumber(number, value)) break;
      if (scaleFactor_ == 0.0f) scaleFactor_ = 1.0f;
      value *= scaleFactor_;
      goto units;
    default: value = 0.0; goto units;
  }
  returnValue = 0.0f;
  return false;
units:
  switch (units_) {
    case qviUnits::qvMilliInches: value /= 1000.0; break;
    case qviUnits::qvMilliMeters: value *= kMmToInch; break;
    case qviUnits::qvCentimeters: value *= kCmToInch; break;
    default: break;
  }
  // Inches beyond the float range are no number to the reader.
  if (platform::TryNarrowToSingle(value, returnValue)) return true;
  returnValue = 0.0f;
  return false;
}

std::string NumericFormat::FormatString() const {
  return platform::FormatInt(before_) + platform::FormatInt(after_);
}

void NumericFormat::SetFormatString(std::string_view text) {
  if (!text.empty()) {
    if (text.front() >= '0' && text.front() <= '9') before_ = static_cast<int16_t>(text.front() - '0');
    if (text.back() >= '0' && text.back() <= '9') after_ = static_cast<int16_t>(text.back() - '0');
  }
  if (before_ == 0) before_ = 4;
  if (after_ == 0) after_ = 4;
}

double NumericFormat::Convert(double convertVal, qviUnits fromUnits, int16_t numDigitsAfterDecimal) const {
  // Each step gives the float of its value where that holds it, as a float field would; a value
  // beyond the float range in these units (3E+38 in is 3E+41 mils) stays the double.
  double value = platform::SingleWhereHeld(gfConvertUnitsWide(convertVal, fromUnits, units_));
  if (numDigitsAfterDecimal > 0) {
    const double p = PowerOf10(Digits(numDigitsAfterDecimal));
    value = platform::SingleWhereHeld(platform::RoundHalfEven(value * p) / p);
  }
  return value;
}

std::string NumericFormat::ConvertToString(double number) const {
  const int after = Digits(after_);
  const int width = Digits(before_) + after;
  switch (packingStyle_) {
    case qviPackingStyle::qvPSSuppressLeadingZeros: {
      const std::string digits = ScaledDigits(number, after, width);
      const bool negative = number < 0 && digits.find_first_not_of('0') != std::string::npos;
      return negative ? "-" + digits : digits;
    }
    case qviPackingStyle::qvPSSuppressTrailingZeros: {
      std::string digits = ScaledDigits(number, after, width);
      const bool negative = number < 0 && digits.find_first_not_of('0') != std::string::npos;
      // Cut trailing zeros only where the reader's padding restores them.
      if (static_cast<int>(digits.size()) == width) {
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
      }
      return negative ? "-" + digits : digits;
    }
    default: {
      // The number's own decimal text, every digit it holds ("1.23456" at 2.4 digits), never an
      // exponent; a value beyond a float is a whole number of that size.
      float single = 0;
      if (platform::TryNarrowToSingle(number, single)) return platform::FormatSingleFixed(single);
      return platform::FormatWholeFixed(number);
    }
  }
}

}  // namespace qsb
