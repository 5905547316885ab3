/*
 * Puts two modal dialogs over logic objects that hold the real state: widgets pass each user
 * action to the logic and then show what the logic answers. Both windows keep a reference to their
 * logic, which must outlive them. The hooks installed at the end build a window on the stack for
 * each request and return once it has closed, so the caller reads the outcome from the logic and
 * not from the window.
 */
#include "app/views/qt/add_board_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/qt/key_shift_state.h"

namespace qx {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

AddBoardWindow::AddBoardWindow(frmAddCB& logic, QWidget* owner) : QDialog(owner), logic_(logic) {
  setObjectName("frmAddCB");
  setWindowTitle(frmAddCB::kCaption);
  // A fixed tool window without minimise and maximise buttons.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* bar = new QMenuBar(this);
  QMenu* log = bar->addMenu("Log File");
  logFile_ = log->addAction("Print Log File");
  logFile_->setObjectName("mnuLogFile_0");
  logFile_->setCheckable(true);
  QMenu* defaults = bar->addMenu("Compiler Defaults");
  QMenu* access = defaults->addMenu("Auto Set Pad Access");
  for (int i = 0; i < 3; ++i) {
    QAction* a = access->addAction(frmAddCB::kPadAccessItems[i]);
    a->setObjectName(QString("mnuAutoSetPadAccess_%1").arg(i));
    a->setCheckable(true);
    a->setChecked(logic_.PadAccessChecked(i));
    padAccess_[static_cast<size_t>(i)] = a;
    // Qt has already flipped the tick by the time triggered arrives, so it is set again from the
    // logic, which decides whether the item is really on. Setting it by code does not raise
    // triggered again.
    connect(a, &QAction::triggered, this, [this, i, a] {
      logic_.mnuAutoSetPadAccess_Click(i);
      a->setChecked(logic_.PadAccessChecked(i));
    });
  }
  connect(logFile_, &QAction::triggered, this, [this] {
    logic_.mnuLogFile_Click(0);
    logFile_->setChecked(logic_.PrintLogFile());
  });

  auto* frame = new QGroupBox("File Type");
  list_ = new QListWidget;
  list_->setObjectName("lstFileType");
  for (const std::string& row : logic_.FileTypes()) list_->addItem(Text(row));
  // No format is chosen at the start; SelectedRow gives -1 until the user selects one.
  list_->setCurrentRow(-1);
  auto* frameBox = new QVBoxLayout(frame);
  frameBox->addWidget(list_);
  createNets_ = new QCheckBox("Create Nets For No Connect Pins");
  createNets_->setObjectName("chkCreateNets");
  createNets_->setChecked(logic_.CreateNets());
  ok_ = new QPushButton("OK");
  ok_->setObjectName("cmdOK");
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(createNets_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addWidget(frame);
  box->addLayout(buttons);
  // The layout holds the window at its size hint, so the user cannot resize it.
  box->setSizeConstraint(QLayout::SetFixedSize);

  connect(createNets_, &QCheckBox::toggled, this, [this](bool on) { logic_.SetCreateNets(on); });
  // The chosen format is the selected row: Qt makes a row current when the list takes the focus
  // without selecting it, and that row was never chosen by the user.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { logic_.SetListIndex(SelectedRow()); });
  // A double click on a row does the same as selecting it and pressing OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Add(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Add(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    reject();
  });
  // The window sees every key before the control that has the focus, so that Ctrl held over the
  // list or a button still sets the diagnostic flag.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Only watches: the event still goes on to the control. The window's own keys are left to
// keyPressEvent and keyReleaseEvent. A key the control ignores travels up to its parents and can
// reach those handlers too, so the logic may be told the same shift state twice.
bool AddBoardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != this && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress)
      logic_.KeyDown(gfKeyShiftState(*key));
    else
      logic_.KeyUp(gfKeyShiftState(*key));
  }
  return QDialog::eventFilter(watched, event);
}

// Goes by the selection and not by currentRow, which can name a row that merely got the focus. An
// empty selection gives -1.
int AddBoardWindow::SelectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.front());
}

// With no row selected the window stays visible, and cmdOK_Click still runs with a list index of
// -1. Otherwise hiding comes first, and since hiding a dialog also ends its exec loop, exec
// returns after this handler whether or not cmdOK_Click succeeds.
void AddBoardWindow::Add() {
  logic_.SetListIndex(SelectedRow());
  // The dialog is hidden while the board is read; it does not come back.
  if (logic_.ListIndex() >= 0) hide();
  if (logic_.cmdOK_Click()) accept();
}

void AddBoardWindow::keyPressEvent(QKeyEvent* event) {
  // The logic learns the shift state before the base class acts, because the base may close the
  // dialog on Escape or press a button on Enter.
  logic_.KeyDown(gfKeyShiftState(*event));
  QDialog::keyPressEvent(event);
}

