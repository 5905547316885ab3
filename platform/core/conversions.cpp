#include "platform/core/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace platform {

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <typename Int>
static Int RoundToInt(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max())))
    Raise(err::kOverflow);
  return static_cast<Int>(r);
}

int16_t ToInt16(double value) { return RoundToInt<int16_t>(value); }
int32_t ToInt32(double value) { return RoundToInt<int32_t>(value); }
uint8_t ToByte(double value) { return RoundToInt<uint8_t>(value); }

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double LeadingNumber(std::string_view text) {
  // Gather the number's characters, skipping blanks wherever they stand.
  std::string num;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num += text[i++];
  bool digits = false, dot = false;
  for (;;) {
    skip();
    if (i >= text.size()) break;
    char c = text[i];
    if (IsDigit(c)) {
      num += c;
      digits = true;
    } else if (c == '.' && !dot) {
      num += c;
      dot = true;
    } else {
      break;
    }
    ++i;
  }
  if (!digits) return 0.0;
  // Optional exponent: only taken when digits follow it.
  skip();
  if (i < text.size() && (AsciiToUpper(text[i]) == 'E' || AsciiToUpper(text[i]) == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    bool expDigits = false;
    for (;;) {
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j >= text.size() || !IsDigit(text[j])) break;
      exp += text[j++];
      expDigits = true;
    }
    if (expDigits) num += exp;
  }
  double out = 0.0;
  const char* first = num.data();
  if (*first == '+') ++first;
  auto res = std::from_chars(first, num.data() + num.size(), out);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity of the sign; underflow gives 0.
    bool negative = num[0] == '-';
    size_t e = num.find('e');
    bool bigExponent = e != std::string::npos && num.find('-', e) == std::string::npos;
    if (bigExponent) return negative ? -HUGE_VAL : HUGE_VAL;
    return 0.0;
  }
  return out;
}

bool TryParseDouble(std::string_view text, double& out) {
  std::string_view t = text;
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  if (t.empty()) return false;
  std::string buf(t);
  const char* first = buf.data();
  const char* end = buf.data() + buf.size();
  if (*first == '+') {
    ++first;
    if (first == end || *first == '+' || *first == '-') return false;
  }
  // Accept "D" as an exponent letter like "E".
  for (char& c : buf)
    if (c == 'd' || c == 'D') c = 'e';
  double value = 0.0;
  auto res = std::from_chars(first, end, value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != end) return false;
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool TryParseInt32(std::string_view text, int32_t& out) {
  double value = 0.0;
  if (!TryParseDouble(text, value)) return false;
  double r = RoundHalfEven(value);
  if (r < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return false;
  out = static_cast<int32_t>(r);
  return true;
}

double TextToDouble(std::string_view text) {
  double value = 0.0;
  if (!TryParseDouble(text, value)) Raise(err::kTypeMismatch);
  return value;
}

float TextToSingle(std::string_view text) {
  double value = TextToDouble(text);
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) Raise(err::kOverflow);
  return static_cast<float>(value);
}

int32_t TextToInt32(std::string_view text) { return ToInt32(TextToDouble(text)); }
int16_t TextToInt16(std::string_view text) { return ToInt16(TextToDouble(text)); }

template <typename Float>
static std::string FormatGeneral(Float value, int precision) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  std::string out(buf, res.ptr);
  // to_chars writes "e+07"; the file texts use a capital E.
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

std::string FormatSingle(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

std::string FormatInt(int64_t value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string FormatHashDecimals(float value, int decimals) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string digits(buf, res.ptr);  // e.g. "1.25", "0.1", "3"
  size_t point = digits.find('.');
  std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  if (decimals < 0) decimals = 0;
  if (fraction.size() > static_cast<size_t>(decimals)) {
    const bool up = fraction[static_cast<size_t>(decimals)] >= '5';
    fraction.resize(static_cast<size_t>(decimals));
    if (up) {  // carry through the fraction, then the whole part
      std::string all = whole + fraction;
      int i = static_cast<int>(all.size()) - 1;
      for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
          all[static_cast<size_t>(i)] = '0';
        } else {
          ++all[static_cast<size_t>(i)];
          break;
        }
      }
      if (i < 0) all.insert(all.begin(), '1');
      whole = all.substr(0, all.size() - fraction.size());
      fraction = all.substr(all.size() - fraction.size());
    }
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  while (!whole.empty() && whole.front() == '0') whole.erase(whole.begin());
  if (whole.empty() && fraction.empty()) return "0";
  return (value < 0 ? "-" : "") + whole + "." + fraction;
}

bool TryParseBool(std::string_view text, bool& out) {
  std::string_view t = TrimBlanks(text);
  if (EqualsNoCase(t, "True")) {
    out = true;
    return true;
  }
  if (EqualsNoCase(t, "False")) {
    out = false;
    return true;
  }
  double value = 0.0;
  if (!TryParseDouble(t, value)) return false;
  out = value != 0.0;
  return true;
}

bool TextToBool(std::string_view text) {
  bool value = false;
  if (!TryParseBool(text, value)) Raise(err::kTypeMismatch);
  return value;
}

}  // namespace platform
