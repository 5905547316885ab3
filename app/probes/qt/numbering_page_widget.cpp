/*
 * Builds the numbering page's controls and probes grid and ties them to a NumberingPage held by
 * reference. A user's action goes from a Qt signal to the page, and ShowState then copies the
 * page's fields back into the widgets, so the page stays the holder of the values. In the other
 * direction the page reaches the grid and the window title through three hooks, set in the
 * constructor and cleared in the destructor. The start number box also goes through an event
 * filter, because the page has separate methods for Enter and for loss of focus.
 */
#include "app/probes/qt/numbering_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "app/model/probe_numbering.h"
#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/numbering_page.h"
#include "app/probes/place_probes.h"
#include "app/probes/probes_grid.h"
#include "boardlib/model/circuit_board.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

// Returns the widget it names, so a control can be created, named and stored in one expression;
// ownership stays with the Qt parent given to the widget.
template <typename T>
T* NamedControl(T* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// Signals are blocked while the value is set, so showing a value cannot come back as a change. Qt
// refuses to untick the ticked radio button of a group: that one clears when another button of the
// group is set to true.
void ShowControl(QAbstractButton* button, const NumberingControl& control) {
  const QSignalBlocker block(button);
  button->setChecked(control.value);
  button->setEnabled(control.enabled);
}

}  // namespace

