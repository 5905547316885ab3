/*
 * Lays out the panel editor: a data grid, menus, origin options, grid boxes and command buttons
 * over a logic object that does the work. Commands run through Guarded, which shows a failure as a
 * message, and ShowState then sets the widgets from the logic, also after a failure. Typed grid
 * values go to the logic with each edit, so a command finds them there without reading the boxes.
 * Key events also keep the logic informed of the shift state.
 */
#include "app/views/qt/panels_window.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <functional>

#include "app/views/qt/key_shift_state.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A failing command is said; it never leaves through the window's event loop.
void Guarded(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::MsgBoxStyle::Exclamation);
  }
}

}  // namespace

PanelsWindow::PanelsWindow(QWidget* owner) : QWidget(owner), logic_(std::make_unique<frmPanels>()) {
  setObjectName("frmPanels");
  setWindowTitle(frmPanels::kCaption);
  grid_ = std::make_unique<platform::QtDataGrid>(
      std::vector<std::string>(std::begin(frmPanels::kColumns), std::end(frmPanels::kColumns)));
  grid_->View()->setObjectName("DBGrid1");
  // Every column may be edited. The logic decides whether a text is taken, and its answer goes
  // back to the grid; the state is shown again in both cases, since an edit can change which
  // buttons are enabled.
  grid_->SetCellEditing([](int32_t) { return true; },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          const bool taken = logic_->EditCell(row, column, text);
                          ShowState();
                          return taken;
                        });
  // The logic gets a plain pointer while the window keeps the ownership; the destructor takes the
  // pointer back.
  logic_->SetGrid(grid_.get());

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("File");
  QMenu* edit = bar->addMenu("Edit");
  QMenu* help = bar->addMenu("Help");
  // MenuItem searches only the menus in this list, so each submenu with commands is added to it as
  // well.
  menus_ = {file, edit, help};
  auto item = [this](QMenu* menu, const char* caption, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    // The command is moved into the connection, which outlives this constructor. A command may
    // therefore capture the window or plain values, but no local by reference.
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
      Guarded(run);
      ShowState();
    });
    return a;
  };
  item(file, "Load Panel", [this] { logic_->mnuFileLoadPanel(); });
  file->addSeparator();
  item(file, "Undo Load", [this] { logic_->UndoLoad(); });
  item(edit, "Append Selected", [this] { logic_->AppendSelected(); });
  edit->addSeparator();
  item(edit, "Add Lines", [this] { logic_->AddLinesCommand(); });
  item(edit, "Create Grid", [this] { logic_->CreateGrid(); });
  edit->addSeparator();
  item(edit, "Delete Selected", [this] { logic_->DeleteSelectedEntries(); });
  edit->addSeparator();
  QMenu* move = edit->addMenu("Move Selected");
  menus_.push_back(move);
  item(move, "Add X Offset", [this] { logic_->MoveSelected(0); });
  item(move, "Add Y Offset", [this] { logic_->MoveSelected(1); });
  move->addSeparator();
  // The separator uses up number 2, so the two "Set" commands are 3 and 4.
  item(move, "Set X", [this] { logic_->MoveSelected(3); });
  item(move, "Set Y", [this] { logic_->MoveSelected(4); });
  move->addSeparator();
  QMenu* rotation = move->addMenu("Rotation");
  menus_.push_back(rotation);
  // The caption's temporary string lives until item returns, which is enough because the action
  // keeps its own copy.
  for (int16_t angle : {0, 90, 180, 270})
    item(rotation, std::to_string(angle).c_str(), [this, angle] { logic_->RotateSelected(angle); });
  edit->addSeparator();
  item(edit, "Clear", [this] { logic_->Clear(); });
  item(edit, "Reset", [this] { logic_->Reset(); });
  edit->addSeparator();
  QMenu* sort = edit->addMenu("Sort Indices");
  menus_.push_back(sort);
  // Codes start at 3 and the captions at 0: code 3 takes kSortOrders[0] and code 10 takes
  // kSortOrders[7].
  for (int32_t code = 3; code <= 10; ++code)
    item(sort, frmPanels::kSortOrders[code - 3], [this, code] { logic_->SortIndices(code); });
  // Opening File or Edit gives the editor the focus.
  for (QMenu* menu : {file, edit})
    connect(menu, &QMenu::aboutToShow, this, [this] {
      activateWindow();
      // Taking the focus from a grid box ends its edit, and the box then shows the logic's text
      // again.
      setFocus(Qt::OtherFocusReason);
    });
  item(help, "Show Getting Started Guide", [this] { logic_->ShowGettingStartedGuide(this); });

  auto* offsets = new QGroupBox("Offset");
  auto* offsetBox = new QVBoxLayout(offsets);
  const char* originCaptions[3] = {"From Plate Datum", "From System Origin", "From Board 1"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(originCaptions[i]);
    option->setObjectName(QString("optOrigin_%1").arg(i));
    origin_[static_cast<size_t>(i)] = option;
    offsetBox->addWidget(option);
    // The clicked signal leaves out setChecked, so ShowState can mark an option without setting it
    // in the logic a second time.
    connect(option, &QRadioButton::clicked, this, [this, i] {
      logic_->SetOriginOption(i);
      ShowState();
    });
  }
  auto* gridFrame = new QGroupBox("Grid");
  auto* gridBox = new QGridLayout(gridFrame);
  for (int i = 0; i < 4; ++i) {
    auto* text = new QLineEdit;
    text->setObjectName(QString("txtGrid_%1").arg(i));
    text->installEventFilter(this);
    gridBoxes_[static_cast<size_t>(i)] = text;
    auto* label = new QLabel(frmPanels::kGridBoxes[i]);
    gridLabels_[static_cast<size_t>(i)] = label;
    gridBox->addWidget(label, i, 0);
    gridBox->addWidget(text, i, 1);
    // Sent for typing and not for setText, so the texts that ShowState fills in do not come back
    // as edits.
    connect(text, &QLineEdit::textEdited, this, [this, i](const QString& t) { logic_->SetGridText(i, t.toStdString()); });
    // Enter also ends an edit but leaves the focus in the box, and ShowState then updates the
    // other widgets and leaves this text alone.
    connect(text, &QLineEdit::editingFinished, this, [this] { ShowState(); });
  }
  createGrid_ = new QPushButton("Create Grid");
  createGrid_->setObjectName("cmdCreateGrid");
  gridBox->addWidget(createGrid_, 4, 0, 1, 2);
  ok_ = new QPushButton("Load Panel");
  ok_->setObjectName("cmdOK");
  move_ = new QPushButton("Save Changes");
  move_->setObjectName("cmdMove");
  cancel_ = new QPushButton("&Cancel");
  cancel_->setObjectName("cmdCancel");
  auto* side = new QVBoxLayout;
  side->addWidget(offsets);
  side->addWidget(gridFrame);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(grid_->View(), 1);
  top->addLayout(side);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(move_);
  buttons->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addLayout(top);
  box->addLayout(buttons);

  connect(createGrid_, &QPushButton::clicked, this, [this] {
    Guarded([this] { logic_->CreateGrid(); });
    ShowState();
  });
  // Calls LoadPanel directly, while the menu item with the same caption goes through
  // mnuFileLoadPanel.
  connect(ok_, &QPushButton::clicked, this, [this] {
    Guarded([this] { logic_->LoadPanel(); });
    ShowState();
  });
  connect(move_, &QPushButton::clicked, this, [this] {
    Guarded([this] { logic_->SaveChanges(); });
    ShowState();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
  grid_->View()->installEventFilter(this);
  // A view without a model has no selection model. The connection belongs to this one selection
  // model; if the view were given another model, it would get a new one and the connection would
  // have to be made again.
  if (QItemSelectionModel* selection = grid_->View()->selectionModel())
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded([this] { logic_->GridSelectionChanged(); }); });
  resize(720, 420);
  RefreshDisplay();
}

