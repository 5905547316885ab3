#include "app/base/eng_values.h"

#include <cmath>

#include "app/base/program_state.h"
#include "cadreader/core/value_texts.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {
namespace {

// The writer's band limits as singles; the three small ones lie just above their decimal values,
// so that the single nearest to 1e-6 falls below the 1e-6 band (the reading takes the same factors).
constexpr float kKilo = 1000.0f;
constexpr float kMega = 1e6f;
constexpr float kGiga = 1e9f;
constexpr float kMilli = 0.001f;
constexpr float kMicro = 1.0000001e-6f;
constexpr float kNano = 1.0000002e-9f;
constexpr float kPico = 1.0000002e-12f;

bool EngParseSingle(std::string_view text, float& out) { return platform::TryParseSingle(text, out); }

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

// The program's one engineering-value conversion, with the options of the program's own texts.
float gfConvEngFormatToSng(std::string_view input) { return qdr::ConvEngFormatToSng(input, qdr::kValueTextsProgram); }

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
  // The pattern writes no digit for a value that rounds to nothing: only the letter is left.
  if (text == "0") text.clear();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return (negative ? "-" : "") + text + letter;
}

float gfConvRKMToSng(std::string_view text, bool& zeroOhm) {
  return qdr::pfConvPartEngNotation(text, zeroOhm, qdr::kValueTextsProgram);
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
