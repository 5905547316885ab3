#pragma once
// The frame of the tester programmer windows (Teradyne, I1000, TRI): a tab strip choosing the
// report, the report in a fixed-pitch preview list panned by a horizontal bar, a progress bar,
// "Print To File" with the print button, and "Options" > "Shorts Filter". A window built on it
// names its tabs and writes its report through PrintLine; the frame does the rest. A report runs
// in one pass: no events are let through and no key stops it.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/testers/tester_frame.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabBar;

#include "app/base/file_helpers.h"

namespace qx {

class PannedPreview;

class TesterProgrammerFrame : public QWidget, protected TesterFrameOutput {
 public:
  TesterProgrammerFrame(QWidget* owner, const std::string& objectName, const std::string& title,
                        const std::vector<std::string>& tabCaptions);

  void PrintLine(int16_t destination, const std::string& line, int16_t fileNumber, int32_t partID) {
    frame_.PrintLine(destination, line, fileNumber, partID);
  }
  void psClearPreview(int16_t destination);
  void ShowProgress(int32_t count);
  void IncrementProgress();
  void SetStatusBarCaptions(const std::string& title, int32_t count);
  void psSetShortsThreshold(float ohms);

  // The selected report into the preview; false when it failed or when there is no board.
  bool PrintPreview();
  // The print button: the file asked for when "Print To File" is ticked (an existing one replaced
  // only after the "already exists" question), else the printer. A failing run keeps the old file
  // and says so.
  void Print();
  // The file a report goes to: askFileName when set, else the save prompt, with no folder of its
  // own (it opens where this window's last answer was), proposing initialName; it does not ask
  // about replacing a file (its caller does). Empty on cancel.
  std::string AskReportFile(const std::string& extension, const std::string& initialName = {});
  // The fields left out of their columns: a short list in a message, a longer one (a line each)
  // in the report window, where it scrolls.
  void SayLeftOut(const std::vector<std::string>& fields);
  // The selected report on the program's current printer, no dialog (a printer that writes files
  // asks for its file); false when there is no printer or the run failed.
  bool PrintToPrinter();

  QListWidget& Preview() { return *lstPreview_; }
  QTabBar& TabSelect() { return *tabSelect_; }
  const QTabBar& TabSelect() const { return *tabSelect_; }
  QCheckBox& PrintToFile() { return *chkPrintToFile_; }
  QProgressBar& Progress() { return *progress_; }
  bool ExcludeBelowThreshold() const { return frame_.ExcludeBelowThreshold(); }
  bool Running() const { return running_; }

  std::function<std::string(const std::string& extension)> askFileName;
  std::function<void(int32_t partID)> selectPart;
  std::function<void()> focusBoardView;
  // Shows a text in the program's report window under a caption.
  std::function<void(const std::string& caption, const std::string& text)> showReport;

 protected:
  // The window's own report for the selected tab, every line through PrintLine; false when it
  // did not finish.
  virtual bool WriteReport(int16_t destination, int16_t fileNumber) = 0;
  // False while the window has no board to report on: the preview stays as it is, Print does
  // nothing.
  virtual bool CanReport() const { return true; }
  // The selected report's file extension, without the dot.
  virtual std::string ReportExtension() const = 0;
  // The file the print button writes for the chosen path (a window may name it after the report).
  virtual std::string ReportFileFor(const std::string& chosen) { return chosen; }
  // The name the print button's save prompt proposes (none by default).
  virtual std::string ReportFileName() const { return {}; }
  // Another print button of the window, placed right after the frame's (before "Print To File").
  void AddPrintButton(QPushButton* button);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AddPreviewLine(const std::string& line, int32_t partID) override;
  void ClearPreview() override;
  bool PrintPrinterLine(const std::string& line) override;
  bool RunWriter(int16_t destination, int16_t fileNumber);
  void SyncProgress();

  TesterFrame frame_{*this};
  CommonDialog dialog_;
  CommonDialog printFileDialog_;
  QTabBar* tabSelect_ = nullptr;
  PannedPreview* preview_ = nullptr;
  QListWidget* lstPreview_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QCheckBox* chkPrintToFile_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QHBoxLayout* printRow_ = nullptr;
  QAction* mnuShortsFilter_[2] = {};
  bool printing_ = false;
  std::vector<std::string> printerLines_;
  bool running_ = false;
};

}  // namespace qx
