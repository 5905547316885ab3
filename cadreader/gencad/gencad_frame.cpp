#include "cadreader/gencad/gencad_frame.h"

#include <cmath>
#include <exception>
#include <initializer_list>

#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {
const std::string kEmpty;
}  // namespace

const std::string& Block::Line() const {
  return cursor >= 0 && static_cast<size_t>(cursor) < lines.size() ? lines[static_cast<size_t>(cursor)]
                                                                   : kEmpty;
}

void Words::Split(std::string_view line) { count_ = gfSplitCADWordsInto(line, words_, false, false); }

const std::string& Words::Param(int32_t index) const {
  return index >= 0 && index < count_ ? words_[static_cast<size_t>(index)] : kEmpty;
}

const std::string& Words::At(int32_t index) const {
  if (index < 0 || index >= count_) Fail("missing word");
  return words_[static_cast<size_t>(index)];
}

bool Words::Is(int32_t index, std::string_view word) const {
  return platform::EqualsNoCase(Param(index), word);
}

bool NextBlock(Block& block) {
  auto reader = ImportContext().gFileReader;
  block.cursor = 0;
  if (!reader || !reader->GetLines(block.lines)) {
    block.lines.clear();
    return false;
  }
  return true;
}

void LogSyntaxError(const Block& block, const char* section) {
  gsDRLogError("Syntax Error", section, block.lines, block.cursor);
}

void Fail(const char* what) { throw platform::Error(platform::err::kInvalidArgument, "GenCAD", what); }

// ---- Text and value helpers ----

int32_t pfGetSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words, bool apostrophes) {
  return gfSplitCADWords(line, words, apostrophes, false);
}

std::string pfGetParam(int32_t index, const std::vector<std::string>& words) {
  return index >= 0 && static_cast<size_t>(index) < words.size() ? words[static_cast<size_t>(index)]
                                                                 : std::string();
}

std::string pfTrimQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

std::string pfRemoveNonAsciiChrs(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"') continue;
    if (c < 32 || c > 126) break;
    out += ch;
  }
  return out;
}

bool pfIsLong(std::string_view text) { return gfDRIsLong(text); }
bool IsSng(std::string_view text) { return gfDRIsSng(text); }
float pfConvToSng(std::string_view text) { return gfDRGetSingleValue(text); }
std::string pfConvValueToLocale(std::string_view text) { return qdr::pfConvValueToLocale(text); }

namespace {
void EraseAllNoCase(std::string& text, std::string_view what) {
  for (size_t at; (at = platform::FindNoCase(text, what)) != std::string::npos;) text.erase(at, what.size());
}
}  // namespace

void psGetPlusMinusTolVals(std::string_view text, float& plus, float& minus) {
  std::string t(platform::TrimBlanks(text));
  if (t.empty()) return;
  // Lower-case unit letters go as the upper-case ones do; the library's parser then reads it.
  for (std::string_view w : {"+/-", "%", "V", "MA", "A"}) EraseAllNoCase(t, w);
  std::string factorWord;
  if (platform::ContainsNoCase(t, "PPM")) {
    EraseAllNoCase(t, "PPM");
    factorWord = "PPM";
  } else {
    EraseAllNoCase(t, "PCT");
  }
  qdr::gsGetPlusMinusTolVals(t + factorWord, plus, minus);
}

