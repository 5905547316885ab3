/*
 * Builds the probe editing dialog, a probe grid beside selection, lock and numbering controls and
 * a menu bar, and keeps it in step with the editor object that holds the values. User actions go
 * one way: a handler passes an index or typed text to the editor, which does the work. Results
 * come back through ShowState, which copies the editor's fields into the widgets and is also run
 * by the editor's stateChanged hook. The constructor builds the controls and menus first, then
 * loads the editor, attaches the grid and hooks and connects the selection signals. The destructor
 * detaches all of that before it unloads the editor.
 */
#include "app/probes/qt/probes_edit_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/base/today.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_numbering.h"
#include "platform/ui/combo_box.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_grid.h"
#include "platform/qt/qt_data_grid.h"

namespace qx {
namespace {

// Turns each byte into one character (Latin-1). The length is passed, so a zero byte inside the
// text does not cut it short, and an empty string gives an empty caption.
QString ProbesEditText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Makes the object name of an indexed control: "optProbes" with 1 gives "optProbes(1)". MenuAction
// builds its search name here too, so a change of the format has to suit both the naming and the
// lookup.
QString ProbesEditActionName(const char* control, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

}  // namespace

// The order of the steps matters. BuildNumbering and BuildMenus create widgets that ShowState uses
// without a null test, so both come before the hooks and the first ShowState. BuildMenus also
// needs the dialog's layout, which exists only once the body layout has been made on this window.
ProbesEditWindow::ProbesEditWindow(QWidget* owner) : QDialog(owner), editor_(gProbesEditor()) {
  setObjectName("frmProbesEdit");
  setWindowTitle(QStringLiteral("Probes Editor"));
  setModal(false);

  grid_ = std::make_unique<platform::QtDataGrid>(
      std::vector<std::string>{"Number", "Name", "Net", "Class", "Series", "Lock", "Side", "X", "Y"});
  QTableView* view = grid_->View();
  view->setObjectName("dbgProbes");
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Mouse presses in a table view arrive at its viewport, not at the view itself, so the filter
  // sits on the viewport; eventFilter compares with the same object.
  view->viewport()->installEventFilter(this);
  // The first callback answers whether a column may be edited. The second takes the finished text
  // and returns whether it was stored.
  grid_->SetCellEditing([this](int32_t column) { return editor_.BeforeColEdit(column); },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          return EditCell(row, column, text);
                        });
  framProbes_ = new QGroupBox;
  framProbes_->setObjectName("framProbes");
  (new QVBoxLayout(framProbes_))->addWidget(view);

  auto* shown = new QHBoxLayout;
  const char* setWords[] = {"Probes", "Alternates"};
  for (int i = 0; i < 2; ++i) {
    optProbes_[static_cast<size_t>(i)] = new QRadioButton(QLatin1String(setWords[i]));
    optProbes_[static_cast<size_t>(i)]->setObjectName(ProbesEditActionName("optProbes", i));
    shown->addWidget(optProbes_[static_cast<size_t>(i)]);
    // The handler hangs on clicked, which setChecked does not emit. ShowState can therefore set
    // the marks without calling the editor again; the other radio buttons and check boxes here
    // rely on the same thing.
    QObject::connect(optProbes_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
      editor_.OptProbesClick(i);
      ShowState();
    });
  }
  shown->addStretch();

