#include "app/analysis/qt/dft_settings_dialog.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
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

// The pads table's cell editor hands every end of an edit (Enter, Up, Down, leaving the cell, the
// table taking the focus) to `commit`, with the text unchanged too; Esc closes it without one.
class PadCellDelegate final : public QStyledItemDelegate {
 public:
  PadCellDelegate(QObject* parent, std::function<void(int row, int column, const std::string& text)> commit)
      : QStyledItemDelegate(parent), commit_(std::move(commit)) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) commit_(index.row(), index.column(), line->text().toStdString());
  }

 private:
  std::function<void(int, int, const std::string&)> commit_;
};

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
  // A key in a size or relief cell starts its edit (the other cells are not editable); in the
  // include or access column it pops that column's menu (eventFilter).
  pads_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pads_->installEventFilter(this);
  pads_->setItemDelegate(new PadCellDelegate(pads_, [this](int row, int column, const std::string& text) {
    // The range message takes the focus from the editor, which would end the same edit again.
    if (committing_) return;
    committing_ = true;
    logic_.CommitPadCell(row + 1, column, text);
    committing_ = false;
    FillPads();
  }));
  tabs_->addTab(pads_, "ICT Access Pads");
  QObject::connect(pads_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    const bool edit = logic_.PadsDoubleClick(row + 1, column);
    FillPads();
    if (edit) StartPadCellEdit(row, column, QString());
  });
  // The tab the user picks is the window's tab.
  QObject::connect(tabs_, &QTabWidget::currentChanged, this,
                   [this](int index) { logic_.ShowTab(index == 1 ? "Pads" : "Spacing"); });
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
  logic_.hideWindow = [this] {
    hide();
    if (QWidget* under = parentWidget() ? parentWidget()->window() : nullptr) under->repaint();
  };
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
  // While a cell is edited its keys (and those its editor passes on) are not the table's. Any key that types a
  // character (Space, Enter, Backspace and Esc included; Tab moves the focus) pops the include
  // or access menu in their columns and starts the edit of a size or relief cell.
  if (watched == pads_ && event->type() == QEvent::KeyPress && !pads_->indexWidget(pads_->currentIndex())) {
    const int row = pads_->currentRow(), column = pads_->currentColumn();
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool typed = !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    QMenu* menu = column == 1 ? includeMenu_ : column == 2 ? accessMenu_ : nullptr;
    if (typed && menu) {
      menu->popup(platform::CellMenuPoint(*pads_, pads_->currentIndex()));
      return true;
    }
    if (typed && row >= 0 && (column == 4 || column == 5)) {
      StartPadCellEdit(row, column, key->text());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void DftSettingsDialog::StartPadCellEdit(int row, int column, const QString& typed) {
  QTableWidgetItem* item = pads_->item(row, column);
  if (!item) return;
  pads_->setCurrentCell(row, column);
  pads_->editItem(item);
  auto* editor = qobject_cast<QLineEdit*>(pads_->indexWidget(pads_->model()->index(row, column)));
  if (!editor) return;
  // A character above the blank replaces the text; the blank, a control key or none keeps the
  // cell's text. The caret stands at the end either way.
  const char32_t code = typed.isEmpty() ? 0 : typed.toUcs4().value(0);
  if (code > 32) editor->setText(typed);
  editor->deselect();
  editor->end(false);
}

void DftSettingsDialog::ShowTab(const std::string& key) {
  // A key no tab has leaves the tab the user is on.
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
}

}  // namespace qx
