#pragma once
// The page model of the reports window: every report line goes through it to one destination
// (0 the preview list, 1 the report file, 2 the printer); record texts of name|value pairs become
// lines through a column layout (Reports view) or as comma-separated values (Data view); the
// common header and rule lines, number formats by decimals, the report origins, the progress and
// the status captions live here too.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// A field of a comma-separated report line: quoted (quotes doubled) when it holds a comma or a
// quote, so that every line keeps its fields.
std::string CsvReportField(const std::string& value);

// One column of a report layout.
struct ReportField {
  std::string FieldName;
  int16_t Column = 0;  // 1-based; below 1 the value is appended where the line ends
  std::string Caption;
  std::string NumberFormat;  // "##.####" style pattern for "Single" values
  std::string FixedDigits;   // "ab": a integer digits, b decimals
  std::string FixedMode;     // "L" (no point) or "D"
  std::string Prefix;
  std::string Suffix;
  int16_t Alignment = 0;  // 0 or 2 the value begins at Column, 1 it ends there
  float Scale = 0;
  bool Visible = false;
  std::string DataType;  // "String", "Single" or "Long"
};

using ReportLayout = std::vector<ReportField>;

class ReportPage {
 public:
  enum Destination : int16_t { kPreview = 0, kFile = 1, kPrinter = 2 };

  // --- Column, value and unit procedures ---
  // The text placed so that it begins at the 1-based column; when the line already passes the
  // column the text follows after one blank, so no field runs into the one before it.
  static std::string pfAppendAtColumn(const std::string& line, const std::string& text, int32_t column);
  // The text placed so that it ends at the column; one that does not fit follows after one blank.
  static std::string pfAppendRightToColumn(const std::string& line, const std::string& text, int32_t column);
  // The value as report text at the page's decimals: "0" for 0 and for a value that rounds to 0.
  std::string pfFormatReportValue(float value, const std::string& format) const;
  // Fixed-digit text ("24" with "L" or "D"); empty for a wrong format or mode. A negative value
  // is signed "-", also one that rounds to 0.
  static std::string pfFormatFixedDigits(float value, const std::string& format, const std::string& mode);
  static float pfConvertUnits(float value, int32_t fromUnits, int32_t toUnits);
  static std::string pfGetPinFromPadText(const std::string& padText, const std::string& joiner);
  static std::string pfGetNCDrillFormatCode(int32_t decimals);
  static std::string pfGetNumberFormat(int32_t decimals);
  // A number in a "#"-pattern ("##.###"): no leading zero, trailing zeros of the fraction cut,
  // "." always as the separator (halves to the even digit).
  static std::string FormatWithPattern(double value, const std::string& pattern);
  // Rounds to the decimals, halves to the even digit.
  static double RoundHalfEven(double value, int32_t decimals);
  // The value of a record's key ("" when the key is missing).
  static std::string pfGetRecordText(const std::string& record, const std::string& key);
  // A name or text put into a record as one value: a "|" in it would split the record's fields,
  // so it is stored as a stand-in character that reading the record turns back into "|".
  static std::string pfRecordValue(std::string text);

  // --- Layout and record lines ---
  static void psAddReportField(ReportLayout& layout, size_t index, const std::string& fieldName,
                               const std::string& caption, int16_t column, const std::string& numberFormat,
                               const std::string& fixedDigits, const std::string& fixedMode, int16_t alignment,
                               const std::string& dataType, const std::string& prefix = {},
                               const std::string& suffix = {});
  std::string pfFormatRecordLine(const std::string& record, const ReportLayout& layout) const;
  // Widens the integer digits of the layout's fixed-digit fields ("L" mode) so that every value
  // of the page's records fits: a field without the decimal point is read by its digit count, so
  // a value of more whole digits than the format gives would be read in another place.
  void psFitFixedDigits(ReportLayout& layout) const;

  // --- Output ---
  void PrintLine(int16_t where, const std::string& line);
  void psPrintRecordLine(const std::string& record, const ReportLayout& layout, int16_t where);
  void psPrintFieldHeader(const ReportLayout& layout, int16_t where);
  void psPrintRuleLine(size_t length, int16_t where);
  void psPrintReportDateLine(int16_t where);
  // The date the report lines carry: `dateText` when set, else today's date (YYYY-MM-DD).
  std::string ReportDate() const;
  void psPrintBoardLine(const qsb::CircuitBoard* board, int16_t where);
  void psPrintUnitsLine(int16_t where);
  void psClearPreview(int16_t where);

  // --- Origins ---
  struct OriginEntry {
    std::string text;
    float x = 0, y = 0;  // inches
  };
  void psSetOriginEntry(size_t index, const std::string& text, float x, float y);
  // The origin of the chosen entry and its caption; (0, 0) and "" when none is chosen.
  std::string GetOrigin(float& x, float& y) const;
  float pfInchesToDisplayUnits(float value, int32_t decimals) const;

  // --- Progress and status ---
  void ShowProgress(int64_t count);
  void IncrementProgress();
  void SetStatusBarCaptions(const std::string& reportName, int64_t count);

  // --- State ---
  int16_t viewMode = 1;  // 0 Data, 1 Reports
  int16_t decimals = 4;
  bool allBoards = false;  // "All Circuit Boards" ticked: the preview is cleared once per run
  std::vector<std::string> preview;
  std::string previewTag;  // "Cleared" while one run over all boards appends
  int32_t scrollValue = 0;
  std::vector<OriginEntry> origins;
  int32_t originIndex = 0;
  std::vector<std::string> records;  // the record list of the report being written
  std::string fileText;              // the lines of destination 1, saved by the window
  std::vector<std::string> printerLines;  // the lines of destination 2, printed at the end of the run
  // Progress bar and status bar as the window shows them.
  int64_t progressMax = 1, progressValue = 0, progressCounter = 0;
  bool progressVisible = false;
  std::string statusText;  // single-text style while a report is built
  std::string statusReport, statusCount;
  // The date the date line shows; empty: the current date (YYYY-MM-DD), read at each line.
  std::string dateText;
  // Told of progress every few lines while a report runs (the window repaints its bar). A
  // report is not stopped once it runs.
  std::function<void()> progressChanged;
  // While a program or netlist is written its "!" lines are written as comments with this mark
  // (";" in NC programs, "C  " in IPC-D-356A), and with commentAll every line is (a section
  // that is no data of the file).
  std::string commentMark;
  bool commentAll = false;

 private:
  void NoteProgress();
  uint32_t linesSinceProgress_ = 0;
};

}  // namespace qx
