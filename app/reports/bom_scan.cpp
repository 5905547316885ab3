/*
 * Recognises value, tolerance, rating and part type in the text of a parts list field by matching
 * its pieces against five ordered lists of patterns. psScanFieldText splits a text at the
 * delimiters and hands each token to pfScanToken, which tries the steps its field code allows and
 * reports whether the token was used up. The results are strings passed in and out: what an
 * earlier token or field has settled limits what a later one may change. The lists come from the
 * built-in tables or from tagged text lines, and gfScanFileText writes them in the form
 * gfReadScanFileLines reads. Value, rating and part type take the first entry that matches, so the
 * order inside a list affects the outcome.
 */
#include "app/reports/bom_scan.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/base/eng_values.h"
#include "app/base/line_xml.h"
#include "app/library/pin_lists.h"
#include "app/library/value_finder.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// Only spaces and tabs go; other blanks such as CR or byte 160 stay. The result is a view into the
// caller's text and must not outlive it.
std::string_view ScanTrim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "OTHER" counts as undecided just like an empty type, so a later token may still replace it.
bool ScanNoType(const std::string& partType) {
  return partType.empty() || platform::EqualsNoCase(partType, "OTHER");
}

char ScanFold(char c, bool exactCase) { return exactCase ? c : platform::AsciiToUpper(c); }

// Matches the pattern from j against the whole rest of the text from i: "?" is one character, "#"
// one digit, "[A-F]" one of a set, "[!A-F]" one outside it, "*" any run. Only "*" needs recursion.
// "*#MX#*" on "64MX8" fails from "6", since "4" is not "M", then succeeds from "4".
bool ScanLikeAt(std::string_view t, size_t i, std::string_view p, size_t j, bool exactCase) {
  while (j < p.size()) {
    const char pc = p[j];
    if (pc == '*') {
      while (j < p.size() && p[j] == '*') ++j;
      if (j == p.size()) return true;
      for (size_t k = i; k <= t.size(); ++k)
        if (ScanLikeAt(t, k, p, j, exactCase)) return true;
      return false;
    }
    // Only "*" can match nothing; whatever else is left in the pattern needs a character.
    if (i >= t.size()) return false;
    const char tc = t[i];
    if (pc == '?') {
    } else if (pc == '#') {
      if (tc < '0' || tc > '9') return false;
    } else if (pc == '[') {
      const size_t close = p.find(']', j + 1);
      // A "[" that is never closed stands for itself.
      if (close == std::string_view::npos) {
        if (ScanFold(tc, exactCase) != ScanFold(pc, exactCase)) return false;
      } else {
        std::string_view set = p.substr(j + 1, close - j - 1);
        const bool negate = !set.empty() && set.front() == '!';
        if (negate) set.remove_prefix(1);
        bool in = false;
        for (size_t k = 0; k < set.size(); ++k) {
          // A dash makes a range only with a character on both sides inside the set; first or
          // last, as in "[A-]", it is an ordinary member.
          if (k + 2 < set.size() && set[k + 1] == '-') {
            if (ScanFold(tc, exactCase) >= ScanFold(set[k], exactCase) &&
                ScanFold(tc, exactCase) <= ScanFold(set[k + 2], exactCase))
              in = true;
            // Together with the loop's own step this passes the dash and the upper end of the
            // range.
            k += 2;
          } else if (ScanFold(tc, exactCase) == ScanFold(set[k], exactCase)) {
            in = true;
          }
        }
        // Fails for a character missing from a plain set and for one present in a "!" set. An
        // empty set "[]" therefore matches nothing.
        if (in == negate) return false;
        // Leaves j on the bracket; the common step below moves past it.
        j = close;
      }
    } else if (ScanFold(tc, exactCase) != ScanFold(pc, exactCase)) {
      return false;
    }
    ++i;
    ++j;
  }
  // The text must be used up too: "C" does not match "CAP", for which "C*" is needed.
  return i == t.size();
}

ScanElement ScanEl(const char* text, int32_t valueType, const char* deviceType, float multiplier) {
  return ScanElement{text, valueType, deviceType, multiplier};
}

