/*
 * Turns source text into lines, and lines into grid cells, either at fixed columns or at a
 * delimiter. Text is first split and freed of leftover line breaks, then its tabs are expanded so
 * that a character's index gives its column, which the fixed-column cut depends on. Selections in
 * the unexpanded text are mapped to columns with the same tab-stop arithmetic, so a selected range
 * agrees with the cut. Delimited lines skip the column work and go through a plain search or a
 * quote-aware walk. Apart from the ruler, built once, nothing is kept between calls.
 */
#include "app/reports/bom_source_text.h"

#include <algorithm>
#include <cctype>

#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Walks one quote-aware item from pos: the delimiter ends it outside quotes (consumed), a line
// feed or carriage return ends it and the rest of the line; only the double quote groups, and
// two of them inside quotes stand for one. Returns whether a delimiter was consumed.
bool BomWalkQuotedItem(std::string_view line, size_t& pos, char delimiter, std::string& item) {
  // Quotes group wherever they stand and are left out of the item: with a comma, ab"c,d"e gives
  // abc,de. A quote that is never closed takes in the rest of the line, delimiters included.
  item.clear();
  bool inQuotes = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '\n' || c == '\r') {
      // Moving to the end tells the callers that nothing of this line is left to read.
      pos = line.size();
      return false;
    }
    if (c == '"') {
      // The doubled quote must be tested before the toggle, or the pair would close and reopen the
      // group and vanish from the item.
      if (inQuotes && pos + 1 < line.size() && line[pos + 1] == '"') {
        item.push_back('"');
        pos += 2;
        continue;
      }
      inQuotes = !inQuotes;
      ++pos;
      continue;
    }
    if (c == delimiter && !inQuotes) {
      ++pos;
      return true;
    }
    item.push_back(c);
    ++pos;
  }
  return false;
}

// The characters of columns from..to (1-based, inclusive) that the line has.
std::string BomColumnText(std::string_view line, int32_t from, int32_t to) {
  from = std::max(from, 1);
  // A column range that starts past the line's end gives an empty text, and one that runs over it
  // gives what is there: 3 to 5 of ABCD gives CD.
  if (to < from || static_cast<size_t>(from) > line.size()) return {};
  const size_t first = static_cast<size_t>(from - 1);
  return std::string(line.substr(first, static_cast<size_t>(to - from + 1)));
}

std::string BomPatternText() {
  std::string r(kBomRulerLength, '.');
  r[0] = '1';
  for (int32_t n = 5; n <= 300; n += 5) {
    const std::string digits = std::to_string(n);
    // A number's first digit stands in the column it names, so 100 fills columns 100 to 102. The
    // last, 300, fills 300 to 302, which is why the ruler is two longer than 300.
    r.replace(static_cast<size_t>(n - 1), digits.size(), digits);
  }
  return r;
}

}  // namespace

bool pfSplitLines(std::string_view text, std::vector<std::string>& lines) {
  lines.clear();
  if (text.empty()) return false;
  // One carriage return anywhere decides for the whole text. Line feeds then stay inside the
  // pieces, and GetRTFLines takes them out.
  const char separator = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // Only one empty piece goes, so a text ending in two line feeds keeps one empty last line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return true;
}

void GetRTFLines(std::string_view text, std::vector<std::string>& lines, std::vector<int32_t>& rawLengths) {
  rawLengths.clear();
  if (!pfSplitLines(text, lines)) {
    lines.assign(1, std::string());
    return;
  }
  rawLengths.reserve(lines.size());
  for (std::string& line : lines) {
    // The length is taken before the line breaks are removed, so that gfBomSelectionColumns can
    // add the lengths up to offsets in the original text.
    rawLengths.push_back(static_cast<int32_t>(line.size()));
    if (line.find_first_of("\r\n") != std::string::npos)
      line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
                 line.end());
  }
}

