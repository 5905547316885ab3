/*
 * Formats coordinate words, edits keyed lists held in one text, and sorts ranges of texts. The
 * list functions share Entries and EntryKey, so writing and reading split and match keys the same
 * way. Both sorts order by NaturalLess, and the indexed one also records where each text came
 * from. The views used inside point into the caller's text; what is returned is a fresh string.
 */
#include "app/base/string_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/base/report_lines.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

// The string sort's order: the natural order by character codes (so B before a); texts equal so
// (R01 and R1) by their characters, so distinct texts never tie.
bool NaturalLess(std::string_view a, std::string_view b) {
  const int c = gfNaturalCompare(a, b, false);
  return c != 0 ? c < 0 : a < b;
}

// Removes blanks only; tabs and line ends stay.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The key of an entry: the text before its first ":" (the whole entry without one), trimmed.
std::string_view EntryKey(std::string_view entry) {
  const size_t colon = entry.find(':');
  return Trimmed(colon == std::string_view::npos ? entry : entry.substr(0, colon));
}

// The entries of a keyed list, split at "|".
std::vector<std::string_view> Entries(std::string_view list) {
  // An empty list yields one empty entry, and a trailing "|" yields an empty last one, so the
  // result is never empty. There is no escape: a "|" inside a value also splits.
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t bar = list.find('|', start);
    out.push_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

// The range clamped into the array; false when it holds fewer than two positions.
bool ClampRange(size_t size, int32_t& first, int32_t& last) {
  if (size == 0) return false;
  first = std::max(first, 0);
  // Compared in 64 bits so that a large size is not cut before the minimum is taken. With five
  // texts, 0 .. 9 becomes 0 .. 4.
  last = std::min<int64_t>(last, static_cast<int64_t>(size) - 1);
  return first < last;
}

}  // namespace

std::string gfQuote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string gfAddNewLine(std::string_view text) { return std::string(text) + "\r\n"; }

std::string gfFixedDigitsText(float value, int16_t integerDigits, int16_t decimals) {
  // The sign is read before rounding and kept apart, since the digits are made from the magnitude.
  const bool negative = value < 0;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::fabs(platform::RoundHalfEven(static_cast<double>(value) * scale));
  std::string text = platform::FormatSingle(static_cast<float>(scaled));
  const int width = integerDigits + decimals;
  // The sign does not count towards the width: -1.25 with 2 and 3 digits gives "1250", then
  // "01250", then "-01250".
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return negative ? "-" + text : text;
}

std::string gfXYText(float x, float y, int16_t integerDigits, int16_t decimals, std::string_view separator) {
  return "X" + gfFixedDigitsText(x, integerDigits, decimals) + std::string(separator) + "Y" +
         gfFixedDigitsText(y, integerDigits, decimals);
}

std::string gfSetListValue(std::string_view list, std::string_view key, std::string_view value) {
  const std::string upperKey = platform::AsciiUpper(key);
  const std::string entry = upperKey + ":" + std::string(value);
  if (list.empty()) return entry;
  const std::vector<std::string_view> entries = Entries(list);
  const auto found = std::find_if(entries.begin(), entries.end(), [&](std::string_view item) {
    // Both sides are trimmed, so blanks around a key do not matter for matching, although a new
    // entry stores the key as given.
    return platform::EqualsNoCase(EntryKey(item), Trimmed(upperKey));
  });
  if (found == entries.end()) return std::string(list) + "|" + entry;
  // Every entry that repeats the key's first entry exactly is replaced with it.
  const std::string_view old = *found;
  std::string out;
  for (const auto& item : entries) {
    // Setting A to 3 in "A:1|B:2|A:1" gives "A:3|B:2|A:3". In "A:1|A:5" only the first entry
    // changes, and that is the one gfGetListValue reads.
    out += item == old ? std::string_view(entry) : item;
    out += '|';
  }
  // Drops the "|" added after the last entry; at least one entry was written, so out is not empty
  // here.
  out.pop_back();
  return out;
}

std::string gfGetListValue(std::string_view list, std::string_view key) {
  if (list.empty()) return {};
  const std::string upperKey = platform::AsciiUpper(key);
  for (const auto& item : Entries(list)) {
    if (!platform::EqualsNoCase(EntryKey(item), Trimmed(upperKey))) continue;
    const size_t colon = item.find(':');
    // The first entry with the key decides, even without a value; later entries of the same key
    // are not looked at.
    if (colon == std::string_view::npos) return {};
    return std::string(Trimmed(item.substr(colon + 1)));
  }
  return {};
}

bool gfTextContains(std::string_view sought, std::string_view searched, bool wholeMatch) {
  if (platform::FindNoCase(searched, sought) == std::string_view::npos) return false;
  // A match of equal length covers the whole text, so comparing sizes is enough.
  return !wholeMatch || sought.size() == searched.size();
}

void gsSortStrings(std::vector<std::string>& texts, int32_t first, int32_t last) {
  if (!ClampRange(texts.size(), first, last)) return;
  // The end iterator is exclusive, hence last + 1; ClampRange has already kept it within the
  // array.
  std::stable_sort(texts.begin() + first, texts.begin() + last + 1,
                   [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
}

void gsSortStringsWithIndex(std::vector<std::string>& texts, std::vector<int32_t>& index, int32_t first,
                            int32_t last) {
  if (texts.empty()) return;
  first = std::max(first, 0);
  last = std::min<int64_t>(last, static_cast<int64_t>(texts.size()) - 1);
  // A range of one text goes on, unlike in ClampRange, because its index entry still has to be
  // written.
  if (first > last) return;
  // Only ever grows the array; added entries start at 0.
  if (index.size() < static_cast<size_t>(last) + 1) index.resize(static_cast<size_t>(last) + 1, 0);
  std::vector<int32_t> order(static_cast<size_t>(last - first + 1));
  std::iota(order.begin(), order.end(), first);
  // Positions are sorted while the texts stay put, so the comparison can look them up by original
  // position. "C2", "C10", "C1" gives the order 2, 0, 1.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return NaturalLess(texts[static_cast<size_t>(a)], texts[static_cast<size_t>(b)]);
  });
  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  // The texts go through a second array, as writing them straight back would overwrite some not
  // yet moved.
  for (int32_t from : order) sorted.push_back(std::move(texts[static_cast<size_t>(from)]));
  for (size_t k = 0; k < order.size(); ++k) {
    texts[static_cast<size_t>(first) + k] = std::move(sorted[k]);
    // An empty text is never matched to where it came from: its index entry stays as it was.
    if (!texts[static_cast<size_t>(first) + k].empty()) index[static_cast<size_t>(first) + k] = order[k];
  }
}

}  // namespace qx
