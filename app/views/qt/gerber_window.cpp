#include "app/views/qt/gerber_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/views/gerber_load_form.h"

namespace qx {

namespace {

// Remembers the editor it made, so that an edit in progress can be ended on request.
class GerberCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor_ = editor;
    return editor;
  }
  mutable QPointer<QWidget> editor_;
};

}  // namespace

// The rows' grid: an edit that is about to start asks first (beforeEdit may refuse it), a press
// reports the grid's current row as it was before the press.
class GerberGrid : public QTableWidget {
 public:
  GerberGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    delegate_ = new GerberCellDelegate(this);
    setItemDelegate(delegate_);
  }
  std::function<bool(const QModelIndex& cell)> beforeEdit;
  std::function<void(QMouseEvent* event, int currentRowBefore)> pressed;
  // Commits and closes the cell editor when one is open.
  void EndCellEdit() {
    QWidget* editor = delegate_->editor_;
    if (!editor || state() != QAbstractItemView::EditingState) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    const bool attempt = trigger == AllEditTriggers || (trigger != NoEditTriggers && (editTriggers() & trigger));
    const auto* mouse = event && (event->type() == QEvent::MouseButtonPress ||
                                  event->type() == QEvent::MouseButtonRelease ||
                                  event->type() == QEvent::MouseButtonDblClick)
                            ? static_cast<QMouseEvent*>(event)
                            : nullptr;
    const bool leftOrKey = !mouse || mouse->button() == Qt::LeftButton;
    if (index.isValid() && attempt && leftOrKey && beforeEdit && !beforeEdit(index)) return false;
    return QTableWidget::edit(index, trigger, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const int before = currentRow();
    QTableWidget::mousePressEvent(event);
    if (pressed) pressed(event, before);
  }

 private:
  GerberCellDelegate* delegate_ = nullptr;
};

GerberWindow::GerberWindow(frmGerber& form, QWidget* owner) : QWidget(owner, Qt::Tool), form_(form) {
  setObjectName("frmGerber");
  setWindowTitle("Gerber Load");
  auto* top = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  top->setMenuBar(bar);
  QMenu* file = bar->addMenu("&File");
  AddItem(file, "Open", [this] { form_.pfBrowseGerberFile(); });
  AddItem(file, "Save", [this] { form_.psSaveLayerAsGerber(); });
  QMenu* edit = bar->addMenu("&Edit");
  QMenu* add = edit->addMenu("&Add Layer");
  static const char* const kAddCaptions[] = {"Top &Conductor",     "Bottom Conductor",     "Top S&ilk Screen",
                                             "Bottom Silk Screen", "Top &Paste Stencil",   "Bottom Paste Stencil",
                                             "Top &Solder Mask",   "Bottom Solder Mask",   "Outline",
                                             "&Graphic"};
  // A cell edit in progress ends first (the focus goes to the text pane), so its text is kept.
  for (int i = 0; i < 10; ++i)
    AddItem(add, kAddCaptions[i], [this, i] {
      grid_->EndCellEdit();
      text_->setFocus();
      form_.AddLayerMenu(i);
    });
  addAllOuter_ = AddItem(edit, "Add All Outer Layers", [this] { form_.AddAllOuterLayers(); });
  QMenu* move = bar->addMenu("Move");
  int moveIndex = 0;
  for (const char* caption : {"From Mark 1 to Mark 2", "-", "Rotate CW", "Rotate CCW", "-", "Mirror Left To Right",
                              "Mirror Top To Bottom"}) {
    const int i = moveIndex++;
    if (caption[0] == '-') {
      move->addSeparator();
      continue;
    }
    AddItem(move, caption, [this, i] {
      form_.selectedRows.clear();
      for (const QModelIndex& row : grid_->selectionModel()->selectedRows()) form_.selectedRows.push_back(row.row());
      form_.MoveMenu(i);
    });
  }
  sideMenu_ = bar->addMenu("Surface");
  int index = 0;
  for (const char* caption : {"Top", "Bottom", "Inner"})
    AddItem(sideMenu_, caption, [this, i = index++] { form_.SideMenu(i); });
  typeMenu_ = bar->addMenu("Type");
  index = 0;
  for (const char* caption : {"Conductor", "Silk Screen", "Paste Stencil", "Solder Mask", "Outline", "Graphic"})
    AddItem(typeMenu_, caption, [this, i = index++] { form_.LayerTypeMenu(i); });
  unitsMenu_ = bar->addMenu("Units");
  index = 0;
  for (const char* caption : {"Inches", "Milli-Meters"})
    AddItem(unitsMenu_, caption, [this, i = index++] { form_.UnitsMenu(i); });
  packingMenu_ = bar->addMenu("Packing");
  index = 0;
  for (const char* caption : {"Suppress Leading (SL)", "Suppress Trailing (ST)", "Absolute"})
    AddItem(packingMenu_, caption, [this, i = index++] { form_.PackingMenu(i); });
  QMenu* options = bar->addMenu("Options");
  QAction* macros = AddItem(options, "Auto Convert Macros", [this] {
    form_.autoConvertMacros = !form_.autoConvertMacros;
    if (QAction* item = MenuItem("Auto Convert Macros")) item->setChecked(form_.autoConvertMacros);
  });
  macros->setCheckable(true);

  grid_ = new GerberGrid(0, 7, this);
  grid_->setObjectName("dbgGerber");
  QStringList captions;
  for (const char* caption : frmGerber::kColumnCaptions) captions << caption;
  grid_->setHorizontalHeaderLabels(captions);
  grid_->setContextMenuPolicy(Qt::NoContextMenu);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  top->addWidget(grid_);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("rtbGerber");
  text_->setReadOnly(true);
  top->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* caption, std::function<void()> run) {
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, std::move(run));
    buttons->addWidget(b);
  };
  // After a load the grid's selection is exactly the loaded rows.
  auto selectLoaded = [this] {
    if (form_.loadedRows.empty()) return;
    grid_->clearSelection();
    for (int32_t row : form_.loadedRows)
      grid_->selectionModel()->select(grid_->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  // A click while a run loads does nothing (the progress display lets clicks through). Each run
  // starts without a stop left over from a close asked at the end of the last one.
  button("Load Current", [this, selectLoaded] {
    if (form_.Loading()) return;
    stopAsked_ = false;
    form_.psLoadLayers(form_.currentRow);
    selectLoaded();
  });
  button("Load All", [this, selectLoaded] {
    if (form_.Loading()) return;
    stopAsked_ = false;
    form_.psLoadLayers(-1);
    selectLoaded();
  });
  button("Clear", [this] { form_.psClearLayers(); });
  button("Done", [this] { close(); });
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->hide();
  buttons->addWidget(progress_);
  top->addLayout(buttons);

  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    if (showing_ || row < 0) return;
    form_.currentRow = row;
    form_.currentColumn = column;
  });
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (showing_) return;
    form_.currentRow = row;
    if (QTableWidgetItem* item = grid_->item(row, column)) form_.CellEdited(column, item->text().toStdString());
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    form_.currentRow = row;
    form_.currentColumn = column;
    if (column != 0) return;
    const bool last = row == static_cast<int>(form_.rows.size()) - 1;
    if (!form_.pfBrowseGerberFile().empty() && last && !form_.maskMode) form_.AddInnerConductorRow();
    text_->setPlainText(QString::fromStdString(form_.shownText));
  });
  // Surface, Type, Units and Packing are never typed into: an edit about to start there pops the
  // column's menu at the pointer instead (Surface and Type not while locked).
  grid_->beforeEdit = [this](const QModelIndex& cell) {
    const int column = cell.column();
    if (column != 2 && column != 3 && column != 5 && column != 6) return true;
    if (QMenu* menu = ColumnMenu(column, true)) menu->popup(QCursor::pos());
    return false;
  };
  // A right press on the current row's Surface or Type cell pops that column's menu; the row must
  // have been the grid's current row before the press. The grid keeps the focus.
  grid_->pressed = [this](QMouseEvent* event, int currentRowBefore) {
    const QModelIndex cell = grid_->indexAt(event->position().toPoint());
    if (cell.isValid()) {
      form_.currentRow = cell.row();
      form_.currentColumn = cell.column();
    }
    if (event->button() == Qt::RightButton && cell.isValid() && cell.row() == currentRowBefore)
      if (QMenu* menu = ColumnMenu(cell.column(), false)) menu->popup(event->globalPosition().toPoint());
    grid_->setFocus();
  };
  form_.refresh = [this] { ShowRows(); };
  form_.progressShown = [this](int32_t percent) {
    progress_->setVisible(percent >= 0);
    if (percent >= 0) progress_->setValue(percent);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  };
  form_.stopRequested = [this] {
    const bool stop = stopAsked_;
    stopAsked_ = false;
    return stop;
  };
  macros->setChecked(form_.autoConvertMacros);
  resize(760, 520);
  ShowRows();
}

