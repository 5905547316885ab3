/*
 * Turns words from GenCAM statements into library codes and takes dotted names apart. Most parsers
 * hold a small constant table and pass it to one of three shared lookups, Exact, Upper or
 * Contains, which return the value of the first matching row or the caller's default. The net
 * class and value type parsers instead read word lists kept in State(), loading them on first use,
 * so their codes depend on list positions. The name and list helpers at the end work only on their
 * arguments. Since an unknown word yields an ordinary code, callers cannot tell it from a valid
 * word with that code.
 */
#include "boardlib/gencam/gencam_words.h"

#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/model/part_types.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

template <typename T>
struct Word {
  std::string_view word;
  T value;
};

// Scans the rows in order and returns by value, so a result never refers to the text or the table.
// N is deduced from the array, so adding a row needs no count to be kept in step.
template <typename T, size_t N>
T Exact(std::string_view text, const Word<T> (&table)[N], T otherwise) {
  for (const auto& w : table)
    if (text == w.word) return w.value;
  return otherwise;
}

// Only the text is upper-cased, so table words must be written in capitals or they can never
// match. The upper-cased temporary lives until the end of the return statement, long enough for
// the view passed to Exact.
template <typename T, size_t N>
T Upper(std::string_view text, const Word<T> (&table)[N], T otherwise) {
  return Exact(std::string_view(platform::AsciiUpper(text)), table, otherwise);
}

// Row order is part of the result here: when a text holds several keywords, the earlier row wins,
// wherever the words stand in the text.
template <typename T, size_t N>
T Contains(std::string_view text, const Word<T> (&table)[N], T otherwise) {
  for (const auto& w : table)
    if (platform::ContainsNoCase(text, w.word)) return w.value;
  return otherwise;
}

}  // namespace

qviUnits gfGetGCUnits(std::string_view keyword) {
  using U = qviUnits;
  // Whole words are compared, so "USER" does not catch "USERMM" and the row order is free. For
  // example "usermm" becomes "USERMM" and gives qvUserMM.
  static constexpr Word<U> kUnits[] = {
      {"INCH", U::qvInches},
      {"MM", U::qvMilliMeters},
      {"CM", U::qvCentimeters},
      {"UM", U::qvMicroMeter},
      {"MM100", U::qvMilliMeters},
      {"THOU", U::qvMilliInches},
      {"THOU10", U::qv10Thousanths},
      {"USERCM", U::qvUserCM},
      {"USERMM", U::qvUserMM},
      {"USERUM", U::qvUserUM},
      {"USERINCH", U::qvUserInch},
      {"USER", U::qvUserInch},
      {"USERTHOU", U::qvUserThousanths},
      {"USERM", U::qvUserCM},
  };
  return Upper(keyword, kUnits, U::qvInches);
}

std::string gfGetUnitsName(qviUnits unit) {
  switch (unit) {
    case qviUnits::qvInches: return "Inches";
    case qviUnits::qvCentimeters: return "Centimeters";
    case qviUnits::qvMilliInches: return "Milli-Inches";
    case qviUnits::qvMilliMeters: return "Millimeters";
    case qviUnits::qvMicroMeter: return "Micrometers";
    case qviUnits::qv10Thousanths: return "10Thousanths";
    // The user units end here, so a code from gfGetGCUnits does not always have a name.
    default: return {};
  }
}

bool gfIsGCAngleRadians(std::string_view text) { return text == "RADIANS"; }

int32_t gfGetGCMirror(std::string_view text) {
  static constexpr Word<int32_t> kMirror[] = {{"MIRROR", 1}, {"MIRRORX", 2}, {"MIRRORY", 1}};
  return Upper(text, kMirror, 0);
}

