#pragma once
// The testability report window ("frmTestability"): the report in a list, the options that
// rebuild it, "Print" to a text file ("To File") or to the printer, "Setup" and "Cancel"; a click
// on a pad line shows that pad in the main board view. The report itself is TestabilityReport.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "app/analysis/testability_report.h"
#include "app/base/file_helpers.h"
#include "platform/ui/print_dialog.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;

namespace qx {

class clsMyCircuitBoard;

class TestabilityWindow : public QDialog {
 public:
  explicit TestabilityWindow(QWidget* owner = nullptr);

  // The probed pads report (format 1): no net list options, both pad choices.
  void SetDFTFormat(int16_t Format);
  // Counts the board and builds the report; none disables "Print".
  void SetMyCB(const std::shared_ptr<clsMyCircuitBoard>& MyCB);
  TestabilityReport& Report() { return report_; }

  // "Print": with "To File" the report goes to the file chosen (asked before an existing one is
  // replaced, written through the safe writer; a file that cannot be written says "Error opening
  // file: " and the error); otherwise to the printer.
  void Print();
  // "Setup": the program's printer dialog in its set-up form; "Print" then prints on the printer
  // and page chosen (a cancel keeps the last choice).
  void Setup();
  // The report on a paged device (a printer or a PDF), the board summary in bold.
  void PrintTo(QPagedPaintDevice& device);
  // The file name for "To File" when set; otherwise the file dialog asks. Empty cancels.
  std::function<std::string()> askFileName;

  // The widgets, for the window's own tests.
  QListWidget& List() const { return *lstReport_; }
  QCheckBox& IncludeNoConnectBox() const { return *chkIncludeNoConnect_; }
  QCheckBox& ListBox(int index) const;  // 0 without probes, 1 top only, 2 limited access, 3 no connect
  QRadioButton& PadsOption(int index) const;
  QCheckBox& ToFileBox() const { return *chkToFile_; }
  QPushButton& PrintButton() const { return *cmdPrint_; }
  QPushButton& SetupButton() const { return *cmdSetup_; }
  QPushButton& CancelButton() const { return *cmdCancel_; }

 private:
  std::string AskReportFile();
  void ShowReport();
  void OptionsChanged();
  void LineClicked();
  void Closed();

  TestabilityReport report_;
  CommonDialog dialog_;
  QListWidget* lstReport_ = nullptr;
  QCheckBox* chkIncludeNoConnect_ = nullptr;
  QGroupBox* fraListNets_ = nullptr;
  QCheckBox* chkList_[4] = {};
  QRadioButton* optListPads_[2] = {};
  QCheckBox* chkToFile_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QPushButton* cmdSetup_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  // The printer chosen in "Setup" ("" until one is chosen: the first one installed), its page
  // set-up and, for a printer that writes files, its file.
  std::string printerName_;
  platform::PrintPageSetup printerPage_{};
  std::string printerFile_;
};

}  // namespace qx
