#include "cadreader/core/value_texts.h"

#include <cmath>
#include <limits>

#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

constexpr char kMicro = '\xB5';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ValueLocaleSeparator() { return ImportContext().gbvDecimalIsPoint ? '.' : ','; }

// The decimal point a letter in place of it becomes.
char PointFor(const ValueTextOptions& options) {
  return options.pointOrCommaInAnyLocale ? '.' : ValueLocaleSeparator();
}

// The text's separators made the ones its numbers are read with.
std::string SeparatorsFor(std::string_view text, const ValueTextOptions& options) {
  if (!options.pointOrCommaInAnyLocale) return pfConvValueToLocale(text);
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

bool IsNumber(std::string_view text, const ValueTextOptions& options) {
  float v = 0;
  return options.pointOrCommaInAnyLocale ? platform::TryParseSingle(platform::TrimBlanks(text), v)
                                         : gfDRIsSng(text);
}

// 0 when the text is no number.
float NumberValue(std::string_view text, const ValueTextOptions& options) {
  if (!options.pointOrCommaInAnyLocale) return gfDRGetSingleValue(text);
  float v = 0;
  return platform::TryParseSingle(platform::TrimBlanks(text), v) ? v : 0.0f;
}

// The prefix factors as singles.
struct PrefixFactors {
  float milli, micro, nano, pico, femto;
};
constexpr PrefixFactors kNearestSingles{1e-3f, 1e-6f, 1e-9f, 1e-12f, 1e-15f};
constexpr PrefixFactors kSinglesAbove{1e-3f, 1.0000001e-6f, 1.0000002e-9f, 1.0000002e-12f, 1.0000002e-15f};

const PrefixFactors& FactorsFor(const ValueTextOptions& options) {
  return options.singlesAboveDecimal ? kSinglesAbove : kNearestSingles;
}

std::string TrimmedValue(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

void EraseAll(std::string& text, std::string_view what, bool ignoreCase) {
  if (what.empty()) return;
  size_t from = 0;
  for (;;) {
    const size_t at = ignoreCase ? platform::FindNoCase(text, what, from) : text.find(what, from);
    if (at == std::string::npos) return;
    text.erase(at, what.size());
    from = at;
  }
}

bool Equals(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? platform::EqualsNoCase(a, b) : a == b;
}

// The micro sign, one byte or UTF-8, as "u": where the first one now stands, npos for none.
size_t MicroToU(std::string& t) {
  size_t first = std::string::npos;
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\xC2' && i + 1 < t.size() && t[i + 1] == kMicro) {
      if (first == std::string::npos) first = out.size();
      out += 'u';
      ++i;
    } else if (t[i] == kMicro) {
      if (first == std::string::npos) first = out.size();
      out += 'u';
    } else {
      out += t[i];
    }
  }
  t = std::move(out);
  return first;
}

// The leading number of a text whose decimal separator was adapted to the locale: the same in
// either locale ("4,7R" is 4.7 where the comma is the separator).
float LeadingNumberOfLocaleText(std::string text, const ValueTextOptions& options) {
  for (char& c : text)
    if (c == ',') c = '.';
  if (options.pointOrCommaInAnyLocale) return platform::LeadingSingle(text);
  return gfDRSingle(gfDRLeadingValue(text));
}

// The number before position p by the locale's conversion; 0 when it does not convert, or its
// leading number where the options read as far as the number goes.
float NumberBefore(const std::string& text, size_t p, const ValueTextOptions& options) {
  const std::string before = text.substr(0, p);
  if (!options.leadingNumberBeforePrefix || IsNumber(before, options)) return NumberValue(before, options);
  return LeadingNumberOfLocaleText(before, options);
}

// The value times a prefix's factor as the single product; 0 beyond the single range, as for a
// text that does not convert.
float Prefixed(float value, float factor) { return gfDRSingle(static_cast<double>(value) * factor); }

size_t FindEither(const std::string& text, char a, char b) {
  const size_t x = text.find(a), y = text.find(b);
  return x < y ? x : y;
}