std::vector<std::string> GetExpandedRTFLines(std::string_view text) {
  std::vector<std::string> lines;
  std::vector<int32_t> lengths;
  GetRTFLines(text, lines, lengths);
  for (std::string& line : lines)
    if (line.find('\t') != std::string::npos) line = pfReplaceTabsWithSpaces(line);
  return lines;
}

int32_t pfNextTabStop(int32_t column, int32_t width) {
  if (width <= 0) return column + 1;
  if (column < 0) return width;
  // The column is the number of columns already filled. With width 6, 0 to 5 give 6 and 6 gives
  // 12, so a tab that starts on a stop still moves a full width.
  return (column / width + 1) * width;
}

std::string pfFillLineToTab(std::string_view line, int32_t width) {
  std::string out(line);
  out.resize(static_cast<size_t>(pfNextTabStop(static_cast<int32_t>(line.size()), width)), ' ');
  return out;
}

std::string pfReplaceTabsWithSpaces(std::string_view line, int32_t width) {
  std::string out;
  out.reserve(line.size() + 16);
  for (const char c : line) {
    if (c == '\t')
      out.resize(static_cast<size_t>(pfNextTabStop(static_cast<int32_t>(out.size()), width)), ' ');
    else if (c != '\n')
      out.push_back(c);
  }
  return out;
}

int32_t pfAbsLineSelectCol(std::string_view line, int32_t position, int32_t width) {
  if (position <= 1) return 1;
  int32_t c = 0;
  for (int32_t j = 1; j <= position; ++j) {
    const bool inside = static_cast<size_t>(j) <= line.size();
    const char ch = inside ? line[static_cast<size_t>(j - 1)] : '\0';
    // Only tabs before the position jump to their stop; a tab at the position itself counts one,
    // giving the column where it begins. In ab, tab, c, position 3 gives 3 and position 4 gives 7.
    if (inside && ch == '\t' && j < position)
      c = pfNextTabStop(c, width);
    else if (inside && ch == '\n')
      continue;
    else
      ++c;
  }
  // The count stays 0 when only line feeds were passed, and columns start at 1.
  return c == 0 ? 1 : c;
}

const std::string& gfBomRulerPattern() {
  static const std::string pattern = BomPatternText();
  return pattern;
}

std::string gfBomRulerSelectionText(int32_t start, int32_t end) {
  const std::string& r = gfBomRulerPattern();
  // The selection is drawn wherever it lies: past the pattern's end the middle goes on.
  const int32_t total = kBomRulerLength;
  start = std::max(start, 1);
  end = std::max(end, start);
  const std::string n1 = std::to_string(start), n2 = std::to_string(end);
  std::string middle = "|";
  // The bars stand in the start and end columns themselves: 5 to 8 draws a bar, two asterisks and
  // a bar. Equal columns draw a single bar.
  if (end > start) middle += std::string(static_cast<size_t>(end - start - 1), '*') + "|";
  std::string left, startNumber, endNumber, right;
  if (start != 1) {
    // The number takes the columns just before the bar, and the pattern keeps the rest. For start
    // 12, nine pattern columns and the two digits put the bar in column 12.
    const int32_t keep = std::max(start - 1 - static_cast<int32_t>(n1.size()), 0);
    left = r.substr(0, std::min(static_cast<size_t>(keep), r.size()));
    startNumber = n1;
  }
  // The end number needs its digits and at least one pattern column after it, so 298 is the last
  // end that shows one.
  if (static_cast<int32_t>(n2.size()) + end < total) {
    endNumber = n2;
    right = r.substr(static_cast<size_t>(end + static_cast<int32_t>(n2.size())));
  }
  // A digit at the cut may belong to a halved number. Start 105 keeps 101 columns, ending in the
  // "10" of 100, which would read as a ten; the digits back to the last dot become dots.
  if (!left.empty() && left.back() != '.') {
    const size_t dot = left.find_last_of('.');
    const size_t from = dot == std::string::npos ? 0 : dot + 1;
    std::fill(left.begin() + static_cast<std::ptrdiff_t>(from), left.end(), '.');
  }
  // The same on the right: end 9 writes its number over the 1 of 10 and would leave a stray 0.
  if (!right.empty() && right.front() != '.') {
    const size_t dot = right.find('.');
    std::fill(right.begin(),
              dot == std::string::npos ? right.end() : right.begin() + static_cast<std::ptrdiff_t>(dot), '.');
  }
  return left + startNumber + middle + endNumber + right;
}

