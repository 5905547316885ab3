/*
 * Turns enum codes and string-table ids into text and orders, sorts and searches vectors of names,
 * keeping no state of its own. The sorts first compute an order vector (sorted offset to original
 * offset) and then move the strings once through ApplyOrder, so the same vector can carry
 * companion data along. Lookup has three routes: a linear scan without regard to case, halving of
 * an array sorted by plain character code, and a hash index. The hash route needs gsBuildNameHash
 * to run again whenever the names change, since the index stores positions, not texts.
 */
#include "boardlib/util/name_tables.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/util/alphanum_sort.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/string_table.h"
#include "platform/core/text_compare.h"

namespace qsb {
namespace {

template <size_t N>
std::string FromTable(const std::array<const char*, N>& table, int32_t code) {
  if (code < 0 || static_cast<size_t>(code) >= N) return {};
  return table[static_cast<size_t>(code)];
}

// Position is the numeric value of the enum, so code 2 gives "AnalogIn"; an entry inserted in the
// middle would shift the text of each later code.
constexpr std::array<const char*, 32> kPinFunctionTexts = {
    "Undefined", "Analog", "AnalogIn",  "AnalogOut", "Anode",   "Base",    "Bidirectional", "Case",
    "Cathode",   "Clock",  "Collector", "Digital",   "Disable", "Drain",   "Driver",        "Emitter",
    "Enable",    "Gate",   "Ground",    "Inactive",  "IntNC",   "NClosed", "NOpen",         "Power",
    "Receiver",  "Source", "TCK",       "TDI",       "TDO",     "TMS",     "TRST",          "Wiper"};

// Codes 1 and 9 hold the empty text, which a caller cannot tell from a code outside the table.
// Codes 0, 2 and 3 share one word, so the word cannot be mapped back to a single code.
constexpr std::array<const char*, 28> kLayerTypeWords = {
    "CONDUCTOR",      "",          "CONDUCTOR",    "CONDUCTOR", "LEGEND",    "SolderMask",
    "PASTEMASK",      "WireBond",  "BOARDOUTLINE", "",          "GLUE",      "COATINGCOND",
    "COATINGNONCOND", "COURTYARD", "DIELBASE",     "DIELCORE",  "DIELPREG",  "DIELADHV",
    "SOLDERBUMP",     "HOLEFILL",  "PIN",          "COMPONENT", "RESISTIVE", "CAPACITIVE",
    "PROBE",          "REWORK",    "FIXTURE",      "GRAPHIC"};

bool IsNameDigit(char c) { return c >= '0' && c <= '9'; }

void CheckRange(const std::vector<std::string>& names, int32_t first, int32_t last, const char* source) {
  // An empty range passes before the bounds are looked at, so first 0 and last -1 are accepted for
  // an empty vector. Past this line last >= first, which is why testing only first for a negative
  // value is enough.
  if (first > last) return;
  if (first < 0 || static_cast<size_t>(last) >= names.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, source);
}

// Reorders names[first ..] by `order` (sorted offset -> original offset).
void ApplyOrder(std::vector<std::string>& names, size_t first, const std::vector<int32_t>& order) {
  // The strings go to a temporary vector first, because writing in place would overwrite entries
  // still to be read. `order` must name each offset once: {2, 0, 1} turns A, B, C into C, A, B,
  // while a repeated offset would pick up a string already moved away.
  std::vector<std::string> moved;
  moved.reserve(order.size());
  for (int32_t from : order) moved.push_back(std::move(names[first + static_cast<size_t>(from)]));
  for (size_t k = 0; k < moved.size(); ++k) names[first + k] = std::move(moved[k]);
}

}  // namespace

// --- Name tables ---

std::string gfGetPinFunctionText(qviPinFunction pinFunction) {
  return FromTable(kPinFunctionTexts, static_cast<int32_t>(pinFunction));
}

std::string gfGetStatusUnitsLabel(qviUnits units) {
  // The trailing blank belongs to the label, so a caller can append the next text directly.
  static constexpr std::array<const char*, 4> kLabels = {"Inch ", "cm ", "mInch ", "mm "};
  return FromTable(kLabels, static_cast<int32_t>(units));
}

std::string gfGetUnitsFormat(qviUnits units) {
  static constexpr std::array<const char*, 4> kFormats = {"#.####", "#.###", "#.#", "#.#"};
  return FromTable(kFormats, static_cast<int32_t>(units));
}

int32_t gfGetUnitsDecimals(qviUnits units) {
  static constexpr std::array<int32_t, 4> kDecimals = {4, 3, 2, 3};
  const auto code = static_cast<int32_t>(units);
  return code >= 0 && code < 4 ? kDecimals[static_cast<size_t>(code)] : 0;
}

std::string gfGetProbeFamilyText(int16_t probeFamily) {
  static constexpr std::array<const char*, 6> kFamilies = {"", "100Mil", "75Mil", "50Mil", "39Mil", "25Mil"};
  return FromTable(kFamilies, probeFamily);
}

std::string gfGetSideText(qviSides side) {
  static constexpr std::array<const char*, 6> kSides = {"None", "Top", "Bottom", "Both", "Any", "Internal"};
  return FromTable(kSides, static_cast<int32_t>(side));
}

std::string gfGetLayerTypeWord(qviLayerTypes layerType) {
  return FromTable(kLayerTypeWords, static_cast<int32_t>(layerType));
}

// --- String table ---

std::string gfGetResString(const platform::StringTable& table, int16_t id) {
  const std::string& entry = table.Get(id);
  // Without a colon find gives npos, and substr then takes the whole entry.
  return entry.substr(0, entry.find(':'));
}

int32_t gfGetResValue(const platform::StringTable& table, int16_t id) {
  const std::string& entry = table.Get(id);
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return 0;
  // A platform error raised during conversion counts as "no number", so the caller gets 0 instead
  // of an exception.
  try {
    return platform::ToInt32(
        static_cast<double>(gfConvXMLStrToSng(std::string_view(entry).substr(colon + 1))));
  } catch (const platform::Error&) {
    return 0;
  }
}

std::string gfGetResString(int16_t id) { return gfGetResString(LibraryStrings(), id); }
int32_t gfGetResValue(int16_t id) { return gfGetResValue(LibraryStrings(), id); }

std::string pfGetResValueText(int16_t id) {
  const std::string& entry = LibraryStrings().Get(id);
  const size_t colon = entry.find(':');
  return colon == std::string::npos ? std::string() : entry.substr(colon + 1);
}

// --- Text utilities ---

std::string gfGetNextToken(std::string& text, std::string_view delimiter) {
  // An empty delimiter counts as not found. find would report it at position 0, and a caller
  // looping until `text` is empty would get empty tokens without end.
  const size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
  if (at == std::string::npos) {
    std::string all = std::move(text);
    // A moved-from string has unspecified content; the clear makes the promised empty `text`
    // certain.
    text.clear();
    return all;
  }
  // The token is copied out before the erase. "a,b,c" split at "," returns "a" and leaves "b,c".
  std::string token = text.substr(0, at);
  text.erase(0, at + delimiter.size());
  return token;
}

std::string gfAppendAtColumn(std::string_view line, std::string_view text, int16_t column) {
  std::string result(line);
  if (text.empty()) return result;
  // Leaves room for at least one blank and keeps the unsigned subtraction below from wrapping. For
  // column 10 a line of 8 gets one blank and the text starts at 10, while a line of 9 comes back
  // unchanged, as does any line when column is 1 or less.
  if (static_cast<int32_t>(line.size()) > column - 2) return result;
  result.append(static_cast<size_t>(column - 1) - line.size(), ' ');
  result.append(text);
  return result;
}

bool gfTryStrToLong(std::string_view text, int32_t& value) { return platform::TryParseInt32(text, value); }

bool gfStartsWithLetter(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int32_t gfFindName(const std::vector<std::string>& names, std::string_view text) {
  if (text.empty()) return -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (platform::EqualsNoCase(names[i], text)) return static_cast<int32_t>(i);
  return -1;
}

void gsRemoveName(std::vector<std::string>& names, std::string_view text) {
  std::erase_if(names, [text](const std::string& name) { return platform::EqualsNoCase(name, text); });
  // Holds for a vector that was empty on entry too, so callers can rely on an entry 0.
  if (names.empty()) names.emplace_back();
}

// --- Alphanumeric order ---

bool gfAlphaNumLess(std::string_view a, std::string_view b) {
  // Equal lengths compare by plain code with case, unequal ones by upper-cased letters or numbers.
  // This mix makes the cycle: R9 < R10 by number, R10 < R1A by code, R1A < R9 because '1' < '9'
  // once "1A" fails the all-digits test.
  if (a.size() == b.size()) return a < b;
  auto allDigits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), IsNameDigit); };
  for (size_t i = 0; i < a.size(); ++i) {
    // `b` is used up and matches the start of `a`, so the longer `a` goes after it.
    if (i >= b.size()) return false;
    const auto ca = static_cast<unsigned char>(platform::AsciiToUpper(a[i]));
    const auto cb = static_cast<unsigned char>(platform::AsciiToUpper(b[i]));
    if (IsNameDigit(static_cast<char>(ca)) && IsNameDigit(static_cast<char>(cb)) && allDigits(a.substr(i)) &&
        allDigits(b.substr(i)))
      return gfConvXMLStrToSng(a.substr(i)) < gfConvXMLStrToSng(b.substr(i));
    if (ca < cb) return true;
    if (ca > cb) return false;
    // `a` ends here without a difference and the lengths differ, so `b` is the longer one and the
    // shorter name goes first.
    if (i + 1 == a.size()) return true;
  }
  // Reached only with an empty `a`. Together with the test on b.size() this makes an empty text
  // neither less nor greater than any other.
  return false;
}

