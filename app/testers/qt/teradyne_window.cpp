#include "app/testers/qt/teradyne_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/teradyne_report.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

QString TdwText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TeradyneWindow::TeradyneWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmTeradyne");
  setWindowTitle("Teradyne Test Programmer");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* filter = bar->addMenu("Options")->addMenu("Shorts Filter");
  mnuShortsFilter_[0] = filter->addAction("Net To Net Resistance Threshold");
  mnuShortsFilter_[0]->setObjectName("mnuShortsFilter0");
  mnuShortsFilter_[1] = filter->addAction("Exclude Net Pairs Below Threshold");
  mnuShortsFilter_[1]->setObjectName("mnuShortsFilter1");
  mnuShortsFilter_[1]->setCheckable(true);
  connect(mnuShortsFilter_[0], &QAction::triggered, this, [this] {
    const std::string answer = platform::InputBox("Enter the new threshold", "Shorts Filter Threshold",
                                                  platform::FormatSingle(Program().flags.gMaxShortRes));
    float ohms = 0;
    if (!gfReadShortsThreshold(answer, ohms)) return;
    SetShortsThreshold(ohms);
    if (auto store = platform::Services().settings)
      store->SaveSetting("Quorvex", "Settings", "TeradyneMaxShortRes", gfShortsThresholdSetting(ohms));
  });
  connect(mnuShortsFilter_[1], &QAction::triggered, this, [this](bool on) { excludeBelowThreshold_ = on; });

  tabSelect_ = new QTabBar(this);
  tabSelect_->setObjectName("tabSelect");
  for (const TeradyneReportKind& k : gfTeradyneReportKinds()) tabSelect_->addTab(k.caption);
  layout->addWidget(tabSelect_);
  previewBox_ = new QWidget(this);
  previewBox_->setObjectName("picPreviewBox");
  previewBox_->installEventFilter(this);
  layout->addWidget(previewBox_, 1);
  lstPreview_ = new QListWidget(previewBox_);
  lstPreview_->setObjectName("lstPreview");
  lstPreview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lstPreview_->setUniformItemSizes(true);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  hScroll_->setObjectName("HScroll1");
  hScroll_->setRange(0, 100);
  hScroll_->setSingleStep(5);
  hScroll_->setPageStep(20);
  layout->addWidget(hScroll_);
  auto* row = new QHBoxLayout;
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

  connect(tabSelect_, &QTabBar::currentChanged, this, [this] { PrintPreview(); });
  connect(hScroll_, &QScrollBar::valueChanged, this, [this] {
    PlacePreview();
    lstPreview_->setFocus();
  });
  connect(lstPreview_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int32_t id = item ? item->data(Qt::UserRole).toInt() : 0;
    if (id > 0 && selectPart) selectPart(id);
  });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  // The threshold of the last programmer window loaded is in force.
  float ohms = 100;
  if (auto store = platform::Services().settings) {
    double stored = 100;
    if (platform::TryParseDouble(store->GetSetting("Quorvex", "Settings", "TeradyneMaxShortRes", "100"),
                                 stored) &&
        stored > 0 && stored < 3.0e38)
      ohms = static_cast<float>(stored);
  }
  SetShortsThreshold(ohms);
  resize(760, 560);
}

void TeradyneWindow::SetShortsThreshold(float ohms) {
  Program().flags.gMaxShortRes = ohms;
  mnuShortsFilter_[0]->setText(TdwText(gfShortsThresholdCaption(ohms)));
}

void TeradyneWindow::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  board_ = board;
  setWindowTitle(TdwText("Teradyne Test Programmer" +
                         (board_ ? ": " + gfGetCircuitBoardCaption(board_.get(), false) : std::string())));
  PrintPreview();
}

std::string TeradyneWindow::SelectedTabKey() const {
  const int index = tabSelect_->currentIndex();
  const auto& kinds = gfTeradyneReportKinds();
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(index)].key : "";
}

void TeradyneWindow::ShowTab(const std::string& key) {
  const auto& kinds = gfTeradyneReportKinds();
  for (size_t i = 0; i < kinds.size(); ++i)
    if (key == kinds[i].key) {
      if (tabSelect_->currentIndex() == static_cast<int>(i))
        PrintPreview();
      else
        tabSelect_->setCurrentIndex(static_cast<int>(i));
    }
}