qviSides gfGetGCSide(std::string_view text) {
  using S = qviSides;
  static constexpr Word<S> kExact[] = {{"TOP", S::qvTop},   {"BOTTOM", S::qvBottom},
                                       {"ALL", S::qvAll},   {"INTERNAL", S::qvInternal},
                                       {"BOTH", S::qvBoth}, {"NOTAPPLICABLE", S::qvNone}};
  // These rows are tried only after the whole-word pass fails. The inner-layer words come first so
  // that a name such as "MID_TOP" gives qvInternal and not qvTop. "ALL" and "BOTH" are absent, so
  // they count only as the complete text.
  static constexpr Word<S> kContains[] = {
      {"MID", S::qvInternal}, {"INNER", S::qvInternal}, {"TOP", S::qvTop}, {"BOTTOM", S::qvBottom}};
  const std::string upper = platform::AsciiUpper(text);
  for (const auto& w : kExact)
    if (upper == w.word) return w.value;
  return Contains(upper, kContains, S::qvNone);
}

qviAccessType gfGetGCAccess(std::string_view text) {
  using A = qviAccessType;
  static constexpr Word<A> kAccess[] = {{"ACCESSIBLE", A::qvATAccessible}, {"NOACCESS", A::qvATNoAccess},
                                        {"NOPROBE", A::qvATNoProbe},       {"PREFERRED", A::qvATPreferred},
                                        {"MANDATORY", A::qvATMandatory},   {"CRITICAL", A::qvATCritical}};
  if (text.empty()) return A::qvATAccessible;
  return Contains(text, kAccess, A::qvATAccessible);
}

std::string gfGetAccessName(qviAccessType access) {
  // The position in this array is the access code, so the order must follow qviAccessType. Codes 5
  // and 7 have names here although gfGetGCAccess has no keyword that yields them.
  static constexpr std::string_view kNames[] = {"Accessible", "No Access",  "No Probe", "Preferred",
                                                "Mandatory",  "Unreliable", "Critical", "Extra"};
  const auto i = static_cast<int32_t>(access);
  // The range test comes before the array access, so a value cast from outside 0 to 7 gives an
  // empty string instead of reading past the names.
  return i >= 0 && i < 8 ? std::string(kNames[i]) : std::string();
}

qviGCHoleType gfGetGCHoleType(std::string_view text) {
  using H = qviGCHoleType;
  static constexpr Word<H> kHoles[] = {
      {"ELECTRICAL", H::qvHTElectrical}, {"MECHANICAL", H::qvHTMechanical}, {"TOOLING", H::qvHTTooling}};
  // The compare keeps case, so "tooling" falls to the electrical default. LayerSet::GetSpanDrill
  // then treats such a hole as class 0, the same as one on a net.
  return Exact(text, kHoles, H::qvHTElectrical);
}

qviPinExit gfGetGCPinExit(std::string_view text) {
  using P = qviPinExit;
  static constexpr Word<P> kExits[] = {{"EDGE", P::qvPEEdge}, {"BOTTOM", P::qvPEBottom}, {"TOP", P::qvPETop}};
  return Exact(text, kExits, P::qvPENone);
}

qviTipType gfGetGCTipType(std::string_view text) {
  using T = qviTipType;
  static constexpr Word<T> kTips[] = {{"CASTLE", T::qvTTCastle}, {"CHISEL", T::qvTTChisel},
                                      {"CROWN", T::qvTTCrown},   {"OTHER", T::qvTTOther},
                                      {"RADIUS", T::qvTTRadius}, {"SPEAR", T::qvTTSpear},
                                      {"TULIP4", T::qvTTTulip4}, {"TULIP3", T::qvTTTulip3}};
  return Upper(text, kTips, T::qvTTNone);
}