void gsSortStringsAlphaNum(std::vector<std::string>& names, int32_t first, int32_t last) {
  CheckRange(names, first, last, "gsSortStringsAlphaNum");
  if (first >= last) return;
  const auto start = static_cast<size_t>(first);
  const size_t count = static_cast<size_t>(last - first) + 1;
  // The order holds offsets from `start`, not indexes into `names`, as ApplyOrder expects.
  ApplyOrder(names, start,
             detail::AlphaNumSelectionOrder(names, start, count, detail::AlphaNumSelection::kSwapping));
}

void gsSortStringsWithIndex(std::vector<std::string>& names, std::vector<int32_t>& index, int32_t first,
                            int32_t last) {
  CheckRange(names, first, last, "gsSortStringsWithIndex");
  if (first > last) return;
  if (index.size() < names.size()) index.resize(names.size(), 0);
  // Positions of each name before the sort, earliest first; a sorted entry takes the earliest
  // position of its name not yet used.
  std::unordered_map<std::string, std::deque<int32_t>> positions;
  // Positions must be collected before the sort rearranges the names. B, A, B becomes A, B, B with
  // index 1, 0, 2. The sort only permutes the range, so a queue cannot run empty below.
  for (int32_t j = first; j <= last; ++j)
    if (!names[static_cast<size_t>(j)].empty()) positions[names[static_cast<size_t>(j)]].push_back(j);
  gsSortStringsAlphaNum(names, first, last);
  for (int32_t i = first; i <= last; ++i) {
    const std::string& name = names[static_cast<size_t>(i)];
    if (name.empty()) continue;
    std::deque<int32_t>& queue = positions[name];
    index[static_cast<size_t>(i)] = queue.front();
    queue.pop_front();
  }
}

