/*
 * Shows a board's testability report as a list in a dialog and sends the same report to a text
 * file or a printer. The text comes from report_: SetMyCB hands it the board, a changed option is
 * copied into it before a rebuild, and ShowReport then refills the list from its lines. Print has
 * the report written again through a TextWriter, either a file or a painter that breaks pages.
 * Setup only stores the printer choices that a later Print applies. Finishing the dialog releases
 * the board, so SetMyCB has to be called again before the next use.
 */
#include "app/analysis/qt/testability_window.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/printers.h"
#include "app/base/main_window_services.h"
#include "app/base/report_folder.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The device name the program's printer dialog gives its PDF printer.
constexpr char kPdfPrinterName[] = "PDF";

// Lines of the report handed to a painter, one per line, a new page when one is full.
class TestabilityPainterLines final : public platform::TextWriter {
 public:
  // The line height is measured once, here, so the painter must already carry the report's font.
  // The first line sits one line height down because drawText takes y as the baseline; at 0 the
  // text would lie above the page.
  TestabilityPainterLines(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter) {
    lineHeight_ = painter.fontMetrics().lineSpacing();
    y_ = lineHeight_;
  }
  // A line end written on its own is dropped, since each drawn text already moves down one line.
  // With a line height of 20 and a viewport 1000 high, baselines run from 20 to 980; the next y,
  // 1000, exceeds 980 and starts a new page. Testing before drawing means a report that just fills
  // a page leaves no blank one after it.
  void Write(std::string_view text) override {
    if (text == "\r\n") return;
    if (y_ > painter_.viewport().height() - lineHeight_) {
      device_.newPage();
      y_ = lineHeight_;
    }
    painter_.drawText(0, y_, QString::fromStdString(std::string(text)));
    y_ += lineHeight_;
  }
  void SetBold(bool bold) {
    QFont font = painter_.font();
    font.setBold(bold);
    painter_.setFont(font);
  }

 private:
  QPagedPaintDevice& device_;
  QPainter& painter_;
  int lineHeight_ = 0;
  int y_ = 0;
};

}  // namespace