  auto* select = new QGroupBox(QStringLiteral("Select Probes"));
  auto* selectBox = new QVBoxLayout(select);
  const char* options[] = {"By Net Class", "On BScan Nets", "On Current Net", "On No Connect Nets",
                           "On Nets Like.."};
  cmbNetClass_ = new QComboBox;
  cmbNetClass_->setObjectName("cmbNetClass");
  // The position in this list is the number handed to psSelectOnNetClass, from Ground as 0 to
  // Unused as 5. Reordering the words changes what a choice selects.
  for (const char* c : {"Ground", "Fixed", "Clock", "Signal", "None", "Unused"}) cmbNetClass_->addItem(c);
  cmbBScan_ = new QComboBox;
  cmbBScan_->setObjectName("cmbBScan");
  // Here too the position is the argument: Complete 0, Partial 1, Any 2.
  for (const char* c : {"Complete", "Partial", "Any"}) cmbBScan_->addItem(c);
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(QLatin1String(options[i]));
    option->setObjectName(ProbesEditActionName("optSelect", i));
    optSelect_[static_cast<size_t>(i)] = option;
    auto* row = new QHBoxLayout;
    row->addWidget(option);
    // Only the first two options have a list beside them; the other rows hold the radio button
    // alone.
    if (i == 0) row->addWidget(cmbNetClass_);
    if (i == 1) row->addWidget(cmbBScan_);
    selectBox->addLayout(row);
    QObject::connect(option, &QRadioButton::clicked, this, [this, i] {
      editor_.OptSelectClick(i);
      ShowState();
    });
  }
  // activated comes only from the user and also when the same entry is picked again, so a repeated
  // choice runs the selection once more. Setting the index from code does not trigger it.
  QObject::connect(cmbNetClass_, &QComboBox::activated, this, [this](int index) {
    editor_.cmbNetClassIndex = index;
    editor_.psSelectOnNetClass(index);
    ShowState();
  });
  QObject::connect(cmbBScan_, &QComboBox::activated, this, [this](int index) {
    editor_.cmbBScanIndex = index;
    editor_.psSelectOnBScanNets(index);
    ShowState();
  });

  auto* locks = new QGroupBox(QStringLiteral("Lock Probes"));
  locks->setObjectName("framLocks");
  auto* lockBox = new QVBoxLayout(locks);
  const char* lockWords[] = {"Lock Selected", "Un-Lock Selected", "Un-Lock All"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QLatin1String(lockWords[i]));
    button->setObjectName(ProbesEditActionName("cmdLocked", i));
    cmdLocked_[static_cast<size_t>(i)] = button;
    lockBox->addWidget(button);
    // "Un-Lock All" clears every lock after asking, as the menu's "Clear All Locks".
    QObject::connect(button, &QPushButton::clicked, this, [this, i] {
      editor_.psSetProbeLocks(i);
      ShowState();
    });
  }

  auto* clear = new QPushButton(QStringLiteral("Clear"));
  clear->setObjectName("cmdClear");
  QObject::connect(clear, &QPushButton::clicked, this, [this] {
    editor_.psClearSelections();
    ShowState();
  });
  auto* done = new QPushButton(QStringLiteral("Done"));
  done->setObjectName("cmdDone");
  QObject::connect(done, &QPushButton::clicked, this, &QWidget::close);

  auto* left = new QVBoxLayout;
  left->addLayout(shown);
  left->addWidget(select);
  left->addWidget(locks);
  // The numbering box is made without a parent; it gets one when the layouts are installed on the
  // dialog.
  left->addWidget(BuildNumbering());
  left->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear);
  buttons->addWidget(done);
  left->addLayout(buttons);
  auto* body = new QHBoxLayout(this);
  body->addLayout(left);
  body->addWidget(framProbes_, 1);
  BuildMenus();

  // Loading (kept as it is when the editor was loaded hidden for its popped-up Edit menu).
  editor_.Load();
  // The editor gets a plain pointer while grid_ keeps the ownership, so the destructor has to take
  // the pointer back before the grid goes.
  editor_.SetGrid(grid_.get());
  grid_->SetSource(&editor_);
  editor_.hooks.visible = [this] { return isVisible(); };
  // Lets the editor ask for a redraw of the controls when its state changes outside this window's
  // own handlers. Both hooks capture this window and must not outlive it.
  editor_.hooks.stateChanged = [this] { ShowState(); };
  // Connected only after SetSource. A Qt view gets a new selection model whenever another model is
  // set on it, and these connections belong to the selection model present now.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    editor_.SelChange();
    ShowState();
  });
  // currentRowChanged stays silent while the current cell moves within one row, so RowColChange
  // runs for a change of row and not for a change of column alone.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { editor_.RowColChange(); });
  resize(900, 520);
  ShowState();
}

// The grid pointer and the hooks are cleared before Unload, so that nothing Unload does can call
// back into a window that is being destroyed. The grid itself still exists here, since members are
// destroyed after this body.
ProbesEditWindow::~ProbesEditWindow() {
  editor_.SetGrid(nullptr);
  editor_.hooks.visible = nullptr;
  editor_.hooks.stateChanged = nullptr;
  editor_.hooks.showReport = nullptr;
  editor_.ClearSelectOptionControls();
  editor_.Unload();
}

