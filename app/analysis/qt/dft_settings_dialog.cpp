#include "app/analysis/qt/dft_settings_dialog.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/analysis/qt/keepout_grid_widget.h"
#include "app/base/program_state.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_popup_menu.h"

namespace qx {

namespace {

// The picture of a pad type ("PT1" to "PT10"): a copper shape of the kind, a drill hole for the
// through-hole kinds, a bead's oval for the bead kinds.
QIcon PadTypePicture(int32_t padType) {
  static std::array<QIcon, 11> pictures;
  if (padType < 1 || padType > 10) return {};
  QIcon& icon = pictures[static_cast<size_t>(padType)];
  if (!icon.isNull()) return icon;
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter paint(&pixmap);
  paint.setRenderHint(QPainter::Antialiasing);
  paint.setPen(Qt::NoPen);
  paint.setBrush(QColor(0xC8, 0x8A, 0x2E));  // copper
  const bool drilled = padType == 2 || padType == 3 || padType == 6 || padType == 7 || padType == 9;
  if (padType == 4 || padType == 5)
    paint.drawRect(3, padType == 4 ? 1 : 4, 10, padType == 4 ? 14 : 8);  // finger, SM pin
  else if (padType == 8 || padType == 10)
    paint.drawEllipse(2, 5, 12, 6);  // bead, bead pad
  else
    paint.drawEllipse(1, 1, 14, 14);
  if (drilled) {
    paint.setBrush(Qt::white);
    paint.drawEllipse(5, 5, 6, 6);
  }
  icon = QIcon(pixmap);
  return icon;
}

}  // namespace

DftSettingsDialog::DftSettingsDialog(DftSettingsData& inForce, CommonDialog& dialog, QWidget* parent)
    : QMainWindow(parent), logic_(inForce, dialog) {
  setObjectName("frmDFTSettings");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("TabStrip1");
  spacing_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Spacing", "Value"}, tabs_);
  spacing_->View()->setObjectName("dbgDFTSettings");
  spacing_->SetSource(&logic_);
  spacing_->SetCellEditing([](int32_t column) { return column == 1; },
                           [this](int32_t row, int32_t, const std::string& text) {
                             const bool taken = logic_.EditSpacing(row, text);
                             spacing_->Refresh();
                             return taken;
                           });
  // The spacing tab: the grid, then the default package-height keepouts below it.
  auto* spacingPage = new QWidget(tabs_);
  auto* spacingLayout = new QVBoxLayout(spacingPage);
  spacingLayout->addWidget(spacing_->View(), 1);
  useDefaultKeepouts_ = new QCheckBox("Use Default Package Height Keepout", spacingPage);
  useDefaultKeepouts_->setObjectName("chkUseDefaultHeightKeepouts");
  spacingLayout->addWidget(useDefaultKeepouts_);
  auto* keepoutLabel = new QLabel("Default Package Height Keepout", spacingPage);
  keepoutLabel->setObjectName("txtKeepout");
  spacingLayout->addWidget(keepoutLabel);
  keepouts_ = new KeepoutGridWidget(spacingPage);
  spacingLayout->addWidget(keepouts_);
  // Only the user's click acts; the tick set from the switch does not.
  QObject::connect(useDefaultKeepouts_, &QCheckBox::clicked, this,
                   [this](bool ticked) { logic_.UseDefaultHeightKeepoutsClick(ticked); });
  tabs_->addTab(spacingPage, "DFT Spacing");
  pads_ = new QTableWidget(20, frmDFTSettings::kPadsColumns, tabs_);
  pads_->setObjectName("fgDFTPads");
  QStringList captions;
  for (int32_t c = 0; c < frmDFTSettings::kPadsColumns; ++c) captions << frmDFTSettings::PadsCaption(c);
  pads_->setHorizontalHeaderLabels(captions);
  // A key in a size or relief cell starts its edit with that key (the other cells are not
  // editable); in the include or access column it pops that column's menu.
  pads_->setEditTriggers(QAbstractItemView::AnyKeyPressed);
  pads_->installEventFilter(this);
  tabs_->addTab(pads_, "ICT Access Pads");
  QObject::connect(pads_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (logic_.PadsDoubleClick(row + 1, column) && pads_->item(row, column)) pads_->editItem(pads_->item(row, column));
    FillPads();
  });
  QObject::connect(pads_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    logic_.CommitPadCell(row + 1, column, pads_->item(row, column)->text().toStdString());
    FillPads();
  });
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", central);
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel", central);
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  setCentralWidget(central);
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    close();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    close();
  });
  auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
      run();
      RefreshDisplay();
    });
  };
  QMenu* file = menuBar()->addMenu("File");
  add(file, "mnuFile0", "Load DFT Settings", [this] { logic_.LoadSettingsFile(); });
  add(file, "mnuFile1", "Save DFT Settings", [this] { logic_.SaveSettingsFile(); });
  QMenu* edit = menuBar()->addMenu("Edit");
  QMenu* include = edit->addMenu("Include");
  includeMenu_ = include;
  // Both rows of the pad type change; the type's other row becomes the current one.
  const auto includeFromMenu = [this](bool on) {
    const int32_t row = pads_->currentRow() + 1;
    logic_.SetPadInclude(row, on);
    if (row >= 1 && row <= 20)
      pads_->setCurrentCell(frmDFTSettings::OtherRowOfPadType(row) - 1, std::max(pads_->currentColumn(), 0));
  };
  add(include, "mnuInclude0", "Include", [includeFromMenu] { includeFromMenu(true); });
  add(include, "mnuInclude1", "Exclude", [includeFromMenu] { includeFromMenu(false); });
  QMenu* access = edit->addMenu("Access");
  accessMenu_ = access;
  add(access, "mnuAccess0", "Preferred", [this] { logic_.SetPadAccess(pads_->currentRow() + 1, 1); });
  add(access, "mnuAccess1", "Accessable", [this] { logic_.SetPadAccess(pads_->currentRow() + 1, 2); });
  add(access, "mnuAccess2", "Any", [this] { logic_.SetPadAccess(pads_->currentRow() + 1, 3); });
  QMenu* reset = menuBar()->addMenu("Reset");
  add(reset, "mnuReset0", "DFT Spacing", [this] { logic_.Reset(0); });
  add(reset, "mnuReset1", "ICT Access Pads", [this] { logic_.Reset(1); });
  resize(560, 480);
  RefreshDisplay();
}