bool TeradyneWindow::RunReport(TeradyneLines& out) {
  if (!board_ || running_) return false;
  running_ = true;
  cancel_ = false;
  TeradyneReportRequest request;
  const std::string key = SelectedTabKey();
  for (const TeradyneReportKind& k : gfTeradyneReportKinds())
    if (key == k.key) request.kind = k.kind;
  request.testerKey = Program().tables.currentTesterKey;
  request.dateText = dateText;
  if (request.kind == 4)
    if (auto my = gfGetMyCB(board_.get()))
      for (const auto& group : my->ParallelPartsCollection()) request.groups.push_back(group.get());
  progress_->setMaximum(
      gfProgressMaximum(board_->Parts() ? static_cast<int32_t>(board_->Parts()->Count()) : 0));
  progress_->setValue(0);
  progress_->setVisible(true);
  request.step = [this](int32_t done, int32_t) {
    progress_->setValue(gfProgressValue(done, progress_->maximum(), progress_->value()));
    if (onProgress) onProgress(done);
    if (done % 200 == 0) QCoreApplication::processEvents();  // Esc reaches the window
    return !cancel_;
  };
  bool finished = false;
  try {
    finished = gfPrintTeradyneReport(*board_, request, out);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("The report stopped: ") + e.what(), platform::MsgBoxStyle::OK,
                     windowTitle().toStdString());
  }
  progress_->setVisible(false);
  running_ = false;
  return finished;
}

bool TeradyneWindow::PrintPreview() {
  lines_ = TeradyneLines();
  const bool finished = RunReport(lines_);
  lstPreview_->clear();
  hScroll_->setValue(0);
  PlacePreview();
  for (size_t i = 0; i < lines_.lines.size(); ++i) {
    auto* item = new QListWidgetItem(TdwText(lines_.lines[i]), lstPreview_);
    item->setData(Qt::UserRole, lines_.partIDs[i]);
  }
  return finished;
}

void TeradyneWindow::Print() {
  std::string extension;
  for (const TeradyneReportKind& k : gfTeradyneReportKinds())
    if (SelectedTabKey() == k.key) extension = k.extension;
  if (chkPrintToFile_->isChecked()) {
    const std::string path = askFileName
                                 ? askFileName(extension)
                                 : QFileDialog::getSaveFileName(this, "Save Report To File", {},
                                                                TdwText("*." + extension + ";;All(*.*)"))
                                       .toStdString();
    if (path.empty()) return;
    TeradyneLines out;
    if (!RunReport(out)) {
      platform::MsgBox("The report was cancelled; " + path + " was not changed.", platform::MsgBoxStyle::OK,
                       windowTitle().toStdString());
      return;
    }
    std::string text;
    for (const std::string& line : out.lines) text += line + "\r\n";
    try {
      platform::WriteWholeFile(path, text);
    } catch (const std::exception& e) {
      platform::MsgBox("Error writing " + path + ": " + e.what() + "; the old file is kept.",
                       platform::MsgBoxStyle::OK, windowTitle().toStdString());
    }
    return;
  }
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

bool TeradyneWindow::PrintTo(QPagedPaintDevice& device) {
  TeradyneLines out;
  const bool finished = RunReport(out);
  // The job is ended on every path (the painter ends it when it goes).
  QPainter painter(&device);
  if (!finished) {
    painter.end();
    return false;
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  painter.setFont(font);
  const int lineHeight = painter.fontMetrics().lineSpacing();
  const int pageHeight = painter.viewport().height();
  int y = lineHeight;
  for (const std::string& line : out.lines) {
    if (y > pageHeight - lineHeight) {
      device.newPage();
      y = lineHeight;
    }
    painter.drawText(0, y, TdwText(line));
    y += lineHeight;
  }
  painter.end();
  return true;
}

void TeradyneWindow::PlacePreview() {
  const int w = previewBox_->width();
  const int v = hScroll_->value();
  lstPreview_->setGeometry(-v * w / 100, 0, w + v * w / 100, previewBox_->height());
}

bool TeradyneWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewBox_ && event->type() == QEvent::Resize) PlacePreview();
  return QWidget::eventFilter(watched, event);
}

void TeradyneWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && running_) {
    cancel_ = true;
    event->accept();
    return;
  }
  if (event->modifiers() == Qt::ControlModifier && focusBoardView) {
    focusBoardView();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qx