// Adds a command whose handler runs the given action and then ShowState, so callers need not
// refresh the controls themselves. The action belongs to the menu; the returned pointer is for
// callers that change its text or check mark later. The function is moved into the handler, which
// keeps it as long as the connection lasts.
QAction* ProbesEditWindow::AddEntry(QMenu* menu, const char* caption, const char* control, int index,
                                    std::function<void()> run) {
  QAction* action = menu->addAction(QLatin1String(caption));
  action->setObjectName(ProbesEditActionName(control, index));
  QObject::connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    run();
    ShowState();
  });
  return action;
}

void ProbesEditWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(EditProbesMenuRoot());
  // The rows of the editor's one Edit menu table, each a sub-menu, a separator or a command.
  std::map<std::string, QMenu*> menus{{EditProbesMenuRoot(), edit}};
  // One pass over the table builds the whole menu. The map starts with the root and gains an entry
  // for each sub-menu, so a row finds its holder by its parent's key.
  const auto& rows = gfEditProbesMenuRows();
  for (const EditProbesMenuRow& row : rows) {
    // A parent key not yet in the map puts the row straight into the Edit menu. A sub-menu's row
    // must therefore come before the rows inside it.
    QMenu* holder = menus.count(row.parent) ? menus[row.parent] : edit;
    const std::string key = row.Key();
    // A row is a sub-menu simply because some other row names it as parent. This is tested before
    // the "-" caption and before the command case, so a row with children gets no click handler of
    // its own.
    const bool hasRows = std::any_of(rows.begin(), rows.end(), [&key](const EditProbesMenuRow& r) { return r.parent == key; });
    if (hasRows) {
      QMenu* sub = holder->addMenu(ProbesEditText(row.caption));
      sub->menuAction()->setObjectName(QString::fromStdString(key));
      menus[key] = sub;
    } else if (row.caption == "-") {
      holder->addSeparator()->setObjectName(QString::fromStdString(key));
    } else {
      // Copies for the handler to capture, so that it does not refer to the loop's row.
      const std::string control = row.control;
      const int index = row.index;
      QAction* action = holder->addAction(ProbesEditText(row.caption));
      action->setObjectName(QString::fromStdString(key));
      // Qt flips a checkable entry before triggered is sent. For the entries held in selectWhat_,
      // the ShowState after the command puts the mark back to the editor's value.
      action->setCheckable(row.checkable);
      QObject::connect(action, &QAction::triggered, this, [this, control, index] {
        editor_.RunEditMenuItem(control, index);
        ShowState();
      });
      // ShowState uses the selectWhat_ entries without a null test, so the table has to supply
      // mnuSelectWhat commands for 0, 1 and 2.
      if (control == "mnuSelectWhat" && index >= 0 && index < 3) selectWhat_[static_cast<size_t>(index)] = action;
    }
  }
  // The menu's opening, also where it is popped up over the main window.
  QObject::connect(edit, &QMenu::aboutToShow, this, [this] {
    // aboutToShow is sent just before the menu appears, so the editor works out its enables and
    // captions first and ShowState has them on the entries by the time they are seen.
    editor_.EditMenuOpened();
    ShowState();
  });

  QMenu* numberSelected = bar->addMenu(QStringLiteral("Number Selected"));
  const char* numberWords[] = {"Add Offset", "Sequentially Starting From..", "Set All To Same Number"};
  for (int i = 0; i < 3; ++i)
    AddEntry(numberSelected, numberWords[i], "mnuNumberSelected", i, [this, i] {
      editor_.RunNumberSelectedMenu(i);
      // ShowState, which AddEntry runs next, updates controls only and not the grid's rows. The
      // new numbers are brought into the grid here.
      if (grid_) gsRefreshGridKeepPosition(*grid_);
    });
  QMenu* numberPanel = bar->addMenu(QStringLiteral("Number Panel"));
  const char* panelWords[] = {"Add Offset To Each CB", "Offset Each CB From Last Number"};
  for (int i = 0; i < 2; ++i)
    AddEntry(numberPanel, panelWords[i], "mnuNumberPanel", i, [this, i] { editor_.RunNumberPanelMenu(i); });
  QMenu* clearNumbers = bar->addMenu(QStringLiteral("&Clear"));
  const char* clearWords[] = {"All Probe Numbers", "Numbers In Range", "Selected Probes Numbers",
                              "Locked Probe Numbers"};
  for (int i = 0; i < 4; ++i)
    AddEntry(clearNumbers, clearWords[i], "mnuClear", i, [this, i] { editor_.ClearMenuClick(i); });
  // "Probe Names/Numbers" has no entries: its click shows the editor again.
  QAction* names = bar->addAction(QStringLiteral("Probe Names/Numbers"));
  // This name has no index, so MenuAction, which always searches for the "name(index)" form, does
  // not find it.
  names->setObjectName("NameProbesMenu");
  QObject::connect(names, &QAction::triggered, this, [this] {
    // If the window was hidden, show() leads to showEvent and so to a fresh ShowBoard; raise and
    // activateWindow bring forward one that is already open but covered.
    show();
    raise();
    activateWindow();
  });
  QMenu* probeName = bar->addMenu(QStringLiteral("Probe Name"));
  // Both entries are kept because ShowState changes them: the first gets its check mark and the
  // second its caption from the editor.
  mnuProbeName_[0] = AddEntry(probeName, "Set to Prefix + Number", "mnuProbeName", 0,
                              [this] { editor_.ProbeNameMenuClick(0); });
  mnuProbeName_[0]->setCheckable(true);
  mnuProbeName_[1] = AddEntry(probeName, "Prefix", "mnuProbeName", 1, [this] { editor_.ProbeNameMenuClick(1); });
  QMenu* find = bar->addMenu(QStringLiteral("&Find"));
  AddEntry(find, "Probe", "mnuFind", 0, [this] { editor_.FindMenuClick(0); });
  AddEntry(find, "Probes On Net", "mnuFind", 1, [this] { editor_.FindMenuClick(1); });
  QMenu* print = bar->addMenu(QStringLiteral("Print"));
  AddEntry(print, "Selected Probes", "mnuPrint", 0, [this] {
    // The date is read inside the handler, so it is the day of printing and not the day the window
    // was built.
    editor_.PrintSelectedProbes(gfTodayIsoDate());
  });
}