TestabilityWindow::TestabilityWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmTestability");
  setWindowTitle(QString::fromStdString(report_.Caption()));
  auto* layout = new QVBoxLayout(this);
  lstReport_ = new QListWidget;
  lstReport_->setObjectName("lstReport");
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lstReport_->setFont(fixed);
  layout->addWidget(lstReport_, 1);

  auto* bar = new QHBoxLayout;
  chkIncludeNoConnect_ = new QCheckBox("Include No Connect");
  chkIncludeNoConnect_->setObjectName("chkIncludeNoConnect");
  bar->addWidget(chkIncludeNoConnect_);
  fraListNets_ = new QGroupBox("List Nets");
  auto* lists = new QHBoxLayout(fraListNets_);
  const char* names[] = {"chkListNetsWOProbes", "chkListTopOnly", "chkListLA", "chkListNoConnect"};
  const char* captions[] = {"Nets Without Probes", "Top Only Nets", "Limited Access Nets", "No Connect"};
  for (int i = 0; i < 4; ++i) {
    chkList_[i] = new QCheckBox(captions[i]);
    chkList_[i]->setObjectName(names[i]);
    lists->addWidget(chkList_[i]);
  }
  bar->addWidget(fraListNets_);
  optListPads_[0] = new QRadioButton("List All Pads");
  optListPads_[1] = new QRadioButton("List DFT Access Pads Only");
  // Checked before the signals are connected, so this first choice does not set off a rebuild.
  optListPads_[0]->setChecked(true);
  // The pad choices belong to the probed pads report: shown by SetDFTFormat.
  for (auto* o : optListPads_) {
    bar->addWidget(o);
    o->hide();
  }
  chkToFile_ = new QCheckBox("To File");
  chkToFile_->setObjectName("chkToFile");
  bar->addWidget(chkToFile_);
  cmdPrint_ = new QPushButton("Print");
  cmdSetup_ = new QPushButton("Setup");
  cmdCancel_ = new QPushButton("Cancel");
  cmdPrint_->setEnabled(false);
  for (auto* b : {cmdPrint_, cmdSetup_, cmdCancel_}) bar->addWidget(b);
  layout->addLayout(bar);

  connect(chkIncludeNoConnect_, &QCheckBox::toggled, this, [this] { OptionsChanged(); });
  for (auto* c : chkList_) connect(c, &QCheckBox::toggled, this, [this] { OptionsChanged(); });
  // The two buttons share a parent and so exclude each other; one switch toggles both and runs
  // OptionsChanged twice, with the same end result.
  for (auto* o : optListPads_) connect(o, &QRadioButton::toggled, this, [this] { OptionsChanged(); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  connect(cmdSetup_, &QPushButton::clicked, this, [this] { Setup(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::close);
  // Closing a visible QDialog goes through reject, as Esc does, so finished is the one place that
  // catches each way out.
  connect(this, &QDialog::finished, this, [this] { Closed(); });
  connect(lstReport_, &QListWidget::itemClicked, this, [this] { LineClicked(); });
  resize(760, 560);
}

// The index runs from 0 to 3 in the order of the captions in the constructor and is not checked.
QCheckBox& TestabilityWindow::ListBox(int index) const { return *chkList_[index]; }
QRadioButton& TestabilityWindow::PadsOption(int index) const { return *optListPads_[index]; }

// A nonzero Format swaps the net lists for the pad choices; 0 leaves the controls as they stand.
// The list is not refilled here, so the lines shown change only with the next SetMyCB or option
// change.
void TestabilityWindow::SetDFTFormat(int16_t Format) {
  report_.SetDFTFormat(Format);
  if (Format != 0) {
    fraListNets_->hide();
    for (auto* o : optListPads_) o->show();
  }
  setWindowTitle(QString::fromStdString(report_.Caption()));
}

void TestabilityWindow::SetMyCB(const std::shared_ptr<clsMyCircuitBoard>& MyCB) {
  report_.SetMyCB(MyCB);
  cmdPrint_->setEnabled(report_.CanPrint());
  ShowReport();
}

void TestabilityWindow::ShowReport() {
  lstReport_->clear();
  for (const std::string& line : report_.Lines()) lstReport_->addItem(QString::fromStdString(line));
}

// Reads every control rather than the one that changed, so any of them can call it. All options
// must be in the report before Rebuild.
void TestabilityWindow::OptionsChanged() {
  report_.IncludeNoConnect = chkIncludeNoConnect_->isChecked();
  report_.ListNetsWithoutProbes = chkList_[0]->isChecked();
  report_.ListTopOnlyNets = chkList_[1]->isChecked();
  report_.ListLimitedAccessNets = chkList_[2]->isChecked();
  report_.ListNoConnectNets = chkList_[3]->isChecked();
  report_.DFTPadsOnly = optListPads_[1]->isChecked();
  report_.Rebuild();
  ShowReport();
}

// Cancel, the close box or Esc end the window's use: it lets the board go and switches the "Top
// Only Nets", "Limited Access Nets" and "No Connect" lists off (boxes too), so the next opening
// starts without them; the other options keep their values while the window lives.
void TestabilityWindow::Closed() {
  // Box 0, "Nets Without Probes", is skipped and keeps its tick. Signals are blocked because each
  // cleared box would otherwise rebuild the report through OptionsChanged; the report's flags are
  // therefore cleared by hand below.
  for (int i = 1; i < 4; ++i) {
    const QSignalBlocker quiet(chkList_[i]);
    chkList_[i]->setChecked(false);
  }
  report_.ListTopOnlyNets = report_.ListLimitedAccessNets = report_.ListNoConnectNets = false;
  report_.SetMyCB(nullptr);
  cmdPrint_->setEnabled(false);
  lstReport_->clear();
}

void TestabilityWindow::LineClicked() {
  const QListWidgetItem* item = lstReport_->currentItem();
  if (!item) return;
  float x = 0, y = 0;
  int32_t side = 0;
  // The pad is found from the line's text alone, so items must show the report's lines unaltered.
  // A line that gives no pad leaves the view where it is.
  if (!TestabilityReport::LocatePadLine(item->text().toStdString(), x, y, side)) return;
  MainWindow().SetViewArrow(x, y, side, true);
  MainWindow().CenterViewPorts(x, y, side);
}

std::string TestabilityWindow::AskReportFile() {
  // Replacing a file is asked once, by the caller.
  std::string title;
  return gfShowFileDialog(dialog_, "Print Testability Report", "txt", title, "", gfReportStartFolder(), true, false,
                          false);
}

void TestabilityWindow::Print() {
  if (!report_.CanPrint()) return;
  if (chkToFile_->isChecked()) {
    const std::string path =
        askFileName ? askFileName() : AskReportFile();
    // An empty path ends the print without a message, and it is tested first so that no overwrite
    // question is asked for it.
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    try {
      platform::FileTextWriter file(path);
      report_.BuildReport(TestabilityReport::kToFile, &file);
      file.Commit();
    } catch (const platform::Error& e) {
      platform::MsgBox("Error opening file: " + std::string(e.what()), platform::MsgBoxStyle::OK);
    }
    return;
  }
  // Straight to the printer chosen in "Setup" (before any, the first one installed).
  if (printerName_.empty()) printerName_ = gfGetFirstPrinterName();
  // The name found is kept, so later prints and Setup start from the same printer; it is still
  // empty only when none was found.
  if (printerName_.empty()) {
    platform::MsgBox(kNoPrintersInstalled, platform::MsgBoxStyle::OK);
    return;
  }
  QPrinter printer;
  if (printerName_ == kPdfPrinterName) {
    // The file printer writes where its dialog said, else into the user's data folder.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(
        QString::fromStdString(printerFile_.empty() ? gfGetUserDataFolder() + "/Printout.pdf" : printerFile_));
  } else {
    printer.setPrinterName(QString::fromLocal8Bit(printerName_.c_str()));
  }
  if (printerPage_.copies > 0) printer.setCopyCount(printerPage_.copies);
  if (printerPage_.orientation == 1 || printerPage_.orientation == 2)
    printer.setPageOrientation(printerPage_.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (printerPage_.paperSize > 0) {
    // QPageSize::id takes a Windows paper number, for example 9 for A4, and gives Custom for one
    // it does not know; the printer then keeps its own page size.
    const QPageSize::PageSizeId id = QPageSize::id(printerPage_.paperSize);
    if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
  }
  // Page settings must be complete by now, as PrintTo opens a painter on the printer.
  PrintTo(printer);
}

void TestabilityWindow::Setup() {
  const auto& dialog = platform::PrintDialog();
  if (!dialog) return;
  try {
    const platform::PrintDialogAnswer answer = dialog->ShowPrintDialog(
        {printerName_.empty() ? gfGetFirstPrinterName() : printerName_, kPrintSetupDialogFlags, true,
         printerPage_});
    // Nothing is stored unless the dialog was confirmed, so a cancelled one keeps the earlier
    // printer, page and file together.
    if (!answer.confirmed) return;
    printerName_ = answer.deviceName;
    printerPage_ = answer.page;
    printerFile_ = answer.outputFile;
  } catch (const std::exception&) {
    // A set-up that fails keeps the printer chosen before.
  }
}

void TestabilityWindow::PrintTo(QPagedPaintDevice& device) {
  QPainter painter(&device);
  QFont font("Arial", 10);
  painter.setFont(font);
  TestabilityPainterLines lines(device, painter);
  // The callback refers to the local line writer, so it is removed again before that writer goes
  // out of scope.
  report_.printerBold = [&lines](bool bold) { lines.SetBold(bold); };
  report_.BuildReport(TestabilityReport::kToPrinter, &lines);
  report_.printerBold = nullptr;
}

}  // namespace qx
