/*
 * Turns records of name|value pairs into report lines and gathers the lines for the preview, the
 * file or the printer. A record is split into items, each layout field finds its value by name,
 * numbers are rounded and formatted, and the text is placed at its column; PrintLine then applies
 * the comment mark and stores the line. Numbers in layout columns are rounded to the page's
 * decimals before their own format applies, so decimals, records and layout must be ready before
 * the first line is written. Origins, progress and status captions are kept as page state beside
 * the lines.
 */
#include "app/reports/report_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/today.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// How many lines pass between two updates of the progress the window shows.
constexpr uint32_t kReportProgressLines = 64;
constexpr int64_t kReportProgressMax = 32766;
// Stands for a "|" inside one value of a record (the unit separator never occurs in names).
constexpr char kRecordBarInValue = '\x1f';

std::string TrimReportBlanks(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return std::string(text.substr(a, b - a));
}

// Names end up at even indexes and values at odd ones. An empty record still gives one empty item.
// Bars inside values are restored after the split, since doing it earlier would cut the value
// apart.
std::vector<std::string> SplitReportRecord(const std::string& record) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t bar = record.find('|', start);
    items.push_back(record.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // A "|" inside a value was stored as the record's bar stand-in (pfRecordValue).
  for (std::string& item : items) std::replace(item.begin(), item.end(), kRecordBarInValue, '|');
  return items;
}