// Builds the numbering controls from a few local helpers and returns them as one widget. The
// helpers live only during this call, so the handlers they connect capture what they need by
// value, apart from this window.
QWidget* ProbesEditWindow::BuildNumbering() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto named = [](QWidget* w, const QString& name) {
    w->setObjectName(name);
    return w;
  };
  auto frame = [&named](const char* caption, const char* name) {
    auto* group = new QGroupBox(QLatin1String(caption));
    named(group, QLatin1String(name));
    return group;
  };
  // The start and skip boxes take the typed keys from the board views while they have the focus.
  auto textEntry = [this](QLineEdit* edit) {
    // Being in textBoxes_ is what makes eventFilter set and clear the textBoxFocus flag for a box;
    // the filter alone would not do it.
    edit->installEventFilter(this);
    textBoxes_.push_back(edit);
  };

  // "Number": start number, skip range and "Number Locked 0".
  QGroupBox* number = frame("Number", "framNumber");
  auto* numberBox = new QVBoxLayout(number);
  auto* startRow = new QHBoxLayout;
  txtStartNumber_ = new QLineEdit;
  named(txtStartNumber_, QStringLiteral("txtStartNumber"));
  textEntry(txtStartNumber_);
  // editingFinished comes on Enter and on leaving the box. The raw text goes into the editor's
  // field first, then the editor handles it, and ShowState writes the field's resulting value back
  // if the box has lost the focus. The other text boxes follow the same three steps.
  QObject::connect(txtStartNumber_, &QLineEdit::editingFinished, this, [this] {
    editor_.txtStartNumber = txtStartNumber_->text().toStdString();
    // The start box is passed as -1 because 0 and 1 stand for the two skip boxes.
    editor_.NumberBoxLostFocus(-1);
    ShowState();
  });
  chkNumberZero_ = new QCheckBox(QStringLiteral("Number Locked 0"));
  named(chkNumberZero_, QStringLiteral("chkNumberZero"));
  QObject::connect(chkNumberZero_, &QCheckBox::clicked, this, [this](bool on) { editor_.NumberZeroClick(on); });
  startRow->addWidget(new QLabel(QStringLiteral("Start At")));
  startRow->addWidget(txtStartNumber_);
  startRow->addWidget(chkNumberZero_);
  numberBox->addLayout(startRow);
  auto* skipRow = new QHBoxLayout;
  const char* skipWords[] = {"Skip From", "Skip To"};
  for (int i = 0; i < 2; ++i) {
    auto* skip = new QLineEdit;
    named(skip, ProbesEditActionName("txtSkip", i));
    txtSkip_[static_cast<size_t>(i)] = skip;
    textEntry(skip);
    QObject::connect(skip, &QLineEdit::editingFinished, this, [this, i, skip] {
      editor_.txtSkip[static_cast<size_t>(i)] = skip->text().toStdString();
      editor_.NumberBoxLostFocus(i);
      ShowState();
    });
    skipRow->addWidget(new QLabel(QLatin1String(skipWords[i])));
    skipRow->addWidget(skip);
  }
  numberBox->addLayout(skipRow);
  column->addWidget(number);

  // Makes a row of radio buttons inside a widget of its own. Qt groups exclusive radio buttons by
  // parent, so each row excludes only its own members. The target is a pointer to an array of any
  // size, which must have at least as many places as there are captions. Example: "optSide" with
  // three captions fills places 0 to 2 and names them optSide(0) to optSide(2).
  auto radios = [this, &named](const char* name, std::initializer_list<const char*> captions, auto* out,
                               std::function<void(int)> click) {
    auto* row = new QHBoxLayout;
    auto* group = new QWidget;
    group->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const char* caption : captions) {
      auto* option = new QRadioButton(QLatin1String(caption));
      named(option, ProbesEditActionName(name, i));
      (*out)[static_cast<size_t>(i)] = option;
      row->addWidget(option);
      // The click function and the current i are copied into each handler; a reference would point
      // at locals that are gone when the user clicks.
      QObject::connect(option, &QRadioButton::clicked, this, [this, click, i] {
        click(i);
        ShowState();
      });
      ++i;
    }
    return group;
  };
  auto framed = [&frame](const char* caption, const char* name, std::initializer_list<QWidget*> widgets) {
    QGroupBox* group = frame(caption, name);
    auto* inside = new QVBoxLayout(group);
    for (QWidget* w : widgets) inside->addWidget(w);
    return group;
  };

  // "Number From": the number source and "No Duplicates".
  chkNoDuplicates_ = new QCheckBox(QStringLiteral("No Duplicates"));
  named(chkNoDuplicates_, QStringLiteral("chkNoDuplicates"));
  QObject::connect(chkNoDuplicates_, &QCheckBox::clicked, this, [this](bool on) {
    editor_.NoDuplicatesClick(on);
    ShowState();
  });
  QWidget* sources = radios("optNumberFrom", {"Start At", "First Available", "Last Used"}, &optNumberFrom_,
                            [this](int i) { editor_.NumberFromClick(i); });
  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(framed("Number From", "framNumberFrom", {sources, chkNoDuplicates_}));

  // "Sort By..": the sort order and the location order.
  QWidget* orders = radios("optTPSort", {"Net", "Location", "None", "Number"}, &optTPSort_,
                           [this](int i) { editor_.TPSortClick(i); });
  cmbByLocation_ = new QComboBox;
  named(cmbByLocation_, QStringLiteral("cmbByLocation"));
  // A temporary list, filled by the shared function and then copied entry by entry. Since the
  // order is kept, the index from the Qt box is also the index in that list.
  platform::ComboBox orderList;
  gsFillNumberingOrderCombo(orderList);
  for (int32_t i = 0; i < orderList.ListCount(); ++i) cmbByLocation_->addItem(ProbesEditText(orderList.List(i)));
  QObject::connect(cmbByLocation_, &QComboBox::activated, this, [this](int index) {
    editor_.ByLocationClick(index);
    ShowState();
  });
  sortRow->addWidget(framed("Sort By..", "framSortBy", {orders, cmbByLocation_}));
  column->addLayout(sortRow);

  // "Location Sort Options": snake or snap back and the channel width.
  QGroupBox* location = frame("Location Sort Options", "framLocationSort");
  auto* sortOptions = new QHBoxLayout(location);
  sortOptions->addWidget(radios("optLocationSortType", {"Snake", "Snap Back"}, &optLocationSortType_,
                                [this](int i) { editor_.LocationSortTypeClick(i); }));
  txtChannelWidth_ = new QLineEdit;
  named(txtChannelWidth_, QStringLiteral("txtChannelWidth"));
  // Filtered for Escape and Enter only. The box is not put in textBoxes_, so its focus leaves
  // textBoxFocus alone.
  txtChannelWidth_->installEventFilter(this);
  QObject::connect(txtChannelWidth_, &QLineEdit::editingFinished, this, [this] {
    editor_.txtChannelWidth = txtChannelWidth_->text().toStdString();
    editor_.ChannelWidthLostFocus();
    ShowState();
  });
  sortOptions->addWidget(new QLabel(QStringLiteral("Channel Width")));
  sortOptions->addWidget(txtChannelWidth_);
  column->addWidget(location);

  // framNetIncrement "Net Sort Increment": the three increments and "Include NC Nets".
  framNetIncrement_ = frame("Net Sort Increment", "framNetIncrement");
  auto* increments = new QHBoxLayout(framNetIncrement_);
  const char* incrementWords[] = {"Increment Each Net", "Increment Same Net", "Increment Unprobed Nets"};
  for (int i = 0; i < 3; ++i) {
    auto* check = new QCheckBox(QLatin1String(incrementWords[i]));
    named(check, ProbesEditActionName("chkIncrement", i));
    chkIncrement_[static_cast<size_t>(i)] = check;
    increments->addWidget(check);
    QObject::connect(check, &QCheckBox::clicked, this, [this, i](bool on) { editor_.IncrementClick(i, on); });
  }
  chkIncludeNC_ = new QCheckBox(QStringLiteral("Include NC Nets"));
  named(chkIncludeNC_, QStringLiteral("chkIncludeNC"));
  QObject::connect(chkIncludeNC_, &QCheckBox::clicked, this, [this](bool on) { editor_.chkIncludeNC = on; });
  increments->addWidget(chkIncludeNC_);
  column->addWidget(framNetIncrement_);

  // "Number Side" and "Selected Numbering".
  auto* sideRow = new QHBoxLayout;
  // The side has no editor method; the index is stored directly, with Both as 0, Top as 1 and
  // Bottom as 2. ShowState compares with the same numbers.
  sideRow->addWidget(framed("Number Side", "framNumberSide",
                            {radios("optSide", {"Both", "Top", "Bottom"}, &optSide_,
                                    [this](int i) { editor_.optSide = i; })}));
  sideRow->addWidget(framed("Selected Numbering", "framSelectedNumbering",
                            {radios("optNumberSelected", {"Sequential", "Fixed", "Add Offset"}, &optNumberSelected_,
                                    [this](int i) { editor_.NumberSelectedOptionClick(i); })}));
  column->addLayout(sideRow);

  // "Set Name": the prefix and "Set To Prefix + Number".
  QGroupBox* setName = frame("Set Name", "framSetName");
  auto* nameRow = new QHBoxLayout(setName);
  txtNamePrefix_ = new QLineEdit;
  named(txtNamePrefix_, QStringLiteral("txtNamePrefix"));
  QObject::connect(txtNamePrefix_, &QLineEdit::editingFinished, this, [this] {
    editor_.txtNamePrefix = txtNamePrefix_->text().toStdString();
    editor_.NamePrefixLostFocus();
    ShowState();
  });
  chkSetName_ = new QCheckBox(QStringLiteral("Set To Prefix + Number"));
  named(chkSetName_, QStringLiteral("chkSetName"));
  QObject::connect(chkSetName_, &QCheckBox::clicked, this, [this](bool on) {
    editor_.SetNameClick(on);
    ShowState();
  });
  nameRow->addWidget(new QLabel(QStringLiteral("Prefix")));
  nameRow->addWidget(txtNamePrefix_);
  nameRow->addWidget(chkSetName_);
  column->addWidget(setName);

  auto* commands = new QHBoxLayout;
  // Adds a command button that runs its action and then ShowState. The pointer is returned for
  // cmdUndo_, the one button whose enabled state ShowState changes.
  auto button = [this, commands, &named](const char* caption, const QString& name, std::function<void()> run) {
    auto* b = new QPushButton(QLatin1String(caption));
    named(b, name);
    commands->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, this, [this, run] {
      run();
      ShowState();
    });
    return b;
  };
  button("Number All", ProbesEditActionName("cmdRun", 0), [this] { editor_.RunNumbering(0); });
  button("Number Selected", ProbesEditActionName("cmdRun", 1), [this] { editor_.RunNumbering(1); });
  cmdUndo_ = button("Undo Numbering", QStringLiteral("cmdUndo"), [this] { editor_.UndoNumbering(); });
  button("Clear All Numbers", ProbesEditActionName("cmdClearNumbers", 0), [this] { editor_.ClearNumbersClick(0); });
  button("Clear Selected Numbers", ProbesEditActionName("cmdClearNumbers", 1),
         [this] { editor_.ClearNumbersClick(1); });
  column->addLayout(commands);
  return box;
}

