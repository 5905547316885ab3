/*
 * Turns the text of ODB++ records into fields, numbers and the texts the board model takes. A line
 * is split by pfGetSpaceDelimitedParams; its fields are then read through Field, IndexField and
 * their relatives, which throw RecordError on bad input, while the pf tests and InchNumber report
 * failure by returning false. Lengths are multiplied by ODB().UnitFactor, shared state that
 * psSetUnits writes, so a units record has to be applied before InchText, InchNumber or
 * InchPosition read the lengths it governs.
 */
#include "cadreader/odb/odb_words.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cadreader/odb/odb_state.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

int32_t pfGetSpaceDelimitedParams(const std::string& line, std::vector<std::string>& fields,
                                  bool apostrophes) {
  // A lone double quote counts as a blank: the line is copied only then.
  std::string blanked;
  // A quote that never closes would keep the blanks after it from splitting. With it blanked, A "B
  // C gives the three fields A, B and C.
  const size_t first = line.find('"');
  if (first != std::string::npos && line.find('"', first + 1) == std::string::npos) {
    blanked = line;
    for (char& c : blanked)
      if (c == '"') c = ' ';
  }
  // An empty `blanked` means that no copy was made: a copied line holds at least the quote's
  // place, so it cannot be empty.
  const std::string& text = blanked.empty() ? line : blanked;
  // The fields are written over the list's strings, which keeps their storage from line to line.
  size_t count = 0;
  auto emit = [&](size_t from, size_t length) {
    if (count < fields.size())
      fields[count].assign(text, from, length);
    else
      fields.emplace_back(text, from, length);
    ++count;
  };
  bool quoted = false;
  size_t start = std::string::npos;  // first character of the started token
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The quote itself does not start a token; the first non-blank after it does. Blanks just
    // inside the opening quote are therefore dropped, while those before the closing one are kept.
    // A token already begun when the quote opens runs on to the closing quote.
    if (c == '"' || (apostrophes && c == '\'')) {
      if (!quoted) {
        quoted = true;
      } else {
        quoted = false;
        // An empty quoted run still yields an empty field, so the fields after it keep their
        // positions.
        if (start == std::string::npos)
          emit(0, 0);
        else
          emit(start, i - start);
        start = std::string::npos;
      }
      continue;
    }
    if (c == ' ') {
      if (!quoted && start != std::string::npos) {
        emit(start, i - start);
        start = std::string::npos;
      }
      continue;
    }
    // Control characters such as a tab or carriage return cannot start a token, but inside one
    // they are kept, since a blank or a closing quote is what ends it.
    if (c > 32 && start == std::string::npos) start = i;
  }
  if (start != std::string::npos) emit(start, text.size() - start);
  if (count == 0) {
    // Here the list's size differs from the returned count: Field then gives "" for indexes 0 to
    // 12 instead of throwing.
    fields.assign(13, std::string());
    return 0;
  }
  // Drops strings left over from an earlier, longer line.
  fields.resize(count);
  return static_cast<int32_t>(count);
}