void psSplitNameNumber(std::string_view name, std::string& head, int32_t& number) {
  const auto digit = std::find_if(name.begin(), name.end(), IsNameDigit);
  const size_t at = static_cast<size_t>(digit - name.begin());
  // The number is read by the locale's rules, as gfStrIsLong tests it (a fraction is rounded).
  double value = 0.0;
  // gfStrIsLong also limits the value to 32 bits, so a longer digit run stays part of the head
  // instead of reaching ToInt32.
  if (digit != name.end() && gfStrIsLong(name.substr(at)) && TryParseLocaleDouble(name.substr(at), value)) {
    head = std::string(name.substr(0, at));
    number = platform::ToInt32(value);
    return;
  }
  // `number` is not written on this path, so the caller must preset it; pfSortNamesAlphaNumOrder
  // fills its numbers with 0.
  head = std::string(name);
}

std::vector<int32_t> pfSortNamesAlphaNumOrder(std::vector<std::string>& names) {
  const size_t n = names.size();
  std::vector<std::string> heads(n);
  std::vector<int32_t> numbers(n, 0);
  for (size_t i = 0; i < n; ++i) psSplitNameNumber(names[i], heads[i], numbers[i]);
  // Head in code order, then number: a strict weak ordering, so ranks drive the selection sort.
  std::vector<int32_t> byKey(n);
  for (size_t i = 0; i < n; ++i) byKey[i] = static_cast<int32_t>(i);
  auto keyLess = [&](int32_t x, int32_t y) {
    const int c = heads[static_cast<size_t>(x)].compare(heads[static_cast<size_t>(y)]);
    return c != 0 ? c < 0 : numbers[static_cast<size_t>(x)] < numbers[static_cast<size_t>(y)];
  };
  // std::sort may leave equal keys in any sequence; that does no harm, as they receive the same
  // rank below.
  std::sort(byKey.begin(), byKey.end(), keyLess);
  std::vector<int32_t> ranks(n, 0);
  int32_t rank = 0;
  for (size_t k = 0; k < n; ++k) {
    // The rank rises only where the key does: C10, C2, C10 get the ranks 1, 0, 1.
    if (k > 0 && keyLess(byKey[k - 1], byKey[k])) ++rank;
    ranks[static_cast<size_t>(byKey[k])] = rank;
  }
  std::vector<int32_t> order = detail::SwappingOrderByRank(std::move(ranks), {});
  ApplyOrder(names, 0, order);
  return order;
}

