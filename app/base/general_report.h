#pragma once
// The one window that shows a finished text report, from which the user prints it or saves it.
// Report writers fill it (NewReport, AddReportLine, ShowReport, or the text box directly), set
// its caption and save settings and show it; the next report replaces the previous one. The
// window's logic lives here; its Qt form (app/base/qt/general_report_form) shows the text box
// and the two buttons and hands the clicks to cmdPrint_Click. Closing the form unloads the
// window, so the next report starts from the window's defaults.
#include <cstdint>
#include <memory>
#include <string>

#include "app/base/file_helpers.h"

namespace platform {
class PrinterSurface;
}

namespace qx {

// The text box of the window: its whole text and the user's selection.
class ReportTextBox {
 public:
  virtual ~ReportTextBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string SelectedText() const = 0;
};

// A text box in memory (the window without a form, and tests).
class MemoryReportTextBox final : public ReportTextBox {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    selected_.clear();
  }
  std::string SelectedText() const override { return selected_; }
  void Select(std::string part) { selected_ = std::move(part); }

 private:
  std::string text_, selected_;
};

// The printer prompt: primed with a printer's device name and the print dialog flags; true when
// the user confirmed, with the chosen printer's name in deviceName and, for a printer that writes
// files, the file the user named there in outputFile ("" when none was named).
class PrinterPrompt {
 public:
  virtual ~PrinterPrompt() = default;
  virtual bool Show(std::string& deviceName, int32_t flags, std::string& outputFile) = 0;
};

// The program's prompt: the printer dialog of the platform (platform::PrintDialog()).
class DialogPrinterPrompt final : public PrinterPrompt {
 public:
  bool Show(std::string& deviceName, int32_t flags, std::string& outputFile) override;
};

// Headless: confirms the printer it was primed with, unless told to cancel; records the flags.
class ConfirmingPrinterPrompt final : public PrinterPrompt {
 public:
  bool Show(std::string& deviceName, int32_t flags, std::string& outputFile) override;
  bool cancel = false;
  std::string choose;  // a printer to choose instead of the primed one
  int32_t lastFlags = 0;
  std::string lastPrimed;
};

class GeneralReportWindow {
 public:
  GeneralReportWindow();

  void NewReport();
  void AddReportLine(const std::string& line);
  // A non-empty report replaces the report text; then the text box shows the report text.
  void ShowReport(const std::string& report);
  // Prints the selection (or the whole text) on a printer the user confirms; true when printed. A
  // printer that writes files writes to a file the user names, and the window says where.
  bool ShowPrinter(bool setup);
  // 0 "&Save", 1 "&Print".
  void cmdPrint_Click(int16_t index);

  const std::string& ReportText() const { return report_; }
  const std::string& ReportTitle() const { return reportTitle_; }
  void SetReportTitle(std::string v) { reportTitle_ = std::move(v); }
  const std::string& FileExtension() const { return fileExtension_; }
  void SetFileExtension(std::string v) { fileExtension_ = std::move(v); }
  const std::string& SaveFilePrompt() const { return saveFilePrompt_; }
  void SetSaveFilePrompt(std::string v) { saveFilePrompt_ = std::move(v); }
  const std::string& DefaultDir() const { return defaultDir_; }
  void SetDefaultDir(std::string v) { defaultDir_ = std::move(v); }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  // The form closed: the report text and the caption, ReportTitle, FileExtension, SaveFilePrompt
  // and DefaultDir go back to the defaults of a window made anew ("Quorvex Report", "", "rpt",
  // "Save Quorvex Report", ""), so a writer that sets none of them shows none of the last one's.
  void Unload();

  ReportTextBox& TextBox() { return *textBox_; }
  // The form installs its text box (null puts the one in memory back); the text is carried over.
  void SetTextBox(ReportTextBox* box);
  void SetPrinterPrompt(std::shared_ptr<PrinterPrompt> prompt) { printerPrompt_ = std::move(prompt); }
  PrinterPrompt& Prompt() { return *printerPrompt_; }
  CommonDialog& Dialog() { return dialog_; }

  // The text in Courier 9.6 through the shared text printing (gsPrintTextLines): page after page,
  // lines wider than the page broken onto the next printed line, tabs expanded to stops every
  // kPrintTabWidth characters so tab-delimited columns line up in the fixed-pitch font.
  static void PrintText(platform::PrinterSurface& printer, const std::string& text);
  static constexpr int32_t kPrintTabWidth = 8;

 private:
  void SaveReport();

  void ApplyDefaults();

  std::string report_;
  std::string reportTitle_;
  std::string fileExtension_;
  std::string saveFilePrompt_;
  std::string defaultDir_;
  std::string caption_;
  MemoryReportTextBox memoryBox_;
  ReportTextBox* textBox_ = &memoryBox_;
  std::shared_ptr<PrinterPrompt> printerPrompt_;
  CommonDialog dialog_;
};

// The program's report window, made on first use.
GeneralReportWindow& frmGeneralPrint();

}  // namespace qx
