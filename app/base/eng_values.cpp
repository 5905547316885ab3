#include "app/base/eng_values.h"

#include <cmath>

#include "app/base/program_state.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {
namespace {

// The multipliers as the singles the values are computed with; the four small ones lie just above
// their decimal values, so that the single nearest to 1e-6 falls below the 1e-6 band.
constexpr float kKilo = 1000.0f;
constexpr float kMega = 1e6f;
constexpr float kGiga = 1e9f;
constexpr float kMilli = 0.001f;
constexpr float kMicro = 1.0000001e-6f;
constexpr float kNano = 1.0000002e-9f;
constexpr float kPico = 1.0000002e-12f;
constexpr float kFemto = 1.0000002e-15f;

std::string_view EngTrim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

char EngLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

size_t EngFindNoCase(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && EngLowerChar(text[i + k]) == EngLowerChar(word[k])) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

bool EngEndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool EngParseSingle(std::string_view text, float& out) { return platform::TryParseSingle(text, out); }

// The number before position `at`, strictly converted; 0 when it is no number.
float NumberPart(std::string_view text, size_t at) {
  float v = 0;
  return EngParseSingle(EngTrim(text.substr(0, at)), v) ? v : 0.0f;
}

float Lenient(std::string_view text) { return platform::LeadingSingle(text); }

// The text with the locale's separator read as "."; "." itself is kept.
std::string PointDecimal(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

}  // namespace

std::string gfConvDecimalToLocale(std::string_view text) {
  std::string s(text);
  const bool point = Program().gPointDecimal;
  for (char& c : s) {
    if (point && c == ',')
      c = '.';
    else if (!point && c == '.')
      c = ',';
  }
  return s;
}

float gfConvEngFormatToSng(std::string_view input) {
  std::string owned = PointDecimal(EngTrim(input));
  std::string_view text = owned;
  const size_t ohm = EngFindNoCase(text, "Ohm");
  if (ohm != std::string_view::npos) text = text.substr(0, ohm);
  text = EngTrim(text);
  // A unit after the number is no multiplier: 10F is ten farads, 10 Henry ten henries.
  for (std::string_view unit : {"Farad", "Henry", "F", "H"}) {
    if (EngEndsWith(text, unit) && text.size() > unit.size()) {
      text = EngTrim(text.substr(0, text.size() - unit.size()));
      break;
    }
  }
  size_t at;
  if ((at = EngFindNoCase(text, "K")) != std::string_view::npos) return NumberPart(text, at) * kKilo;
  if ((at = text.find('m')) != std::string_view::npos) return NumberPart(text, at) * kMilli;
  if ((at = text.find('M')) != std::string_view::npos) return NumberPart(text, at) * kMega;
  if ((at = EngFindNoCase(text, "u")) != std::string_view::npos) return NumberPart(text, at) * kMicro;
  // The micro sign, as 8-bit text or as UTF-8 (C2 B5), before the femto letter.
  if ((at = text.find('\xB5')) != std::string_view::npos) {
    if (at > 0 && text[at - 1] == '\xC2') --at;
    return Lenient(text.substr(0, at)) * kMicro;
  }
  if ((at = EngFindNoCase(text, "n")) != std::string_view::npos) {
    if (at + 1 == text.size()) return NumberPart(text, at) * kNano;
    return 0.0f;
  }
  if ((at = EngFindNoCase(text, "p")) != std::string_view::npos) return NumberPart(text, at) * kPico;
  if ((at = EngFindNoCase(text, "f")) != std::string_view::npos) return NumberPart(text, at) * kFemto;
  // Giga, which the writer gives from 1e9 up, read last so that no other letter changes meaning.
  if ((at = text.find('G')) != std::string_view::npos) return NumberPart(text, at) * kGiga;
  float v = 0;
  if (EngParseSingle(text, v)) return v;
  return Lenient(text);
}

std::string gfConvSngToEngFormat(float value) {
  if (value == 0.0f) return "0";
  if (!std::isfinite(value)) throw platform::Error(platform::err::kOverflow);
  const bool negative = value < 0;
  const float m = std::fabs(value);
  float scaled = m;
  const char* letter = "";
  if (m >= kGiga)
    scaled = m / kGiga, letter = "G";
  else if (m >= kMega)
    scaled = m / kMega, letter = "M";
  else if (m >= kKilo)
    scaled = m / kKilo, letter = "K";
  else if (m >= 1.0f)
    scaled = m;
  else if (m >= kMilli)
    scaled = m * 1000.0f, letter = "m";
  else if (m >= kMicro)
    scaled = m * 1e6f, letter = "u";
  else if (m >= kNano)
    scaled = m * 1e9f, letter = "n";
  else if (m >= kPico)
    scaled = m * 1e12f, letter = "p";
  else
    scaled = m * 1e15f, letter = "f";
  if (!std::isfinite(scaled)) throw platform::Error(platform::err::kOverflow);
  std::string text = platform::FormatHashDecimals(scaled, 3);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return (negative ? "-" : "") + text + letter;
}

float gfConvRKMToSng(std::string_view text, bool& zeroOhm) {
  static constexpr struct {
    char letter;
    float factor;
  } kLetters[] = {{'R', 1.0f},   {'N', kNano}, {'n', kNano}, {'U', kMicro}, {'u', kMicro}, {'M', kMega},
                  {'m', kMilli}, {'P', kPico}, {'p', kPico}, {'K', kKilo},  {'k', kKilo}};
  for (const auto& entry : kLetters) {
    const char L = entry.letter;
    if (text.find(L) == std::string_view::npos) continue;
    if (L == 'R' && text == "0R") zeroOhm = true;
    auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    bool between = false;
    for (size_t i = 1; i + 1 < text.size(); ++i)
      if (text[i] == L && digit(i - 1) && digit(i + 1)) between = true;
    const bool atEnd = text.size() >= 2 && text.back() == L && digit(text.size() - 2);
    const bool atStart = text.size() >= 2 && text[0] == L && digit(1);
    std::string changed;
    if (between || (!atEnd && atStart)) {
      for (char c : text) changed += c == L ? '.' : c;
    } else if (atEnd) {
      for (char c : text)
        if (c != L) changed += c;
    } else {
      return 0.0f;
    }
    float v = 0;
    if (!EngParseSingle(changed, v)) return 0.0f;
    const float result = entry.factor * v;
    if (!std::isfinite(result)) throw platform::Error(platform::err::kOverflow);
    return result;
  }
  return 0.0f;
}

float gfConvToSng(std::string_view text) {
  float v = 0;
  return gfIsSng(text) && EngParseSingle(PointDecimal(text), v) ? v : 0.0f;
}

bool gfIsSng(std::string_view text) {
  float v = 0;
  return EngParseSingle(Program().gPointDecimal ? std::string(text) : PointDecimal(text), v);
}

bool gfIsInt(std::string_view text) {
  double d = 0;
  const std::string s = Program().gPointDecimal ? std::string(text) : PointDecimal(text);
  if (!platform::TryParseDouble(s, d)) return false;
  const double r = platform::RoundHalfEven(d);
  return r >= -32768.0 && r <= 32767.0;
}

bool gfIsAlpha(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool gfIsNumericKey(int16_t code) { return (code >= 49 && code <= 57) || code == 45 || code == 46; }

std::string gfGetYesNo(bool flag) { return flag ? "Yes" : "No"; }

}  // namespace qx
