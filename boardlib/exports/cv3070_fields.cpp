// The 3070 board file writer: part classification, listing rules, name quoting, columns and the
// texts of the value, tolerance, limit, not-tested and comment fields.
#include <charconv>
#include <cmath>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/cv3070_writer_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"

namespace qsb {

namespace {

using platform::EqualsNoCase;

// One row of the table that turns a part type into the word by which a device section picks its
// parts.
struct TypeWord {
  const char* type;
  const char* word;
  int32_t fewPins;  // the word holds up to this pin count, else "Pin Library"; 0 for any count
};

// Types are compared whole and without regard to case, and the first match wins. No section asks
// for the word Undefined, so OTHER parts are left for the closing UNDEFINED section, just like
// types that are not in the table.
constexpr TypeWord kTypeWords[] = {
    {"CAP", "Capacitor", 2},      {"VCAP", "Capacitor", 2},     {"FABCAP", "Capacitor", 2},
    {"TCAP", "Capacitor", 2},     {"PCAP", "Capacitor", 2},     {"CPCK", "Capacitor", 2},
    {"RES", "Resistor", 2},       {"FABRES", "Resistor", 2},    {"VRES", "Potentiometer", 0},
    {"RPCK", "Pin Library", 0},   {"DPCK", "Diode", 2},         {"LEDPCK", "Diode", 2},
    {"FUSE", "Fuse", 0},          {"JUMPER", "Jumper", 0},      {"IND", "Inductor", 0},
    {"VIND", "Inductor", 0},      {"XTAL", "Crystal", 0},       {"LOGIC", "Pin Library", 0},
    {"NFET", "FET", 3},           {"PFET", "FET", 3},           {"NJFET", "FET", 3},
    {"PJFET", "FET", 3},          {"PNP", "Transistor", 3},     {"NPN", "Transistor", 3},
    {"DIODE", "Diode", 2},        {"LED", "Diode", 2},          {"ZENER", "Zener", 0},
    {"SWITCH", "Switch", 0},      {"CONN", "Connector", 0},     {"SCR", "Pin Library", 0},
    {"BRIDGE", "Pin Library", 0}, {"ANALOG", "Pin Library", 0}, {"HYBRID", "Pin Library", 0},
    {"RELAY", "Pin Library", 0},  {"OPAMP", "Pin Library", 0},  {"OPTO", "Pin Library", 0},
    {"VR", "Pin Library", 0},     {"XFMR", "Pin Library", 0},   {"DIAC", "Pin Library", 0},
    {"SOCKET", "Pin Library", 0}, {"TRIAC", "Pin Library", 0},  {"OTHER", "Undefined", 0}};

// Tests ASCII digits only, independent of the locale and well defined for negative char values,
// unlike std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A float's shortest text in plain decimal ("." and no exponent).
std::string PlainText(float value) {
  if (value == 0.0f) return "0";
  // The longest fixed text of a finite float stays below 50 characters, so 64 are enough.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buffer, r.ptr);
}

// Digits and points only.
std::string DigitsAndPoints(std::string_view text) {
  // Signs and percent marks fall away: "+10%" becomes "10" and "-5%" becomes "5".
  std::string kept;
  for (char c : text)
    if (IsDigit(c) || c == '.') kept += c;
  return kept;
}

// The device value a part's fields read: the first for an inductor or a device of one value,
// else the last. None when the part has no device or the device no value.
std::shared_ptr<CircuitValue> FieldValue(const Part& part) {
  const auto& device = part.Device();
  if (!device || device->ValueCount() < 1) return nullptr;
  // A resistor device with three values is read at 3, an inductor with two at 1; the inductor's
  // other value is left to pfInductorSecondValue.
  const int32_t index =
      EqualsNoCase(device->DeviceType(), "IND") || device->ValueCount() == 1 ? 1 : device->ValueCount();
  auto value = device->MeasuredValue(index);
  // Throwing here keeps the null result for one meaning: there is no device or it has no value.
  if (!value) throw platform::Error(9, "cv3070", "Subscript out of range");
  return value;
}

}  // namespace

// RES with 2 pins gives Resistor and with 8 pins gives Pin Library, while FUSE gives Fuse for any
// count. An unknown type gives an empty word.
std::string pfSectionWord(std::string_view partType, int32_t pinCount) {
  for (const TypeWord& t : kTypeWords) {
    if (!EqualsNoCase(partType, t.type)) continue;
    if (t.fewPins > 0 && pinCount > t.fewPins) return "Pin Library";
    return t.word;
  }
  return {};
}

// A name such as R.1 must be quoted because the point also separates part and pin in a node name.
// An empty name comes back unchanged.
std::string pfQuoteIfSpecial(const std::string& name) {
  if (name.find_first_of(". *\\/~#,") != std::string::npos || (!name.empty() && name[0] == '-'))
    return "\"" + name + "\"";
  return name;
}

std::string pfCleanNumberText(double value) {
  // Zero, NaN and infinity all become "0".
  if (value == 0.0 || !std::isfinite(value)) return "0";
  std::string text = gfConvSngToEngStr(static_cast<float>(value));
  // The value fields take no exponent, so such a text is replaced by plain decimal digits.
  if (text.find_first_of("Ee") != std::string::npos) text = PlainText(static_cast<float>(value));
  // The result uses a point whatever decimal separator the formatter put in.
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

// Reduces a free value text to a number with at most one multiplier letter. The walk keeps digits
// and points, passes over unknown characters and stops after the first multiplier: "10 kOhm" loses
// its unit, keeps "10", stops at the k and returns "10k". A text without any usable character
// returns "**".
std::string pfCleanValueText(std::string_view input) {
  std::string text(input);
  // Unit words go first.
  for (size_t at; (at = platform::FindNoCase(text, "Ohm")) != std::string::npos;) text.erase(at, 3);
  // A number in exponent form is read as the number it is, not as its characters.
  if (text.find_first_of("Ee") != std::string::npos) {
    double number = 0;
    // "1e3" is handled here as 1000. A text that has an E but is no number goes on to the walk
    // below.
    if (platform::TryParseDouble(text, number)) return pfCleanNumberText(number);
  }
  std::string kept;
  char letter = 0;
  size_t i = 0;
  // The increment still runs after a letter is found, so i then points just behind it, where the
  // fraction of 4K7 begins.
  for (; i < text.size() && letter == 0; ++i) {
    const char c = text[i];
    const bool pointKept = kept.find('.') != std::string::npos;
    if (IsDigit(c)) {
      kept += c;
    } else if (c == '.') {
      kept += c;
    } else if (c == ',') {
      // The machine's decimal comma; elsewhere a comma groups thousands ("2,200").
      if (platform::Services().decimalSeparator == ',' && !pointKept) kept += '.';
    } else if (c == '-') {
      // A minus counts as a sign only as the very first character; later ones are dropped as
      // dashes.
      if (i == 0) kept += c;
    } else if ((c == 'R' || c == 'r') && !pointKept && !kept.empty() && i + 1 < text.size() &&
               IsDigit(text[i + 1])) {
      kept += '.';  // 1R5: the letter stands for the point
    } else {
      switch (c) {
        case 'K':
        case 'k': letter = 'k'; break;
        case 'N':
        case 'n': letter = 'n'; break;
        case 'U':
        case 'u': letter = 'u'; break;
        // M and m must keep their case, as mega and milli differ by a factor of a billion; the
        // other multipliers are written in lower case.
        case 'M': letter = 'M'; break;
        case 'm': letter = 'm'; break;
        case 'P':
        case 'p': letter = 'p'; break;
        default: break;
      }
    }
  }
  // "**" is the mark for a missing value, which pfNotTestedMark turns into NT.
  if (kept.empty()) return "**";
  if (letter != 0) {
    // 4K7: the digits after the letter are the fraction.
    if (kept.find('.') == std::string::npos && i < text.size() && IsDigit(text[i])) {
      // Only the digits directly behind the letter are taken: "4K7 5%" gives 4.7k, and the 5 is
      // ignored.
      std::string fraction;
      for (size_t j = i; j < text.size() && IsDigit(text[j]); ++j) fraction += text[j];
      kept += "." + fraction;
    }
    return kept + letter;
  }
  double number = 0;
  // A plain number is rewritten in the same form as device values. Zero and texts that do not
  // parse are returned as they were kept.
  if (platform::TryParseDouble(kept, number) && number != 0.0) return pfCleanNumberText(number);
  return kept;
}

namespace {
ValueTextReader& RegisteredValueTextReader() {
  // A function-local static is initialised on first use, so a reader may be registered during
  // static initialisation of another source file.
  static ValueTextReader reader = nullptr;
  return reader;
}
}  // namespace

// The latest registration replaces the earlier one, and a null reader switches the check in
// pfValueText off.
void gsRegisterValueTextReader(ValueTextReader reader) { RegisteredValueTextReader() = reader; }

// The device value comes first; a value of 0 counts as not set and falls back to the part's own
// text. A text the reader refuses is emptied and so comes out as "**".
std::string pfValueText(Part& part) {
  std::string text;
  if (const auto value = FieldValue(part); value && value->Value() != 0.0f) {
    text = gfConvSngToEngStr(value->Value());
  } else {
    text = part.Value();
    // A rating after the value ("100nF 50V", "100nF/50V") is no part code: the reader is asked
    // about the value's own first word, so only a text like R0402_10K_1%_0.0625W is cleared.
    const std::string firstWord = text.substr(0, text.find_first_of(" /"));
    if (const ValueTextReader reader = RegisteredValueTextReader(); reader && !reader(firstWord)) text.clear();
  }
  return pfCleanValueText(text);
}

// Fills both fields from the first source that has something: the device's tolerances, then the
// part's tolerance text, then "**". A device whose pTol is 0 therefore still lets the text be
// read.
void psTolerances(Part& part, std::string& upper, std::string& lower) {
  upper.clear(), lower.clear();
  if (part.Device()) {
    if (const auto value = FieldValue(part); value && value->pTol() != 0.0f) {
      upper = DigitsAndPoints(PlainText(value->pTol()));
      // A missing lower tolerance means a symmetric one: pTol 5 with nTol 0 gives 5 and 5.
      lower = value->nTol() != 0.0f ? DigitsAndPoints(PlainText(value->nTol())) : upper;
    }
  }
  if (upper.empty()) {
    const std::string tolerance = part.Tolerance();
    if (!tolerance.empty()) {
      const size_t comma = tolerance.find(',');
      if (comma == std::string::npos) {
        upper = lower = DigitsAndPoints(tolerance);
      } else {
        // In "10,5,x" the upper is 10 and the lower 5; whatever follows a second comma is ignored.
        const size_t next = tolerance.find(',', comma + 1);
        upper = DigitsAndPoints(tolerance.substr(0, comma));
        lower =
            DigitsAndPoints(tolerance.substr(comma + 1, next == std::string::npos ? next : next - comma - 1));
      }
    }
  }
  if (upper.empty()) upper = lower = "**";
}

// Gives absolute limits, not percentages. Unlike psTolerances, an nTol of 0 is taken literally, so
// the lower limit is then the value itself.
void psDiodeLimits(Part& part, std::string& upper, std::string& lower) {
  upper.clear(), lower.clear();
  if (part.Device()) {
    if (const auto value = FieldValue(part); value && value->Value() != 0.0f) {
      const double x = value->Value();
      // A DIODE value counts only between 0 and 10, exclusive; LEDs and other types take any
      // nonzero value. A refused value leaves "**", which marks the diode line NT.
      if (!EqualsNoCase(part.PartType(), "DIODE") || (x > 0 && x < 10)) {
        // With x = 0.7 and both tolerances at 10, the limits before formatting are 0.77 and 0.63.
        upper = pfCleanNumberText(x + x * value->pTol() * 0.01);
        lower = pfCleanNumberText(x - x * value->nTol() * 0.01);
      }
    }
  }
  if (upper.empty()) upper = lower = "**";
  if (lower.empty()) lower = "**";
}

// Returns "1" when there is no second value or it is 0, so the inductor line always has this
// field.
std::string pfInductorSecondValue(Part& part) {
  const auto& device = part.Device();
  if (device && device->ValueCount() >= 2) {
    const auto second = device->MeasuredValue(2);
    if (second && second->Value() != 0.0f) return platform::FormatSingle(second->Value());
  }
  return "1";
}

// Either the part's own flag or a "**" in the given text is enough for the mark.
std::string pfNotTestedMark(bool noTest, std::string_view text) {
  return noTest || text.find("**") != std::string_view::npos ? " NT" : "";
}

// Builds the tail of a device line: an NP mark, the part number and the test's failure message,
// whichever exist. A non-empty result starts with a blank, so callers can append it directly.
std::string pfCommentField(Part& part, const PartTest* test, bool suppressNP) {
  std::string number;
  if (part.Device()) number = part.Device()->PartName();
  if (number.empty()) number = part.BOM();
  // The cut comes before the blanks are removed, so the printed number can be shorter than 24
  // characters.
  if (number.size() > 24) number.resize(24);
  std::string cleaned;
  for (char c : number) {
    if (c == ' ') continue;
    // A slash becomes a comma: "AB 12/3" is written as PN"AB12,3".
    cleaned += c == '/' ? ',' : c;
  }
  std::string first = cleaned.empty() ? std::string() : " PN\"" + cleaned + "\"";
  if (!part.Visible() && !suppressNP) first = " NP" + first;
  std::string message;
  if (test && !test->FailureMessage().empty()) message = "\"" + test->FailureMessage().substr(0, 40) + "\"";
  if (!first.empty() && !message.empty()) return first + " " + message;
  if (!message.empty()) return " " + message;
  return first;
}

// The key joins a fixed prefix and the type number, for example KZ3070|2 for TestJet. The pointer
// is borrowed from the part's tests, and callers must handle null.
PartTest* pfPartTestByKey(Part& part, qviPartTestType type) {
  const auto test = part.Tests().Item("KZ3070|" + platform::FormatInt(static_cast<int32_t>(type)));
  return test.get();
}

// A pin shared by several circuits yields one node for each: part U1, pin 3 and circuits "A, B"
// give U1_A.3 and U1_B.3. Without a circuit the only node is U1.3.
std::vector<std::string> pfNodeNames(const std::string& partName, const std::string& pinName,
                                     const std::string& pinCircuit) {
  std::vector<std::string> nodes;
  if (pinCircuit.empty()) {
    nodes.push_back(partName + "." + pinName);
    return nodes;
  }
  size_t start = 0;
  while (true) {
    const size_t comma = pinCircuit.find(',', start);
    const std::string_view piece =
        std::string_view(pinCircuit)
            .substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    nodes.push_back(partName + "_" + std::string(platform::TrimBlanks(piece)) + "." + pinName);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return nodes;
}

// Columns count from 1. For column 8 a line of 4 characters is padded to 7 and the text starts at
// 8; a line of 7 or more gets a single blank, so fields never run together. An empty text adds no
// padding either.
std::string pfPlaceAtColumn(std::string line, std::string_view text, int32_t column) {
  if (text.empty()) return line;
  const size_t before = column > 1 ? static_cast<size_t>(column - 1) : 0;
  if (line.size() < before)
    line.append(before - line.size(), ' ');
  else
    line += ' ';  // the column is passed: the field follows after one blank
  line += text;
  return line;
}

namespace cv3070 {

// Assigns each part its section word and resets its written flag, so it has to run before the
// device sections. Returns the length of the longest part name, unquoted.
int32_t Writer::pfBuildPartTable() {
  partTable.clear();
  int32_t longest = 0;
  for (const auto& part : *board.Parts()) {
    const int32_t n = part->PinCount();
    const std::string type = part->PartType();
    PartEntry entry;
    entry.sectionWord = pfSectionWord(type, n);
    // pfSectionWord sends a three-pin diode to Pin Library because the table allows two pins; a
    // device without a circuit brings it back to Diode.
    if ((EqualsNoCase(type, "LED") || EqualsNoCase(type, "DIODE")) && n == 3 && part->Device() &&
        !part->Device()->Circuit())
      entry.sectionWord = "Diode";
    // Checked last, so a library test overrides the diode exception as well.
    for (const auto& test : part->Tests())
      if (test->TestType() == qviPartTestType::qvPTTLibrary) entry.sectionWord = "Pin Library";
    partTable[part.get()] = std::move(entry);
    longest = std::max(longest, static_cast<int32_t>(part->Name().size()));
  }
  return longest;
}

// Columns follow from longestName, which must be set first. A longest name of 4 gives columns 10,
// 18, 24 and 30.
void Writer::ComputeColumns() {
  c1 = longestName + 6, c2 = longestName + 14, c3 = longestName + 20, c4 = longestName + 26;
}

// A part refused here, for too few or too many pins, stays unwritten and can still be taken by the
// UNDEFINED section. A pinLimit of 0 means no upper limit.
bool Writer::pfPartInSection(Part& part, std::string_view word, int32_t pinLimit) {
  const auto found = partTable.find(&part);
  if (found == partTable.end() || found->second.written) return false;
  if (part.PinCount() < 2) return false;
  if (pinLimit > 0 && part.PinCount() > pinLimit) return false;
  return EqualsNoCase(found->second.sectionWord, word);
}

// A part counts by its fixture type or by membership in toolingParts; either is enough.
bool Writer::IsToolingOrDatum(const Part& part) const {
  return part.FixtureType() == qviPartFixtureType::qvPFTTooling ||
         part.FixtureType() == qviPartFixtureType::qvPFTDatum || toolingParts.count(&part) > 0;
}

bool Writer::pfIsListedPart(Part& part) { return pfIsBoardFileDevice(part, IsToolingOrDatum(part)); }

bool Writer::IsConnectable(Part& part) { return pfIsBoardFileConnectable(part, IsToolingOrDatum(part)); }

}  // namespace cv3070

bool pfIsBoardFileConnectable(const Part& part, bool toolingOrDatum) {
  if (part.PinCount() < 1) return false;
  if (part.Device() && EqualsNoCase(part.Device()->DeviceType(), "GRAPHIC")) return false;
  // A single pin excludes only tooling and datum parts; other one-pin parts stay connectable.
  return part.PinCount() != 1 || !toolingOrDatum;
}

// Adds visibility to the connectable rule, so a hidden part can still appear in CONNECTIONS but
// not in DEVICES.
bool pfIsBoardFileDevice(const Part& part, bool toolingOrDatum) {
  return part.Visible() && pfIsBoardFileConnectable(part, toolingOrDatum);
}

// With abbreviate on, the known functions get their letter and all others the pin's index text.
// The numbers are those of qviPinFunction. For a capacitor, anode and cathode fall back to the
// index, while 8 (cathode) and 10 (collector) otherwise share C.
std::string pfBoardFilePinText(const std::string& pinName, int32_t pinFunction, bool abbreviate, bool capacitor,
                               const std::string& indexText) {
  if (!abbreviate) return pinName;
  switch (pinFunction) {
    case 0: return pinName;  // no function: the board's own name
    case 4: return capacitor ? indexText : "A";
    case 5: return "B";
    case 8: return capacitor ? indexText : "C";
    case 10: return "C";
    case 13: return "D";
    case 15: return "E";
    case 17: return "G";
    case 25: return "S";
    case 31: return "W";
    default: return indexText;
  }
}
}  // namespace qsb