bool pfIsSng(const std::string& text) {
  double value = 0;
  // The range is tested on the double: "1e39" parses but is beyond a float, so it fails.
  return platform::TryParseDouble(text, value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool pfIsInt(const std::string& text) {
  double value = 0;
  if (!platform::TryParseDouble(text, value)) return false;
  // Rounding comes before the range test: 32767.4 passes, while 32767.5 rounds to 32768 and fails.
  // Callers rely on this when they cast the rounded value to an integer.
  const double rounded = platform::RoundHalfEven(value);
  return rounded >= -32768 && rounded <= 32767;
}

namespace {

std::string PointDecimal(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

}  // namespace

std::string pfBuildPositionString(const std::string& x, const std::string& y, const std::string& rotation) {
  std::string out = "(" + PointDecimal(x) + "," + PointDecimal(y) + ")";
  const double value = platform::LeadingNumber(PointDecimal(rotation));
  if (value != 0 && value != 360) out += "," + platform::FormatDouble(std::round(value * 10000.0) / 10000.0);
  return out;
}

std::string pfDRBuildPlaceString(const std::string& x, const std::string& y, const std::string& rotation,
                                 const std::string& mirror) {
  std::string out = pfBuildPositionString(x, y, rotation);
  if (!mirror.empty()) {
    const double value = platform::LeadingNumber(PointDecimal(rotation));
    // The same test by which pfBuildPositionString leaves the rotation out; change both together.
    // It keeps the mirror word in third place: "1", "2", "0" and "MirrorY" give "(1,2),0,MirrorY".
    if (value == 0 || value == 360) out += ",0";
    out += "," + mirror;
  }
  return out;
}

void psGetPadRotMirror(const std::string& code, std::string& rotation, std::string& mirror) {
  static const char* const kRotations[] = {"0", "270", "180", "90"};
  mirror.clear();
  if (!pfIsInt(code)) {
    rotation = "0";
    return;
  }
  const int32_t n = static_cast<int32_t>(platform::RoundHalfEven(platform::TextToDouble(code)));
  // A whole number outside 0 to 7 leaves `rotation` as the caller passed it, with `mirror` already
  // cleared.
  if (n < 0 || n > 7) return;
  // The low part of the code picks the angle and codes from 4 up add the mirror: 5 gives "270" and
  // "MirrorY".
  rotation = kRotations[n % 4];
  if (n >= 4) mirror = "MirrorY";
}

std::string pfGetCCWRot(float angle) {
  // 90 becomes 270, -90 becomes 90, and both 0 and 360 become 0. The result is not wrapped, so 450
  // gives -90.
  double value = angle > 0 ? 360.0 - angle : angle < 0 ? -static_cast<double>(angle) : 0.0;
  return platform::FormatDouble(std::round(value * 1000.0) / 1000.0);
}

qsb::qviLayerTypes pfGetLayerType(const std::string& type) {
  using qsb::qviLayerTypes;
  if (type.empty()) return qviLayerTypes::qvLTTrace;
  const std::string t = platform::AsciiUpper(type);
  if (t == "SILK_SCREEN") return qviLayerTypes::qvLTSilkScreen;
  if (t == "SOLDER_MASK") return qviLayerTypes::qvLTSolderMask;
  if (t == "SIGNAL" || t == "MIXED") return qviLayerTypes::qvLTTrace;
  if (t == "SOLDER_PASTE" || t == "PASTE MASK") return qviLayerTypes::qvLTPasteMask;
  if (t == "COMPONENT") return qviLayerTypes::qvLTCOMPONENT;
  // These partial matches run after the exact words, and their order decides mixed names:
  // "DRILL_GROUND" is graphic because DRILL is tried before GROUND.
  if (t.find("DOCUMENT") != std::string::npos || t.find("DRILL") != std::string::npos)
    return qviLayerTypes::qvLTGRAPHIC;
  if (t.find("POWER") != std::string::npos || t.find("GROUND") != std::string::npos)
    return qviLayerTypes::qvLTTrace;
  return qviLayerTypes::qvLTGRAPHIC;
}

double UnitWordFactor(const std::string& word) {
  const std::string w = platform::AsciiUpper(word);
  if (w == "MM") return 1.0 / 25.4;
  if (w == "UM") return 1.0 / 25400.0;
  if (w == "MILS") return 0.001;
  return 1.0;
}

void psSetUnits(const std::string& word) { ODB().UnitFactor = UnitWordFactor(word); }

bool UnitsRecord(const std::vector<std::string>& fields, std::string& word) {
  if (fields.empty()) return false;
  if (platform::EqualsNoCase(fields[0], "U")) {
    // A "U" record without a word throws from Field; it does not count as some other record.
    word = Field(fields, 1);
    return true;
  }
  if (platform::StartsWithNoCase(fields[0], "UNITS=")) {
    // Skips the six characters of "UNITS=", so "UNITS=MM" gives "MM".
    word = fields[0].substr(6);
    return true;
  }
  return false;
}

const std::string& Field(const std::vector<std::string>& fields, size_t index) {
  if (index >= fields.size()) throw RecordError("Missing Field");
  return fields[index];
}

int32_t IndexField(const std::string& text) {
  int32_t value = 0;
  if (!platform::TryParseInt32(text, value)) throw RecordError("Not A Number");
  return value;
}

int32_t TableNumber(const std::string& field, char mark) {
  std::string number = field;
  number.erase(std::remove(number.begin(), number.end(), mark), number.end());
  return IndexField(number);
}

int32_t IndexAfter(const std::string& text) {
  const int32_t value = IndexField(text);
  // Tested before the addition, because adding 1 to the largest int32_t would overflow.
  if (value == std::numeric_limits<int32_t>::max()) throw RecordError("Not A Number");
  return value + 1;
}

double NumberField(const std::string& text) { return platform::LeadingNumber(PointDecimal(text)); }

float SingleField(double value) {
  float out = 0;
  if (!platform::TryNarrowToSingle(value, out)) throw RecordError("Not A Number");
  return out;
}

std::string BeforeSemicolon(const std::string& text) {
  // Without a semicolon, find gives npos and substr takes the whole text.
  return std::string(platform::TrimBlanks(text.substr(0, text.find(';'))));
}

std::string NumberText(double value) {
  // Whole micro-inches are more than any board needs and keep the texts short.
  return platform::FormatDouble(std::round(value * 1e7) / 1e7);
}

std::string InchText(const std::string& field) { return NumberText(NumberField(field) * ODB().UnitFactor); }

bool InchNumber(const std::string& field, double& value) {
  // NumberText's value is a whole number of 1e-7 inch: below 1e8 inches it has at most 15
  // digits, which its text keeps exactly, so reading the text back gives this very double.
  const double rounded = std::round(NumberField(field) * ODB().UnitFactor * 1e7) / 1e7;
  // On false, `value` is left untouched, so the caller can still turn to InchText.
  if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e8) return false;
  value = rounded;
  return true;
}

std::string InchPosition(const std::string& x, const std::string& y) {
  return "(" + InchText(x) + "," + InchText(y) + ")";
}

bool pfFindAttribute(const std::string& record, const std::string& name, const NameTable& table,
                     std::string* value) {
  const size_t first = record.find(';');
  if (first == std::string::npos) return false;
  const size_t second = record.find(';', first + 1);
  const std::string part =
      record.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  size_t start = 0;
  // Each pass moves `start` past a comma, or to one beyond the end after the last piece, which
  // ends the loop. An empty attribute part is thus examined once, as one empty piece.
  while (start <= part.size()) {
    size_t end = part.find(',', start);
    if (end == std::string::npos) end = part.size();
    const std::string piece = part.substr(start, end - start);
    start = end + 1;
    const size_t eq = piece.find('=');
    const std::string key = piece.substr(0, eq);
    // A piece without a 16-bit key is passed over, which also keeps the cast below in range.
    if (!pfIsInt(key)) continue;
    const int32_t n = static_cast<int32_t>(platform::RoundHalfEven(platform::TextToDouble(key)));
    auto it = table.find(n);
    if (it == table.end() || !platform::EqualsNoCase(it->second, name)) continue;
    // An attribute written without "=" is found with an empty value: in "0=2,3", number 0 has the
    // value "2" and number 3 has "".
    if (value) *value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
    return true;
  }
  return false;
}

std::string NameOf(const NameTable& table, int32_t number) {
  auto it = table.find(number);
  return it == table.end() ? std::string() : it->second;
}

std::string ArcDirection(const std::string& flag) {
  return platform::EqualsNoCase(flag, "Y") ? "CLKW" : "CCLKW";
}

}  // namespace qdr::odb