// The factor of a letter that stands in place of the decimal point; 0 when the letter is none.
// An upper-case N between digits is a part number (1N4148, 2N2222), not a value, unless the
// options read it as nano.
double InfixFactor(char c, const ValueTextOptions& options) {
  if (options.singlesAboveDecimal) {
    const PrefixFactors& f = FactorsFor(options);
    switch (c) {
      case 'm': return f.milli;
      case 'U':
      case 'u': return f.micro;
      case 'n': return f.nano;
      case 'P':
      case 'p': return f.pico;
      case 'N':
        if (options.upperNBetweenDigits) return f.nano;
        break;
      default: break;
    }
  }
  switch (c) {
    case 'N': return options.upperNBetweenDigits ? 1e-9 : 0.0;
    case 'R':
    case 'r': return 1.0;
    case 'K':
    case 'k': return 1e3;
    case 'M': return 1e6;
    case 'm': return 1e-3;
    case 'U':
    case 'u': return 1e-6;
    case 'n': return 1e-9;
    case 'P':
    case 'p': return 1e-12;
    default: return 0.0;
  }
}

// [sign] digits, one prefix letter, digits (4K7, 1M5, 1n5, 2R2), or where the options allow it
// the letter before the digits (R47): the value, or false.
bool LetterAsPoint(const std::string& t, float& value, const ValueTextOptions& options) {
  size_t start = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  size_t letter = std::string::npos;
  for (size_t i = start; i < t.size(); ++i) {
    if (IsDigit(t[i])) continue;
    if (letter != std::string::npos || InfixFactor(t[i], options) == 0.0) return false;
    letter = i;
  }
  if (letter == std::string::npos || letter + 1 >= t.size()) return false;
  if (letter == start && !(options.letterBeforeDigits && start == 0)) return false;
  std::string number = t;
  number[letter] = PointFor(options);
  if (!IsNumber(number, options)) return false;
  value = gfDRSingle(NumberValue(number, options) * InfixFactor(t[letter], options));
  return true;
}

}  // namespace

std::string pfConvValueToLocale(std::string_view text) {
  std::string s(text);
  const bool point = ImportContext().gbvDecimalIsPoint;
  for (char& c : s) {
    if (point && c == ',')
      c = '.';
    else if (!point && c == '.')
      c = ',';
  }
  return s;
}

float pfConvValueToLocaleSng(std::string_view text) {
  std::string t = TrimmedValue(text);
  EraseAll(t, ";", false);
  return gfDRGetSingleValue(pfConvValueToLocale(t));
}

double pfLeadingNumber(std::string_view text) { return gfDRLeadingValue(text); }

bool pfLeadingWhole(std::string_view text, int32_t& out) {
  return platform::TryRoundToInteger(gfDRLeadingValue(text), out);
}

float ConvEngFormatToSng(std::string_view text, const ValueTextOptions& options) {
  std::string t = SeparatorsFor(TrimmedValue(text), options);
  const size_t micro = MicroToU(t);
  // Unit words are no prefix letters: "10KOhm", "10 Farad", "2.2 nHenry".
  for (std::string_view unit : {"Ohm", "Farad", "Henry"}) {
    const size_t at = platform::FindNoCase(t, unit);
    if (at != std::string::npos) t = TrimmedValue(t.substr(0, at));
  }
  float value = 0;
  if (LetterAsPoint(t, value, options)) return value;
  auto before = [&](size_t at) { return NumberBefore(t, at, options); };
  size_t p;
  // "meg" is mega, whatever its case (1meg, 2.2MEG).
  if ((p = platform::FindNoCase(t, "meg")) != std::string::npos) return Prefixed(before(p), 1e6f);
  // A capital F right after the number is the farad, not femto: 1F, 0.5 F.
  if (t.size() >= 2 && t.back() == 'F' && IsNumber(TrimmedValue(t.substr(0, t.size() - 1)), options))
    return NumberValue(TrimmedValue(t.substr(0, t.size() - 1)), options);
  const PrefixFactors& f = FactorsFor(options);
  if ((p = FindEither(t, 'K', 'k')) != std::string::npos) return Prefixed(before(p), 1e3f);
  if ((p = t.find('m')) != std::string::npos) return Prefixed(before(p), f.milli);
  if ((p = t.find('M')) != std::string::npos) return Prefixed(before(p), 1e6f);
  if ((p = FindEither(t, 'u', 'U')) != std::string::npos) {
    if (options.leadingNumberBeforeMicroSign && p == micro)
      return Prefixed(LeadingNumberOfLocaleText(t.substr(0, p), options), f.micro);
    return Prefixed(before(p), f.micro);
  }
  if ((p = FindEither(t, 'n', 'N')) != std::string::npos) {
    if (p + 1 == t.size() || options.nanoBeforeAnyText) return Prefixed(before(p), f.nano);
    const std::string rest = TrimmedValue(t.substr(p + 1));
    const bool ic = options.unitWordIgnoresCase;
    for (std::string_view unit : {"F", "Farad", "H", "Henry"})
      if (Equals(rest, unit, ic)) return Prefixed(before(p), f.nano);
    return 0;
  }
  if ((p = FindEither(t, 'p', 'P')) != std::string::npos) return Prefixed(before(p), f.pico);
  if ((p = FindEither(t, 'f', 'F')) != std::string::npos) return Prefixed(before(p), f.femto);
  // Giga last, so that no other letter changes its meaning ("GND" stays no value).
  if (options.gigaLetter && (p = t.find('G')) != std::string::npos) return Prefixed(before(p), 1e9f);
  if (IsNumber(t, options)) return NumberValue(t, options);
  return LeadingNumberOfLocaleText(t, options);
}

