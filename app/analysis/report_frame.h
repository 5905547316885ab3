#pragma once
// The frame of the panels' text reports: the program's report format ("FormatPrompt", its "RF"
// toolbar items), and a report written in memory in one of the three formats (head lines, the
// header line and the format line, section headings, rows, summary rows) and handed to the report
// viewer (frmGeneralPrint) with its caption, extension, default file name and save prompt. No
// temporary file: the viewer gets the text itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx {

// Reads "FormatPrompt" (a missing, 0 or non-number value as 1) and shows it on the "RF" items.
void psLoadReportFormat();
// "Column", "Tab Delimitted", "Comma Delimitted" ("" for another code).
std::string gfReportFormatName(int32_t format);
// Sets "Report Format: " and the format's name on the "RF" item of every toolbar that registered
// one; toolbars not present are skipped.
void psShowReportFormat();
// A toolbar's "RF" item, by the toolbar's name ("tbCutouts", "tbDFTAnalysis" ...): the setter
// answers false when the toolbar or its item is missing. Registering a name again replaces it;
// an empty setter removes it.
void gsRegisterReportFormatItem(const std::string& toolbar, std::function<bool(const std::string& text)> setter);
// The delimiter of the program's format.
std::string gfReportDelimiter();

class ReportFrame {
 public:
  // In the column format, a field that its line has already reached: left out (the program-wide
  // column line) or after one blank (the design-for-test reports, whose column format is
  // blank-separated).
  enum class LongFields { LeftOut, AfterOneBlank };
  explicit ReportFrame(std::string delimiter, LongFields longFields = LongFields::LeftOut);
  const std::string& Delimiter() const { return delimiter_; }
  bool Columns() const;
  const char* Extension() const;
  const char* FormatLine() const;

  void Line(const std::string& text);
  void Blank() { Line(""); }
  // "Quorvex <title>, <date>".
  void TitleLine(const std::string& title);
  // The header line of the captions (joined, or at the stops in the column format).
  std::string HeaderLine(const std::vector<std::string>& captions, const std::vector<int16_t>& stops) const;
  // A record's fields as a row.
  std::string Row(const std::vector<std::string>& fields, const std::vector<int16_t>& stops) const;
  void Heading(const std::string& title);
  // A category's summary: text, count, percentage ("" leaves it out); at columns 40 and 50 (or as
  // given) in the column format.
  std::string SummaryRow(const std::string& text, int64_t count, const std::string& percent, int16_t countColumn = 40,
                         int16_t percentColumn = 50) const;
  // A step left out after a failure: named in the report's last line.
  void Skipped(const std::string& what);
  // Runs one statement of a report; a failure leaves its lines out and names it at the end.
  template <typename F>
  void Step(const std::string& what, F&& f) {
    try {
      f();
    } catch (...) {
      Skipped(what);
    }
  }

  // The whole text, lines ended by CR LF; with the line naming left-out steps at the end.
  std::string Text() const;
  // The frame's lines, then the body, then the line naming left-out steps.
  std::string Text(const std::string& body) const;
  // Into the report viewer: caption, extension, default file name and save prompt.
  void Show(const std::string& caption, const std::string& reportTitle, const std::string& saveFilePrompt) const;
  // A whole report text into the viewer.
  static void ShowText(const std::string& text, const std::string& extension, const std::string& caption,
                       const std::string& reportTitle, const std::string& saveFilePrompt);

 private:
  std::string delimiter_;
  LongFields longFields_;
  std::vector<std::string> lines_;
  std::vector<std::string> skipped_;
};

// Shows the report viewer modeless, owned by the main window (set by the window; unset: the
// viewer only holds the text).
std::function<void()>& ReportViewerHook();

class clsDFTAnalysis;
// A DFT report's default file name: the main window's current board (the analysis's board when
// there is none) by its caption, and the suffix.
std::string gfDFTReportTitle(const clsDFTAnalysis& analysis, const std::string& suffix);

// The date as the reports' title lines show it.
std::string gfReportDate();

}  // namespace qx
