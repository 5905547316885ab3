#include "app/model/qt/plot_import_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qx {

namespace {

QString PlotSwatchStyle(int32_t colour) {
  return QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
      .arg(colour & 0xFF)
      .arg((colour >> 8) & 0xFF)
      .arg((colour >> 16) & 0xFF);
}

}  // namespace

PlotImportWindow::PlotImportWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName("frmPlotImport");
  setWindowTitle("Plot File Import");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* top = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  QMenu* edit = menus->addMenu("Edit");
  setFont_ = edit->addAction("Set Font");
  connect(setFont_, &QAction::triggered, this, [this] { FontPanelClicked(); });
  top->setMenuBar(menus);
  auto* grid = new QGridLayout;
  for (int i = 0; i < frmPlotImport::kPenCount; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("Pen %1").arg(i + 1)), i, 0);
    swatches_[i] = new QLabel;
    swatches_[i]->setObjectName(QStringLiteral("lblPenColor%1").arg(i));
    swatches_[i]->setMinimumSize(60, 16);
    swatches_[i]->installEventFilter(this);
    grid->addWidget(swatches_[i], i, 1);
  }
  top->addLayout(grid);
  auto* status = new QStatusBar;
  fontPanel_ = new QLabel;
  fontPanel_->setObjectName("FontName");
  fontPanel_->installEventFilter(this);
  status->addWidget(fontPanel_, 1);
  status->setSizeGripEnabled(false);
  top->addWidget(status);
  form_.Load();
  ShowState();
}

PlotImportWindow::~PlotImportWindow() {
  if (!unloaded_) form_.Unload();
}

void PlotImportWindow::ShowState() {
  for (int i = 0; i < frmPlotImport::kPenCount; ++i) swatches_[i]->setStyleSheet(PlotSwatchStyle(form_.penColors[i]));
  fontPanel_->setText(QString::fromStdString(form_.fontName));
}

void PlotImportWindow::SwatchClicked(int index) {
  if (form_.PenColorClick(index)) ShowState();
}

void PlotImportWindow::FontPanelClicked() {
  if (form_.SetFontClick()) ShowState();
}

bool PlotImportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == fontPanel_) {
      FontPanelClicked();
      return true;
    }
    for (int i = 0; i < frmPlotImport::kPenCount; ++i) {
      if (watched != swatches_[i]) continue;
      SwatchClicked(i);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PlotImportWindow::closeEvent(QCloseEvent* event) {
  if (!unloaded_) form_.Unload();
  unloaded_ = true;
  QWidget::closeEvent(event);
}

}  // namespace qx
