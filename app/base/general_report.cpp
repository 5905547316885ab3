/*
 * Holds the text of one report, lets the user save or print it, and supplies the printer prompts.
 * Lines gather in report_ and reach the text box only through ShowReport; saving and printing then
 * read the text box, so what it shows is what goes out. Printing runs from the prompt through the
 * choice of output file to PrintText. Errors of the platform layer while writing or printing end
 * in a message box instead of leaving the window.
 */
#include "app/base/general_report.h"

#include <string_view>
#include <vector>

#include "app/base/document_print.h"
#include "app/base/file_builder.h"
#include "app/base/print_file.h"
#include "app/base/printers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/surface.h"

namespace qx {

// With no dialog service the answer is yes and both strings stay as the caller set them. A
// confirmed answer without a device name keeps the primed printer.
bool DialogPrinterPrompt::Show(std::string& deviceName, int32_t flags, std::string& outputFile) {
  const std::shared_ptr<platform::PrintDialogService> dialog = platform::PrintDialog();
  if (!dialog) return true;  // no dialog: the primed printer
  const platform::PrintDialogAnswer answer = dialog->ShowPrintDialog({deviceName, flags, flags == kPrintSetupDialogFlags});
  if (!answer.confirmed) return false;
  if (!answer.deviceName.empty()) deviceName = answer.deviceName;
  outputFile = answer.outputFile;
  return true;
}

bool ConfirmingPrinterPrompt::Show(std::string& deviceName, int32_t flags, std::string& /*outputFile*/) {
  // Recorded before the cancel test, so a cancelled prompt still shows what it was asked.
  lastFlags = flags;
  lastPrimed = deviceName;
  if (cancel) return false;
  if (!choose.empty()) deviceName = choose;
  return true;
}

GeneralReportWindow::GeneralReportWindow() : printerPrompt_(std::make_shared<DialogPrinterPrompt>()) {
  ApplyDefaults();
}

void GeneralReportWindow::ApplyDefaults() {
  report_.clear();
  reportTitle_.clear();
  fileExtension_ = "rpt";
  saveFilePrompt_ = "Save Quorvex Report";
  defaultDir_.clear();
  caption_ = "Quorvex Report";
}

// ApplyDefaults leaves the text box alone, so it is emptied here; the installed box, printer
// prompt and dialog stay in place.
void GeneralReportWindow::Unload() {
  ApplyDefaults();
  textBox_->SetText({});
}

void GeneralReportWindow::NewReport() {
  report_.clear();
  textBox_->SetText({});
}

void GeneralReportWindow::AddReportLine(const std::string& line) {
  report_ += line;
  report_ += "\r\n";
}

void GeneralReportWindow::ShowReport(const std::string& report) {
  if (!report.empty()) report_ = report;
  textBox_->SetText(report_);
}

void GeneralReportWindow::SetTextBox(ReportTextBox* box) {
  // Read from the old box before the switch, so that box must still exist when the form takes its
  // own away. Only the text moves over, not the selection.
  const std::string text = textBox_->Text();
  textBox_ = box ? box : &memoryBox_;
  textBox_->SetText(text);
}

void GeneralReportWindow::cmdPrint_Click(int16_t index) {
  // An unset folder is filled once from the project's folder and then kept, even if the project
  // changes, until Unload or SetDefaultDir replaces it.
  if (defaultDir_.empty()) {
    const std::string& project = CurrentSession().ProjectPath();
    if (!project.empty()) defaultDir_ = gfGetDirNoBackslash(project);
  }
  if (index == 1) ShowPrinter(false);
  if (index == 0) SaveReport();
}

void GeneralReportWindow::SaveReport() {
  std::string fileTitle = reportTitle_;
  const std::string path = gfShowFileDialog(dialog_, saveFilePrompt_, fileExtension_, fileTitle, reportTitle_,
                                            defaultDir_, true, false, false);
  // Kept before the path is tested, so a title left by the dialog stays even when nothing is
  // saved.
  reportTitle_ = fileTitle;
  if (path.empty() || !gfConfirmOverwrite(path)) return;
  try {
    platform::WriteWholeFile(path, textBox_->Text());
  } catch (const platform::Error& e) {
    platform::MsgBox("Error saving " + path + ": " + e.Description(), platform::MsgBoxStyle::OK);
  }
}

bool GeneralReportWindow::ShowPrinter(bool setup) {
  std::string deviceName = gfGetFirstPrinterName();
  if (deviceName.empty()) {
    platform::MsgBox(kNoPrintersInstalled, platform::MsgBoxStyle::OK);
    return false;
  }
  try {
    std::string file;
    // Every refusal from here on returns false before anything is printed.
    if (!printerPrompt_->Show(deviceName, setup ? kPrintSetupDialogFlags : kPrintDialogFlags, file)) return false;
    platform::PrinterSurface* printer = gfGetPrinterByName(deviceName);
    if (!printer)
      platform::Raise(platform::err::kInvalidArgument, "Printer", "No printer named " + deviceName);
    if (!gfChoosePrintFile(dialog_, reportTitle_.empty() ? "Printout" : gfRemoveExtension(reportTitle_), defaultDir_, file))
      return false;
    // A selection wins over the whole text, so the user can print part of a report.
    std::string text = textBox_->SelectedText();
    if (text.empty()) text = textBox_->Text();
    PrintText(*printer, text);
    gsSayPrintedTo(file, caption_);
    return true;
  } catch (const platform::Error& e) {
    platform::MsgBox("Printer error: " + std::to_string(e.Number()), platform::MsgBoxStyle::OK);
    return false;
  }
}

void GeneralReportWindow::PrintText(platform::PrinterSurface& printer, const std::string& text) {
  platform::FontSpec font;
  font.name = "Courier";
  font.size = 9.6f;
  printer.SetFont(font);
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits at line feeds and drops one carriage return before each: "A\r\n\r\nB" gives "A", "" and
  // "B". Blank lines inside are kept, while a line break at the very end adds no extra line.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(cFileBuilder::ExpandTabs(line, kPrintTabWidth));
    start = end + 1;
  }
  gsPrintTextLines(printer, lines);
}

GeneralReportWindow& frmGeneralPrint() {
  auto& window = Program().generalReport;
  if (!window) window = std::make_shared<GeneralReportWindow>();
  return *window;
}

}  // namespace qx