// Searches all descendants by object name and gives null when there is no match, so callers test
// the result. Edit menu entries are named by their row's key, so they are found only where that
// key has the "control(index)" form.
QAction* ProbesEditWindow::MenuAction(const char* control, int index) const {
  return findChild<QAction*>(ProbesEditActionName(control, index));
}

// Hands the current board to the editor and then refreshes the controls. Without a currentBoard
// hook, or when it yields no board, the editor receives null in both calls. The local keeps hold
// of the board until both are done.
void ProbesEditWindow::ShowBoard() {
  auto board = editor_.hooks.currentBoard ? editor_.hooks.currentBoard() : nullptr;
  editor_.SetProbesDisplay(board.get());
  editor_.SetProbesSelected(board.get());
  ShowState();
}

// Stores one edited cell through the editor and returns whether it was accepted. The grid is
// reloaded only after a stored edit, but ShowState runs in both cases.
bool ProbesEditWindow::EditCell(int row, int column, const std::string& text) {
  QTableView* view = grid_->View();
  const QModelIndex index = view->model()->index(row, column);
  // Makes the edited cell current without touching the selection. If this changes the row,
  // currentRowChanged calls RowColChange at once, before BeforeColUpdate. Example: with row 2
  // current and an edit in row 4, the editor hears of the row change first and gets the text after
  // it.
  view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  std::string typed = text;
  const std::string old = index.data().toString().toStdString();
  const bool stored = editor_.BeforeColUpdate(column, typed, old);
  if (stored) gsRefreshGridKeepPosition(*grid_);
  ShowState();
  return stored;
}

