/*
 * Shows a report window with a tab bar, a panned preview list and a print row, and sends the
 * report made by WriteReport to one of three destinations: preview, printer or file. RunWriter is
 * the gate for all three; its running_ flag refuses a report started while another is being
 * written. Changing the tab rebuilds the preview, while Print collects lines for the printer or
 * writes a file that frame_ opens and then closes or discards. The threshold and progress values
 * live in frame_, and the widgets here are set from them.
 */
#include "app/testers/qt/tester_programmer_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/base/document_print.h"
#include "app/base/qt/ctrl_key.h"
#include "app/base/print_file.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/testers/qt/panned_preview.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"

namespace qx {

namespace {

QString TpfText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Qt::Window makes this a top-level window although it has a parent, so the owner still deletes
// it.
TesterProgrammerFrame::TesterProgrammerFrame(QWidget* owner, const std::string& objectName,
                                             const std::string& title, const std::vector<std::string>& tabCaptions)
    : QWidget(owner, Qt::Window) {
  setObjectName(TpfText(objectName));
  setWindowTitle(TpfText(title));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* filter = bar->addMenu("Options")->addMenu("Shorts Filter");
  mnuShortsFilter_[0] = filter->addAction("Net to Net Resistance Threshold");
  mnuShortsFilter_[0]->setObjectName("mnuShortsFilter0");
  mnuShortsFilter_[1] = filter->addAction("Exclude Net Pairs Below Threshold");
  mnuShortsFilter_[1]->setObjectName("mnuShortsFilter1");
  mnuShortsFilter_[1]->setCheckable(true);
  connect(mnuShortsFilter_[0], &QAction::triggered, this, [this] {
    const std::string answer = platform::InputBox("Enter the new threshold", "Shorts Filter Threshold",
                                                  platform::FormatSingle(Program().flags.gMaxShortRes));
    // The menu caption changes only when the answer is accepted; otherwise the old threshold text
    // stays.
    if (frame_.ApplyShortsThresholdAnswer(answer)) mnuShortsFilter_[0]->setText(TpfText(frame_.ThresholdCaption()));
  });
  connect(mnuShortsFilter_[1], &QAction::triggered, this, [this](bool on) { frame_.SetExcludeBelowThreshold(on); });

  tabSelect_ = new QTabBar(this);
  tabSelect_->setObjectName("tabSelect");
  for (const std::string& caption : tabCaptions) tabSelect_->addTab(TpfText(caption));
  layout->addWidget(tabSelect_);
  preview_ = new PannedPreview(this, layout, "lstPreview");
  lstPreview_ = &preview_->List();
  // The row is kept in printRow_ because AddPrintButton inserts into it later.
  auto* row = printRow_ = new QHBoxLayout;
  cmdPrint_ = new QPushButton("Print", this);
  cmdPrint_->setObjectName("cmdPrint");
  chkPrintToFile_ = new QCheckBox("Print To File", this);
  chkPrintToFile_->setObjectName("chkPrintToFile");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setVisible(false);
  row->addWidget(cmdPrint_);
  row->addWidget(chkPrintToFile_);
  row->addStretch();
  row->addWidget(progress_);
  layout->addLayout(row);

  // Connected after the tabs are added: the first addTab makes that tab current and emits
  // currentChanged, which would start a report in a half-built window.
  connect(tabSelect_, &QTabBar::currentChanged, this, [this] { PrintPreview(); });
  connect(lstPreview_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The id is the partID that AddPreviewLine stored in the item; a line with 0 or less selects
    // nothing.
    const int32_t id = item ? item->data(Qt::UserRole).toInt() : 0;
    if (id > 0 && selectPart) selectPart(id);
  });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  // The threshold of the last programmer window loaded is in force.
  mnuShortsFilter_[0]->setText(TpfText(frame_.LoadShortsThreshold()));
  resize(760, 560);
}

void TesterProgrammerFrame::AddPrintButton(QPushButton* button) {
  // Inserting at the check box's index puts the button just before it, so repeated calls keep
  // their order: with Print at 0 and the box at 1, the first button goes to 1 and the next to 2.
  printRow_->insertWidget(printRow_->indexOf(chkPrintToFile_), button);
}

void TesterProgrammerFrame::psSetShortsThreshold(float ohms) {
  mnuShortsFilter_[0]->setText(TpfText(frame_.psSetShortsThreshold(ohms)));
}

void TesterProgrammerFrame::psClearPreview(int16_t destination) {
  frame_.psClearPreview(destination);
}

void TesterProgrammerFrame::ClearPreview() {
  lstPreview_->clear();
  preview_->Bar().setValue(0);
  preview_->Place();
}

void TesterProgrammerFrame::AddPreviewLine(const std::string& line, int32_t partID) {
  // Constructing the item with the list as its parent appends it and hands over ownership, so
  // clear() deletes it.
  auto* item = new QListWidgetItem(TpfText(line), lstPreview_);
  item->setData(Qt::UserRole, partID);
}

bool TesterProgrammerFrame::PrintPrinterLine(const std::string& line) {
  // Lines are accepted only while PrintToPrinter is collecting them; at other times the line is
  // dropped and the caller gets false.
  if (!printing_) return false;
  printerLines_.push_back(line);
  return true;
}

void TesterProgrammerFrame::SyncProgress() {
  const FrameProgress& p = frame_.Progress();
  // The maximum goes first because QProgressBar ignores a value outside its present range.
  progress_->setMaximum(p.maximum);
  progress_->setValue(p.value);
  progress_->setVisible(p.visible);
}

void TesterProgrammerFrame::ShowProgress(int32_t count) {
  frame_.ShowProgress(count);
  SyncProgress();
}

void TesterProgrammerFrame::IncrementProgress() {
  frame_.IncrementProgress();
  // Only the value moves here; the maximum and visibility stay as SyncProgress last set them.
  progress_->setValue(frame_.Progress().value);
}

void TesterProgrammerFrame::SetStatusBarCaptions(const std::string& title, int32_t count) {
  frame_.SetStatusBarCaptions(title, count);
  SyncProgress();
}

// Returns true only when WriteReport itself does. A standard exception is shown as a message and
// becomes false, so callers need no handler of their own.
bool TesterProgrammerFrame::RunWriter(int16_t destination, int16_t fileNumber) {
  if (running_) return false;
  running_ = true;
  bool finished = false;
  try {
    finished = WriteReport(destination, fileNumber);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("The report stopped: ") + e.what(), platform::MsgBoxStyle::OK,
                     windowTitle().toStdString());
  }
  // Reached after success and failure alike. running_ is cleared last, so a tab change handled
  // while the error message is open cannot start another report.
  SetStatusBarCaptions({}, 0);
  running_ = false;
  return finished;
}

