/*
 * Classifies parts and pins by words held in the string table: a reference designator and pin
 * count become a part type word, a free spelling becomes a standard one, and a word becomes an
 * index, a colour or an enum value. The part type, pin function and value type lists are kept in
 * the shared State() and filled when a lookup finds them unbuilt; prefixes and pin type words are
 * read afresh on each call. Entry 0 of a kept list is a fixed "none" word, so resource string
 * first + i stands at index i + 1.
 */
#include "boardlib/model/part_types.h"

#include <array>

#include "boardlib/core/library_state.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {
namespace {

// The prefix range includes both ends, 18 strings; the ranges below are a first id and a count, so
// the part types run from 11600 to 11643.
constexpr int16_t kPrefixFirst = 2000, kPrefixLast = 2017;
constexpr int16_t kPartTypeFirst = 11600, kPartTypeCount = 44;
constexpr int16_t kPinFunctionFirst = 11510, kPinFunctionCount = 31;
constexpr int16_t kPinTypeFirst = 11550, kPinTypeCount = 13;
constexpr int16_t kValueTypeFirst = 11570, kValueTypeCount = 11;

// Colour of each part type index 0 to 42.
constexpr int32_t kOther = 0xFFD8B0, kRes = 0x8080FF, kCap = 0xACFFAC, kDiode = 0xFF80FF,
                  kTransistor = 0xC7BEF5, kConn = 0xFFFF00, kAnalog = 0xFFCAFF, kXtal = 0x808040,
                  kLed = 0x4080FF;
// The position must match the index in the names list: kCap at 3 belongs to string 11602. The
// names reach index 44, two past the last colour.
constexpr std::array<int32_t, 43> kPartTypeColors = {
    kOther /*0*/,       kAnalog /*1*/,      kDiode /*2*/,       kCap /*3*/,         kConn /*4*/,
    kCap /*5*/,         kDiode /*6*/,       kDiode /*7*/,       kDiode /*8*/,       kCap /*9*/,
    kRes /*10*/,        kConn /*11*/,       kAnalog /*12*/,     kAnalog /*13*/,     kConn /*14*/,
    kLed /*15*/,        kLed /*16*/,        kOther /*17*/,      kTransistor /*18*/, kTransistor /*19*/,
    kTransistor /*20*/, kAnalog /*21*/,     kLed /*22*/,        kOther /*23*/,      kCap /*24*/,
    kTransistor /*25*/, kTransistor /*26*/, kTransistor /*27*/, kConn /*28*/,       kRes /*29*/,
    kRes /*30*/,        kDiode /*31*/,      kConn /*32*/,       kConn /*33*/,       kCap /*34*/,
    kDiode /*35*/,      kCap /*36*/,        kAnalog /*37*/,     kAnalog /*38*/,     kRes /*39*/,
    kAnalog /*40*/,     kXtal /*41*/,       kDiode /*42*/,
};

PartTypeTables& Tables() { return State().partTypes; }

void EnsurePartTypeTables() {
  // One entry counts as unbuilt, because that is what psResetPartTypeTables leaves behind.
  if (Tables().names.size() <= 1) psInitPartTypeTables();
}

}  // namespace

void psInitPartTypeTables() {
  PartTypeTables& t = Tables();
  // assign replaces the old content, so calling this again rebuilds the list instead of doubling
  // it.
  t.names.assign(1, "NONE");
  for (int16_t i = 0; i < kPartTypeCount; ++i)
    t.names.push_back(gfGetResString(static_cast<int16_t>(kPartTypeFirst + i)));
  t.colors.assign(kPartTypeColors.begin(), kPartTypeColors.end());
}

void psInitPinFunctionWords() {
  PartTypeTables& t = Tables();
  t.pinFunctionWords.assign(1, "qvPFNone");
  for (int16_t i = 0; i < kPinFunctionCount; ++i)
    t.pinFunctionWords.push_back(gfGetResString(static_cast<int16_t>(kPinFunctionFirst + i)));
}

void psInitValueTypeWords() {
  PartTypeTables& t = Tables();
  t.valueTypeWords.assign(1, "None");
  for (int16_t i = 0; i < kValueTypeCount; ++i)
    t.valueTypeWords.push_back(gfGetResString(static_cast<int16_t>(kValueTypeFirst + i)));
  // Entry 0 and the 11 strings fill 0 to 11, so this word lands at 12, the highest index
  // gfGetValueTypeWord accepts.
  t.valueTypeWords.push_back("OPENCLOSE");
}

void psResetPartTypeTables() {
  Tables().names.assign(1, std::string());
  Tables().colors.assign(1, 0);
  Tables().pinFunctionWords.assign(1, std::string());
}

