#pragma once
// Helpers for fixed-column report lines and small text edits: texts placed at a 1-based column
// (left-aligned, after dots or right-aligned), texts before or after a marker, a reference split
// into letters and number, stripped digits, quotes, line ends and a trailing comma, captions from
// the program's numbered texts, and the natural order of the string sort.
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The text starting at column c after blanks; dropped when the line already reaches column c
// (a non-empty line of c characters or more).
std::string gfAddTextAtColumn(const std::string& line, const std::string& text, int16_t column);
// The text starting at column c after blanks (straight after a line of c - 1 characters); a line
// that has passed column c - 1 gets one blank and the text, so no field is lost.
std::string gfAddTextAtColumnKept(const std::string& line, const std::string& text, int32_t column);
// The text after at least one dot, at column c; dropped when the line is longer than c - 2.
std::string gfAddTextAtColumnDotted(const std::string& line, const std::string& text, int16_t column);
// The text ending at column c; a line already too long gets it appended directly.
std::string gfAddTextRightAtColumn(const std::string& line, const std::string& text, int16_t column);
// The part after / before the first occurrence of the marker (without regard to case); the
// whole text when the marker does not occur.
std::string gfGetTextAfter(const std::string& text, const std::string& marker);
std::string gfGetTextBefore(const std::string& text, const std::string& marker);
// R12 -> prefix "R" (appended to the prefix passed), number 12. Without digits the number is 0;
// a number outside the 16-bit range leaves it unchanged.
void gsSplitTextNumber(std::string_view text, int16_t& number, std::string& prefix);
std::string gfStripTrailingDigits(std::string_view text);
std::string gfRemoveQuotes(std::string_view text);
// The program's numbered text, cut before its first ":"; "" when there is none.
std::string gfLoadResText(int16_t id);
// Removes CR and LF from the end of the text (the variable too) and returns it.
std::string gfTrimTrailingNewlines(std::string& text);
// Trims trailing blanks of the variable; returns it without one last "," (the variable keeps it).
std::string gfTrimTrailingComma(std::string& text);
// Natural order without regard to case: digit runs compare by value (of any length, without
// overflow), the rest character by character; a proper prefix and an empty text come first;
// equal texts give true. One consistent order (R9A before R10A, as R9 before R10).
bool gfNaturalLessOrEqual(std::string_view a, std::string_view b);
// The one natural order behind both the string sort and the grid sort: -1, 0 or 1. Digit runs
// compare by value, other characters by code (upper-cased when foldCase), a proper prefix first;
// texts that differ only in leading zeros (R01, R1) compare equal.
int gfNaturalCompare(std::string_view a, std::string_view b, bool foldCase);

}  // namespace qx