DftSettingsDialog::~DftSettingsDialog() { spacing_->SetSource(nullptr); }

bool DftSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its keys go to the editor, not to the table.
  if (watched == pads_ && event->type() == QEvent::KeyPress) {
    const int column = pads_->currentColumn();
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint();
    QMenu* menu = column == 1 ? includeMenu_ : column == 2 ? accessMenu_ : nullptr;
    if (menu && printable) {
      menu->popup(platform::CellMenuPoint(*pads_, pads_->currentIndex()));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void DftSettingsDialog::ShowTab(const std::string& key) {
  logic_.ShowTab(key);
  tabs_->setCurrentIndex(logic_.Tab() == "Pads" ? 1 : 0);
}

void DftSettingsDialog::RefreshDisplay() {
  setWindowTitle(QString::fromStdString(logic_.Caption()));
  spacing_->Refresh();
  const bool keepouts = logic_.keepouts != nullptr;
  useDefaultKeepouts_->setVisible(keepouts);
  keepouts_->setVisible(keepouts);
  if (logic_.useDefaultHeightKeepouts) useDefaultKeepouts_->setChecked(*logic_.useDefaultHeightKeepouts);
  if (keepouts_->Table() != logic_.keepouts) keepouts_->SetTable(logic_.keepouts);
  keepouts_->SetUnits(Program().tables.gDisplayUnits);
  FillPads();
}

void DftSettingsDialog::FillPads() {
  filling_ = true;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < frmDFTSettings::kPadsColumns; ++c) {
      auto* item = pads_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        pads_->setItem(r, c, item);
      }
      item->setText(QString::fromStdString(logic_.PadsCell(r + 1, c)));
      // A relief that does not apply is edited too: the end of the edit shows "NA" again and marks
      // the rules changed like any edit.
      const bool editable = c == 4 || c == 5;
      item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
      if (c == 1) item->setBackground(item->text() == "Yes" ? QColor(0x80, 0xFF, 0x80) : QColor(0xFF, 0x80, 0x80));
      // The side's columns: light blue on top rows, pale green on bottom rows.
      if (c >= 3) item->setBackground(r % 2 == 0 ? QColor(0xAE, 0xD9, 0xFF) : QColor(0xDF, 0xFF, 0xE1));
      if (c == 0) item->setIcon(PadTypePicture(frmDFTSettings::PadTypeOfRow(r + 1)));
    }
  filling_ = false;
}

}  // namespace qx