// The value step of a token: a fresh value and flag, stored only when the value is new or fits.
bool ScanValueStep(const ScanFunctions& scan, std::string_view t, std::string& value, bool& confirmed,
                   const std::string& partType) {
  // pfScanValue may write its value and still return false, so it works on locals here and the
  // caller's value survives a refusal. An unconfirmed find never replaces a value already there;
  // it returns false, leaving the token for the tolerance and rating steps.
  std::string v;
  bool c = false;
  if (pfScanValue(scan, t, v, value, c, partType) && (value.empty() || c)) {
    value = v;
    confirmed = c;
    return true;
  }
  return false;
}

// The position of a name is the index of its list in ScanFunctions, for writing and reading alike.
// Reordering the names alone would file lists under the wrong tags.
constexpr const char* kScanSections[] = {"Value", "Tolerance", "Rating", "PartType", "FieldDelim"};

// "|" separates the parts of a field, so it may not appear raw in a text. "&" is escaped as well,
// so that a text literally holding "&#124;" comes back as typed and not as "|".
std::string ScanEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '|')
      out += "&#124;";
    else
      out.push_back(c);
  }
  return out;
}

// One pass from left to right, never rescanning its output: "&amp;#124;" gives "&#124;" and not
// "|".
std::string ScanUnescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 6, "&#124;") == 0) {
      out.push_back('|');
      i += 5;
    } else if (text.compare(i, 5, "&amp;") == 0) {
      out.push_back('&');
      i += 4;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Adds one element for a line with a field and nothing for other lines or for a field that cannot
// be extracted. Parts absent from the line leave the defaults of ScanElement.
void ScanReadField(std::vector<ScanElement>& list, const std::string& line) {
  if (!platform::ContainsNoCase(line, "<Field>")) return;
  std::string inner;
  try {
    inner = gfXMLGetInner(line, "<Field>", "</Field>");
  } catch (const std::exception&) {
    return;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // Pushes at least one part even for an empty field, which is why parts[0] can be read unchecked
  // below.
  while (true) {
    const size_t at = inner.find('|', start);
    parts.push_back(inner.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  ScanElement e;
  e.Text = ScanUnescape(parts[0]);
  if (parts.size() > 1 && gfIsSng(parts[1])) {
    // A whole number, read as one: through a float it would lose its last digits.
    std::string whole = parts[1];
    // A decimal comma is accepted: "2,0" is read as 2.
    std::replace(whole.begin(), whole.end(), ',', '.');
    double v = 0;
    // The limit keeps the conversion inside the range of int32_t; a larger number becomes 0.
    if (platform::TryParseDouble(whole, v))
      e.ValueType = std::abs(v) < 2e9 ? static_cast<int32_t>(std::nearbyint(v)) : 0;
  }
  if (parts.size() > 2) e.DeviceType = ScanUnescape(parts[2]);
  if (parts.size() > 3 && gfIsSng(parts[3])) e.Multiplier = gfConvToSng(parts[3]);
  list.push_back(std::move(e));
}

}  // namespace

// Each element becomes text, value type and device type joined by "|": the tolerance "%" is
// written as "%|0|".
std::string gfScanFileText(const ScanFunctions& scan) {
  platform::MemoryTextWriter file;
  gsXMLWriteTag(file, "ScanFile", true, "");
  for (size_t k = 0; k < 5; ++k) {
    gsXMLWriteTag(file, kScanSections[k], true, " ");
    for (const ScanElement& e : scan[k]) {
      std::string value = ScanEscape(e.Text) + "|" + std::to_string(e.ValueType) + "|" + ScanEscape(e.DeviceType);
      // The value list alone carries a multiplier as fourth part; in the other lists it is not
      // written and so not restored.
      if (k == kScanValue) value += "|" + platform::FormatSingle(e.Multiplier);
      gsXMLWriteElement(file, "Field", value, " ");
    }
    gsXMLWriteTag(file, kScanSections[k], false, " ");
  }
  gsXMLWriteTag(file, "ScanFile", false, "");
  return file.Text();
}

// Fills a local set first and assigns out only at success, so a refused file leaves the caller's
// lists untouched. Element order is taken from the lines as it stands; nothing is sorted here.
bool gfReadScanFileLines(const std::vector<std::string>& lines, ScanFunctions& out) {
  ScanFunctions lists;
  int sections = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    int section = -1;
    for (int k = 0; k < 5 && section < 0; ++k)
      if (platform::ContainsNoCase(lines[i], std::string("<") + kScanSections[k] + ">")) section = k;
    if (section < 0) continue;
    ++sections;
    auto& list = lists[static_cast<size_t>(section)];
    // A section that occurs again replaces what its earlier occurrence gave.
    list.clear();
    const std::string end = std::string("</") + kScanSections[section] + ">";
    // Shares i with the outer loop and starts on the heading line itself, so a section closed on
    // that same line ends there. Without a closing tag the section runs to the last line.
    for (; i < lines.size(); ++i) {
      ScanReadField(list, lines[i]);
      if (platform::ContainsNoCase(lines[i], end)) break;
    }
  }
  // Four headings suffice because a file without delimiters is still accepted: the next step
  // supplies the built-in ones when fewer than two were read.
  if (sections < 4) return false;
  if (lists[kScanDelimiter].size() < 2) lists[kScanDelimiter] = gfBuiltInScanFunctions()[kScanDelimiter];
  out = std::move(lists);
  return true;
}

bool gfLikeText(std::string_view text, std::string_view pattern, bool exactCase) {
  return ScanLikeAt(text, 0, pattern, 0, exactCase);
}

// Orders by the first two characters, ignoring case and outer blanks. A single character gets 1000
// as its second key, above any byte, so "C" comes after "CAP*" and "CPCK". An empty text comes
// first.
void psSortPartTypeScans(std::vector<ScanElement>& list) {
  auto key = [](const ScanElement& e) {
    const std::string_view t = ScanTrim(e.Text);
    const int first = t.empty() ? -1 : static_cast<unsigned char>(platform::AsciiToUpper(t[0]));
    const int second = t.size() < 2 ? 1000 : static_cast<unsigned char>(platform::AsciiToUpper(t[1]));
    return std::pair<int, int>(first, second);
  };
  // Must be stable: "TANT*" and "TANTALUM" have equal keys and keep their given order, which
  // decides the one tried first.
  std::stable_sort(list.begin(), list.end(),
                   [&key](const ScanElement& a, const ScanElement& b) { return key(a) < key(b); });
}

ScanFunctions gfBuiltInScanFunctions() {
  ScanFunctions s;
  // The micro sign as one byte of Latin-1, which is why its entries are built as strings and not
  // through ScanEl.
  const char micro = static_cast<char>(0xB5);
  // Each entry has a unit or pattern, a value type, the device type it is limited to (empty for no
  // named limit) and a multiplier. "V" is here for ZENER and again among the ratings: for a CAP
  // part pfScanValue refuses this entry, which leaves the token to the rating step.
  s[kScanValue] = {ScanEl("pF", 2, "", 1e-12f),
                   ScanEl("uF", 2, "", 1e-06f),
                   ScanElement{std::string(1, micro) + "F", 2, "", 1e-06f},
                   ScanEl("nF", 2, "", 1e-09f),
                   ScanEl("Ohm", 1, "", 1),
                   ScanEl("Ohms", 1, "", 1),
                   ScanEl("KOhm", 1, "", 1000),
                   ScanEl("KOhms", 1, "", 1000),
                   ScanEl("K", 1, "", 1000),
                   ScanEl("MOhm", 1, "", 1e6f),
                   ScanEl("M", 1, "RES", 1e6f),
                   ScanEl("Meg", 1, "RES", 1e6f),
                   ScanEl("Hz", 7, "", 1),
                   ScanEl("uH", 3, "", 1e-06f),
                   ScanElement{std::string(1, micro) + "H", 3, "", 1e-06f},
                   ScanEl("nH", 3, "", 1e-09f),
                   ScanEl("mH", 3, "", 0.001f),
                   ScanEl("mV", 4, "", 0.001f),
                   ScanEl("V", 4, "ZENER", 1),
                   ScanEl("u", 2, "CAP", 1e-06f),
                   ScanElement{std::string(1, micro), 2, "CAP", 1e-06f},
                   ScanEl("p", 2, "CAP", 1e-12f),
                   ScanEl("A", 5, "FUSE", 1),
                   ScanEl("MHz", 7, "", 1e6f),
                   ScanEl("*#MX#*", 13, "RAM", 0)};
  s[kScanTolerance] = {ScanEl("%", 0, "", 0), ScanEl("PPM", 0, "", 0)};
  s[kScanRating] = {ScanEl("Watt", 6, "RES", 0), ScanEl("W", 6, "RES", 0), ScanEl("MW", 6, "RES", 0),
                    ScanEl("V", 4, "CAP", 0), ScanEl("A", 5, "DIODE", 0)};
  s[kScanDelimiter] = {ScanEl(",", 0, "", 0), ScanEl(" ", 0, "", 0), ScanEl(":", 0, "", 0),
                       ScanEl(";", 0, "", 0), ScanEl("-", 0, "", 0)};
  // Pairs of pattern and resulting part type. The sort after the loop changes the sequence, so the
  // order written here counts only between patterns sharing their first two characters.
  const char* const types[][2] = {{"ANALOG", "ANALOG"},
                                  {"BRIDGE", "BRIDGE"},
                                  {"CAP*", "CAP"},
                                  {"CONN*", "CONN"},
                                  {"CPCK", "CPCK"},
                                  {"CRYSTAL", "XTAL"},
                                  {"C", "CAP"},
                                  {"DIAC", "DIAC"},
                                  {"DIO*", "DIODE"},
                                  {"DIO", "DIODE"},
                                  {"DPCK", "DPCK"},
                                  {"D", "DIODE"},
                                  {"FABCAP", "FABCAP"},
                                  {"FABRES", "FABRES"},
                                  {"FET", "NFET"},
                                  {"FERRITE", "IND"},
                                  {"FUSE", "FUSE"},
                                  {"GENRES", "RES"},
                                  {"HYBRID", "HYBRID"},
                                  {"I.C.", "LOGIC"},
                                  {"IND*", "IND"},
                                  {"INTEGRATED", "LOGIC"},
                                  {"JP", "JUMPER"},
                                  {"JUMPER", "JUMPER"},
                                  {"KOHM*", "RES"},
                                  {"LED", "LED"},
                                  {"LEDPCK", "LEDPCK"},
                                  {"LOGIC", "LOGIC"},
                                  {"MICROCIRCUIT", "LOGIC"},
                                  {"NFET", "NFET"},
                                  {"NJFET", "NJFET"},
                                  {"NPN", "NPN"},
                                  {"OHM*", "RES"},
                                  {"OPAMP", "OPAMP"},
                                  {"OPTO", "OPTO"},
                                  {"OSC*", "XTAL"},
                                  {"OTHER", "OTHER"},
                                  {"PCAP", "PCAP"},
                                  {"PFET", "PFET"},
                                  {"PJFET", "PJFET"},
                                  {"PNP", "PNP"},
                                  {"POLCAP", "PCAP"},
                                  {"POT*", "VRES"},
                                  {"Q", "NPN"},
                                  {"RELAY", "RELAY"},
                                  {"RES", "RES"},
                                  {"RESISTOR", "RES"},
                                  {"RPCK", "RPCK"},
                                  {"R", "RES"},
                                  {"SCR", "SCR"},
                                  {"SOCKET", "SOCKET"},
                                  {"SRAM", "RAM"},
                                  {"SWITCH", "SWITCH"},
                                  {"TANT*", "TCAP"},
                                  {"TANTALUM", "TCAP"},
                                  {"TCAP", "TCAP"},
                                  {"TRIAC", "TRIAC"},
                                  {"TRANSFORMER", "XFMR"},
                                  {"U", "LOGIC"},
                                  {"VARIABLE IND*", "VIND"},
                                  {"VCAP", "VCAP"},
                                  {"VIND", "VIND"},
                                  {"VR", "VR"},
                                  {"VRES", "VRES"},
                                  {"XFMR", "XFMR"},
                                  {"XTAL", "XTAL"},
                                  {"ZENER", "ZENER"}};
  for (const auto& t : types) s[kScanPartType].push_back(ScanEl(t[0], 0, t[1], 0));
  psSortPartTypeScans(s[kScanPartType]);
  return s;
}

// Refuses digits with a leading zero and no point, so "0603" is not taken for a quantity while
// "470" and "0.5" are. A lone "0" is refused too.
bool pfIsPlainNumber(std::string_view text) {
  if (!gfIsSng(text)) return false;
  return text.empty() || text.front() != '0' || text.find('.') != std::string_view::npos;
}

// Treats characters as a set, not as a word: every occurrence of each one goes, in either case.
// "10PPM" without "PPM" is "10".
std::string pfStripChars(std::string_view text, std::string_view characters) {
  std::string out;
  for (const char c : text) {
    bool drop = false;
    for (const char d : characters)
      if (platform::AsciiToUpper(c) == platform::AsciiToUpper(d)) drop = true;
    if (!drop) out.push_back(c);
  }
  return out;
}

// Returns true when the token holds a value. confirmed is only ever raised here, so the caller
// must clear it beforehand, and value may have been overwritten even when the result is false.
bool pfScanValue(const ScanFunctions& scan, std::string_view text, std::string& value,
                 const std::string& currentValue, bool& confirmed, const std::string& partType) {
  const std::string_view t = ScanTrim(text);
  // A zero followed by a digit, as in "0603", is no value; "0.1uF" passes because a point follows
  // the zero.
  if (t.empty() || gfLikeText(t, "0#*")) return false;
  const ScanElement* found = nullptr;
  for (const ScanElement& e : scan[kScanValue]) {
    std::string v;
    if (gfFindValueInText(t, e.Text, e.ValueType, v, e.Multiplier)) {
      value = v;
      found = &e;
      break;
    }
  }
  bool zeroOhm = false;
  float x = 0;
  try {
    x = gfConvRKMToSng(t, zeroOhm);
  } catch (const std::exception&) {
    x = 0;
  }
  // A nonzero result of the RKM reading (the "4K7" notation) takes precedence over the unit found
  // above. It returns before the type check and leaves confirmed alone, so ScanValueStep stores it
  // only where no value exists yet.
  if (x != 0) {
    value = platform::FormatSingle(x);
    return true;
  }
  if (!found) return false;
  if (found->ValueType == 1) {
    // Brings "Ohms" in any case to "Ohm". The search resumes 3 characters on, just behind the word
    // it has put in.
    for (size_t at = platform::FindNoCase(value, "Ohms"); at != std::string::npos;
         at = platform::FindNoCase(value, "Ohms", at + 3))
      value.replace(at, 4, "Ohm");
  }
  // With a known part type the unit has to suit it. "RES" and "CAP" entries each admit a family of
  // three types, other named entries just their own type, and entries without a name are judged by
  // gfIsDeviceValueType.
  if (!ScanNoType(partType)) {
    bool suits = false;
    const std::string& d = found->DeviceType;
    auto is = [&partType](const char* word) { return platform::EqualsNoCase(partType, word); };
    if (d.empty())
      suits = gfIsDeviceValueType(partType, found->ValueType);
    else if (platform::EqualsNoCase(d, "RES"))
      suits = is("VRES") || is("RES") || is("FABRES");
    else if (platform::EqualsNoCase(d, "CAP"))
      suits = is("TCAP") || is("CAP") || is("PCAP");
    else
      suits = platform::EqualsNoCase(partType, d);
    if (!suits) return false;
    confirmed = true;
    return true;
  }
  // Without a known type, confirmation depends on the value so far: a bare number taken earlier
  // may give way to one with a unit. An entry limited to a device type must also yield more than a
  // bare number.
  if (found->DeviceType.empty()) {
    if (gfIsSng(currentValue)) confirmed = true;
  } else if (gfIsSng(currentValue) && !gfIsSng(value)) {
    confirmed = true;
  }
  return true;
}

// Accepts the unit alone or after one or two digits: "5%" gives "5" and "10%" gives "10", but
// "100%" and "0.5%" do not match. The loop runs on after a match, so the last matching entry
// decides.
bool pfScanTolerance(const ScanFunctions& scan, std::string_view text, std::string& tolerance) {
  const std::string_view t = ScanTrim(text);
  if (t.empty()) return false;
  bool found = false;
  for (const ScanElement& e : scan[kScanTolerance]) {
    if (gfLikeText(t, e.Text) || gfLikeText(t, "#" + e.Text) || gfLikeText(t, "##" + e.Text)) {
      tolerance = pfStripChars(t, e.Text);
      found = true;
    }
  }
  return found;
}

bool pfScanRating(const ScanFunctions& scan, std::string_view text, std::string& rating) {
  const std::string_view t = ScanTrim(text);
  if (t.empty()) return false;
  for (const ScanElement& e : scan[kScanRating]) {
    // Collects into a local, so rating keeps its content when no entry matches.
    std::string r;
    if (gfFindValueInText(t, e.Text, e.ValueType, r, 0)) {
      rating = r;
      return true;
    }
  }
  return false;
}

bool pfScanPartType(const ScanFunctions& scan, std::string_view text, std::string& partType) {
  const std::string_view t = ScanTrim(text);
  if (t.empty()) return false;
  for (const ScanElement& e : scan[kScanPartType]) {
    if (gfLikeText(t, e.Text)) {
      // A ZENER stays one when a more general word such as "DIODE" follows, yet the token still
      // counts as recognised.
      if (!platform::EqualsNoCase(partType, "ZENER")) partType = e.DeviceType;
      return true;
    }
  }
  return false;
}

// True means the token is used up. Codes 1, 3, 4 and 6 try one kind only (type, value, tolerance,
// rating), any other code tries them all, and a kind already settled is not scanned again.
bool pfScanToken(const ScanFunctions& scan, int32_t fieldCode, std::string_view token, std::string& value,
                 std::string& rating, std::string& tolerance, std::string& partType, bool& confirmed) {
  const std::string_view t = ScanTrim(token);
  if (t.empty()) return false;
  switch (fieldCode) {
    case 1: return ScanNoType(partType) ? pfScanPartType(scan, t, partType) : false;
    case 4: return tolerance.empty() ? pfScanTolerance(scan, t, tolerance) : false;
    case 6: return rating.empty() ? pfScanRating(scan, t, rating) : false;
    case 3: return confirmed ? false : ScanValueStep(scan, t, value, confirmed, partType);
    default:
      // The result is ignored on purpose of the flow below: the type found now already judges a
      // value in the same token. A token giving nothing but a type therefore ends as not used up.
      if (ScanNoType(partType)) pfScanPartType(scan, t, partType);
      if (!confirmed && ScanValueStep(scan, t, value, confirmed, partType)) return true;
      if (tolerance.empty() && pfScanTolerance(scan, t, tolerance)) return true;
      if (rating.empty()) return pfScanRating(scan, t, rating);
      return false;
  }
}

// confirmed lasts for one call, while value, tolerance, rating and partType carry over between
// calls. A value from an earlier field can thus still be replaced by a confirmed one from this
// text.
void psScanFieldText(const ScanFunctions& scan, int32_t fieldCode, std::string_view text, std::string& value,
                     std::string& tolerance, std::string& rating, std::string& partType) {
  bool confirmed = false;
  std::string token, previous;
  const auto& delimiters = scan[kScanDelimiter];
  // Only one-character entries act as delimiters. Byte 160, the non-breaking space of Latin-1,
  // splits wherever a space is listed.
  auto isDelimiter = [&delimiters](char ch) {
    for (const ScanElement& e : delimiters) {
      if (e.Text.size() != 1) continue;
      // Letters match in either case (a delimiter "x" also splits at "X").
      if (std::toupper(static_cast<unsigned char>(e.Text[0])) == std::toupper(static_cast<unsigned char>(ch)) ||
          (static_cast<unsigned char>(ch) == 160 && e.Text[0] == ' '))
        return true;
    }
    return false;
  };
  for (const char ch : text) {
    if (!isDelimiter(ch)) {
      token.push_back(ch);
      continue;
    }
    // Used text is dropped together with the token before it, so neither is joined to what
    // follows.
    if (pfScanToken(scan, fieldCode, token, value, rating, tolerance, partType, confirmed)) {
      previous.clear();
      token.clear();
      continue;
    }
    // A bare number serves as a provisional value. With a type set, the type must allow two pins,
    // and for type names containing "Cap" the number must be below 1: "0.1" is taken for CAP,
    // "100" is not.
    if ((value.empty() || (value == "0" && !confirmed)) && pfIsPlainNumber(token)) {
      const float n = gfConvToSng(token);
      const std::string number = platform::FormatSingle(n);
      if (partType.empty())
        value = number;
      else if (gfIsPinCountValidForType(partType, 2) &&
               (platform::FindNoCase(partType, "Cap") == std::string::npos || n < 1))
        value = number;
    }
    // Rejoins a number and unit split by a delimiter. In "4.7 uF," without a type, "4.7" is stored
    // first; if "uF" alone yields nothing, "4.7uF" is tried and may replace the bare number.
    if (!previous.empty())
      pfScanToken(scan, fieldCode, previous + token, value, rating, tolerance, partType, confirmed);
    // Reaches back one token only. Two delimiters in a row leave an empty token here, so the texts
    // on either side of them are not joined.
    previous = token;
    token.clear();
  }
  // No delimiter follows the last token, so it gets its scan, alone and then joined, after the
  // loop.
  if (!pfScanToken(scan, fieldCode, token, value, rating, tolerance, partType, confirmed) &&
      !previous.empty())
    pfScanToken(scan, fieldCode, previous + token, value, rating, tolerance, partType, confirmed);
}

}  // namespace qx
