#include "cadreader/core/cad_words.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

using platform::ContainsNoCase;

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (text == w) return true;
  return false;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (ContainsNoCase(text, w)) return true;
  return false;
}

void ReplaceAll(std::string& text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
}

}  // namespace

std::string gfDRGetUnits(std::string_view unitText) {
  const std::string t = platform::AsciiUpper(unitText);
  if (ContainsNoCase(t, "INCHES")) return "INCH";
  if (ContainsNoCase(t, "TENTH MILS")) return "THOU10";
  if (ContainsNoCase(t, "MILS")) return "THOU";
  // Spelled-out metric words hold none of the short forms tested below.
  if (ContainsNoCase(t, "MILLIMETER") || ContainsNoCase(t, "MILLIMETRE")) return "MM";
  if (ContainsNoCase(t, "MICRON")) return "UM";
  if (ContainsNoCase(t, "MM")) return "MM";
  if (ContainsNoCase(t, "UM")) return "UM";
  if (ContainsNoCase(t, "CM")) return "USERCM";
  return "INCH";
}

std::string gfDRPadAccess(int32_t accessCode) {
  static constexpr const char* kWords[] = {"ACCESSIBLE", "NOACCESS",  "NOPROBE",
                                           "PREFERRED",  "MANDATORY", "UNRELIABLE"};
  if (accessCode < 0 || accessCode > 5) return {};
  return kWords[accessCode];
}

namespace {
// The exact words both surface tables share, with their side codes.
struct SurfaceWord {
  std::string_view word;
  int32_t side;
};
constexpr SurfaceWord kSurfaceWords[] = {{"TOP", 1},      {"BOTTOM", 2}, {"ALL", 6},
                                         {"INTERNAL", 5}, {"BOTH", 3},   {"NOTAPPLICABLE", 0}};
}  // namespace

std::string gfDRGetsurface(std::string_view text) {
  const std::string t = platform::AsciiUpper(text);
  for (const SurfaceWord& w : kSurfaceWords)
    if (t == w.word) return std::string(w.word);
  if (ContainsAny(t, {"MID", "INNER"})) return "INTERNAL";
  if (t.rfind("TOP", 0) == 0) return "TOP";
  if (t.rfind("BOT", 0) == 0) return "BOTTOM";
  return "NOTAPPLICABLE";
}

int32_t gfDRGetSide(std::string_view text) {
  const std::string t = platform::AsciiUpper(text);
  for (const SurfaceWord& w : kSurfaceWords)
    if (t == w.word) return w.side;
  if (ContainsAny(t, {"MID", "INNER"})) return 5;
  if (ContainsNoCase(t, "TOP")) return 1;
  if (ContainsNoCase(t, "BOTTOM")) return 2;
  return 0;
}

std::string gfDRGetGCLayerType(std::string_view text) {
  const std::string t = platform::AsciiUpper(text);
  if (t.empty()) return "GRAPHIC";
  if (IsOneOf(t,
              {"LEGEND", "GLUE", "SOLDERMASK", "BOARDOUTLINE", "COATINGCOND", "COATINGNONCOND", "CONDUCTOR",
               "COURTYARD", "DIELBASE", "DIELCORE", "DIELPREG", "DIELADHV", "SOLDERBUMP", "PASTEMASK"}))
    return t;
  if (IsOneOf(t, {"PASTE MASK", "SOLDERPASTE"})) return "PASTEMASK";
  if (IsOneOf(t, {"HOLEFILL", "PIN", "COMPONENT", "RESISTIVE", "CAPACITIVE", "PROBE", "REWORK", "FIXTURE",
                  "GRAPHIC"}))
    return t;
  if (t == "TRACE") return "CONDUCTOR";
  if (IsOneOf(t, {"SILKSCREEN", "SILK SCREEN"})) return "LEGEND";
  if (t == "GROUND") return "GROUND";
  if (ContainsNoCase(t, "OUTLINE")) return "BOARDOUTLINE";
  if (IsOneOf(t, {"POWER", "WIREBOND"})) return t;
  if (t == "SOLDER MASK") return "SOLDERMASK";
  if (t == "FABRICATION") return "FABRICATION";
  if (IsOneOf(t, {"TOP", "BOTTOM"}) || ContainsAny(t, {"INNER", "SIGNAL"})) return "CONDUCTOR";
  if (ContainsNoCase(t, "POWER")) return "POWER";
  if (ContainsNoCase(t, "GROUND")) return "GROUND";
  if (ContainsNoCase(t, "COPPER")) return "CONDUCTOR";
  if (ContainsNoCase(t, "SOLDER")) return "SOLDERMASK";
  if (ContainsNoCase(t, "PASTE")) return "PASTEMASK";
  if (ContainsNoCase(t, "DRAWING")) return "GRAPHIC";
  if (ContainsNoCase(t, "SILKSCREEN")) return "LEGEND";
  return "GRAPHIC";
}