// The widgets belong to their Qt parents; the raw pointers kept here are for ShowState, which
// needs each of them set before its first call at the end.
NumberingPageWidget::NumberingPageWidget(NumberingPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("picNumberProbes"));
  // The numbering options in a column at the left, the probes grid filling the page to their right.
  // The column keeps its controls at their own height and scrolls when the page is lower.
  auto* columns = new QHBoxLayout(this);
  auto* optionsArea = NamedControl(new QScrollArea(this), QStringLiteral("picNumberOptions"));
  optionsArea->setFrameShape(QFrame::NoFrame);
  optionsArea->setWidgetResizable(true);
  optionsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* options = new QWidget(optionsArea);
  auto* outer = new QVBoxLayout(options);
  outer->setContentsMargins(0, 0, 0, 0);
  // tbProbes: "Run" (its drop-down numbers both sides or one side), "Advanced", "Clear".
  auto* bar = NamedControl(new QToolBar(options), QStringLiteral("tbProbes"));
  struct ToolbarButton {
    const char *key, *caption, *tip;
  };
  // The key is both the object name and the argument of ToolbarClick. "Run" has to stay first,
  // since the drop-down menu is attached to tbProbes_[0].
  const ToolbarButton buttons[] = {{"Run", "Run", "Number Probes"},
                                   {"Advanced", "Advanced", "Show Advanced Numbering Form"},
                                   {"Clear", "Clear All", "Clear All Numbering"}};
  for (size_t i = 0; i < tbProbes_.size(); ++i) {
    auto* button = NamedControl(new QToolButton(bar), QString::fromLatin1(buttons[i].key));
    button->setText(QString::fromLatin1(buttons[i].caption));
    button->setToolTip(QString::fromLatin1(buttons[i].tip));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The key is captured as a copy because the buttons array is gone once the constructor
    // returns.
    connect(button, &QToolButton::clicked, this, [this, key = std::string(buttons[i].key)] {
      page_.ToolbarClick(key);
      ShowState();
    });
    tbProbes_[i] = button;
    bar->addWidget(button);
  }
  auto* runMenu = new QMenu(tbProbes_[0]);
  const std::pair<const char*, const char*> runItems[] = {
      {"NumberAll", "Number All"}, {"NumberTop", "Number Top Side Only"}, {"NumberBottom", "Number Bottom Side Only"}};
  for (const auto& [key, caption] : runItems) {
    QAction* item = runMenu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(key));
    connect(item, &QAction::triggered, this, [this, key = std::string(key)] {
      page_.ToolbarMenuClick(key);
      ShowState();
    });
  }
  tbProbes_[0]->setMenu(runMenu);
  // With this mode a click on the button's face still sends "Run" to ToolbarClick; the arrow
  // beside it opens the menu.
  tbProbes_[0]->setPopupMode(QToolButton::MenuButtonPopup);
  outer->addWidget(bar);

  // "Number": the start number and "Number Locked 0".
  auto* number = NamedControl(new QGroupBox(QStringLiteral("Number"), options), QStringLiteral("framNumber"));
  auto* numberLayout = new QVBoxLayout(number);
  auto* start = new QHBoxLayout;
  start->addWidget(new QLabel(QStringLiteral("Start At"), number));
  txtStartNumber_ = NamedControl(new QLineEdit(number), QStringLiteral("txtStartNumber"));
  // The filter sees the box's focus and key events before the box does.
  txtStartNumber_->installEventFilter(this);
  // The box's text is what a run reads, also while the box still has the focus.
  connect(txtStartNumber_, &QLineEdit::textEdited, this,
          [this](const QString& text) { page_.txtStartNumber = text.toStdString(); });
  start->addWidget(txtStartNumber_);
  numberLayout->addLayout(start);
  chkNumberZero_ = NamedControl(new QCheckBox(QStringLiteral("Number Locked 0"), number), "chkNumberZero");
  connect(chkNumberZero_, &QCheckBox::clicked, this, [this](bool ticked) {
    UserChange([&] {
      // NumberZeroClick takes no argument, so the new tick has to be in the page's field before
      // the call.
      page_.chkNumberZero.value = ticked;
      page_.NumberZeroClick();
    });
  });
  numberLayout->addWidget(chkNumberZero_);
  outer->addWidget(number);

  // "Number From": the number source and "No Duplicates".
  auto* from = NamedControl(new QGroupBox(QStringLiteral("Number From"), options), QStringLiteral("framNumberFrom"));
  auto* fromLayout = new QVBoxLayout(from);
  const char* const fromCaptions[] = {"Start At", "First Available", "Last Used"};
  // The position is the value handed to NumberFromClick: 0 Start At, 1 First Available, 2 Last
  // Used. Radio buttons exclude each other within one parent, so this group box keeps them apart
  // from the sort options.
  for (size_t i = 0; i < optNumberFrom_.size(); ++i) {
    optNumberFrom_[i] = NamedControl(new QRadioButton(QString::fromLatin1(fromCaptions[i]), from),
                                     QStringLiteral("optNumberFrom(%1)").arg(i));
    connect(optNumberFrom_[i], &QRadioButton::clicked, this,
            [this, i] { UserChange([&] { page_.NumberFromClick(static_cast<int32_t>(i)); }); });
    fromLayout->addWidget(optNumberFrom_[i]);
  }
  chkNoDuplicates_ = NamedControl(new QCheckBox(QStringLiteral("No Duplicates"), from), "chkNoDuplicates");
  connect(chkNoDuplicates_, &QCheckBox::clicked, this, [this](bool ticked) {
    UserChange([&] {
      page_.chkNoDuplicates.value = ticked;
      page_.NoDuplicatesClick();
    });
  });
  fromLayout->addWidget(chkNoDuplicates_);
  outer->addWidget(from);

  // "Sort By..": ground and power first, the sort order and the location order.
  auto* sort = NamedControl(new QGroupBox(QStringLiteral("Sort By.."), options), QStringLiteral("framSortBy"));
  auto* sortLayout = new QGridLayout(sort);
  const char* const sortCaptions[] = {"Net", "Location", "None", "Number"};
  for (size_t i = 0; i < optTPSort_.size(); ++i) {
    optTPSort_[i] = NamedControl(new QRadioButton(QString::fromLatin1(sortCaptions[i]), sort),
                                 QStringLiteral("optTPSort(%1)").arg(i));
    connect(optTPSort_[i], &QRadioButton::clicked, this,
            [this, i] { UserChange([&] { page_.TPSortClick(static_cast<int32_t>(i)); }); });
    // Row 0 is left for "Ground And Power First", hence the + 1: Location, option 1, lands in row
    // 2, where the location order combo sits beside it in column 1.
    sortLayout->addWidget(optTPSort_[i], static_cast<int>(i) + 1, 0);
  }
  cmbByLocation_ = NamedControl(new QComboBox(sort), QStringLiteral("cmbByLocation"));
  // A temporary list is filled by the shared helper and its texts copied in the same order, so the
  // index given to ByLocationClick is the position in that list.
  platform::ComboBox orders;
  gsFillNumberingOrderCombo(orders);
  for (int32_t i = 0; i < orders.ListCount(); ++i) cmbByLocation_->addItem(QString::fromStdString(orders.List(i)));
  connect(cmbByLocation_, &QComboBox::activated, this,
          [this](int index) { UserChange([&] { page_.ByLocationClick(index); }); });
  sortLayout->addWidget(cmbByLocation_, 2, 1);
  outer->addWidget(sort);

  // framNetIncrement "Net Sort Increment".
  framNetIncrement_ = NamedControl(new QGroupBox(QStringLiteral("Net Sort Increment"), options),
                                   QStringLiteral("framNetIncrement"));
  auto* incrementLayout = new QVBoxLayout(framNetIncrement_);
  const char* const incrementCaptions[] = {"Ground And Power First", "Increment Same Net", "Increment Unprobed Nets"};
  for (size_t i = 0; i < chkIncrement_.size(); ++i) {
    // Box 0 lives in the "Sort By.." frame and the other two in the increment frame, though they
    // share one array and one handler. Disabling framNetIncrement_ therefore greys boxes 1 and 2
    // but leaves box 0 usable.
    QWidget* frame = i == 0 ? static_cast<QWidget*>(sort) : framNetIncrement_;
    chkIncrement_[i] = NamedControl(new QCheckBox(QString::fromLatin1(incrementCaptions[i]), frame),
                                    QStringLiteral("chkIncrement(%1)").arg(i));
    connect(chkIncrement_[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
      UserChange([&] {
        page_.chkIncrement[i].value = ticked;
        page_.IncrementClick(static_cast<int32_t>(i));
      });
    });
    if (i == 0)
      sortLayout->addWidget(chkIncrement_[i], 0, 0, 1, 2);
    else
      incrementLayout->addWidget(chkIncrement_[i]);
  }
  chkIncludeNC_ = NamedControl(new QCheckBox(QStringLiteral("Include NC Nets"), framNetIncrement_), "chkIncludeNC");
  connect(chkIncludeNC_, &QCheckBox::clicked, this, [this](bool ticked) {
    // No page method runs for this box, so the value is stored without UserChange's focus calls.
    page_.chkIncludeNC.value = ticked;
    ShowState();
  });
  incrementLayout->addWidget(chkIncludeNC_);
  outer->addWidget(framNetIncrement_);

  // The board is looked up at each call and not captured, so the grid follows the session when its
  // current board changes.
  source_ = std::make_unique<ProbesGridSource>([] { return CurrentSession().CurrentBoard().get(); });
  grid_ = std::make_unique<platform::QtDataGrid>(
      std::vector<std::string>{"Number", "Name", "Net", "Class", "Series", "Lock", "Side", "X", "Y"}, this);
  grid_->View()->setObjectName(QStringLiteral("dbgProbes"));
  grid_->SetSource(source_.get());
  outer->addStretch();
  optionsArea->setWidget(options);
  // The horizontal scroll bar is off, so the area must be wide enough for the options plus the
  // vertical bar. The size hint is right only after the last control has been added.
  optionsArea->setMinimumWidth(options->sizeHint().width() + optionsArea->verticalScrollBar()->sizeHint().width());
  columns->addWidget(optionsArea);
  columns->addWidget(grid_->View(), 1);
  page_.hooks.refreshGrid = [this](bool keepPosition) {
    if (keepPosition)
      gsRefreshGridKeepPosition(*grid_);
    else
      grid_->Refresh();
  };
  page_.hooks.setProbesDisplay = [this](clsMyCircuitBoard* board) {
    if (!board) return;  // no board: the grid is left as it is
    // Sorting comes before the refresh so that the grid reads the new order. Without a step there
    // is no sort order to use, and the grid is refreshed as it stands.
    if (page_.Step()) gsSortProbesForNumbering(board->CB.get(), page_.Step()->NumberSortOrder());
    grid_->Refresh();
  };
  // The last number used shows in the caption of the window the page sits in (the main window's).
  page_.hooks.setCaption = [this](const std::string& caption) {
    // The window is looked up at the time of the call, because this widget may be placed in
    // another window after it is built.
    window()->setWindowTitle(QString::fromStdString(caption));
  };
  // Runs last: it touches the widgets made above and may start the page's step, by which time the
  // hooks are in place.
  ShowState();
}