// The box captions are read again only here, so a change that affects them needs this call and not
// just ShowState.
void PanelsWindow::RefreshDisplay() {
  logic_->RefreshDisplay();
  for (int i = 0; i < 4; ++i)
    gridLabels_[static_cast<size_t>(i)]->setText(QString::fromStdString(logic_->GridBoxCaption(i)));
  ShowState();
}

// Watches the data grid and the four grid boxes, whose keys might never reach the window's own key
// handlers. It only notes the shift state and passes the event on, so typing works as usual.
bool PanelsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    logic_->SetShiftState(event->type() == QEvent::KeyPress ? gfKeyShiftState(*static_cast<QKeyEvent*>(event)) : 0);
  } else if (event->type() == QEvent::FocusIn) {
    for (QLineEdit* box : gridBoxes_)
      // After the click that gave the focus has placed the cursor.
      if (watched == box) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  return QWidget::eventFilter(watched, event);
}

// Covers keys that arrive at the window itself, for instance after opening a menu has given it the
// focus.
void PanelsWindow::keyPressEvent(QKeyEvent* event) {
  logic_->SetShiftState(gfKeyShiftState(*event));
  QWidget::keyPressEvent(event);
}

void PanelsWindow::keyReleaseEvent(QKeyEvent* event) {
  logic_->SetShiftState(0);
  QWidget::keyReleaseEvent(event);
}

// The logic lets go of the grid before any member is destroyed, so the order in which the members
// go does not matter.
PanelsWindow::~PanelsWindow() { logic_->SetGrid(nullptr); }

// The caption must match exactly, and the first match in the order of menus_ wins. Separators are
// skipped, and null means that no item has the caption.
QAction* PanelsWindow::MenuItem(const std::string& caption) const {
  for (QMenu* menu : menus_)
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->text().toStdString() == caption) return a;
  return nullptr;
}

void PanelsWindow::ShowState() {
  ok_->setEnabled(logic_->LoadEnabled());
  move_->setEnabled(logic_->SaveEnabled());
  cancel_->setText(QString::fromStdString(logic_->CancelCaption()));
  origin_[0]->setEnabled(logic_->PlateDatumEnabled());
  // The options exclude each other, so checking the new one clears the old, while
  // setChecked(false) on the checked one does nothing. Going from 0 to 2, option 0 stays marked
  // until the loop reaches 2.
  for (int i = 0; i < 3; ++i) origin_[static_cast<size_t>(i)]->setChecked(logic_->OriginOption() == i);
  // The box being typed in keeps its text; filling it would replace the entry and move the cursor.
  for (int i = 0; i < 4; ++i)
    if (!gridBoxes_[static_cast<size_t>(i)]->hasFocus())
      gridBoxes_[static_cast<size_t>(i)]->setText(QString::fromStdString(logic_->GridText(i)));
}

}  // namespace qx