int32_t gfDRGetLayerType(std::string_view text) {
  // Layer-type words are CAD words: compared without regard to case like every other table.
  const std::string t = platform::AsciiUpper(text);
  struct Row {
    std::string_view word;
    int32_t code;
  };
  static constexpr Row kRows[] = {
      {"", 0},           {"LEGEND", 4},      {"SILKSCREEN", 4},   {"SILK SCREEN", 4},  {"GLUE", 10},
      {"SOLDERMASK", 5}, {"SOLDER MASK", 5}, {"BOARDOUTLINE", 8}, {"COATINGCOND", 11}, {"COATINGNONCOND", 12},
      {"CONDUCTOR", 0},  {"TRACE", 0},       {"GROUND", 0},       {"POWER", 0},        {"COURTYARD", 13},
      {"DIELBASE", 14},  {"DIELCORE", 15},   {"DIELPREG", 16},    {"DIELADHV", 17},    {"SOLDERBUMP", 18},
      {"PASTEMASK", 6},  {"PASTE MASK", 6},  {"SOLDERPASTE", 6},  {"HOLEFILL", 19},    {"PIN", 20},
      {"COMPONENT", 21}, {"RESISTIVE", 22},  {"CAPACITIVE", 23},  {"PROBE", 24},       {"REWORK", 25},
      {"FIXTURE", 26},   {"GRAPHIC", 27},    {"WIREBOND", 7},     {"FABRICATION", 1},
  };
  for (const Row& r : kRows)
    if (t == r.word) return r.code;
  if (ContainsNoCase(t, "OUTLINE")) return 8;
  return 0;
}

std::string gfDRGetArcDir(std::string_view text) {
  const std::string t = platform::AsciiUpper(text);
  if (ContainsAny(t, {"COUNTER", "CCW", "CCLKW"})) return "CCLKW";
  if (ContainsNoCase(t, "CLOCKWISE") || t == "CW" || ContainsNoCase(t, "CLKW")) return "CLKW";
  return "CCLKW";
}

int32_t gfDRGetSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words,
                                    bool apostrophes) {
  return gfSplitCADWords(line, words, apostrophes, true);
}

namespace {

// The one walk of both splits: hands each word, a piece of the line, to store(std::string_view).
template <typename Store>
void SplitCADWordsWith(std::string_view line, bool apostrophes, bool quoteEndsWord, Store&& store) {
  size_t start = std::string_view::npos;  // first character of the word in progress
  bool inQuote = false;
  bool justOpened = false;
  if (line.find('"') == std::string_view::npos &&
      (!apostrophes || line.find('\'') == std::string_view::npos)) {
    // No quotes: a word runs from a character above blank up to the next blank (other control
    // characters stay in it); control characters between words are skipped.
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
      while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
      if (p == end) break;
      const char* const first = p;
      // Words are short: a plain scan beats a memchr call for each.
      while (p < end && *p != ' ') ++p;
      store(std::string_view(first, static_cast<size_t>(p - first)));
    }
    return;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '"' || (apostrophes && c == '\'')) {
      inQuote = !inQuote;
      if (inQuote) {
        justOpened = true;
        if (quoteEndsWord && start != std::string_view::npos) {
          store(line.substr(start, i - start));
          start = std::string_view::npos;
        }
      } else {
        if (start != std::string_view::npos) {
          store(line.substr(start, i - start));
          start = std::string_view::npos;
        } else if (justOpened) {
          store(std::string_view());
        }
        justOpened = false;
      }
    } else if (c == ' ') {
      if (!inQuote && start != std::string_view::npos) {
        store(line.substr(start, i - start));
        start = std::string_view::npos;
      }
    } else if (c > 32) {
      if (start == std::string_view::npos) start = i;
    }
  }
  if (start != std::string_view::npos) store(line.substr(start));
}

}  // namespace