// Copies the editor's state into the widgets and never the other way. It can run from any handler
// without looping, because setChecked, setText and setCurrentIndex do not emit the clicked,
// triggered, editingFinished or activated signals that the handlers use.
void ProbesEditWindow::ShowState() {
  framProbes_->setTitle(ProbesEditText(editor_.FrameCaption()));
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker quiet(optProbes_[static_cast<size_t>(i)]);
    optProbes_[static_cast<size_t>(i)]->setChecked(editor_.optProbes == i);
  }
  // The options are independent marks: none may be on.
  for (int i = 0; i < 5; ++i) {
    QRadioButton* option = optSelect_[static_cast<size_t>(i)];
    const QSignalBlocker quiet(option);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
    // while the mark is set. Without this, a state with all five marks off would leave the last
    // clicked one on.
    option->setAutoExclusive(false);
    option->setChecked(editor_.optSelect[static_cast<size_t>(i)]);
    option->setAutoExclusive(true);
  }
  cmbNetClass_->setEnabled(editor_.cmbNetClassEnabled);
  cmbBScan_->setEnabled(editor_.cmbBScanEnabled);
  for (size_t i = 0; i < selectWhat_.size(); ++i) selectWhat_[i]->setChecked(editor_.mnuSelectWhatChecked[i]);
  // Everything below works on controls that BuildNumbering creates.
  if (!txtStartNumber_) return;
  // The numbering controls from the editor's values (set by code: no click handler runs).
  if (!editor_.caption.empty()) setWindowTitle(ProbesEditText(editor_.caption));
  // A box with the focus is left alone, so a refresh in the middle of typing does not replace the
  // user's text. The other text boxes are guarded in the same way.
  if (!txtStartNumber_->hasFocus()) txtStartNumber_->setText(ProbesEditText(editor_.txtStartNumber));
  if (!txtNamePrefix_->hasFocus()) txtNamePrefix_->setText(ProbesEditText(editor_.txtNamePrefix));
  for (size_t i = 0; i < 2; ++i)
    if (!txtSkip_[i]->hasFocus()) txtSkip_[i]->setText(ProbesEditText(editor_.txtSkip[i]));
  // Sets one radio button, with exclusivity lifted as for the select options, so a whole group may
  // be off. Blocking the signals also keeps toggled quiet.
  auto setRadio = [](QRadioButton* option, bool on, bool enabled) {
    const QSignalBlocker quiet(option);
    option->setAutoExclusive(false);
    option->setChecked(on);
    option->setAutoExclusive(true);
    option->setEnabled(enabled);
  };
  for (size_t i = 0; i < 3; ++i) {
    // These marks are separate flags, each with its own enable. The next two groups are single
    // numbers instead: optSide at 1 marks Top and clears Both and Bottom, and a number outside 0
    // to 2 clears all three.
    setRadio(optNumberFrom_[i], editor_.optNumberFrom[i], editor_.optNumberFromEnabled[i]);
    setRadio(optSide_[i], editor_.optSide == static_cast<int32_t>(i), true);
    setRadio(optNumberSelected_[i], editor_.optNumberSelected == static_cast<int32_t>(i), true);
    chkIncrement_[i]->setChecked(editor_.chkIncrement[i]);
    chkIncrement_[i]->setEnabled(editor_.chkIncrementEnabled[i]);
  }
  for (size_t i = 0; i < 4; ++i) setRadio(optTPSort_[i], editor_.optTPSort[i], true);
  for (size_t i = 0; i < 2; ++i)
    setRadio(optLocationSortType_[i], editor_.optLocationSortType == static_cast<int32_t>(i), true);
  if (!txtChannelWidth_->hasFocus()) txtChannelWidth_->setText(ProbesEditText(editor_.txtChannelWidth));
  chkNumberZero_->setChecked(editor_.chkNumberZero);
  chkNoDuplicates_->setChecked(editor_.chkNoDuplicates);
  chkIncludeNC_->setChecked(editor_.chkIncludeNC);
  chkSetName_->setChecked(editor_.chkSetName);
  // An index of -1 leaves the box with no entry shown, as usual in Qt.
  cmbByLocation_->setCurrentIndex(editor_.cmbByLocationIndex);
  cmbByLocation_->setEnabled(editor_.cmbByLocationEnabled);
  cmdUndo_->setEnabled(editor_.cmdUndoEnabled);
  // Disabling the frame disables the boxes inside it too. An increment box is usable only when
  // both its own flag, set above, and this one are on.
  framNetIncrement_->setEnabled(editor_.framNetIncrementEnabled);
  mnuProbeName_[0]->setChecked(editor_.mnuProbeNameChecked);
  // The Edit menu's entries as its opening left them.
  if (QAction* a = MenuAction("mnuPasteProbes", 1)) a->setEnabled(editor_.mnuUndoPasteEnabled);
  // The caption is made by the editor on each refresh, so this entry's text can change while its
  // object name, used for the lookup, stays the same.
  if (QAction* a = MenuAction("mnuPasteProbes", 3)) a->setText(ProbesEditText(editor_.PasteIncrementCaption()));
  if (QAction* a = MenuAction("mnuDeleteTestPoints", 1)) a->setEnabled(editor_.mnuDeleteSelectedEnabled);
  for (int i = 0; i < 3; ++i)
    if (QAction* a = MenuAction("mnuEditTestPoints", i))
      a->setEnabled(editor_.mnuEditTestPointsEnabled[static_cast<size_t>(i)]);
  mnuProbeName_[1]->setText(ProbesEditText(editor_.mnuProbeNamePrefixCaption));
}

