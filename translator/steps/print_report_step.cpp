/*
 * Prints chosen columns of a template's results, one comma-separated line per row, to a file or
 * the current printer. The step block and the panel set the source, the target and the field
 * names, and the run looks those names up among the result columns. The template results come from
 * the shared translator object, so the source is selected there before its fields and rows are
 * read. All lines are built before anything is written or printed.
 */
#include "translator/steps/print_report_step.h"

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"
#include "translator/editor/window_life.h"
#include "translator/files/file_helpers.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"

namespace ventrix {
namespace {

std::string ReportAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

// Accepts the two words in any case, then any number, where only 0 is false: "-1" is true. Other
// text raises a type mismatch, which ends the load of the block.
bool BoolValue(const std::string& text) {
  if (platform::EqualsNoCase(text, "True")) return true;
  if (platform::EqualsNoCase(text, "False")) return false;
  double v = 0;
  if (platform::TryParseDouble(text, v)) return v != 0;
  platform::Raise(platform::err::kTypeMismatch, "clsPrintReport");
}

}  // namespace

// An index outside the list gives an empty name instead of an error, so callers may ask for rows
// that were never set.
std::string clsPrintReport::PrintField(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(fields_.size()) ? fields_[static_cast<size_t>(index)]
                                                                    : std::string();
}

// Grows the list to reach the index and leaves empty names in between; a negative index is
// ignored. Setting index 25 on a list of 21 makes it 26 long.
void clsPrintReport::SetPrintField(int32_t index, const std::string& name) {
  if (index < 0) return;
  if (index >= static_cast<int32_t>(fields_.size())) fields_.resize(static_cast<size_t>(index) + 1);
  fields_[static_cast<size_t>(index)] = name;
}

// Leaves pos on the end line when it returns true; false means the lines ran out first. Each
// number passed to ReportAfter is the length of the keyword just matched, so the two must change
// together.
bool clsPrintReport::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                          int16_t&) {
  size_t next = 0;
  for (; pos < lines.size(); ++pos) {
    std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    if (IsStepBlockEnd(t, description)) return true;
    if (platform::StartsWithNoCase(t, "PrintType")) {
      // A value that is no whole number of 16 bits fails the job file's load.
      PrintType = platform::TextToInt16(ReportAfter(t, 9));
    } else if (platform::StartsWithNoCase(t, "PrintSource")) {
      PrintSource = ReportAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "Append")) {
      Append = BoolValue(ReportAfter(t, 6));
    } else if (platform::StartsWithNoCase(t, "ToFile")) {
      ToFile = BoolValue(ReportAfter(t, 6));
    } else if (platform::StartsWithNoCase(t, "PrintField")) {
      // Print fields fill the list from index 0 in the order of their lines. Up to 21 are taken,
      // and the next one raises. The assignment below does not resize, so the list must already
      // hold 21 entries here.
      if (next > 20) platform::Raise(platform::err::kSubscriptOutOfRange, "clsPrintReport");
      fields_[next++] = ReportAfter(t, 10);
    }
  }
  return false;
}

void clsPrintReport::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     PrintType " + std::to_string(PrintType));
  out.WriteLine("     PrintSource " + PrintSource);
  out.WriteLine(std::string("     Append ") + (Append ? "True" : "False"));
  out.WriteLine(std::string("     ToFile ") + (ToFile ? "True" : "False"));
  // Empty names are not written, so gaps close on the next load: "A", "", "B" come back at indexes
  // 0 and 1.
  for (const std::string& field : fields_) {
    std::string_view t = platform::TrimBlanks(field);
    if (!t.empty()) out.WriteLine("    PrintField " + std::string(t));
  }
}

void clsPrintReport::FillSourceCombo() {
  rowlex::Rowlex& r = gTranslator();
  WindowControl& combo = State().window["cmbPrintReportSource"];
  combo.Items.clear();
  // Only print type 0 offers templates, which are numbered from 1; for another type the list stays
  // empty.
  if (PrintType == 0)
    for (int32_t i = 1; i <= r.TemplatesCount(); ++i) combo.Items.push_back(r.TemplateName(i));
  // Set apart from the items, so the stored source shows even when no template carries its name.
  combo.Text = PrintSource;
}

void clsPrintReport::FillFieldList() {
  rowlex::Rowlex& r = gTranslator();
  WindowControl& list = State().window["lstPrintReport"];
  list.Items.clear();
  // The old items are gone by this point, so another print type leaves an empty list and does not
  // touch the translator.
  if (PrintType != 0) return;
  // The source is selected and compiled before its result fields are counted and named below.
  r.SetSelectedTemplate(PrintSource);
  r.CompileTemplate(PrintSource);
  const int16_t n = r.ResultsFieldsCount(PrintSource);
  for (int16_t i = 1; i <= n; ++i) list.Items.push_back(r.ResultsFieldName(i, PrintSource));
}