bool gfBomSelectionColumns(std::string_view text, int32_t selStart, int32_t selLength, int32_t& start,
                           int32_t& end) {
  if (selStart < 0 || selLength < 0) return false;
  std::vector<std::string> lines;
  std::vector<int32_t> lengths;
  GetRTFLines(text, lines, lengths);
  // The line of the offset and where it starts.
  int64_t offset = 0;
  size_t line = 0;
  // The extra one is the line break. An offset on the break itself still belongs to the line it
  // ends: after a first line of 3 characters, offset 3 stays there and 4 starts the next.
  while (line < lengths.size() && offset + lengths[line] + 1 <= selStart) {
    offset += lengths[line] + 1;
    ++line;
  }
  if (line >= lines.size()) return false;
  const int32_t a = static_cast<int32_t>(selStart - offset + 1);
  // This is the 1-based position of the last selected character, so one more gives the exclusive
  // end. In abc, offset 1 with length 1 gives start 2 and end 3. A selection running past the line
  // goes on counting one column per character.
  const int32_t b = static_cast<int32_t>(selStart + selLength - offset);
  // Positions are taken in the raw line (before its line breaks were taken out).
  const std::string_view raw = lines[line];
  start = pfAbsLineSelectCol(raw, a);
  end = pfAbsLineSelectCol(raw, b + 1);
  return true;
}

std::string gfBomShowTabsText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  for (const char c : text) {
    if (c == '\t')
      out += "->";
    else
      out.push_back(c);
  }
  return out;
}

int32_t gfBomRawOffset(std::string_view text, int32_t shownOffset) {
  int32_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A tab takes two shown characters. For a, tab, b, the shown offsets 1 and 2 both give 1, and
    // 3 gives 2. An offset past the end gives the text's length.
    const int32_t width = text[i] == '\t' ? 2 : 1;
    if (shownOffset < shown + width) return static_cast<int32_t>(i);
    shown += width;
  }
  return static_cast<int32_t>(text.size());
}