std::string gfGetPartTypeFromName(std::string_view reference, int32_t pinCount) {
  std::string result = "OTHER";
  if (reference.empty()) return result;
  try {
    if (pinCount < 2) {
      // Zero and negative pin counts both end here; a single pin goes on to the test point check.
      if (pinCount != 1) return "GRAPHIC";
      if (platform::ContainsNoCase(reference, "Test") || platform::StartsWithNoCase(reference, "TP"))
        return "TESTPOINT";
      return result;
    }
    // The first matching prefix in id order wins, so a short prefix with a lower id hides a longer
    // one after it.
    for (int16_t id = kPrefixFirst; id <= kPrefixLast; ++id) {
      const std::string prefix = gfGetResString(id);
      if (prefix.empty() || !platform::StartsWithNoCase(reference, prefix)) continue;
      result = pfGetResValueText(id);
      // CR5 also starts with C; when the prefix found reads as a capacitor, the designator's CR
      // decides for DIODE.
      if (result == "CAP" && platform::StartsWithNoCase(reference, "CR")) result = "DIODE";
      return result;
    }
  } catch (const std::exception&) {
    // Ends with the result reached so far.
  }
  return result;
}

std::string gfGetStandardPartType(std::string_view type) {
  EnsurePartTypeTables();
  const std::string upper = platform::AsciiUpper(type);
  const std::vector<std::string>& names = Tables().names;
  // The exact match runs over the whole list before any prefix match, so a full name is never cut
  // down to a shorter one.
  for (const std::string& name : names)
    if (!name.empty() && name == upper) return upper;
  if (upper == "POT" || upper == "POTENTIOMETER") return upper;
  if (upper == "CONNECTOR") return "CONN";
  if (upper == "TESTPOINT" || upper == "GRAPHIC") return upper;
  for (const std::string& name : names) {
    // LED is accepted only as an exact match above; a longer word that merely starts with it is
    // not taken for one.
    if (name.empty() || name == "LED") continue;
    if (platform::StartsWithNoCase(upper, name)) return name;
  }
  return "OTHER";
}

int32_t gfGetPartTypeIndex(std::string_view type) {
  EnsurePartTypeTables();
  // These three prefixes bypass the search, so CAPACITOR gives 3 however the list spells it. The
  // numbers are positions in the names list and must move with it.
  if (platform::StartsWithNoCase(type, "CAP")) return 3;
  if (platform::StartsWithNoCase(type, "RES")) return 29;
  if (platform::StartsWithNoCase(type, "CONN")) return 4;
  const int32_t found = gfSearchSortedNames(Tables().names, type);
  return found == kNameNotFound ? 0 : found;
}

int32_t gfGetPartTypeColor(std::string_view type) {
  const int32_t index = gfGetPartTypeIndex(type);
  const std::vector<int32_t>& colors = Tables().colors;
  // An unknown type has index 0 and gets the first colour; only the names at 43 and 44, which have
  // no colour entry, give 0 here.
  if (index < 0 || static_cast<size_t>(index) >= colors.size()) return 0;
  return colors[static_cast<size_t>(index)];
}

qviPinFunction gfGetPinFunctionFromName(std::string_view word) {
  if (word.empty()) return qviPinFunction::qvPFNone;
  if (Tables().pinFunctionWords.size() <= 1) psInitPinFunctionWords();
  const int32_t found = gfSearchSortedNames(Tables().pinFunctionWords, platform::AsciiUpper(word));
  // The cast relies on the enum values following the string order: string 11510 is value 1, string
  // 11540 is value 31.
  return static_cast<qviPinFunction>(found == kNameNotFound ? 0 : found);
}

qviPinType gfGetPinTypeFromName(std::string_view word) {
  if (word.empty()) return qviPinType::qvPTNotSet;
  for (int16_t i = 0; i < kPinTypeCount; ++i) {
    const std::string candidate = gfGetResString(static_cast<int16_t>(kPinTypeFirst + i));
    // The comparison is case-sensitive, unlike the pin function lookup. A match on string 11552
    // gives i = 2 and so pin type 3.
    if (!candidate.empty() && candidate == word) return static_cast<qviPinType>(i + 1);
  }
  return qviPinType::qvPTNotSet;
}

std::string gfGetValueTypeWord(qviValueType valueType) {
  if (Tables().valueTypeWords.empty() || Tables().valueTypeWords[0].empty()) psInitValueTypeWords();
  const auto index = static_cast<int32_t>(valueType);
  if (index < 0 || index > 12) platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetValueTypeWord");
  return Tables().valueTypeWords[static_cast<size_t>(index)];
}

}  // namespace qsb
