#include "platform/core/conversions.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/checked_single.h"
#include "platform/core/error.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/single_text_cache.h"
#include "platform/core/single_text_value.h"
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

// The common case of LeadingNumber: a number written without blanks inside, read in place.
// False (and nothing read) when the text has a blank, a "D" exponent or a leading "+" within
// the number, which the general path handles.
static bool PlainLeadingNumber(std::string_view text, double& out) {
  size_t i = 0;
  const size_t n = text.size();
  if (i < n && text[i] == '-') ++i;
  bool digits = false, dot = false;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  size_t end = i;
  if (i < n) {
    const char c = text[i];
    if (IsBlank(c) || c == 'd' || c == 'D') return false;
    if (c == 'e' || c == 'E') {
      size_t j = i + 1;
      if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
      const size_t expDigits = j;
      while (j < n && IsDigit(text[j])) ++j;
      if (j < n && IsBlank(text[j])) return false;
      if (j > expDigits)
        end = j;
      else if (expDigits < n && IsBlank(text[expDigits]))
        return false;
    }
  }
  auto res = std::from_chars(text.data(), text.data() + end, out);
  return res.ec == std::errc() && res.ptr == text.data() + end;
}

double LeadingNumber(std::string_view text) {
  if (!text.empty() && !IsBlank(text[0])) {
    double plain = 0.0;
    if (PlainLeadingNumber(text, plain)) return plain;
  }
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
  if (ParsePlainDecimal(t, out)) return true;
  // "D" is an exponent letter like "E"; only a text that has one is copied to change it.
  std::string buf;
  if (t.find_first_of("dD") != std::string_view::npos) {
    buf.assign(t);
    for (char& c : buf)
      if (c == 'd' || c == 'D') c = 'e';
    t = buf;
  }
  const char* first = t.data();
  const char* end = t.data() + t.size();
  if (*first == '+') {
    ++first;
    if (first == end || *first == '+' || *first == '-') return false;
  }
  double value = 0.0;
  auto res = std::from_chars(first, end, value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != end) return false;
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

// A text of (at most 9) plain decimal digits with an optional "-": read without the double
// conversion and its rounding, which give the same value for it. False for anything else.
static bool PlainInteger(std::string_view text, int32_t& out) {
  const bool negative = !text.empty() && text[0] == '-';
  const size_t first = negative ? 1 : 0;
  if (text.size() <= first || text.size() - first > 9) return false;
  int32_t value = 0;
  for (size_t i = first; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}

bool TryParseInt32(std::string_view text, int32_t& out) {
  if (PlainInteger(text, out)) return true;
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
  float value = 0.0f;
  if (!TryNarrowToSingle(TextToDouble(text), value)) Raise(err::kOverflow);
  return value;
}

int32_t TextToInt32(std::string_view text) {
  int32_t plain = 0;
  if (PlainInteger(text, plain)) return plain;
  return ToInt32(TextToDouble(text));
}
int16_t TextToInt16(std::string_view text) {
  int32_t plain = 0;
  if (PlainInteger(text, plain) && plain >= std::numeric_limits<int16_t>::min() &&
      plain <= std::numeric_limits<int16_t>::max())
    return static_cast<int16_t>(plain);
  return ToInt16(TextToDouble(text));
}

bool TryNarrowToSingle(double value, float& out) {
  // Also false for NaN, which fails every comparison.
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(value);
  return true;
}

double SingleWhereHeld(double value) {
  float single = 0.0f;
  return TryNarrowToSingle(value, single) ? static_cast<double>(single) : value;
}

bool TryParseSingle(std::string_view text, float& out) {
  double value = 0.0;
  return TryParseDouble(text, value) && TryNarrowToSingle(value, out);
}

float LeadingSingle(std::string_view text) {
  float out = 0.0f;
  return TryNarrowToSingle(LeadingNumber(text), out) ? out : 0.0f;
}

namespace {
std::atomic<NonFiniteSingleWatch> gNonFiniteWatch{nullptr};
thread_local int tNonFiniteAllowed = 0;
}  // namespace

NonFiniteSingleWatch SetNonFiniteSingleWatch(NonFiniteSingleWatch watch) {
  return gNonFiniteWatch.exchange(watch);
}
NonFiniteSinglesAllowed::NonFiniteSinglesAllowed() { ++tNonFiniteAllowed; }
NonFiniteSinglesAllowed::~NonFiniteSinglesAllowed() { --tNonFiniteAllowed; }

// Writes the general number text into `buf` (64 characters) and returns its end.
template <typename Float>
static char* FormatGeneralTo(char* buf, Float value, int precision) {
  static constexpr std::string_view kZero = "0", kNaN = "NaN", kMinusInf = "-Infinity", kInf = "Infinity";
  std::string_view fixed;
  if (value == 0)
    fixed = kZero;
  else if (std::isnan(value))
    fixed = kNaN;
  else if (std::isinf(value))
    fixed = value < 0 ? kMinusInf : kInf;
  if (!fixed.empty()) return std::copy(fixed.begin(), fixed.end(), buf);
  auto res = std::to_chars(buf, buf + 64, value, std::chars_format::general, precision);
  // to_chars writes "e+07"; the file texts use a capital E.
  for (char* p = buf; p != res.ptr; ++p)
    if (*p == 'e') *p = 'E';
  return res.ptr;
}

// The 7 significant digits of a float (1000000 .. 9999999) and the decimal exponent of the
// first, by double arithmetic, which gives the digits of the exact value whenever that value is
// not within a hair of a rounding tie or of a power of ten; false then (and for zero, subnormal,
// infinite and NaN values), and the caller takes the exact conversion.
static bool SevenDigitsOf(float value, uint32_t& digits, int& exponent) {
  // Powers of ten from 1E-32 to 1E+51: the scales that bring any normal float to 7 digits.
  static constexpr double kPowersOfTen[] = {
      1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19,
      1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
      1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,
      1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,
      1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,
      1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,  1e47,  1e48,  1e49,  1e50,  1e51};
  constexpr int kLowestPower = -32;
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int binaryExponent = static_cast<int>((bits >> 23) & 0xFF);
  if (value == 0 || binaryExponent == 0 || binaryExponent == 0xFF) return false;  // subnormal, inf, NaN
  const double y = std::fabs(static_cast<double>(value));
  // y lies in [2^b, 2^(b+1)), so its decimal exponent is this estimate or one more: floor(b *
  // log10(2)) in integers (1233 / 4096 is log10(2) to within 3E-6, exact enough for |b| < 128).
  exponent = ((binaryExponent - 127) * 1233) >> 12;
  auto scale = [&] { return y * kPowersOfTen[6 - exponent - kLowestPower]; };
  double scaled = scale();
  if (scaled >= 1e7) {
    ++exponent;
    scaled = scale();
  }
  constexpr double kHair = 1e-6;
  if (scaled < 1e6 + kHair || scaled > 1e7 - kHair) return false;
  const double whole = static_cast<double>(static_cast<uint32_t>(scaled));  // floor: 1E6 <= scaled < 1E7
  if (std::fabs(scaled - whole - 0.5) < kHair) return false;
  digits = static_cast<uint32_t>(whole) + (scaled - whole > 0.5 ? 1 : 0);
  if (digits == 10000000) {
    digits = 1000000;
    ++exponent;
  }
  return true;
}

// The general text of a float by the exact conversion, the non-finite ones told to the watch.
static char* GeneralSingleTo(char* buf, float value) {
  if (!std::isfinite(value) && tNonFiniteAllowed == 0) {
    if (NonFiniteSingleWatch watch = gNonFiniteWatch.load()) watch(value);
  }
  return FormatGeneralTo(buf, value, 7);
}

// The general text of a float (7 significant digits) from SevenDigitsOf; null (nothing written)
// when that gives no digits.
static char* FastSingleTo(char* buf, float value) {
  uint32_t digits = 0;
  int exponent = 0;
  if (!SevenDigitsOf(value, digits, exponent)) return nullptr;
  // The seven digits by pairs: three divisions instead of seven.
  static constexpr char kPairs[] =
      "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
      "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
  char d[8];
  const uint32_t high = digits / 100000, low = digits % 100000;  // 10 .. 99, 0 .. 99999
  const uint32_t middle = low / 1000, rest = low % 1000;
  std::memcpy(d, kPairs + 2 * high, 2);
  std::memcpy(d + 2, kPairs + 2 * middle, 2);
  std::memcpy(d + 4, kPairs + 2 * (rest / 10), 2);
  d[6] = static_cast<char>('0' + rest % 10);
  int length = 7;
  while (length > 1 && d[length - 1] == '0') --length;
  char* p = buf;
  if (value < 0) *p++ = '-';
  if (exponent < -4 || exponent >= 7) {
    *p++ = d[0];
    if (length > 1) {
      *p++ = '.';
      for (int i = 1; i < length; ++i) *p++ = d[i];
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 10)
      *p++ = static_cast<char>('0' + e / 10);
    else
      *p++ = '0';
    *p++ = static_cast<char>('0' + e % 10);
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) *p++ = i < length ? d[i] : '0';
    if (length > exponent + 1) {
      *p++ = '.';
      for (int i = exponent + 1; i < length; ++i) *p++ = d[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    for (int i = 0; i < length; ++i) *p++ = d[i];
  }
  return p;
}

std::string FormatSingle(float value) {
  char buf[64];
  char* end = FastSingleTo(buf, value);
  return std::string(buf, end ? end : GeneralSingleTo(buf, value));
}

bool SingleTextValue(float value, double& out) {
  uint32_t digits = 0;
  int exponent = 0;
  if (!SevenDigitsOf(value, digits, exponent)) return false;
  // The text is digits x 10^(exponent - 6); with both factors exact doubles the one operation
  // rounds as a correct reading of the text does.
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int shift = exponent - 6;
  if (shift > 22 || shift < -22) return false;
  const double magnitude = shift >= 0 ? static_cast<double>(digits) * kExactPowers[shift]
                                      : static_cast<double>(digits) / kExactPowers[-shift];
  out = value < 0 ? -magnitude : magnitude;
  return true;
}
std::string FormatDouble(double value) {
  char buf[64];
  return std::string(buf, FormatGeneralTo(buf, value, 15));
}

std::string FormatInt(int64_t value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string FormatHashWhole(double value) {
  if (!std::isfinite(value)) return {};
  const double rounded = std::round(value);  // half away from zero
  if (rounded == 0.0 || std::fabs(rounded) > 9.0e18)
    return rounded == 0.0 ? std::string() : FormatDouble(rounded);
  return FormatInt(static_cast<int64_t>(rounded));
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

char* WriteSingle(char* buf, float value) {
  char* end = FastSingleTo(buf, value);
  return end ? end : GeneralSingleTo(buf, value);
}

void AppendSingle(std::string& out, float value) {
  char buf[64];
  char* end = FastSingleTo(buf, value);
  out.append(buf, end ? end : GeneralSingleTo(buf, value));
}

void AppendInt(std::string& out, int64_t value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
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
