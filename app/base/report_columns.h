#pragma once
// Fixed-column and delimited report lines: a text placed at a 1-based character column, lines of
// several columns, underlines, the field delimiter chosen by a code and the optional removal of
// blanks in value texts. (gfAddTextAtColumn of report_lines.h follows a rule of its own: it takes
// a text at column c while the line is shorter than c; pfAppendAtColumn only while it is shorter
// than c - 1, so that a text never stands directly against the one before it.)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The line padded with blanks to column - 1 characters and the text appended. An empty text
// gives the line unchanged; a non-empty line already longer than column - 2 characters drops
// the text.
std::string pfAppendAtColumn(const std::string& line, const std::string& text, int16_t column);
// The same rule on the line in place, for columns of any size (report widths that pass 32,767).
void gsAppendAtColumn(std::string& line, std::string_view text, int64_t column);
// Text i placed at column i for every entry of the column list (a missing text changes nothing).
std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int16_t>& columns);
// A run of "-" as long as the text.
std::string gfGetUnderline(const std::string& text);
// The delimiter of a code: 1 "|", 2 a tab, 3 ","; any other code "".
std::string gfGetDelimiter(int32_t code);
// The value unchanged while the report option "Space Value Suffix" is on; else without blanks.
std::string gfStripValueSpaces(const std::string& value);

}  // namespace qx
