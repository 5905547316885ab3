#pragma once
// The fields of a value line ("3|6.82|-6.12189|1") read one after another in place, for the
// readers that take millions of them. Whole numbers and decimals of the plain form the writer
// gives are read to the very values the general conversions give them; a field of any other form
// makes the read fail, and the caller reads the line the general way.
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/core/plain_decimal.h"

namespace qsb {

class PlainFields {
 public:
  PlainFields(std::string_view text, char separator)
      : p_(text.data()), end_(text.data() + text.size()), separator_(separator) {}

  // [-]digits, at most nine of them (as platform::TextToInt32 reads such a text).
  [[gnu::always_inline]] bool Int(int32_t& out) {
    if (!more_) return false;
    const char* p = p_;
    const bool negative = p < end_ && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    int32_t value = 0;
    for (; p < end_ && *p >= '0' && *p <= '9'; ++p) {
      if (p - digits == 9) return false;  // a tenth digit: left to the general reading
      value = value * 10 + (*p - '0');
    }
    if (p == digits || !Next(p)) return false;
    out = negative ? -value : value;
    return true;
  }
  // The same within the range of a 16-bit number (as platform::TextToInt16 reads it).
  [[gnu::always_inline]] bool Int16(int16_t& out) {
    const char* at = p_;
    const bool more = more_;
    int32_t value = 0;
    if (!Int(value)) return false;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
      p_ = at, more_ = more;
      return false;
    }
    out = static_cast<int16_t>(value);
    return true;
  }
  // [-]digits[.digits], at most 15 digits (as gfConvXMLStrToSng reads such a text).
  [[gnu::always_inline]] bool Single(float& out) {
    if (!more_) return false;
    float value = 0.0f;
    const char* p = platform::ReadPlainSinglePrefix(p_, end_, value);
    if (!p || !Next(p)) return false;
    out = value;
    return true;
  }
  // The next field as it stands.
  [[gnu::always_inline]] bool Text(std::string_view& out) {
    if (!more_) return false;
    const char* p = p_;
    while (p < end_ && *p != separator_) ++p;
    out = std::string_view(p_, static_cast<size_t>(p - p_));
    return Next(p);
  }
  // True when every field has been read.
  bool AtEnd() const { return !more_; }

 private:
  // Past the field that ends at `p`: false when a character other than the separator follows it.
  [[gnu::always_inline]] bool Next(const char* p) {
    if (p == end_) {
      more_ = false;
    } else if (*p == separator_) {
      ++p;
    } else {
      return false;
    }
    p_ = p;
    return true;
  }

  const char* p_;
  const char* end_;
  char separator_;
  bool more_ = true;  // a field is left (an empty one after a final separator too)
};

}  // namespace qsb
