/*
 * Moves a board view's grid settings to and from a three-line text form, carried by a file or by a
 * product's parameters, and fills in ready-made fixture grids. Both save routes take their texts
 * from gsGetGridViewText and both load routes end in gfApplyGridViewText, so the field order must
 * be changed in those two together. Text is parsed into locals before the first setter runs, so
 * refused input does not leave the grid half changed. The functions keep no state of their own;
 * what they change is in the grid or product passed in.
 */
#include "app/testers/grid_design.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <fstream>
#include <memory>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/model/tester_options.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/grid_view.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// Any value other than 2 counts as the X axis, so callers get no error for a bad axis number.
qsb::qviAxes GdAxis(int32_t axis) { return axis == 2 ? qsb::qviAxes::qvYAxis : qsb::qviAxes::qvXAxis; }

// Empty pieces are kept, so positions stay meaningful: "A||B" gives "A", "", "B", and an empty
// text gives one empty piece. The result is therefore never empty.
std::vector<std::string> GdSplit(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool GdSingle(std::string text, float& out) {
  for (char& c : text)
    if (c == ',') c = '.';
  double v = 0;
  // The negated comparison also refuses NaN, for which every comparison is false. The bound lies
  // below the largest float, about 3.4e38, so the cast cannot overflow.
  if (!platform::TryParseDouble(text, v) || !(std::fabs(v) < 3.0e38)) return false;
  out = static_cast<float>(v);
  return true;
}

// Accepts a whole number with an optional sign and outer blanks. `out` is written only on success.
bool GdLong(const std::string& text, int32_t& out) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const size_t b = text.find_last_not_of(' ');
  const std::string t = text.substr(a, b - a + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  // Nine digits at most keep std::stoi from throwing: 999999999 fits in 32 bits, while ten digits
  // might not. Leading zeros count as digits too.
  if (t.size() - i > 9) return false;
  out = std::stoi(t);
  return true;
}

// Searches an upper-case copy but erases from the text itself, which works because ASCII case
// changes keep positions the same. The word must not be empty: it would be found at 0 forever and
// nothing would be erased.
void GdRemoveNoCase(std::string& text, const std::string& word) {
  for (size_t at = platform::AsciiUpper(text).find(platform::AsciiUpper(word)); at != std::string::npos;
       at = platform::AsciiUpper(text).find(platform::AsciiUpper(word)))
    text.erase(at, word.size());
}

// Spreadsheet-style letters: 1 "A" .. 26 "Z", 27 "AA".
std::string GdLetters(int64_t n) {
  std::string s;
  while (n > 0) {
    // The digits run from 1 to 26 with no zero, hence the decrement before each division. For 28:
    // 27 % 26 = 1 gives "B", 27 / 26 leaves 1, which becomes 0 and gives "A", so "AB". Zero or
    // less gives an empty text.
    --n;
    s.insert(s.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  }
  return s;
}

// The inverse of GdLetters, in either case: "AB" is 1 * 26 + 2 = 28. 0 means no valid number, both
// for an empty text and for one with a non-letter.
int64_t GdLetterNumber(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    // The size check comes before the multiplication, so n stays near 26 million at most and long
    // input cannot overflow.
    if (!std::isalpha(static_cast<unsigned char>(c)) || n > 1000000) return 0;
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
  }
  return n;
}

}  // namespace

void gsGetGridViewText(const qsb::GridView& grid, std::string& gridText, std::string& xText,
                       std::string& yText) {
  using qsb::qviAxes;
  using qsb::qviGridView;
  // The order here is the one gfApplyGridViewText reads by index: the tag is piece 0, the X origin
  // piece 1, and so on to the style at piece 8.
  gridText =
      "GridView|" + platform::FormatSingle(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates)) +
      "|" + platform::FormatSingle(grid.Origin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates)) + "|" +
      platform::FormatInt(grid.Rows()) + "|" + platform::FormatInt(grid.Columns()) + "|" +
      platform::FormatSingle(grid.Interval(qviAxes::qvXAxis)) + "|" +
      platform::FormatSingle(grid.Interval(qviAxes::qvYAxis)) + "|" + platform::FormatInt(grid.Color()) +
      "|" + platform::FormatInt(static_cast<int32_t>(grid.Style()));
  // Labels arrive joined by commas, but the stored lines use the bar throughout.
  auto bars = [](std::string s) {
    for (char& c : s)
      if (c == ',') c = '|';
    return s;
  };
  xText = "XCoordinates|" + bars(gfGetGridCoordinates(grid, 1));
  yText = "YCoordinates|" + bars(gfGetGridCoordinates(grid, 2));
}

