#pragma once
// The common number text, [-]digits[.digits] with at most 15 digits, read in one pass: its value
// is the quotient of two exactly held doubles, so that one division rounds it exactly as the
// general conversion (std::from_chars) does. Inline, for the readers that take millions of them.
#include <cstdint>
#include <string_view>

namespace platform {

// Reads the number text that starts at `p` and ends at the first character that cannot belong to
// it (or at `end`); that character's position, or null when the text read is not of the common
// form (no digit, more than 15 digits). The caller decides whether the character it stops at may
// follow a number (a field separator) or not.
[[gnu::always_inline]] inline const char* ReadPlainDecimalPrefix(const char* p, const char* end, double& out) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // The whole digits, then the fraction's: the mantissa of all of them (it may wrap only when
  // there are more than 15 digits, which refuses the text).
  uint64_t mantissa = 0;
  const char* digits = p;
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  size_t count = static_cast<size_t>(p - digits), fraction = 0;
  if (p < end && *p == '.') {
    const char* first = ++p;
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    fraction = static_cast<size_t>(p - first);
    count += fraction;
  }
  if (count == 0 || count > 15) return nullptr;
  double value = static_cast<double>(mantissa);
  if (fraction > 0) value /= kPowersOfTen[fraction];
  out = negative ? -value : value;
  return p;
}

// False (and nothing read) for any other text: blanks, a "+", an exponent, a ",", more digits.
inline bool ParsePlainDecimal(std::string_view t, double& out) {
  if (t.empty()) return false;
  const char* end = t.data() + t.size();
  double value = 0.0;
  if (ReadPlainDecimalPrefix(t.data(), end, value) != end) return false;
  out = value;
  return true;
}

}  // namespace platform