// Runs on every show event, so a window that was hidden takes up the current board again when it
// reappears.
void ProbesEditWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowBoard();
}

// Sees events of the channel width box, the start and skip boxes and the grid's viewport before
// they do. Returning true swallows an event; only the three keys handled for the channel width box
// end that way.
bool ProbesEditWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtChannelWidth_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Passed on, Escape would close the dialog. The text is set directly because ShowState skips a
    // box that has the focus, as this one does now.
    if (key == Qt::Key_Escape) {
      // The stored width back into the box; the window stays open.
      editor_.ShowLocationSortOptions();
      txtChannelWidth_->setText(ProbesEditText(editor_.txtChannelWidth));
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Moving the focus makes the box emit editingFinished, whose handler stores the width. The
      // key is then swallowed, so neither the box nor the dialog acts on it as well.
      grid_->View()->setFocus();  // leaving the box takes the width
      return true;
    }
  }
  for (QLineEdit* box : textBoxes_)
    if (watched == box) {
      // Going from one of these boxes to another, Qt sends the old box's FocusOut before the new
      // one's FocusIn, so the flag ends up true.
      if (event->type() == QEvent::FocusIn) Program().window.textBoxFocus = true;
      if (event->type() == QEvent::FocusOut) Program().window.textBoxFocus = false;
    }
  // A press in the grid lets the user's selection reach the model again.
  if (event->type() == QEvent::MouseButtonPress && watched == grid_->View()->viewport()) editor_.GridMouseDown();
  // The press in the grid still goes on to the view from here. GridMouseDown has therefore already
  // run when the view changes the selection and SelChange is called.
  return QDialog::eventFilter(watched, event);
}

}  // namespace qx