bool gfApplyGridViewText(qsb::GridView& grid, const std::string& gridText, const std::string& xText,
                         const std::string& yText) {
  if (gridText.empty()) return false;
  const std::vector<std::string> f = GdSplit(gridText, '|');
  // Nine pieces are the tag plus eight values; further pieces are ignored. The tag itself is not
  // checked here, which is why the file loader looks for it first.
  if (f.size() < 9) return false;
  float originX = 0, originY = 0, intervalX = 0, intervalY = 0;
  int32_t rows = 0, columns = 0, color = 0, style = 0;
  // All eight values go into locals first. Setting each one as it is read would leave a mixed grid
  // when a later one fails.
  if (!GdSingle(f[1], originX) || !GdSingle(f[2], originY) || !GdLong(f[3], rows) || !GdLong(f[4], columns) ||
      !GdSingle(f[5], intervalX) || !GdSingle(f[6], intervalY) || !GdLong(f[7], color) ||
      !GdLong(f[8], style))
    return false;
  // Sizes the grid cannot hold are no grid design either.
  if (rows < 0 || columns < 0 || rows > 10000 || columns > 10000) return false;
  using qsb::qviAxes;
  using qsb::qviGridView;
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, originX);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, originY);
  grid.SetRows(rows);
  grid.SetColumns(columns);
  grid.SetInterval(qviAxes::qvXAxis, intervalX);
  grid.SetInterval(qviAxes::qvYAxis, intervalY);
  grid.SetColor(color);
  grid.SetStyle(static_cast<qsb::qviGridViewStyle>(style));
  gsSetGridCoordinates(xText, grid, 1);
  gsSetGridCoordinates(yText, grid, 2);
  return true;
}

bool gsSaveGridViewFile(const qsb::GridView& grid, const std::string& path, std::string& error) {
  std::string g, x, y;
  gsGetGridViewText(grid, g, x, y);
  try {
    platform::WriteWholeFile(path, g + "\r\n" + x + "\r\n" + y + "\r\n");
    return true;
  } catch (const std::exception& e) {
    error = "Error opening file: " + std::string(e.what());
    return false;
  }
}

bool gfLoadGridViewFile(qsb::GridView& grid, const std::string& path, std::string& error) {
  // A file that cannot be opened: the open routine has shown its message with the reason.
  std::unique_ptr<platform::FileTextReader> file;
  // `error` is not touched on this path, so a caller can tell it from a refused file and avoid a
  // second message.
  if (!gfOpenFileForInput(path, file)) return false;
  std::vector<std::string> lines;
  std::string line;
  try {
    while (lines.size() < 3 && file->ReadLine(line)) lines.push_back(line);
  } catch (const std::exception& e) {
    error = "Error opening file: " + std::string(e.what());
    return false;
  }
  // The count is tested first because the later conditions index the three lines. Reading stops
  // after the third line, so anything below it in the file is ignored.
  if (lines.size() < 3 || !platform::ContainsNoCase(lines[0], "GridView") ||
      !gfApplyGridViewText(grid, lines[0], lines[1], lines[2])) {
    error = kNotAGridFile;
    return false;
  }
  return true;
}

// This is a substring search, so a key that also occurs inside an earlier parameter finds that one
// first.
int32_t gfFindProductParameter(const qsb::Product& product, const std::string& key, bool append) {
  const std::string upper = platform::AsciiUpper(key);
  for (int32_t i = 1; i <= product.ParameterCount(); ++i)
    if (platform::AsciiUpper(product.Parameters(i)).find(upper) != std::string::npos) return i;
  return append ? product.ParameterCount() + 1 : 0;
}