// --- Searching ---

int32_t gfSearchSortedNames(const std::vector<std::string>& names, std::string_view text) {
  // Signed bounds let an empty vector start with high = -1 and skip the loop. The array must be in
  // std::string order, where R10 stands before R2, not in gfAlphaNumLess order; among duplicates
  // any one of them may be returned.
  int64_t low = 0, high = static_cast<int64_t>(names.size()) - 1;
  while (low <= high) {
    const int64_t middle = (low + high) / 2;
    const std::string& entry = names[static_cast<size_t>(middle)];
    if (entry == text) return static_cast<int32_t>(middle);
    if (entry < text)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return kNameNotFound;
}

int32_t gfNameHash(std::string_view text) {
  if (text.empty()) return 0;
  std::array<uint8_t, 16> block{};
  for (size_t i = 0; i < text.size() && i < block.size(); ++i) block[i] = static_cast<uint8_t>(text[i]);
  uint32_t hash = 0;
  for (size_t w = 0; w < 4; ++w) {
    uint32_t word = 0;
    // Bytes are placed by shifting, so the hash does not depend on the machine's byte order: "AB"
    // gives 0x4241. Names alike in their first 16 bytes collide, which is why the look-up compares
    // full texts.
    for (size_t b = 0; b < 4; ++b) word |= static_cast<uint32_t>(block[4 * w + b]) << (8 * b);
    hash ^= word;
  }
  // Clearing the top bit keeps the result non-negative, as the conversion to size_t for the slot
  // number requires.
  return static_cast<int32_t>(hash & 0x7FFFFFFFu);
}

void gsBuildNameHash(const std::vector<std::string>& names, std::vector<int32_t>& index) {
  // Four slots per name leave most of the table free, so the probing below is sure to find a
  // place.
  index.assign(4 * names.size(), kNameNotFound);
  if (index.empty()) return;
  const size_t slots = index.size();
  for (size_t i = 0; i < names.size(); ++i) {
    size_t slot = static_cast<size_t>(gfNameHash(names[i])) % slots;
    while (index[slot] != kNameNotFound) slot = (slot + 1) % slots;
    // Duplicates take separate slots in ascending order, so a look-up meets the lowest index
    // first.
    index[slot] = static_cast<int32_t>(i);
  }
}

int32_t gfFindNameHashed(const std::vector<std::string>& names, const std::vector<int32_t>& index,
                         std::string_view text) {
  const size_t slots = index.size();
  if (slots == 0) return kNameNotFound;
  size_t slot = static_cast<size_t>(gfNameHash(text)) % slots;
  // At most one full round: an index that does not belong to the names cannot make this hang.
  for (size_t tried = 0; tried < slots; ++tried, slot = (slot + 1) % slots) {
    const int32_t stored = index[slot];
    // A free slot ends the probe chain. This works because entries are added but not removed one
    // by one.
    if (stored == kNameNotFound) return kNameNotFound;
    if (stored >= 0 && static_cast<size_t>(stored) < names.size() &&
        names[static_cast<size_t>(stored)] == text)
      return stored;
  }
  return kNameNotFound;
}

int32_t gfFindListEntry(const std::vector<NamedList>& lists, std::string_view listName,
                        std::string_view entryName) {
  for (const NamedList& list : lists) {
    if (!listName.empty() && list.listName != listName) continue;
    int32_t j = gfFindNameHashed(list.names, list.hashIndex, entryName);
    // A miss is negative and becomes 0, so the scan below starts at entry 1 and skips the
    // placeholder.
    if (j < 0) j = 0;
    const auto at = static_cast<size_t>(j);
    if (at < list.names.size() && list.names[at] == entryName) return j;
    // Runs before the next list is tried, so a match differing in case here wins over an exact
    // match in a later list.
    for (size_t k = at + 1; k < list.names.size(); ++k)
      if (platform::EqualsNoCase(list.names[k], entryName)) return static_cast<int32_t>(k);
  }
  return 0;
}

}  // namespace qsb