float pfConvPartEngNotation(std::string_view text) {
  struct Letter {
    char upper;
    float factor;
  };
  // Upper-case letters first, as written; lower-case r, n, u, p and k are read the same way
  // (a lower-case m is milli, never mega, so it is left to the suffix rules).
  static constexpr Letter kLetters[] = {{'R', 1.0f}, {'N', 1e-9f},  {'U', 1e-6f},
                                        {'M', 1e6f}, {'P', 1e-12f}, {'K', 1e3f}};
  std::string t(text);
  const Letter* found = nullptr;
  for (const Letter& l : kLetters)
    if (t.find(l.upper) != std::string::npos) {
      found = &l;
      break;
    }
  if (!found)
    for (const Letter& l : kLetters)
      if (l.upper != 'M' && t.find(platform::AsciiToLower(l.upper)) != std::string::npos) {
        found = &l;
        break;
      }
  if (!found) return 0;
  const char upper = found->upper;
  auto isL = [&](char c) { return platform::AsciiToUpper(c) == upper; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string sep = ImportContext().gsvDecimalSeparator;
  bool between = false;
  for (size_t i = 1; i + 1 < t.size(); ++i)
    if (isL(t[i]) && digit(t[i - 1]) && digit(t[i + 1])) between = true;
  std::string r;
  if (between || (t.size() >= 2 && isL(t[0]) && digit(t[1]))) {
    for (char c : t) r += isL(c) ? sep : std::string(1, c);
  } else if (t.size() >= 2 && isL(t.back()) && digit(t[t.size() - 2])) {
    r = t.substr(0, t.size() - 1);
  } else {
    return 0;
  }
  if (!IsSng(r)) return 0;
  return pfConvToSng(r) * found->factor;
}

float ConvEngFormatToSng(std::string_view text) {
  try {
    std::string t = pfConvValueToLocale(text);
    // Unit words are no prefix letters ("100 Ohm", "10 Farad", "10 Henry").
    for (std::string_view unit : {"Ohm", "Farad", "Henry"}) {
      const size_t at = platform::FindNoCase(t, unit);
      if (at != std::string::npos) t = std::string(platform::TrimBlanks(t.substr(0, at)));
    }
    const float letter = pfConvPartEngNotation(t);
    if (letter != 0) return letter;
    struct Suffix {
      char c;
      bool anyCase;
      float factor;
    };
    static constexpr Suffix kSuffixes[] = {{'K', true, 1000.0f},        {'m', false, 0.001f},
                                           {'M', true, 1e6f},           {'u', true, 1.0000001e-6f},
                                           {'n', true, 1.0000002e-9f},  {'p', true, 1.0000002e-12f},
                                           {'f', true, 1.0000002e-15f}, {'\xB5', false, 1.0000001e-6f}};
    for (const Suffix& s : kSuffixes) {
      size_t at = t.find(s.c);
      if (s.anyCase) {
        const size_t other = t.find(s.c >= 'a' ? platform::AsciiToUpper(s.c) : platform::AsciiToLower(s.c));
        if (other < at) at = other;
      }
      if (at == std::string::npos) continue;
      const std::string before(platform::TrimBlanks(t.substr(0, at)));
      const float number = IsSng(before) ? pfConvToSng(before) : static_cast<float>(gfDRLeadingValue(before));
      return number * s.factor;
    }
    if (IsSng(t)) return pfConvToSng(t);
    return static_cast<float>(gfDRLeadingValue(t));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string pfDefaultDrillDiam(const qsb::Header* header) {
  const float factor = header ? header->ConversionFactor() : 1.0f;
  if (!(factor > 0)) return gfDRNumberText(0.008f);
  const double v = platform::RoundHalfEven(0.008 / static_cast<double>(factor) * 100000.0) / 100000.0;
  return gfDRNumberText(static_cast<float>(v));
}

std::string GetUnits(std::string_view word) {
  struct Row {
    std::string_view word;
    const char* unit;
  };
  // MM100 is hundredths of a millimetre: the header's user millimetres with a grid of 100.
  static constexpr Row kRows[] = {{"INCH", "INCH"},
                                  {"MM", "MM"},
                                  {"UM", "UM"},
                                  {"USERM", "USERM"},
                                  {"MM100", "USERMM"},
                                  {"THOU", "THOU"},
                                  {"THOU10", "THOU10"},
                                  {"USERCM", "USERCM"},
                                  {"USERMM", "USERMM"},
                                  {"USERUM", "UM"},
                                  {"USERINCH", "USERINCH"},
                                  {"USER", "USERINCH"}};
  for (const Row& r : kRows)
    if (platform::EqualsNoCase(word, r.word)) return r.unit;
  return {};
}

void psSetLocale() { psSetDecimalSeparator(); }

}  // namespace qdr::gencad