void gsSaveGridViewToProduct(const qsb::GridView& grid, qsb::Product& product) {
  std::string g, x, y;
  gsGetGridViewText(grid, g, x, y);
  // Each index is looked up just before its own store, so a text appended by one step is already
  // counted when the next one asks for the end.
  product.SetParameters(gfFindProductParameter(product, "GridView", true), g);
  product.SetParameters(gfFindProductParameter(product, "XCoordinates", true), x);
  product.SetParameters(gfFindProductParameter(product, "YCoordinates", true), y);
}

bool gfLoadGridViewFromProduct(qsb::GridView* grid, qsb::Product* product) {
  if (!grid || !product) return false;
  const int32_t g = gfFindProductParameter(*product, "GridView", false);
  if (g == 0) return false;
  const int32_t x = gfFindProductParameter(*product, "XCoordinates", false);
  const int32_t y = gfFindProductParameter(*product, "YCoordinates", false);
  // A missing label line is passed on as an empty text, which sets label 1 of that axis empty and
  // leaves the others alone. Only the grid line is required.
  return gfApplyGridViewText(*grid, product->Parameters(g), x ? product->Parameters(x) : std::string(),
                             y ? product->Parameters(y) : std::string());
}

bool gsSetGridCoordinates(const std::string& input, qsb::GridView& grid, int32_t axis) {
  std::string text = input;
  // Both tags are removed whatever the axis, so a stored line and a text typed by the user take
  // the same path.
  GdRemoveNoCase(text, "XCoordinates|");
  GdRemoveNoCase(text, "YCoordinates|");
  const qsb::qviAxes a = GdAxis(axis);
  std::vector<std::string> labels;
  if (text.find('-') == std::string::npos) {
    // An empty text is a list of one empty label.
    for (char& c : text)
      if (c == ',') c = '|';
    labels = GdSplit(text, '|');
  } else {
    std::string compact;
    for (char c : text)
      if (c != ' ') compact += c;
    const std::vector<std::string> parts = GdSplit(compact, '-');
    if (parts.size() < 2 || parts[0].empty()) return false;
    if (std::isalpha(static_cast<unsigned char>(parts[0][0]))) {
      if (parts[1].empty()) return false;
      const int32_t from = static_cast<unsigned char>(parts[0][0]);
      const int32_t to = static_cast<unsigned char>(parts[1][0]);
      const int32_t step = to >= from ? 1 : -1;
      for (int32_t c = from;; c += step) {
        // Only the first character of each end is used, and both ends are included: "H-A" steps
        // down from "H" and stops after "A" is added.
        labels.push_back(std::string(1, static_cast<char>(c)));
        if (c == to) break;
      }
    } else {
      int32_t from = 0, to = 0;
      if (!GdLong(parts[0], from) || !GdLong(parts[1], to)) return false;
      // Counts the labels before making any: "24-0" needs |0 - 24| + 1 = 25. Without the limit, a
      // short typed text could ask for hundreds of millions of strings.
      if (std::llabs(static_cast<int64_t>(to) - from) + 1 > kMaxGridRangeLabels) return false;
      const int32_t step = to >= from ? 1 : -1;
      for (int32_t v = from;; v += step) {
        labels.push_back(std::to_string(v));
        if (v == to) break;
      }
    }
  }
  // The first write to the grid, reached only once every label exists. Labels count from 1, the
  // vector from 0.
  for (size_t i = 0; i < labels.size(); ++i) grid.SetCoordinates(static_cast<int32_t>(i + 1), a, labels[i]);
  return true;
}

std::string gfGetGridCoordinates(const qsb::GridView& grid, int32_t axis) {
  const qsb::qviAxes a = GdAxis(axis);
  // The labels along X number as many as the rows, those along Y as many as the columns. Label 1
  // is read even when that count is 0.
  const int32_t n = axis == 2 ? grid.Columns() : grid.Rows();
  std::string text = grid.Coordinates(1, a);
  for (int32_t i = 2; i <= n; ++i) text += "," + grid.Coordinates(i, a);
  return text;
}