qviGCNetClass gfGetGCNetClass(std::string_view text) {
  // Held by reference, so the words loaded on the next line are seen by the loop without a second
  // lookup.
  auto& words = State().gencam.netClassWords;
  if (words.empty()) gsLoadGCKeywordTables();
  // The list counts from 0 and the enumeration from 1, hence i + 1: a match on words[2] returns
  // code 3. Reordering the loaded words would change the codes. Empty words are skipped so that a
  // blank entry cannot decide the class.
  for (size_t i = 0; i < words.size(); ++i)
    if (!words[i].empty() && platform::ContainsNoCase(text, words[i]))
      return static_cast<qviGCNetClass>(i + 1);
  return qviGCNetClass::qvNCNone;
}

qviValueType gfGetGCValueType(std::string_view text) {
  const std::string upper = platform::AsciiUpper(platform::TrimBlanks(text));
  if (upper.empty()) return qviValueType::qvVTNone;
  auto& words = State().partTypes.valueTypeWords;
  // Slot 0 serves as the sign that the list has been filled; it is never compared, because the
  // search starts at 1.
  if (words.empty() || words[0].empty()) psInitValueTypeWords();
  // The index is returned as the code itself, and the limit of 12 keeps a longer list from
  // producing codes beyond the value types. The stored words must be in capitals, since only the
  // text is upper-cased.
  for (size_t i = 1; i < words.size() && i <= 12; ++i)
    if (words[i] == upper) return static_cast<qviValueType>(i);
  return qviValueType::qvVTNone;
}

qviValueType gfGetValueTypeForDeviceType(std::string_view text) {
  using V = qviValueType;
  static constexpr Word<V> kTypes[] = {{"Res", V::qvVTOhm},   {"RPck", V::qvVTOhm},  {"CPck", V::qvVTFarad},
                                       {"Cap", V::qvVTFarad}, {"Ind", V::qvVTHenry}, {"Dio", V::qvVTVolt},
                                       {"Led", V::qvVTVolt},  {"Zen", V::qvVTVolt},  {"Xt", V::qvVTHertz},
                                       {"Fuse", V::qvVTAmp}};
  if (text.empty()) return V::qvVTNone;
  // A name holding two keywords takes the earlier row: "CapRes" gives qvVTOhm, because "Res" is
  // listed before "Cap".
  return Contains(text, kTypes, V::qvVTNone);
}

int32_t gfGetGCLineEnd(std::string_view text) {
  static constexpr Word<int32_t> kEnds[] = {{"NONE", 0}, {"ROUND", 1}, {"SQUARE", 2}};
  return Contains(text, kEnds, 0);
}

int32_t gfGetGCLineType(std::string_view text) {
  static constexpr Word<int32_t> kTypes[] = {{"SOLID", 1},  {"DOTTED", 2},  {"DASHED", 3},
                                             {"CENTER", 4}, {"PHANTOM", 5}, {"ERASE", 6}};
  // Zero belongs to no keyword here, so it does mark an unknown word. In the paint, corner, donut
  // and thermal parsers below, zero is also the code of the first keyword.
  return Exact(text, kTypes, 0);
}

int32_t gfGetGCPaintType(std::string_view text) {
  static constexpr Word<int32_t> kTypes[] = {
      {"HOLLOW", 0}, {"HATCH", 1}, {"MESH", 2}, {"FILL", 3}, {"VOID", 4}};
  return Exact(text, kTypes, 0);
}

int32_t gfGetGCCornerStyle(std::string_view text) {
  static constexpr Word<int32_t> kStyles[] = {{"ROUND", 0}, {"CHAMFER", 1}, {"FILLET", 2}};
  return Exact(text, kStyles, 0);
}

int32_t gfGetGCDonutShape(std::string_view text) {
  static constexpr Word<int32_t> kShapes[] = {{"ROUND", 0}, {"SQUARE", 1}, {"HEXAGON", 2}, {"OCTAGON", 3}};
  return Exact(text, kShapes, 0);
}

int32_t gfGetGCThermalShape(std::string_view text) {
  static constexpr Word<int32_t> kShapes[] = {{"ROUND", 0}, {"SQUARE", 1}, {"OCTAGON", 2}};
  return Exact(text, kShapes, 0);
}

