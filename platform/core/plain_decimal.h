#pragma once
// The common number text, [-]digits[.digits] with at most 15 digits, read in one pass: its value
// is the quotient of two exactly held doubles, so that one division rounds it exactly as the
// general conversion (std::from_chars) does. Inline, for the readers that take millions of them.
#include <cstdint>
#include <string_view>

namespace platform {

// False (and nothing read) for any other text: blanks, a "+", an exponent, a ",", more digits.
inline bool ParsePlainDecimal(std::string_view t, double& out) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) ++i;
  uint64_t mantissa = 0;
  int digits = 0, fraction = -1;  // fraction: digits after the ".", -1 before one is seen
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double value = static_cast<double>(mantissa);
  if (fraction > 0) value /= kPowersOfTen[fraction];
  out = negative ? -value : value;
  return true;
}

}  // namespace platform