void psGetPlusMinusTolVals(std::string_view text, float& plus, float& minus,
                           const ValueTextOptions& options) {
  std::string t = TrimmedValue(text);
  if (t.empty()) return;
  const bool ic = options.toleranceWordsIgnoreCase;
  EraseAll(t, "+/-", false);
  EraseAll(t, "%", false);
  for (std::string_view w : {"V", "mA", "A"}) EraseAll(t, w, ic);
  float factor = 1.0f;
  if (platform::ContainsNoCase(t, "PPM")) {
    EraseAll(t, "PPM", ic);
    factor = 0.0001f;
  } else if (platform::ContainsNoCase(t, "PCT")) {
    EraseAll(t, "PCT", ic);
  }
  const size_t comma = t.find(',');
  if (comma == std::string::npos) {
    plus = minus = std::fabs(Prefixed(gfDRGetSingleValue(t), factor));
    return;
  }
  const size_t second = t.find(',', comma + 1);
  const std::string first = t.substr(0, comma);
  const std::string other = t.substr(comma + 1, second == std::string::npos ? second : second - comma - 1);
  plus = std::fabs(Prefixed(gfDRGetSingleValue(first), factor));
  minus = std::fabs(Prefixed(gfDRGetSingleValue(other), factor));
}

void gsGetPlusMinusTolVals(std::string_view text, float& plus, float& minus) {
  psGetPlusMinusTolVals(text, plus, minus, kValueTextsCore);
}

float pfConvPartEngNotation(std::string_view text, bool& zeroOhm, const ValueTextOptions& options) {
  const PrefixFactors& f = FactorsFor(options);
  struct Letter {
    char l;
    float factor;
  };
  const Letter letters[] = {{'R', 1.0f},   {'N', f.nano},  {'n', f.nano}, {'U', f.micro},
                            {'u', f.micro}, {'M', 1e6f},   {'m', f.milli}, {'P', f.pico},
                            {'p', f.pico},  {'K', 1e3f},   {'k', 1e3f}};
  const std::string t(text);
  const Letter* found = nullptr;
  for (const Letter& l : letters)
    if (t.find(l.l) != std::string::npos) {
      found = &l;
      break;
    }
  if (!found) return 0;
  const char L = found->l;
  if (L == 'R' && t == "0R") zeroOhm = true;
  bool between = false;
  for (size_t i = 1; i + 1 < t.size(); ++i)
    if (t[i] == L && IsDigit(t[i - 1]) && IsDigit(t[i + 1])) between = true;
  std::string r;
  const char point = PointFor(options);
  if (between) {
    for (char c : t) r += c == L ? point : c;
  } else if (t.size() >= 2 && t.back() == L && IsDigit(t[t.size() - 2])) {
    for (char c : t)
      if (c != L) r += c;
  } else if (t.size() >= 2 && t[0] == L && IsDigit(t[1])) {
    for (char c : t) r += c == L ? point : c;
  } else {
    return 0;
  }
  r = SeparatorsFor(r, options);
  if (!IsNumber(r, options)) return 0;
  const float number = NumberValue(r, options);
  if (options.overflowRaises && std::fabs(static_cast<double>(number) * found->factor) >
                                    static_cast<double>(std::numeric_limits<float>::max()))
    throw platform::Error(platform::err::kOverflow);
  return Prefixed(number, found->factor);
}

}  // namespace qdr