int32_t gfIsCounterClockwise(std::string_view text) {
  // "CCLKW" contains "CLKW", so it has to be ruled out first; testing for "CLKW" alone would
  // report both directions as clockwise.
  if (text.empty() || platform::ContainsNoCase(text, "CCLKW") || !platform::ContainsNoCase(text, "CLKW"))
    return 1;
  return 0;
}

// --- Names ---

std::string gfJoinGCName(std::string_view prefix, std::string_view name) {
  if (name.empty()) return {};
  if (prefix.empty()) return std::string(name);
  std::string out(prefix);
  out += '.';
  out += name;
  return out;
}

// "A.B.C" returns "A.B" and sets last to "C"; "A." returns "A" with an empty last. The output is
// written before the prefix is copied, so last must not be the string that dotted views.
std::string gfSplitGCNameLast(std::string_view dotted, std::string& last) {
  const size_t dot = dotted.rfind('.');
  if (dot == std::string_view::npos) {
    last = std::string(dotted);
    return {};
  }
  last = std::string(dotted.substr(dot + 1));
  return std::string(dotted.substr(0, dot));
}

// The prefix is written before the last part is read from dotted, so neither output may be the
// string behind that view.
void gsSplitGCNameAtLastDot(std::string_view dotted, std::string& prefix, std::string& last) {
  if (dotted.empty()) return;
  const size_t dot = dotted.rfind('.');
  if (dot == std::string_view::npos) {
    last = std::string(dotted);
    return;
  }
  prefix = std::string(dotted.substr(0, dot));
  last = std::string(dotted.substr(dot + 1));
}

void gsSplitGCPinRef(std::string_view reference, std::string& component, std::string& pin) {
  // Starts with one empty part, so parts.back() is valid from the first character and an empty
  // reference sets the pin to an empty string.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : reference) {
    // A quote only toggles the state and is not stored. With U1."3.3V" the inner dot is kept,
    // giving component U1 and pin 3.3V. An unclosed quote makes the rest of the text one part.
    if (c == '"')
      quoted = !quoted;
    else if (c == '.' && !quoted)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  pin = parts.back();
  // Earlier parts are dropped: B1.U1.5 gives component U1 and pin 5.
  if (parts.size() >= 2) component = parts[parts.size() - 2];
}

void gsSetNamedListItem(std::vector<GCNamedTextList>& table, std::string_view name, std::string_view value,
                        int32_t position) {
  if (position < 0) return;
  if (table.empty()) table.emplace_back();
  size_t record = 0;
  if (!name.empty()) {
    // The table size means "not found" and is also the index the new record will get, so record is
    // right in both cases after the push.
    record = table.size();
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].Name == name) {
        record = i;
        break;
      }
    if (record == table.size()) {
      GCNamedTextList added;
      added.Name = std::string(name);
      added.Items.resize(501);
      table.push_back(std::move(added));
    }
  }
  // Taken only after a possible push_back, which may move the records and would leave an earlier
  // reference dangling.
  auto& items = table[record].Items;
  // Growing past the position saves a resize for each of the following stores: position 700 in a
  // list of 501 gives 1201 items, the last at index 1200.
  if (static_cast<size_t>(position) >= items.size()) items.resize(static_cast<size_t>(position) + 501);
  items[static_cast<size_t>(position)] = std::string(value);
}

std::string gfLookUpGCHeaderEntry(const GCHeaderList& list, std::string_view name, std::string& third) {
  const GCHeaderRecord* found = nullptr;
  for (const auto& record : list)
    if (!record.empty() && record[0] == name) found = &record;
  if (!found) return {};
  // A matching but short record clears third, whereas a missing one leaves it alone.
  third = found->size() > 2 ? (*found)[2] : std::string();
  return found->size() > 1 ? (*found)[1] : std::string();
}

}  // namespace qsb
