/*
 * Holds the program's report format and builds text reports in memory for the viewer. The format
 * number lives in Program().reportFormat, and psShowReportFormat passes its name to the setters
 * that toolbars registered. A ReportFrame takes its delimiter once and derives column layout,
 * extension and format line from it. Row, HeaderLine and SummaryRow only return text, so the
 * caller adds it through Line; Text then joins the lines in the order added, and Show hands the
 * result to the viewer.
 */
#include "app/analysis/report_frame.h"

#include <map>

#include "app/analysis/dft_analysis.h"
#include "app/base/captions.h"
#include "app/base/format_prompt.h"
#include "app/base/session.h"
#include "app/base/today.h"
#include "app/base/general_report.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/base/report_rows.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Built on first use, so a toolbar can register at any point of start-up.
std::map<std::string, std::function<bool(const std::string&)>>& ReportFormatItems() {
  static std::map<std::string, std::function<bool(const std::string&)>> items;
  return items;
}

}  // namespace

void psLoadReportFormat() {
  double value = 0;
  const std::string stored = GetTarnwickSetting("FormatPrompt", "1");
  int32_t format = 1;
  // The range is tested before the cast: "2.9" gives 2, while "0", "3.5" and text that is no
  // number keep 1.
  if (platform::TryParseDouble(stored, value) && value >= 1 && value <= 3) format = static_cast<int32_t>(value);
  Program().reportFormat = format;
  psShowReportFormat();
}

std::string gfReportFormatName(int32_t format) {
  switch (format) {
    case 1: return "Column";
    case 2: return "Tab Delimitted";
    case 3: return "Comma Delimitted";
    default: return "";
  }
}

void psShowReportFormat() {
  // Zero counts as not set yet and is written back as 1, so showing the format can also change the
  // program state.
  if (Program().reportFormat == 0) Program().reportFormat = 1;
  const std::string text = "Report Format: " + gfReportFormatName(Program().reportFormat);
  for (auto& [name, setter] : ReportFormatItems()) {
    try {
      // The setter's answer is not used. A setter must not remove its own item from here, as that
      // would invalidate the loop's iterator.
      if (setter) setter(text);
    } catch (...) {
      // A toolbar that cannot take the text is skipped.
    }
  }
}

// Registering does not call the setter; the item gets its text at the next psShowReportFormat.
void gsRegisterReportFormatItem(const std::string& toolbar, std::function<bool(const std::string&)> setter) {
  if (setter) {
    ReportFormatItems()[toolbar] = std::move(setter);
  } else {
    ReportFormatItems().erase(toolbar);
  }
}

std::string gfReportDelimiter() { return gfGetDelimiter(gfReportFormat()); }

// Reports carry the date as every other text output of the program writes it.
std::string gfReportDate() { return gfTodayIsoDate(); }

// The delimiter is fixed for the frame's life, so a format change made while a report is being
// built does not mix two layouts.
ReportFrame::ReportFrame(std::string delimiter, LongFields longFields)
    : delimiter_(std::move(delimiter)), longFields_(longFields) {}

bool ReportFrame::Columns() const { return gfReportFormatText(delimiter_).columns; }
const char* ReportFrame::Extension() const { return gfReportFormatText(delimiter_).extension; }
const char* ReportFrame::FormatLine() const { return gfReportFormatText(delimiter_).formatLine; }

void ReportFrame::Line(const std::string& text) { lines_.push_back(text); }

void ReportFrame::TitleLine(const std::string& title) { Line("Quorvex " + title + ", " + gfReportDate()); }

std::string ReportFrame::HeaderLine(const std::vector<std::string>& captions,
                                    const std::vector<int16_t>& stops) const {
  return Row(captions, stops);
}

std::string ReportFrame::Row(const std::vector<std::string>& fields, const std::vector<int16_t>& stops) const {
  // Both row functions take the same stops; only the treatment of a field whose stop is already
  // passed differs.
  if (longFields_ == LongFields::AfterOneBlank) return gfReportRowKeepingFields(fields, delimiter_, stops);
  return gfReportRow(fields, delimiter_, stops);
}

void ReportFrame::Heading(const std::string& title) {
  Line(title);
  Line(gfGetUnderline(title));
}

std::string ReportFrame::SummaryRow(const std::string& text, int64_t count, const std::string& percent,
                                    int16_t countColumn, int16_t percentColumn) const {
  const std::string number = std::to_string(count);
  // Delimited rows keep all three fields, even an empty percentage, and carry no percent sign.
  // With "Nets", 12 and "40" the fields are Nets, 12 and 40; the column format puts 12 at column
  // 40 and 40% at column 50.
  if (!Columns()) return gfReportRow({text, number, percent}, delimiter_, {});
  std::string line = gfAddTextAtColumn(text, number, countColumn);
  if (!percent.empty()) line = gfAddTextAtColumn(line, percent + "%", percentColumn);
  return line;
}

void ReportFrame::Skipped(const std::string& what) { skipped_.push_back(what); }

std::string ReportFrame::Text() const { return Text(""); }

std::string ReportFrame::Text(const std::string& body) const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  // The body is added as it stands, so it must end with its own CR LF or the line of left-out
  // steps would run on from its last line.
  text += body;
  if (!skipped_.empty()) {
    std::string names;
    for (const std::string& s : skipped_) names += (names.empty() ? "" : ", ") + s;
    text += "Report incomplete, left out: " + names + "\r\n";
  }
  return text;
}

void ReportFrame::Show(const std::string& caption, const std::string& reportTitle,
                       const std::string& saveFilePrompt) const {
  ShowText(Text(), Extension(), caption, reportTitle, saveFilePrompt);
}

void ReportFrame::ShowText(const std::string& text, const std::string& extension, const std::string& caption,
                           const std::string& reportTitle, const std::string& saveFilePrompt) {
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption(caption);
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle(reportTitle);
  viewer.SetSaveFilePrompt(saveFilePrompt);
  // Called last, so the window comes up with its text, caption and file settings already in place.
  if (ReportViewerHook()) ReportViewerHook()();
}

std::string gfDFTReportTitle(const clsDFTAnalysis& analysis, const std::string& suffix) {
  std::shared_ptr<qsb::CircuitBoard> board = CurrentSession().CurrentBoard();
  if (!board) board = analysis.CB();
  return gfGetCircuitBoardCaption(board.get(), false) + suffix;
}

std::function<void()>& ReportViewerHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace qx
