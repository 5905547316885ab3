#pragma once
// The source text of the import wizard read as lines and columns: lines split at line feeds,
// tabs expanded to stops every 6 columns, raw character positions mapped to 1-based columns,
// the column ruler and its selection text, the fixed-column split of the lines at a parser's
// fields and the quote-aware split of a delimited line.
//
// A source's text is kept as the file holds it (carriage returns taken out). "Show Tabs" only
// changes what the text view shows: tabs are drawn as "->", and the view's offsets are mapped
// back to the text's own, so a literal "->" in a file stays text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/bom_records.h"

namespace qx {

inline constexpr int32_t kBomTabWidth = 6;
inline constexpr int32_t kBomRulerLength = 302;

// Splits at carriage returns when the text has one, else at line feeds; a final empty piece is
// dropped. False (no lines) for an empty text.
bool pfSplitLines(std::string_view text, std::vector<std::string>& lines);
// The lines of a view's text with each line's raw length (as split); line feeds and carriage
// returns are taken out of the lines. An empty text gives one empty line and no lengths.
void GetRTFLines(std::string_view text, std::vector<std::string>& lines, std::vector<int32_t>& rawLengths);
// The lines with their tabs expanded.
std::vector<std::string> GetExpandedRTFLines(std::string_view text);

// The smallest multiple of the width, at least the width, above the column.
int32_t pfNextTabStop(int32_t column, int32_t width = kBomTabWidth);
// The line padded with spaces to the next tab stop beyond its length (at least one space).
std::string pfFillLineToTab(std::string_view line, int32_t width = kBomTabWidth);
// Tabs padded to their stops; line feeds dropped.
std::string pfReplaceTabsWithSpaces(std::string_view line, int32_t width = kBomTabWidth);
// The 1-based column of the raw 1-based position in the line (positions beyond the line count
// one column each).
int32_t pfAbsLineSelectCol(std::string_view line, int32_t position, int32_t width = kBomTabWidth);

// The ruler: "1" in column 1, every multiple of 5 up to 300 written from its own column, dots
// elsewhere; 302 characters.
const std::string& gfBomRulerPattern();
// The ruler drawn for a column selection: bars at the start and end columns with asterisks
// between, the start number left of the first bar, the end number right of the last when it
// fits; numbers of the pattern cut in two are blanked.
std::string gfBomRulerSelectionText(int32_t start, int32_t end);
// The columns of a selection (0-based offset and length over the text, a line break counting
// one character): start is the column of the first selected character, end the column after
// the last. False, with nothing set, when the offset lies beyond the last line.
bool gfBomSelectionColumns(std::string_view text, int32_t selStart, int32_t selLength, int32_t& start,
                           int32_t& end);

// The text as the view shows it with "Show Tabs" on: each tab drawn as "->".
std::string gfBomShowTabsText(std::string_view text);
// The offset in the text of an offset in its "Show Tabs" form (the middle of a drawn tab maps to
// the tab itself).
int32_t gfBomRawOffset(std::string_view text, int32_t shownOffset);

// The cells of the source grid.
struct BomGridCells {
  std::vector<std::vector<std::string>> rows;
  int32_t highest = 0;               // highest cell index
  std::vector<int32_t> widths;       // per cell index: the longest cell
  std::vector<std::string> headers;  // per cell index
};

// Cuts the expanded lines at the fields of a fixed-column parser (in their list order): a cell
// before the first field, one per cut field, one for each gap between two fields. Each cut field
// gets the grid column that shows it. Empty lines make no row unless the source has one line.
void psSplitSourceByColumns(ParserRecord& parser, const std::vector<std::string>& expandedLines,
                            const std::function<std::string(const ParserField&)>& caption, BomGridCells& out);

// Splits a delimited line. An empty delimiter gives the whole line. A line without a double
// quote, or a delimiter of more than one character, splits at every delimiter (letters compared
// without regard to case), keeping empty items, one after a final delimiter too. Otherwise double
// quotes group text that may hold the delimiter, a doubled quote inside quotes is one quote, and
// items are taken while the line goes on, so a final delimiter adds no empty last item. With the one-space delimiter a run of spaces is one
// delimiter (columns lined up with spaces make no empty items).
void psSplitDelimitedLine(std::string_view line, std::vector<std::string>& items, std::string_view delimiter);
// Takes the next quote-aware item off the front of the line (the delimiter after it consumed; a
// line feed or carriage return ends the item and drops the rest).
std::string pfNextDelimitedItem(std::string& line, std::string_view delimiter);

}  // namespace qx
