#include "platform/core/fixed_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/conversions.h"

namespace platform {

std::string FormatSingleFixed(float value) {
  std::string text = FormatSingle(value);
  if (!std::isfinite(value) || text.find('E') == std::string::npos) return text;
  // The widest fixed text of a float, 3.4E+38, has 39 digits; the smallest subnormal about 50.
  char buf[80];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : text;
}

std::string FormatWholeFixed(double value) {
  if (!std::isfinite(value)) return "0";
  const double whole = RoundHalfEven(value);
  if (std::fabs(whole) < 9.0e18) return FormatInt(static_cast<int64_t>(whole));
  // Up to 309 digits for the largest double.
  char buf[330];
  const auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}

}  // namespace platform
