/*
 * Shows a table of types and their "Test As" values, with a pick list that floats over the grid
 * while a cell is edited. The form object holds the rows, the list selection and the list's
 * visibility; the widgets only mirror it. Editing runs from the cell delegate to the window's Edit
 * methods and on to the form, and ShowState then redraws grid and list from the form. An edit
 * starts with EditStarted, which tells the form its row, and ends in EditCommitted or EditEscaped.
 */
#include "app/library/qt/part_type_map_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/library/part_type_map_form.h"

namespace qx {

namespace {

// The cell editor: its typing moves the pick list, Esc restores the stored value and a commit
// stores only the list's selection.
class TestAsCellDelegate final : public QStyledItemDelegate {
 public:
  explicit TestAsCellDelegate(PartTypeMapWindow& window) : QStyledItemDelegate(&window), window_(window) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* editor = static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    window_.EditStarted(index.row());
    // textEdited fires for the user's typing only, so filling the editor or restoring its text on
    // Esc does not move the list.
    connect(editor, &QLineEdit::textEdited, &window_, [this](const QString& text) { window_.EditTextChanged(text); });
    editor->installEventFilter(const_cast<TestAsCellDelegate*>(this));
    return editor;
  }
  // Leaves the model alone: the typed text reaches the cell only if the form accepts it and
  // ShowState writes it back.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { window_.EditCommitted(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The stored text goes back in before the base filter sees Esc, which closes the editor
    // without a commit, so setModelData is not run.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      if (auto* editor = qobject_cast<QLineEdit*>(watched)) editor->setText(window_.EditEscaped());
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  PartTypeMapWindow& window_;
};

}  // namespace

PartTypeMapWindow::PartTypeMapWindow(QWidget* parent) : QWidget(parent), form_(std::make_unique<frmPartTypeMap>()) {
  setObjectName("frmPartTypeMap");
  setWindowTitle("Test Part As...");
  auto* layout = new QVBoxLayout(this);
  grid_ = new QTableWidget(0, 2);
  grid_->setObjectName("DBGrid1");
  grid_->setHorizontalHeaderLabels({"Type", "Test As"});
  grid_->setItemDelegate(new TestAsCellDelegate(*this));
  layout->addWidget(grid_);
  list_ = new QListWidget(grid_);
  list_->setObjectName("lstTestAs");
  list_->hide();
  list_->installEventFilter(this);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_) return;
    form_->ClickList(list_->row(item));
    ShowState();
  });
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    form_->OK();
    close();
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  // Names go in in the form's order, so a list row is also the form's index: a click on the third
  // name calls ClickList(2).
  for (const std::string& name : form_->testAsNames) list_->addItem(QString::fromStdString(name));
  ShowState();
}

PartTypeMapWindow::~PartTypeMapWindow() = default;

bool PartTypeMapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::FocusIn) form_->SetListActive(true);
  if (watched == list_ && event->type() == QEvent::FocusOut) form_->SetListActive(false);
  return QWidget::eventFilter(watched, event);
}

void PartTypeMapWindow::ShowState() {
  filling_ = true;
  grid_->setRowCount(form_->RowCount());
  for (int r = 0; r < form_->RowCount(); ++r) {
    const PartTypeMapEntry& row = form_->rows[static_cast<size_t>(r)];
    grid_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.TypeKey)));
    grid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.TestAs)));
  }
  list_->setCurrentRow(form_->listIndex);
  list_->setVisible(form_->listVisible);
  filling_ = false;
}

void PartTypeMapWindow::EditStarted(int row) {
  form_->BeginEdit(row);
  // Just below the row's "Test As" cell.
  const int top = grid_->rowViewportPosition(row) + grid_->rowHeight(row) + grid_->horizontalHeader()->height();
  // The list is a child of the grid, but row positions count from the viewport below the header,
  // so the header's height is added: row at 60, height 30, header 25 gives 115.
  list_->move(grid_->columnViewportPosition(1), top);
  list_->setCurrentRow(-1);
  list_->show();
  list_->raise();
}

void PartTypeMapWindow::EditTextChanged(const QString& text) {
  form_->psSelectTestAsByPrefix(text.toStdString());
  filling_ = true;
  list_->setCurrentRow(form_->listIndex);
  filling_ = false;
}

QString PartTypeMapWindow::EditEscaped() {
  const QString stored = QString::fromStdString(form_->Escape());
  list_->hide();
  return stored;
}

void PartTypeMapWindow::EditCommitted() {
  // The redraw is queued because the view is still inside its commit call here, and ShowState
  // replaces the very items being edited.
  form_->CommitCell();
  // The cells show the working copy: typed text without a list selection is not kept.
  QMetaObject::invokeMethod(this, [this] { ShowState(); }, Qt::QueuedConnection);
}

}  // namespace qx
