#pragma once
// Integer fields from numbers read as doubles. Converting a double whose whole part lies outside
// the integer type (or NaN, or an infinity) is undefined, so a reader that keeps a number of a
// file in an integer narrows it here and treats a false answer as it treats a text that is no
// number: the integer counterpart of checked_single.h.
#include <cmath>
#include <concepts>
#include <limits>
#include <string_view>

#include "platform/core/conversions.h"

namespace platform {

// The value truncated toward zero as Int; false, `out` unchanged, for NaN, an infinity or a
// value whose whole part lies outside Int.
template <std::integral Int>
bool TryNarrowToInteger(double value, Int& out) {
  const double whole = std::trunc(value);
  // Both bounds are powers of two (or 0), exact as doubles: [min, max + 1).
  const double low = static_cast<double>(std::numeric_limits<Int>::min());
  const double end = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  if (!(whole >= low && whole < end)) return false;
  out = static_cast<Int>(whole);
  return true;
}

// The value rounded half to even (RoundHalfEven), then as TryNarrowToInteger.
template <std::integral Int>
bool TryRoundToInteger(double value, Int& out) {
  return TryNarrowToInteger(RoundHalfEven(value), out);
}

// TryParseDouble, then TryRoundToInteger.
template <std::integral Int>
bool TryParseInteger(std::string_view text, Int& out) {
  double value = 0.0;
  return TryParseDouble(text, value) && TryRoundToInteger(value, out);
}

// LeadingNumber rounded half to even as Int; a number beyond Int reads as 0, as a text with no
// number does (the integer counterpart of LeadingSingle).
template <std::integral Int>
Int LeadingInteger(std::string_view text) {
  Int out = 0;
  return TryRoundToInteger(LeadingNumber(text), out) ? out : Int{0};
}

}  // namespace platform
