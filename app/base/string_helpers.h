#pragma once
// Small text helpers of the program: quoting, line ends, the fixed-digit coordinate words of the
// plate drilling and routing programs, a list of KEY:value entries joined by "|" kept in one text
// field, a containment test without regard to case and the sorts of a range of texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

std::string gfQuote(std::string_view text);
std::string gfAddNewLine(std::string_view text);
// The value rounded to `decimals` (halves to even), its magnitude times 10^decimals as a whole
// number, zeros in front up to integerDigits + decimals characters (a longer text is not cut), and
// "-" in front when the value was negative (also when it rounds to zero): 1.5, 2, 4 -> "015000".
std::string gfFixedDigitsText(float value, int16_t integerDigits, int16_t decimals);
// "X" + fixed digits of x + separator + "Y" + fixed digits of y.
std::string gfXYText(float x, float y, int16_t integerDigits, int16_t decimals, std::string_view separator);
// Keyed lists: entries KEY:value joined by "|", keys stored upper case and matched whole (the
// text before the entry's first ":", without regard to case). Setting a key replaces its first
// entry, and every entry that repeats that one exactly, or appends one; reading gives the whole
// text after the first ":" trimmed (a value holding ":" reads as it was set), "" when there is none.
std::string gfSetListValue(std::string_view list, std::string_view key, std::string_view value);
std::string gfGetListValue(std::string_view list, std::string_view key);
// The searched text contains the sought one (without regard to case); with wholeMatch only when
// both are as long (equal apart from case).
bool gfTextContains(std::string_view sought, std::string_view searched, bool wholeMatch);
// Sorts positions first .. last (0-based, both included; clamped into the array) in place: the
// natural order with digit runs compared by value and other characters by their codes (C1, R9,
// R10; B before a), texts equal in that order by their characters; equal texts keep their order.
void gsSortStrings(std::vector<std::string>& texts, int32_t first, int32_t last);
// The same sort; index[i] is then the position the text at i came from, equal texts in their
// unsorted order. An empty text is never matched: its index entry is left as it was. The index
// array grows to hold the range when shorter.
void gsSortStringsWithIndex(std::vector<std::string>& texts, std::vector<int32_t>& index, int32_t first,
                            int32_t last);

}  // namespace qx
