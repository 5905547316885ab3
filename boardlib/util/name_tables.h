#pragma once
// Fixed name tables, string-table look-ups, small text utilities and the ordering, sorting and
// searching of names used by every model class. The procedures keep no state.
//
// Name arrays are zero-based std::vector<std::string>.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "platform/core/error.h"

namespace platform {
class StringTable;
}

namespace qsb {

// "Not found" of the name searches.
inline constexpr int32_t kNameNotFound = INT32_MIN;

// --- Name tables (a code outside the table gives the empty text) ---
std::string gfGetPinFunctionText(qviPinFunction pinFunction);
std::string gfGetStatusUnitsLabel(qviUnits units);
std::string gfGetUnitsFormat(qviUnits units);
int32_t gfGetUnitsDecimals(qviUnits units);
std::string gfGetProbeFamilyText(int16_t probeFamily);
std::string gfGetSideText(qviSides side);
std::string gfGetLayerTypeWord(qviLayerTypes layerType);

// --- The library's string table ---
// The entry's text before its first ":" (all of it without one); "" for a missing entry.
std::string gfGetResString(int16_t id);
// The number after the entry's first ":", rounded half to even; 0 when there is none.
int32_t gfGetResValue(int16_t id);
// The same look-ups in a given table.
std::string gfGetResString(const platform::StringTable& table, int16_t id);
int32_t gfGetResValue(const platform::StringTable& table, int16_t id);
// The entry's text after its first ":"; "" when it has none.
std::string pfGetResValueText(int16_t id);

// --- Text utilities ---
// The part of `text` before the first `delimiter` (case-sensitive); `text` keeps what follows.
// Without the delimiter the whole text is returned and `text` becomes empty.
std::string gfGetNextToken(std::string& text, std::string_view delimiter);
// `text` appended so that it starts at character `column` (from 1), padding with blanks; the
// line unchanged when the text is empty or the line already reaches column - 1.
std::string gfAppendAtColumn(std::string_view line, std::string_view text, int16_t column);
bool gfTryStrToLong(std::string_view text, int32_t& value);
bool gfStartsWithLetter(std::string_view text);
// First index whose entry equals the text without regard to case; -1 when none or text empty.
int32_t gfFindName(const std::vector<std::string>& names, std::string_view text);
// Removes every entry equal to the text without regard to case; an emptied array keeps one "".
void gsRemoveName(std::vector<std::string>& names, std::string_view text);

// --- Alphanumeric order and the sorts built on it ---
// The natural name order: R2 before R10. Not a strict weak ordering over all texts (it has
// cycles such as R9 < R10 < R1A < R9), so never hand it to std::sort.
bool gfAlphaNumLess(std::string_view a, std::string_view b);
// Selection sort of names[first..last] (swapping the smallest remaining into place).
void gsSortStringsAlphaNum(std::vector<std::string>& names, int32_t first, int32_t last);
// As gsSortStringsAlphaNum; index[i] tells where the sorted entry i stood before (equal names
// are matched to successive earlier positions; an empty entry leaves its index unchanged).
void gsSortStringsWithIndex(std::vector<std::string>& names, std::vector<int32_t>& index, int32_t first,
                            int32_t last);
// Splits a name at its first digit when the rest is a whole number: R10 -> R, 10; R1A -> R1A, 0.
void psSplitNameNumber(std::string_view name, std::string& head, int32_t& number);
// The order in which gsSortNamesAlphaNum places the names (sorted position -> original index);
// sorts `names` in place.
std::vector<int32_t> pfSortNamesAlphaNumOrder(std::vector<std::string>& names);
// Sorts the whole array by head (plain code order) and trailing number, moving the companion
// entries with their names. The companion must have at least as many entries as the names.
template <typename T>
void gsSortNamesAlphaNum(std::vector<std::string>& names, std::vector<T>& companion) {
  if (companion.size() < names.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "gsSortNamesAlphaNum");
  const std::vector<int32_t> order = pfSortNamesAlphaNumOrder(names);
  std::vector<T> moved;
  moved.reserve(order.size());
  for (int32_t from : order) moved.push_back(std::move(companion[static_cast<size_t>(from)]));
  for (size_t i = 0; i < moved.size(); ++i) companion[i] = std::move(moved[i]);
}

// --- Searching ---
// Search by halving of an array in ascending code order (case-sensitive); kNameNotFound when absent.
int32_t gfSearchSortedNames(const std::vector<std::string>& names, std::string_view text);
// 31-bit hash of the first 16 bytes of a text.
int32_t gfNameHash(std::string_view text);
// Fills `index` with 4 x (number of names) slots (open addressing; kNameNotFound marks free).
void gsBuildNameHash(const std::vector<std::string>& names, std::vector<int32_t>& index);
// Index of the name (case-sensitive) through the hash index; kNameNotFound when absent.
int32_t gfFindNameHashed(const std::vector<std::string>& names, const std::vector<int32_t>& index,
                         std::string_view text);

// A named list of names with its hash index; entry 0 of `names` holds no real entry.
struct NamedList {
  std::string listName;
  std::vector<std::string> names;
  std::vector<int32_t> hashIndex;
};
// Index of the entry in the first list (by name, or any list when listName is empty) that holds
// it; exact match through the hash first, then without regard to case. 0 when not found.
int32_t gfFindListEntry(const std::vector<NamedList>& lists, std::string_view listName,
                        std::string_view entryName);

}  // namespace qsb