// The number a text begins with, "." as the separator; 0 when it begins with none.
double ReportNumberOf(std::string_view text) {
  // For a text of blanks the search gives npos, which substr would answer by throwing; the size
  // used instead leaves an empty view.
  text = std::string_view(text).substr(std::min(text.find_first_not_of(' '), text.size()));
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

// The text at the 0-based start when the line is not longer; else after one blank.
std::string PlaceReportText(const std::string& line, const std::string& text, int64_t start) {
  const int64_t length = static_cast<int64_t>(line.size());
  if (length <= start) return line + std::string(static_cast<size_t>(start - length), ' ') + text;
  return line + " " + text;
}

int64_t ReportPower10(int32_t n) {
  int64_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

std::string CsvReportField(const std::string& value) {
  if (value.find_first_of(",\"") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A column below 1 counts as column 1. With the line "AB" and column 5 the start is 4, so two
// blanks come before the text. An empty text adds no padding.
std::string ReportPage::pfAppendAtColumn(const std::string& line, const std::string& text, int32_t column) {
  if (text.empty()) return line;
  return PlaceReportText(line, text, std::max<int64_t>(0, int64_t{column} - 1));
}

// The start is the column less the text's length: "123" at column 8 starts at 5 and fills columns
// 6 to 8. Column 0 leaves the line unchanged.
std::string ReportPage::pfAppendRightToColumn(const std::string& line, const std::string& text, int32_t column) {
  if (text.empty() || column == 0) return line;
  return PlaceReportText(line, text, std::max<int64_t>(0, int64_t{column} - static_cast<int64_t>(text.size())));
}

// Scales, rounds to a whole number and scales back. At 2 decimals 1.015 scales to
// 101.49999999999999 in binary; read back from its 15-digit text it is 101.5, a true half, and
// goes to the even 102, giving 1.02. A value that is not finite gives 0.
double ReportPage::RoundHalfEven(double value, int32_t decimals) {
  if (!std::isfinite(value)) return 0;
  decimals = std::clamp(decimals, 0, 9);
  const double scale = static_cast<double>(ReportPower10(decimals));
  const double scaled = value * scale;
  if (std::fabs(scaled) >= 9e15) return value;
  // Round the decimal digits the value shows (15 significant), then halves to the even digit.
  const std::string shownText = platform::FormatDouble(scaled);
  double shown = scaled;
  std::from_chars(shownText.data(), shownText.data() + shownText.size(), shown);
  const double whole = std::floor(shown);
  const double diff = shown - whole;
  double r;
  if (diff > 0.5) {
    r = whole + 1;
  } else if (diff < 0.5) {
    r = whole;
  } else {
    r = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
  }
  return r / scale;
}

// What counts in the pattern is whether it has a point, how many places follow it and whether a
// "0" stands right before it. With "##.###", 0.5 scales to 500 and gives ".5", 2 gives "2.", and 0
// would give a bare ".", which is why the callers here write 0 themselves.
std::string ReportPage::FormatWithPattern(double value, const std::string& pattern) {
  const size_t dot = pattern.find('.');
  const int32_t places = dot == std::string::npos ? 0 : static_cast<int32_t>(pattern.size() - dot - 1);
  const double rounded = RoundHalfEven(value, places);
  const int64_t scale = ReportPower10(places);
  const double magnitude = std::fabs(rounded) * static_cast<double>(scale);
  if (!std::isfinite(magnitude) || magnitude >= 9e18) return platform::FormatDouble(rounded);
  const int64_t scaled = std::llround(magnitude);
  std::string whole = scaled / scale == 0 ? std::string() : std::to_string(scaled / scale);
  std::string fraction;
  if (places > 0) {
    fraction = std::to_string(scaled % scale);
    // The remainder has lost its leading zeros: 1.05 at 3 places leaves 50, which is padded to
    // "050" before the trailing zero goes.
    fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  const bool zeroBeforePoint = dot != std::string::npos && dot > 0 && pattern[dot - 1] == '0';
  if (whole.empty() && (zeroBeforePoint || dot == std::string::npos)) whole = "0";
  // The sign depends on the scaled number too, so a small negative that rounds to 0 gets no minus.
  std::string text = (scaled != 0 && rounded < 0 ? "-" : "") + whole;
  if (dot != std::string::npos) text += "." + fraction;
  return text;
}

std::string ReportPage::pfFormatReportValue(float value, const std::string& format) const {
  if (value == 0) return "0";
  const double v = RoundHalfEven(value, decimals);
  // A value too small for the decimals still has a column: it is written as 0.
  if (v == 0) return "0";
  std::string text = format.empty() ? platform::FormatSingle(static_cast<float>(v)) : FormatWithPattern(v, format);
  if (!text.empty() && text.back() == '.') text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  if (!text.empty() && text.front() == '0' && text.size() > 1) text.erase(0, 1);
  return TrimReportBlanks(text);
}

// Works on an integer scaled by b decimals. For 1.5 with "24" that is 15000: "L" pads the whole
// part to two digits and drops the point, giving "015000", while "D" gives "1.5000" unpadded. A
// whole part longer than a is kept in full, so 123.4 gives "1234000"; psFitFixedDigits widens the
// format for such values.
std::string ReportPage::pfFormatFixedDigits(float value, const std::string& format, const std::string& mode) {
  if (format.size() != 2 || !std::isdigit(static_cast<unsigned char>(format[0])) ||
      !std::isdigit(static_cast<unsigned char>(format[1])))
    return {};
  if (mode != "L" && mode != "D") return {};
  const int32_t a = format[0] - '0', b = format[1] - '0';
  const double rounded = RoundHalfEven(std::fabs(static_cast<double>(value)), b);
  const int64_t scale = ReportPower10(b);
  const double magnitude = rounded * static_cast<double>(scale);
  if (!std::isfinite(magnitude) || magnitude >= 9e18) return {};
  const int64_t scaled = std::llround(magnitude);
  const std::string sign = value < 0 ? "-" : "";
  std::string whole = std::to_string(scaled / scale);
  std::string fraction = b > 0 ? std::to_string(scaled % scale) : std::string();
  if (b > 0) fraction.insert(0, static_cast<size_t>(b) - fraction.size(), '0');
  if (mode == "D") return sign + whole + "." + fraction;
  if (whole == "0") whole.clear();
  if (static_cast<int32_t>(whole.size()) < a) whole.insert(0, static_cast<size_t>(a) - whole.size(), '0');
  return sign + whole + fraction;
}

float ReportPage::pfConvertUnits(float value, int32_t fromUnits, int32_t toUnits) {
  return gfConvUnits(value, fromUnits, toUnits);
}

// Takes what stands between the first colon and the next comma and swaps each "-" for the joiner:
// "U1:A-3,T" with "." gives "A.3". Without a colon the result is empty.
std::string ReportPage::pfGetPinFromPadText(const std::string& padText, const std::string& joiner) {
  const size_t colon = padText.find(':');
  if (colon == std::string::npos) return {};
  std::string rest = padText.substr(colon + 1);
  if (const size_t comma = rest.find(','); comma != std::string::npos) rest.erase(comma);
  std::string out;
  for (char c : rest) {
    if (c == '-') {
      out += joiner;
    } else {
      out += c;
    }
  }
  return TrimReportBlanks(out);
}

// Two whole digits and the given decimals, so 4 gives "24". Outside 3 to 5 the code is empty,
// which pfFormatFixedDigits answers with an empty text.
std::string ReportPage::pfGetNCDrillFormatCode(int32_t decimals) {
  if (decimals >= 3 && decimals <= 5) return "2" + std::to_string(decimals);
  return {};
}

std::string ReportPage::pfGetNumberFormat(int32_t decimals) {
  if (decimals >= 3 && decimals <= 5) return "##." + std::string(static_cast<size_t>(decimals), '#');
  return {};
}

// Has to be applied to a single value before the record is joined; on a whole record it would
// replace the separators as well.
std::string ReportPage::pfRecordValue(std::string text) {
  std::replace(text.begin(), text.end(), '|', kRecordBarInValue);
  return text;
}

// Compares names only, so a value that happens to equal the key is not taken for it. The first of
// two equal names wins.
std::string ReportPage::pfGetRecordText(const std::string& record, const std::string& key) {
  const auto items = SplitReportRecord(record);
  for (size_t i = 0; i + 1 < items.size(); i += 2)
    if (items[i] == key) return TrimReportBlanks(items[i + 1]);
  return {};
}

// Growing the layout fills a gap with default fields, whose empty FieldName and false Visible make
// record lines and the header pass them by. Scale is not set here: it is 0 in a new field, meaning
// no scaling, and stays as it was in an existing one.
void ReportPage::psAddReportField(ReportLayout& layout, size_t index, const std::string& fieldName,
                                  const std::string& caption, int16_t column, const std::string& numberFormat,
                                  const std::string& fixedDigits, const std::string& fixedMode, int16_t alignment,
                                  const std::string& dataType, const std::string& prefix,
                                  const std::string& suffix) {
  if (layout.size() <= index) layout.resize(index + 1);
  ReportField& f = layout[index];
  f.FieldName = fieldName;
  f.Caption = caption;
  f.Column = column;
  f.NumberFormat = numberFormat;
  f.FixedDigits = fixedDigits;
  f.FixedMode = fixedMode;
  f.Alignment = alignment;
  f.DataType = dataType;
  f.Prefix = prefix;
  f.Suffix = suffix;
  f.Visible = true;
}

// Reads the page's records, so it has to run after they are filled and before the layout's first
// line is printed. Widths never shrink: with "24" and a largest value of 123.4 the format becomes
// "34", with 1.5 it stays "24".
void ReportPage::psFitFixedDigits(ReportLayout& layout) const {
  for (ReportField& field : layout) {
    if (field.FixedMode != "L" || field.FixedDigits.size() != 2 || field.DataType != "Single") continue;
    const int32_t places = field.FixedDigits[1] - '0';
    int32_t whole = field.FixedDigits[0] - '0';
    if (places < 0 || places > 9 || whole < 0 || whole > 9) continue;
    for (const std::string& record : records) {
      const auto items = SplitReportRecord(record);
      for (size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i] != field.FieldName) continue;
        // The value as the line writes it: scaled, rounded to the page's and then the field's decimals.
        double v = ReportNumberOf(TrimReportBlanks(items[i + 1]));
        if (field.Scale != 0) v *= field.Scale;
        // Rounding can add a digit, so it comes before the count: 99.99996 at 4 decimals becomes
        // 100 and needs three.
        v = std::fabs(RoundHalfEven(RoundHalfEven(v, decimals), places));
        int32_t digits = 1;
        // The count stops at 9 because FixedDigits holds the whole digits as one character.
        for (double limit = 10; v >= limit && digits < 9; limit *= 10) ++digits;
        whole = std::max(whole, digits);
        break;
      }
    }
    field.FixedDigits = std::to_string(whole) + field.FixedDigits.substr(1);
  }
}

// Data view writes the values alone in record order and leaves the layout unused. Reports view
// follows the layout's order, which decides which field is pushed right when two collide. A field
// whose name is missing from the record leaves its column blank.
std::string ReportPage::pfFormatRecordLine(const std::string& record, const ReportLayout& layout) const {
  const auto items = SplitReportRecord(record);
  if (viewMode == 0) {
    std::string line;
    for (size_t i = 1; i < items.size(); i += 2) {
      if (i > 1) line += ",";
      line += CsvReportField(TrimReportBlanks(items[i]));
    }
    return line;
  }
  std::string line;
  for (const ReportField& field : layout) {
    if (field.FieldName.empty()) continue;
    size_t at = items.size();
    for (size_t i = 0; i + 1 < items.size(); i += 2)
      if (items[i] == field.FieldName) {
        at = i + 1;
        break;
      }
    if (at >= items.size()) continue;
    std::string value = TrimReportBlanks(items[at]);
    if (field.DataType == "Single") {
      double v = ReportNumberOf(value);
      if (field.Scale != 0) v *= field.Scale;
      v = RoundHalfEven(v, decimals);
      // NumberFormat wins when a field has FixedDigits too. A whole number comes out as "2.0": the
      // pattern gives "2." and a 0 is added.
      if (!field.NumberFormat.empty()) {
        value = v == 0 ? "0" : TrimReportBlanks(FormatWithPattern(v, field.NumberFormat));
        if (!value.empty() && value.back() == '.') value += "0";
      } else if (!field.FixedDigits.empty()) {
        value = pfFormatFixedDigits(static_cast<float>(v), field.FixedDigits, field.FixedMode);
      } else {
        value = platform::FormatSingle(static_cast<float>(v));
      }
    }
    // Both are added before placing, so right alignment counts their length.
    if (!field.Prefix.empty()) value = field.Prefix + value;
    if (!field.Suffix.empty()) value += field.Suffix;
    if (field.Column < 1) {
      line += value;
    } else if (field.Alignment == 0 || field.Alignment == 2) {
      line = pfAppendAtColumn(line, value, field.Column);
    } else if (field.Alignment == 1) {
      line = pfAppendRightToColumn(line, value, field.Column);
    }
  }
  return line;
}

void ReportPage::NoteProgress() {
  if (++linesSinceProgress_ < kReportProgressLines) return;
  linesSinceProgress_ = 0;
  if (progressChanged) progressChanged();
}

// With a mark set, the mark takes the place of a leading "!": ";" turns "! Units" into "; Units".
// Other lines get the mark in front only with commentAll.
void ReportPage::PrintLine(int16_t where, const std::string& text) {
  std::string line = text;
  if (!commentMark.empty() && (commentAll || (!line.empty() && line.front() == '!')))
    line = commentMark + (!line.empty() && line.front() == '!' ? line.substr(1) : line);
  switch (where) {
    case kPreview: preview.push_back(line); break;
    case kFile:
      fileText += line;
      fileText += "\r\n";
      break;
    case kPrinter: printerLines.push_back(line); break;
    default: return;
  }
  NoteProgress();
}

void ReportPage::psPrintRecordLine(const std::string& record, const ReportLayout& layout, int16_t where) {
  PrintLine(where, pfFormatRecordLine(record, layout));
}

// Begins with "!", so that a comment mark applies to the header as well. Without a caption to
// show, neither the header nor its rule is written.
void ReportPage::psPrintFieldHeader(const ReportLayout& layout, int16_t where) {
  std::string line = "!";
  for (const ReportField& field : layout) {
    if (!field.Visible || field.Column < 1 || field.Caption.empty()) continue;
    // The mark shares column 1 with a caption there, as a record line has no mark.
    if (line == "!" && field.Column == 1 && field.Alignment != 1) {
      line += field.Caption;
    } else if (field.Alignment == 0 || field.Alignment == 2) {
      line = pfAppendAtColumn(line, field.Caption, field.Column);
    } else if (field.Alignment == 1) {
      line = pfAppendRightToColumn(line, field.Caption, field.Column);
    }
  }
  if (line.size() <= 1) return;
  PrintLine(where, line);
  psPrintRuleLine(line.size(), where);
}

void ReportPage::psPrintRuleLine(size_t length, int16_t where) { PrintLine(where, "!" + std::string(length, '-')); }

std::string ReportPage::ReportDate() const { return dateText.empty() ? gfTodayIsoDate() : dateText; }

void ReportPage::psPrintReportDateLine(int16_t where) { PrintLine(where, "! Quorvex Report: " + ReportDate()); }

void ReportPage::psPrintBoardLine(const qsb::CircuitBoard* board, int16_t where) {
  PrintLine(where, "! Circuit Board: " + gfGetCircuitBoardCaption(board, false));
}

void ReportPage::psPrintUnitsLine(int16_t where) {
  PrintLine(where, "! Units: " + gfGetUnitsLabel(Program().tables.gDisplayUnits, true));
}

// In an all-boards run the first call clears the preview and sets the tag, and later calls find
// the tag and keep the lines. The tag has to be emptied before each run, as
// frmReports::SelectPrintReport does.
void ReportPage::psClearPreview(int16_t where) {
  if (where != kPreview) return;
  if (!allBoards) {
    preview.clear();
    scrollValue = 0;
    return;
  }
  if (previewTag.empty()) preview.clear();
  scrollValue = 0;
  previewTag = "Cleared";
}

void ReportPage::psSetOriginEntry(size_t index, const std::string& text, float x, float y) {
  if (origins.size() <= index) origins.resize(index + 1);
  origins[index] = OriginEntry{text, x, y};
}

// x and y come back in inches whatever the display units are; the conversion applies to the
// caption alone.
std::string ReportPage::GetOrigin(float& x, float& y) const {
  x = 0;
  y = 0;
  if (originIndex < 0 || static_cast<size_t>(originIndex) >= origins.size()) return {};
  const OriginEntry& entry = origins[static_cast<size_t>(originIndex)];
  x = entry.x;
  y = entry.y;
  auto shown = [this](float inches) {
    if (inches == 0) return std::string("0");
    // "##.###": a whole number keeps its point ("2."), a fraction has no leading zero (".5").
    return FormatWithPattern(pfInchesToDisplayUnits(inches, 0), "##.###");
  };
  return "Origin: " + entry.text + "  (" + shown(x) + " X " + shown(y) + ")";
}

// The input is in inches (unit 0). Zero places means no rounding here, not rounding to whole
// units.
float ReportPage::pfInchesToDisplayUnits(float value, int32_t places) const {
  const float converted = pfConvertUnits(value, 0, Program().tables.gDisplayUnits);
  if (places == 0) return converted;
  return static_cast<float>(RoundHalfEven(converted, places));
}

void ReportPage::ShowProgress(int64_t count) {
  progressMax = count <= 0 ? 1 : std::min(count, kReportProgressMax);
  progressValue = 0;
  progressCounter = 0;
  progressVisible = true;
  statusText = "Compiling Report";
  linesSinceProgress_ = 0;
  if (progressChanged) progressChanged();
}

// The shown value stays below the maximum: with a maximum of 3 it goes to 1, then 2, and stops
// there while the counter runs on.
void ReportPage::IncrementProgress() {
  ++progressCounter;
  if (progressMax > progressCounter) progressValue = progressCounter;
}

void ReportPage::SetStatusBarCaptions(const std::string& reportName, int64_t count) {
  statusText.clear();
  progressVisible = false;
  statusReport = reportName;
  statusCount = "Count: " + std::to_string(count);
  scrollValue = 0;
  if (progressChanged) progressChanged();
}

}  // namespace qx