QTableWidget* GerberWindow::Grid() const { return grid_; }

GerberWindow::~GerberWindow() {
  form_.refresh = nullptr;
  form_.progressShown = nullptr;
  form_.stopRequested = nullptr;
}

QMenu* GerberWindow::ColumnMenu(int column, bool unitsAndPacking) const {
  if (column == 2) return form_.surfaceLocked ? nullptr : sideMenu_;
  if (column == 3) return form_.typeLocked ? nullptr : typeMenu_;
  if (!unitsAndPacking) return nullptr;
  if (column == 5) return unitsMenu_;
  if (column == 6) return packingMenu_;
  return nullptr;
}

QAction* GerberWindow::AddItem(QMenu* menu, const QString& caption, std::function<void()> run) {
  QAction* item = menu->addAction(caption);
  connect(item, &QAction::triggered, this, std::move(run));
  items_.push_back(item);
  return item;
}

QAction* GerberWindow::MenuItem(const QString& caption) const {
  for (QAction* item : items_)
    if (QString(item->text()).remove('&') == caption) return item;
  return nullptr;
}

void GerberWindow::ShowRows() {
  showing_ = true;
  if (form_.maskMode) addAllOuter_->setVisible(false);
  // The refresh keeps the grid's place: its selected rows (a multi-row selection the Move menu acts
  // on), its first visible row and its current row; making a row current selects nothing.
  QScrollBar* scroll = grid_->verticalScrollBar();
  const int firstVisible = scroll->value();
  grid_->setRowCount(static_cast<int>(form_.rows.size()));
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(form_.CellText(r, c)));
      if (c != 0 && c != 1 && c != 4) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  scroll->setValue(firstVisible);
  if (form_.currentRow >= 0 && form_.currentRow < grid_->rowCount()) {
    const QModelIndex current = grid_->model()->index(form_.currentRow, form_.currentColumn);
    grid_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    grid_->scrollTo(current);  // scrolls only when the row is out of view
  }
  if (!form_.shownText.empty()) text_->setPlainText(QString::fromStdString(form_.shownText));
  showing_ = false;
}

void GerberWindow::closeEvent(QCloseEvent* event) {
  if (form_.Loading()) {  // closing waits for the run, which stops before its next file
    stopAsked_ = true;
    event->ignore();
    return;
  }
  form_.refresh = nullptr;
  form_.progressShown = nullptr;
  form_.stopRequested = nullptr;
  form_.Unload();
  QWidget::closeEvent(event);
}

}  // namespace qx