void AddBoardWindow::keyReleaseEvent(QKeyEvent* event) {
  logic_.KeyUp(gfKeyShiftState(*event));
  QDialog::keyReleaseEvent(event);
}

MultiFileImportWindow::MultiFileImportWindow(frmMultiFileImport& logic, QWidget* owner)
    : QDialog(owner), logic_(logic) {
  setObjectName("frmMultiFileImport");
  setWindowTitle(Text(logic_.Caption()));
  auto* grid = new QGridLayout;
  for (int i = 0; i < frmMultiFileImport::kRows; ++i) {
    auto* label = new QLabel(Text(logic_.Label(i)));
    label->setObjectName(QString("Label1_%1").arg(i));
    auto* text = new QLineEdit;
    text->setObjectName(QString("Text1_%1").arg(i));
    labels_[static_cast<size_t>(i)] = label;
    texts_[static_cast<size_t>(i)] = text;
    grid->addWidget(label, i, 0);
    grid->addWidget(text, i, 1);
    label->setVisible(logic_.RowVisible(i));
    text->setVisible(logic_.RowVisible(i));
    // textEdited comes from the user's typing and not from setText, so ShowRows can fill the rows
    // without feeding the logic its own text. It also means that import_, created further down,
    // exists before this handler can run.
    connect(text, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      logic_.SetText(i, t.toStdString());
      import_->setEnabled(logic_.ImportEnabled());
    });
    text->installEventFilter(this);
  }
  browse_ = new QPushButton("Browse");
  browse_->setObjectName("cmdBrowse");
  import_ = new QPushButton("Import");
  import_->setObjectName("cmdImport");
  import_->setEnabled(false);
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(browse_);
  buttons->addStretch();
  buttons->addWidget(import_);
  buttons->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->addLayout(grid);
  box->addLayout(buttons);
  // Lets the logic ask for a refresh while one of its own calls is still running, not just after
  // the call returns.
  logic_.rowsChanged = [this] { ShowRows(); };
  connect(browse_, &QPushButton::clicked, this, [this] {
    logic_.cmdBrowse_Click();
    ShowRows();
  });
  connect(import_, &QPushButton::clicked, this, [this] {
    const bool done = logic_.cmdImport_Click();
    // The rows are refreshed even when the import did not finish, so the window that stays open
    // shows the logic's present texts and colours.
    ShowRows();
    if (done) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    reject();
  });
  // finished comes after both accept and reject. Clearing the hook there keeps the logic, which is
  // not owned here, from calling into a window that is gone.
  connect(this, &QDialog::finished, this, [this] { logic_.rowsChanged = nullptr; });
}

bool MultiFileImportWindow::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < frmMultiFileImport::kRows; ++i) {
    if (watched != texts_[static_cast<size_t>(i)]) continue;
    if (event->type() == QEvent::FocusIn) logic_.SetCurrentRow(i);
    // The double click is swallowed so that the line edit does not also select a word. The row is
    // made current first, then browsed for.
    if (event->type() == QEvent::MouseButtonDblClick) {
      logic_.SetCurrentRow(i);
      logic_.BrowseForFile(i);
      ShowRows();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MultiFileImportWindow::ShowRows() {
  for (int i = 0; i < frmMultiFileImport::kRows; ++i) {
    QLineEdit* text = texts_[static_cast<size_t>(i)];
    // Text is set only where it differs, because setText moves the cursor to the end and would
    // disturb a row being typed in.
    if (text->text().toStdString() != logic_.Text(i)) text->setText(Text(logic_.Text(i)));
    const int32_t c = logic_.ForeColor(i);
    QPalette p = text->palette();
    // The lowest byte of the colour is red, then green, then blue: 0x0000FF gives pure red and
    // 0xFF0000 pure blue.
    p.setColor(QPalette::Text, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    text->setPalette(p);
    // repaint draws at once and does not wait for the event loop, so a refresh in the middle of a
    // long handler is still seen.
    text->repaint();
  }
  import_->setEnabled(logic_.ImportEnabled());
}

void InstallAddBoardWindows(QWidget& owner) {
  AddBoardWindows& windows = gAddBoardWindows();
  // The owner may go before the hooks do: without it nothing is shown (the add adds nothing).
  QPointer<QWidget> held(&owner);
  windows.showAddBoard = [held](frmAddCB& logic) {
    if (!held) return;
    AddBoardWindow window(logic, held.data());
    window.move(held->geometry().topLeft() + QPoint(80, 80));
    window.exec();
  };
  windows.showMultiFileImport = [held](frmMultiFileImport& logic) {
    if (!held) return;
    MultiFileImportWindow window(logic, held.data());
    window.exec();
  };
}

}  // namespace qx