// Blanks anywhere in the start are dropped, and at most kMaxGridRangeLabels labels are set. With
// kind 0, start "Y" and four cells, the numbers 25 to 28 give "Y", "Z", "AA", "AB".
bool gsFillGridCoordinates(qsb::GridView& grid, int32_t axis, int32_t kind, const std::string& start) {
  const qsb::qviAxes a = GdAxis(axis);
  const int32_t n = std::min<int32_t>(axis == 2 ? grid.Columns() : grid.Rows(), kMaxGridRangeLabels);
  std::string trimmed;
  for (char c : start)
    if (c != ' ') trimmed += c;
  if (kind == 0 || kind == 1) {
    const int64_t first = GdLetterNumber(trimmed);
    if (first <= 0) return false;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t v = kind == 0 ? first + i : first - i;
      // Counting down ends at "A": from "C" with five cells, three labels are set, the last two
      // keep their text and the result is still true.
      if (v < 1) break;
      grid.SetCoordinates(i + 1, a, GdLetters(v));
    }
    return true;
  }
  if (kind == 2 || kind == 3) {
    int32_t first = 0;
    if (!GdLong(trimmed, first)) return false;
    for (int32_t i = 0; i < n; ++i)
      grid.SetCoordinates(i + 1, a, std::to_string(static_cast<int64_t>(first) + (kind == 2 ? i : -i)));
    return true;
  }
  return false;
}

// Pads single digits to two places after the sign: 5 gives "05", -5 gives "-05", and 85 stays as
// it is.
std::string gfFormatGridLabel(int32_t value) {
  if (value > -10 && value < 10)
    return value >= 0 ? "0" + std::to_string(value) : "-0" + std::to_string(-value);
  return std::to_string(value);
}

void gsSet3070Grid(qsb::GridView& grid, int32_t gridType) {
  using qsb::qviAxes;
  using qsb::qviGridView;
  const bool bank = gridType == 1 || gridType == 2;
  // The two origins are 14.25 apart, which is 19 steps of the 0.75 interval, the same as the
  // length of one label run below.
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, gridType == 1 ? 15.35f : 1.1f);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 0.6f);
  grid.SetRows(bank ? 18 : 37);
  grid.SetColumns(24);
  grid.SetInterval(qviAxes::qvXAxis, 0.75f);
  grid.SetInterval(qviAxes::qvYAxis, 0.7f);
  int32_t v = 85;
  // One label more than there are rows. A run from 85 down to -5 in fives has 19 labels, so a bank
  // takes one run, and the full grid's 38 take two, the restart coming at -10.
  for (int32_t i = 1; i <= (bank ? 19 : 38); ++i) {
    grid.SetCoordinates(i, qviAxes::qvXAxis, gfFormatGridLabel(v));
    v -= 5;
    if (v == -10) v = 85;
  }
  for (int32_t i = 1; i <= 25; ++i) grid.SetCoordinates(i, qviAxes::qvYAxis, gfFormatGridLabel(25 - i));
}

// Divides the board's extent into eight cells each way, so a board 16 wide gets an X interval of
// 2. Without a board the grid is left as it is.
void gsSetTRI8000Grid(qsb::GridView& grid, qsb::CircuitBoard* board) {
  if (!board) return;
  using qsb::qviAxes;
  using qsb::qviGridView;
  const float minX = board->MinX(), minY = board->MinY(), maxX = board->MaxX(), maxY = board->MaxY();
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, minX);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, minY);
  grid.SetInterval(qviAxes::qvXAxis, (maxX - minX) / 8);
  grid.SetInterval(qviAxes::qvYAxis, (maxY - minY) / 8);
  grid.SetColumns(8);
  grid.SetRows(8);
  for (int32_t i = 1; i <= 8; ++i) {
    grid.SetCoordinates(i, qviAxes::qvYAxis, std::to_string(i));
    // Code 64 is the one before "A", so 1 to 8 give "A" to "H".
    grid.SetCoordinates(i, qviAxes::qvXAxis, std::string(1, static_cast<char>(64 + i)));
  }
}

void gsShow3070Grid(bool show, qsb::GridView& grid, qsb::Product* /*product*/) {
  if (show) {
    // Showing rebuilds the grid from the tester options each time, replacing origins, sizes and
    // labels set before. Hiding changes only the visibility.
    gsSet3070Grid(grid, TesterOptions().FixtureSize);
    grid.SetView(qsb::qviGridView::qvGVCoordinates);
  }
  grid.SetVisible(show);
}

}  // namespace qx
