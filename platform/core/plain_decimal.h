#pragma once
// The common number text, [-]digits[.digits] with at most 15 digits, read in one pass: its value
// is the quotient of two exactly held doubles, so that one division rounds it exactly as the
// general conversion (std::from_chars) does. Inline, for the readers that take millions of them.
#include <cstdint>
#include <string_view>

namespace platform {

// The digits of the number text that starts at `p`, up to the first character that cannot belong
// to it (or `end`): the mantissa of all of them, how many follow the point, the sign. That
// character's position, or null when the text is not of the common form (no digit, more than 15
// digits).
[[gnu::always_inline]] inline const char* ReadPlainDigits(const char* p, const char* end, uint64_t& mantissa,
                                                          size_t& fraction, bool& negative) {
  negative = p < end && *p == '-';
  if (negative) ++p;
  // The whole digits, then the fraction's (the mantissa may wrap only when there are more than
  // 15 digits, which refuses the text).
  mantissa = 0;
  const char* digits = p;
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  size_t count = static_cast<size_t>(p - digits);
  fraction = 0;
  if (p < end && *p == '.') {
    const char* first = ++p;
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    fraction = static_cast<size_t>(p - first);
    count += fraction;
  }
  return count == 0 || count > 15 ? nullptr : p;
}

inline constexpr double kPlainPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Reads the number text that starts at `p` and ends at the first character that cannot belong to
// it (or at `end`); that character's position, or null when the text read is not of the common
// form (no digit, more than 15 digits). The caller decides whether the character it stops at may
// follow a number (a field separator) or not.
[[gnu::always_inline]] inline const char* ReadPlainDecimalPrefix(const char* p, const char* end,
                                                                 double& out) {
  uint64_t mantissa = 0;
  size_t fraction = 0;
  bool negative = false;
  p = ReadPlainDigits(p, end, mantissa, fraction, negative);
  if (!p) return nullptr;
  double value = static_cast<double>(mantissa);
  if (fraction > 0) value /= kPlainPowersOfTen[fraction];
  out = negative ? -value : value;
  return p;
}

// As ReadPlainDecimalPrefix, for a value taken as a float: the float of the double it reads. A
// mantissa below 2^24 with at most ten digits after the point is scaled by the reciprocal power
// of ten, a multiplication where the division waits many times as long: for every such mantissa
// and digit count both round to the same float (the product is within one unit of the double's
// last place of the quotient, which lies farther than that from a point halfway between floats).
[[gnu::always_inline]] inline const char* ReadPlainSinglePrefix(const char* p, const char* end, float& out) {
  static constexpr double kReciprocals[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  uint64_t mantissa = 0;
  size_t fraction = 0;
  bool negative = false;
  p = ReadPlainDigits(p, end, mantissa, fraction, negative);
  if (!p) return nullptr;
  double value = static_cast<double>(mantissa);
  if (fraction > 0) {
    if (mantissa < (uint64_t{1} << 24) && fraction <= 10)
      value *= kReciprocals[fraction];
    else
      value /= kPlainPowersOfTen[fraction];
  }
  out = static_cast<float>(negative ? -value : value);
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

// The same for a value taken as a float (as ParsePlainDecimal's value made a float).
inline bool ParsePlainSingle(std::string_view t, float& out) {
  if (t.empty()) return false;
  const char* end = t.data() + t.size();
  float value = 0.0f;
  if (ReadPlainSinglePrefix(t.data(), end, value) != end) return false;
  out = value;
  return true;
}

}  // namespace platform