bool TesterProgrammerFrame::PrintPreview() {
  // RunWriter tests running_ too, but the test must also come before the clearing, or a tab change
  // during a report would empty the list being filled.
  if (running_ || !CanReport()) return false;
  psClearPreview(kFramePreview);
  return RunWriter(kFramePreview, 0);
}

void TesterProgrammerFrame::Print() {
  if (!CanReport()) return;
  if (!chkPrintToFile_->isChecked()) {
    PrintToPrinter();
    return;
  }
  std::string path = AskReportFile(ReportExtension(), ReportFileName());
  if (path.empty()) return;
  path = ReportFileFor(path);
  // The file written (a TRI column report goes to its tab's name, not the typed one) is the one
  // asked about; No is a cancelled dialog.
  if (!gfConfirmOverwrite(path)) return;
  const int16_t file = frame_.OpenReportFile(path);
  if (file == 0) return;  // the open has told the user
  // A false result also covers a report refused because another is running; the file just opened
  // is discarded then as well.
  if (!RunWriter(kFrameFile, file)) {
    // The failure has been shown; the file is not replaced by the part written before it.
    frame_.DiscardReportFile(file);
    platform::MsgBox(path + " was not changed.", platform::MsgBoxStyle::OK, windowTitle().toStdString());
    return;
  }
  try {
    frame_.CloseReportFile(file);
  } catch (const std::exception& e) {
    platform::MsgBox("Error writing " + path + ": " + e.what() + "; the old file is kept.", platform::MsgBoxStyle::OK,
                     windowTitle().toStdString());
  }
}

std::string TesterProgrammerFrame::AskReportFile(const std::string& extension, const std::string& initialName) {
  // The hook replaces the dialog and receives the extension, not the initial name. Print takes an
  // empty answer as a cancel.
  if (askFileName) return askFileName(extension);
  std::string title;
  // The dialog does not ask before replacing: the typed name may not be the file written (a TRI
  // column report goes to its tab's name), so Print asks about the file it writes, and Print All
  // asks once itself about the files it replaces.
  // No folder of its own: the dialog opens where this window's last answer was.
  return gfShowFileDialog(dialog_, "Save Report To File", extension, title, initialName, "", true, false,
                          /*askBeforeReplacing=*/false);
}

void TesterProgrammerFrame::SayLeftOut(const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  std::string joined;
  for (const std::string& f : fields) joined += (joined.empty() ? "" : ", ") + f;
  // A message box grows with its text: past a few lines its buttons leave the screen.
  constexpr size_t kShortList = 5, kShortText = 300;
  // Both limits must hold for the message box. Five fields of 60 characters join to 5 * 60 + 4 * 2
  // = 308, over 300, so they go to showReport, one per line; without that hook the message box is
  // used whatever the length.
  if ((fields.size() <= kShortList && joined.size() <= kShortText) || !showReport) {
    platform::MsgBox("Left out of their columns: " + joined, platform::MsgBoxStyle::OK, windowTitle().toStdString());
    return;
  }
  std::string text = "Left out of their columns (" + std::to_string(fields.size()) + "):\r\n";
  for (const std::string& f : fields) text += f + "\r\n";
  showReport(windowTitle().toStdString() + " - Left Out Of Their Columns", text);
}

bool TesterProgrammerFrame::PrintToPrinter() {
  bool finished = false;
  const bool printed = gfPrintLinesOnCurrentPrinter(printFileDialog_, windowTitle().toStdString(), [&] {
    printerLines_.clear();
    // printing_ is set only around the writer, which is what lets PrintPrinterLine fill the
    // buffer.
    printing_ = true;
    finished = RunWriter(kFramePrinter, 0);
    printing_ = false;
    std::vector<std::string> lines = std::move(printerLines_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    printerLines_.clear();
    // A report that failed prints the lines it wrote.
    return lines;
  });
  // Paper output alone is not success: a report that stopped halfway may be printed and still
  // returns false.
  return printed && finished;
}

void TesterProgrammerFrame::keyPressEvent(QKeyEvent* event) {
  // Without the focusBoardView hook the key goes on to QWidget like any other.
  if (gfCtrlIsTheOnlyShift(*event) && focusBoardView) {
    focusBoardView();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qx