int32_t gfSplitCADWordsInto(std::string_view line, std::vector<std::string>& words, bool apostrophes,
                            bool quoteEndsWord) {
  size_t n = 0;
  // Slots already there are assigned, so that their storage is used again.
  SplitCADWordsWith(line, apostrophes, quoteEndsWord, [&](std::string_view text) {
    if (n < words.size())
      words[n].assign(text.data(), text.size());
    else
      words.emplace_back(text);
    ++n;
  });
  return static_cast<int32_t>(n);
}

int32_t gfSplitCADWordViews(std::string_view line, std::vector<std::string_view>& words, bool apostrophes,
                            bool quoteEndsWord) {
  words.clear();
  SplitCADWordsWith(line, apostrophes, quoteEndsWord, [&](std::string_view text) { words.push_back(text); });
  return static_cast<int32_t>(words.size());
}

int32_t gfSplitCADWords(std::string_view line, std::vector<std::string>& words, bool apostrophes,
                        bool quoteEndsWord) {
  words.clear();
  const int32_t n = gfSplitCADWordsInto(line, words, apostrophes, quoteEndsWord);
  if (n == 0) words.assign(13, std::string());
  return n;
}

void gsDRGetPartPin(std::string_view text, std::string& partName, std::string& pinName) {
  const std::string_view t = platform::TrimBlanks(text);
  char separator = 0;
  if (t.find('.') != std::string_view::npos)
    separator = '.';
  else if (t.find('-') != std::string_view::npos)
    separator = '-';
  if (!separator) {
    partName = std::string(t);
    return;
  }
  const size_t first = t.find(separator);
  const size_t second = t.find(separator, first + 1);
  partName = std::string(platform::TrimBlanks(t.substr(0, first)));
  std::string pin(platform::TrimBlanks(
      t.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1)));
  const size_t blank = pin.find(' ');
  if (blank != std::string::npos) pin.erase(blank);
  std::string cleaned;
  for (char c : pin)
    if (c != ';') cleaned += c;
  pinName = std::string(platform::TrimBlanks(cleaned));
}

std::string gfDRTrimQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"' && c != '\'') out += c;
  return out;
}

namespace {
bool LocaleNumber(std::string_view text, double& value) {
  return qsb::TryParseLocaleDouble(platform::TrimBlanks(text), value);
}
bool FitsAfterRounding(std::string_view text, double low, double high) {
  double v = 0;
  if (!LocaleNumber(text, v)) return false;
  const double r = platform::RoundHalfEven(v);
  return r >= low && r <= high;
}
}  // namespace

bool gfDRIsInt(std::string_view text) { return FitsAfterRounding(text, -32768.0, 32767.0); }

bool gfDRIsLong(std::string_view text) { return FitsAfterRounding(text, -2147483648.0, 2147483647.0); }