// The hooks capture this, and the page is only referenced here and can live longer, so they are
// emptied to keep it from calling into a deleted widget.
NumberingPageWidget::~NumberingPageWidget() {
  page_.hooks.refreshGrid = nullptr;
  page_.hooks.setProbesDisplay = nullptr;
  page_.hooks.setCaption = nullptr;
}

// The change must run between the two focus calls, which mark it as the user's. ShowState follows
// after the mark is taken off, so values the page adjusted or refused are shown as the page now
// holds them.
template <typename F>
void NumberingPageWidget::UserChange(F&& change) {
  page_.ControlGotFocus();
  change();
  page_.ControlLostFocus();
  ShowState();
}

void NumberingPageWidget::ShowState() {
  // The page may have no step yet on the first call; it is set up first so that the fields read
  // below are filled.
  if (!page_.Step()) page_.InitNumberProbes();
  {
    const QSignalBlocker block(txtStartNumber_);
    // A box being typed in is left alone, or the text and cursor would change under the user.
    if (!txtStartNumber_->hasFocus()) txtStartNumber_->setText(QString::fromStdString(page_.txtStartNumber));
  }
  ShowControl(chkNoDuplicates_, page_.chkNoDuplicates);
  ShowControl(chkNumberZero_, page_.chkNumberZero);
  ShowControl(chkIncludeNC_, page_.chkIncludeNC);
  for (size_t i = 0; i < optNumberFrom_.size(); ++i) ShowControl(optNumberFrom_[i], page_.optNumberFrom[i]);
  for (size_t i = 0; i < chkIncrement_.size(); ++i) ShowControl(chkIncrement_[i], page_.chkIncrement[i]);
  for (size_t i = 0; i < optTPSort_.size(); ++i) ShowControl(optTPSort_[i], page_.optTPSort[i]);
  const QSignalBlocker block(cmbByLocation_);
  cmbByLocation_->setCurrentIndex(page_.cmbByLocationIndex);
  cmbByLocation_->setEnabled(page_.cmbByLocationEnabled);
  // A disabled frame greys its children even where their own enabled flag, set above, is true.
  framNetIncrement_->setEnabled(page_.framNetIncrementEnabled);
}

// The page can change while this widget is hidden, so the values are read again at each show.
void NumberingPageWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowState();
}

// Handles the start number box's focus and Enter key; other events go on to the box unchanged.
bool NumberingPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtStartNumber_) {
    if (event->type() == QEvent::FocusIn) page_.ControlGotFocus(true);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The page's method reads the field, so the text is stored first.
        page_.txtStartNumber = txtStartNumber_->text().toStdString();
        page_.StartNumberEntered();
        const QSignalBlocker block(txtStartNumber_);
        // The box still has the focus after Enter, and ShowState would skip it, so a number
        // corrected by the page is written back here.
        txtStartNumber_->setText(QString::fromStdString(page_.txtStartNumber));
        ShowState();
        // The key press ends here, so it does not also trigger a default button of the surrounding
        // window.
        return true;
      }
    }
    // Qt also sends this when the whole window loses activation, so it can run with the number
    // unchanged.
    if (event->type() == QEvent::FocusOut) {
      page_.txtStartNumber = txtStartNumber_->text().toStdString();
      page_.StartNumberLostFocus();
      ShowState();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qx