void psSplitSourceByColumns(ParserRecord& parser, const std::vector<std::string>& expandedLines,
                            const std::function<std::string(const ParserField&)>& caption,
                            BomGridCells& out) {
  out = BomGridCells{};
  const int32_t fieldCount = static_cast<int32_t>(parser.Fields.size());
  // Even a parser without fields gets one column, so the widths and headers are never empty.
  out.highest = std::max(fieldCount - 1, 0);
  out.widths.assign(static_cast<size_t>(out.highest + 1), 0);
  out.headers.assign(static_cast<size_t>(out.highest + 1), std::string());
  out.rows.reserve(expandedLines.size());
  const bool oneLine = expandedLines.size() <= 1;
  for (const std::string& source : expandedLines) {
    std::string_view line = source;
    std::string noFeeds;
    if (source.find('\n') != std::string::npos) {
      noFeeds = source;
      noFeeds.erase(std::remove(noFeeds.begin(), noFeeds.end(), '\n'), noFeeds.end());
      line = noFeeds;
    }
    if (line.empty() && !oneLine) continue;
    std::vector<std::string> row(static_cast<size_t>(out.highest + 1));
    size_t k = 0;
    // Puts a cell in the next grid column and moves on, so the calls must come in left-to-right
    // order. The first non-empty header of a column stays, and the width grows to the longest
    // cell.
    auto store = [&](std::string cell, const std::string& header) {
      if (k > static_cast<size_t>(out.highest)) {
        out.highest = static_cast<int32_t>(k);
        out.widths.resize(k + 1, 0);
        out.headers.resize(k + 1);
      }
      if (row.size() <= k) row.resize(k + 1);
      if (out.headers[k].empty()) out.headers[k] = header;
      out.widths[k] = std::max(out.widths[k], static_cast<int32_t>(cell.size()));
      row[k] = std::move(cell);
      ++k;
    };
    for (int32_t i = 0; i < fieldCount; ++i) {
      ParserField& f = parser.Fields[static_cast<size_t>(i)];
      if (i == 0 && f.StartCol > 1) store(BomColumnText(line, 1, f.StartCol - 1), "1");
      if (f.StartCol >= 1) {
        // The cell index depends on the fields alone, not on the line's text, so each row writes
        // the same number here. A field with a start below 1 is not cut and keeps its old grid
        // column.
        f.GridCol = static_cast<int16_t>(k);
        // EndCol is the first column after the field. Fields 3 to 6 and 9 to 12 give cells of
        // columns 1-2, 3-5, 6-8 and 9-11, the third being the gap.
        store(BomColumnText(line, f.StartCol, f.EndCol - 1),
              std::to_string(f.StartCol) + ":" + (caption ? caption(f) : std::string()));
      }
      if (i + 1 < fieldCount) {
        const ParserField& next = parser.Fields[static_cast<size_t>(i + 1)];
        if (f.EndCol < next.StartCol)
          store(BomColumnText(line, f.EndCol, next.StartCol - 1), std::to_string(f.EndCol));
      }
    }
    out.rows.push_back(std::move(row));
  }
  // Gives every row the same number of cells, so that any row can be indexed up to the highest
  // column.
  for (auto& row : out.rows) row.resize(static_cast<size_t>(out.highest + 1));
}

void psSplitDelimitedLine(std::string_view line, std::vector<std::string>& items,
                          std::string_view delimiter) {
  items.clear();
  if (delimiter.empty()) {
    items.emplace_back(line);
    return;
  }
  // Space-separated files line their columns up with runs of spaces: a run is one delimiter.
  const bool spaces = delimiter == " ";
  if (line.find('"') == std::string_view::npos || delimiter.size() > 1) {
    // The search without regard to case is needed only when the delimiter holds a letter.
    const bool letters = std::any_of(delimiter.begin(), delimiter.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    size_t start = 0;
    if (!letters) {
      while (true) {
        const size_t at = line.find(delimiter, start);
        if (at == std::string_view::npos) break;
        items.emplace_back(line.substr(start, at - start));
        start = at + delimiter.size();
        // A run between items makes no empty ones, but a run at the start of the line still leaves
        // one empty first item.
        if (spaces)
          while (start < line.size() && line[start] == ' ') ++start;
      }
    } else {
      while (true) {
        const size_t at = platform::FindNoCase(line, delimiter, start);
        if (at == std::string_view::npos) break;
        items.emplace_back(line.substr(start, at - start));
        start = at + delimiter.size();
      }
    }
    items.emplace_back(line.substr(start));
    return;
  }
  // Items are taken while the rest of the line is not empty: a final delimiter adds no item.
  size_t pos = 0;
  std::string item;
  while (pos < line.size()) {
    const bool delimited = BomWalkQuotedItem(line, pos, delimiter[0], item);
    items.push_back(item);
    // Blanks are skipped only after a delimiter was consumed, so blanks inside quotes stay in
    // their item.
    if (spaces && delimited)
      while (pos < line.size() && line[pos] == ' ') ++pos;
  }
}

// Only the delimiter's first character is used, and a run of spaces is not joined here. An empty
// item and a used-up line both return an empty text, so a caller that must tell them apart checks
// the line before the call.
std::string pfNextDelimitedItem(std::string& line, std::string_view delimiter) {
  size_t pos = 0;
  std::string item;
  if (delimiter.empty()) {
    item.swap(line);
    return item;
  }
  BomWalkQuotedItem(line, pos, delimiter[0], item);
  line.erase(0, pos);
  return item;
}

}  // namespace qx