// Run mode 1 shows the controls for editing; any other mode shows the source as a fixed label
// along with the printer setup button.
void clsPrintReport::Show(clsStep& step) {
  WindowModel& w = State().window;
  const bool editing = step.StepRunMode == 1;
  w["lstPrintReport"].Visible = false;  // until a press on the print grid opens it
  w["lblPrintReportSource"].Visible = !editing;
  if (editing) {
    // Leaves print type 0 as the only option open to the user, although a loaded block may still
    // hold another type.
    w["optPrintReportType(1)"].Enabled = false;
    FillSourceCombo();
    // The grid's two columns: the print fields under "Print Fields", the second one hidden.
    w["dbgPrintReport"].Items = {"Print Fields", ""};
    w["dbgPrintReport"].ColumnHidden = {false, true};
  } else {
    w["lblPrintReportSource"].Caption = " Report Source: " + PrintSource;
  }
  w["dbgPrintReport"].Visible = w["optPrintReportType(0)"].Visible = w["optPrintReportType(1)"].Visible =
      editing;
  w["cmbPrintReportSource"].Visible = editing;
  // Each option is compared with the type on its own, so a type other than 0 or 1 leaves both off.
  for (int i = 0; i < 2; ++i)
    w["optPrintReportType(" + std::to_string(i) + ")"].Value = PrintType == i ? 1 : 0;
  w["cmdPrinterSetup"].Visible = !editing;
  w["chkPrintReportToFile"].Value = ToFile ? 1 : 0;
}

// Returns one text per result row, with the columns in the order of the print fields, not of the
// template. With columns Qty, Part and fields Part, Foo, Qty, the list of columns is 2, 0, 1 and a
// row reads "R1, 5".
std::vector<std::string> clsPrintReport::ReportLines() {
  rowlex::Rowlex& r = gTranslator();
  r.SetSelectedTemplate(PrintSource);
  const int16_t columns = r.ResultsFieldsCount(PrintSource);
  const int32_t rows = r.ResultsCount(PrintSource);
  // The column of each print field, found once (0: none).
  std::vector<int16_t> at;
  for (const std::string& field : fields_) {
    if (field.empty()) continue;
    int16_t column = 0;
    // The search stops at the first match, so of two columns with the same name the left one is
    // printed. The name must match exactly, case included.
    for (int16_t c = 1; c <= columns && column == 0; ++c)
      if (r.ResultsFieldName(c, PrintSource) == field) column = c;
    at.push_back(column);
  }
  bool anyFound = false;
  for (int16_t c : at) anyFound |= c != 0;
  std::vector<std::string> lines;
  WindowControl& bar = State().window["pbStepProgress"];
  for (int32_t row = 1; row <= rows; ++row) {
    // Tested inside the loop, so it raises only when there is a row to print; a source without
    // rows gives an empty report even if no field matches.
    if (!anyFound) platform::Raise(31021, "clsPrintReport");
    std::string line;
    for (int16_t c : at) {
      // A field without a column is left out of the line, with no empty place kept for it.
      if (c == 0) continue;
      if (!line.empty()) line += ", ";
      line += r.Result(c, row);
    }
    lines.push_back(std::move(line));
    gsSetProgressPercent(bar, row, rows);
  }
  return lines;
}

// Errors are not caught here but go to the caller. The checks run in a fixed order: a print field,
// then the file path, then the source, so the file dialog opens before a missing source is
// noticed.
bool clsPrintReport::Run(clsStep& step) {
  gsShowStepProgress(1, 100);
  bool anyField = false;
  for (const std::string& field : fields_) anyField |= !field.empty();
  if (!anyField) platform::Raise(31020, "clsPrintReport");
  std::string path;
  if (ToFile) {
    // A report may go to a new file: the prompt takes any name and asks nothing about replacing.
    path = gfShowReportFileDialog("Select the report file", "rpt");
    // Without a chosen path the run stops before any row is read.
    if (path.empty()) platform::Raise(31010, "clsPrintReport");
  }
  if (PrintSource.empty()) platform::Raise(31005, "clsPrintReport");
  // Built before the target is opened, so an error while reading the results leaves both file and
  // printer untouched.
  const std::vector<std::string> lines = ReportLines();
  const std::string n = std::to_string(lines.size());
  if (ToFile) {
    // The report is written whole through the safe writer: a failure keeps the earlier file.
    std::string previous;
    // The old text is read before the writer opens the same path, then written back first, so the
    // new lines follow it. Without Append, or with no such file, it stays empty and the report
    // replaces what was there.
    if (Append && platform::FileExists(path)) previous = platform::ReadWholeFile(path);
    platform::FileTextWriter out(path);
    out.Write(previous);
    for (const std::string& line : lines) out.WriteLine(line);
    out.Commit();
    step.SetResult(0, "Printed " + PrintSource + " To File (" + n + " Lines): " + path);
  } else {
    // A platform without a printer service and a service without a current printer both end in the
    // same device error.
    platform::PrinterSurface* printer =
        platform::Services().printers ? platform::Services().printers->Current() : nullptr;
    if (!printer) platform::Raise(platform::err::kDeviceIO, "clsPrintReport");
    for (const std::string& line : lines) printer->Print(line);
    // Closes the document once, after the last line, so the whole report is a single print job.
    printer->EndDoc();
    step.SetResult(0, "Printed " + PrintSource + " To Printer (" + n + " Lines)");
  }
  return true;
}

}  // namespace ventrix