bool gfDRIsSng(std::string_view text) {
  double v = 0;
  return LocaleNumber(text, v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

float gfDRGetSingleValue(std::string_view text) {
  double v = 0;
  return LocaleNumber(text, v) ? gfDRSingle(v) : 0.0f;
}

float gfDRSingle(double value) {
  float out = 0;
  return platform::TryNarrowToSingle(value, out) ? out : 0.0f;
}

// The readers' unit factors are the single constants the CAD files were written with, not the
// exact ratios of the control library's conversion: products are taken wide and rounded once.
float gfDRConvUnits(float value, int32_t fromUnits, int32_t toUnits) {
  if (fromUnits == toUnits) return value;
  if (fromUnits < 0 || fromUnits > 4 || toUnits < 0 || toUnits > 4) return 0;
  const double inchToCm = 2.54f;
  const double inchToMm = 25.4f;
  const double mmToInch = 0.03937008f;
  const double umToInch = 0.00003937008f;
  const double v = value;
  double r = 0;
  switch (fromUnits * 10 + toUnits) {
    case 1: r = v * inchToCm; break;  // inch -> cm
    case 2: r = v * 1000; break;      // inch -> mil
    case 3: r = v * inchToMm; break;  // inch -> mm
    case 4: r = v * 25400; break;     // inch -> um
    case 10: r = v / inchToCm; break;  // cm -> inch
    case 12: r = v * 1000 / inchToCm; break;
    case 13: r = v * 10; break;
    case 14: r = v * 10000; break;
    case 20: r = v / 1000; break;  // mil -> inch
    case 21: r = v / 1000 * inchToCm; break;
    case 23: r = v / 1000 * inchToMm; break;
    case 24: r = v / 1000 * 25400; break;
    case 30: r = v * mmToInch; break;  // mm -> inch
    case 31: r = v / 10; break;
    case 32: r = v * mmToInch * 1000; break;
    case 34: r = v * 1000; break;
    case 40: r = v * umToInch; break;  // um -> inch
    case 41: r = v / 10000; break;
    case 42: r = v * umToInch * 1000; break;
    case 43: r = v / 1000; break;
  }
  float out = 0;
  if (!platform::TryNarrowToSingle(r, out))
    platform::Raise(platform::err::kOverflow, "gfDRConvUnits");
  return out;
}

double gfDRLeadingValue(std::string_view text) {
  // The leading number stops at the first character that cannot continue it; blanks inside do
  // not join two numbers here.
  const std::string_view t = platform::TrimBlanks(text);
  size_t end = 0;
  while (end < t.size() && t[end] != ' ') ++end;
  return platform::LeadingNumber(t.substr(0, end));
}

std::string gfDRBuildXYString(std::string_view x, std::string_view y) {
  std::string out;
  out.reserve(x.size() + y.size() + 3);
  out += '(';
  out += x;
  out += ',';
  const size_t yStart = out.size();
  out += y;
  out += ')';
  for (size_t i = 1; i < yStart - 1; ++i)
    if (out[i] == ',') out[i] = '.';
  for (size_t i = yStart; i + 1 < out.size(); ++i)
    if (out[i] == ',') out[i] = '.';
  return out;
}

namespace {
bool KeepsRotation(std::string_view rotation) {
  const double r = gfDRLeadingValue(rotation);
  return r != 0.0 && r != 360.0;
}
}  // namespace

std::string gfDRBuildPositionString(std::string_view x, std::string_view y, std::string_view rotation) {
  std::string out = gfDRBuildXYString(x, y);
  if (KeepsRotation(rotation)) {
    out += ',';
    out += rotation;
  }
  return out;
}

std::string gfDRBuildPlaceString(std::string_view x, std::string_view y, std::string_view rotation,
                                 std::string_view mirror) {
  std::string out = gfDRBuildXYString(x, y);
  if (KeepsRotation(rotation)) {
    out += ',';
    out += rotation;
  } else if (!mirror.empty()) {
    out += ",0";
  }
  if (!mirror.empty()) {
    out += ',';
    out += mirror;
  }
  return out;
}

std::string gfDRNumberText(float value) {
  std::string s = platform::FormatSingle(value);
  ReplaceAll(s, ',', '.');
  return s;
}

void gfDRAppendPosition(std::string& out, float x, float y, float rotation) {
  // The number texts use "." always, so no comma needs turning into a point.
  out.assign(1, '(');
  platform::AppendSingle(out, x);
  out += ',';
  platform::AppendSingle(out, y);
  out += ')';
  const size_t end = out.size();
  out += ',';
  platform::AppendSingle(out, rotation);
  if (!KeepsRotation(std::string_view(out).substr(end + 1))) out.resize(end);
}

std::string gfDRBuildXYStringFromSingle(float x, float y) {
  auto round4 = [](float v) {
    float rounded = v;
    return platform::TryNarrowToSingle(platform::RoundHalfEven(static_cast<double>(v) * 10000.0) / 10000.0, rounded)
               ? rounded
               : v;
  };
  return gfDRBuildXYString(gfDRNumberText(round4(x)), gfDRNumberText(round4(y)));
}

}  // namespace qdr
