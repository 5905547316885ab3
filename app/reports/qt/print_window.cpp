/*
 * Shows the state of the print form in a window with menus and three tab pages, and passes the
 * user's actions to it. form_ owns the settings; handlers call it and then, where other controls
 * may be affected, ShowState copies its fields back into the widgets. showing_ marks such a
 * refresh, so that signals and focus changes it causes are not taken for user input. The
 * constructor builds every control before form_.Load, and closing unloads the form. The list of
 * probe part numbers is filled separately by FillPartNumberList, whose row numbers serve as
 * indexes into form_.partNumbers.
 */
#include "app/reports/qt/print_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/versions_editor.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

QString PwText(const std::string& s) { return QString::fromStdString(s); }

// The size is formatted as a double without trailing zeros, so 8.25 shows as "8.25" and 10 as
// "10".
QString PwFontCaption(const platform::FontSpec& font) {
  return PwText(font.name) + ", " + QString::number(static_cast<double>(font.size));
}

// Runs `done` with the edit's text when the edit loses the focus to another control of the
// program (not when its window merely goes to the background or a popup opens), changed or not.
class PwLeaveFilter : public QObject {
 public:
  // The edit is the filter's parent and deletes it, so callers need not keep the pointer.
  PwLeaveFilter(QLineEdit* edit, std::function<void()> done) : QObject(edit), done_(std::move(done)) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // An edit that is already hidden when it loses the focus does not run done_, so a page or
      // window going away does not commit its text.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          static_cast<QWidget*>(watched)->isVisible())
        done_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> done_;
};

// A line edit that hands its text to `done` on Enter (when `onEnter`) and on leaving it, whether
// or not the text changed. A leave while `done` runs (its message box takes the focus) is not a
// second edit end.
QLineEdit* PwEdit(QWidget* owner, const char* name, const std::function<void(const std::string&)>& done,
                  bool onEnter = true) {
  auto* edit = new QLineEdit(owner);
  edit->setObjectName(name);
  // The Enter connection and the leave filter each hold their own copy of run. The shared pointer
  // gives both copies one flag; a bool captured by value would not let one see that the other is
  // running.
  auto running = std::make_shared<bool>(false);
  auto run = [edit, done, running] {
    if (*running) return;
    *running = true;
    done(edit->text().toStdString());
    *running = false;
  };
  if (onEnter) QObject::connect(edit, &QLineEdit::returnPressed, owner, run);
  new PwLeaveFilter(edit, run);
  return edit;
}

// Radio buttons with the same parent exclude one another, so owner decides the group: a separate
// set of options needs its own box. Callers with numbered options replace the name afterwards.
QRadioButton* PwOption(QWidget* owner, QLayout* layout, const char* name, const QString& text) {
  auto* option = new QRadioButton(text, owner);
  option->setObjectName(name);
  layout->addWidget(option);
  return option;
}

}  // namespace

PrintWindow::PrintWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmPrint");
  setWindowTitle(frmPrint::kCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* printMenu = bar->addMenu("Print");
  QMenu* editMenu = bar->addMenu("Edit");
  QMenu* fontMenu = bar->addMenu("Font");
  QMenu* probesMenu = bar->addMenu("Probes");
  BuildMenus(*printMenu, *editMenu, *fontMenu, *probesMenu, *bar->addMenu("Settings"));

  auto* frame = new QGroupBox("Printer", this);
  auto* frameLayout = new QHBoxLayout(frame);
  printer_ = new QLabel(frame);
  printer_->setObjectName("lblPrinter");
  frameLayout->addWidget(printer_);
  layout->addWidget(frame);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("TabStrip1");
  // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
  QWidget* print = new QWidget;
  QWidget* options = new QWidget;
  QWidget* probes = new QWidget;
  tabs_->addTab(print, "Print");
  tabs_->addTab(options, "Options");
  tabs_->addTab(probes, "Probes");
  layout->addWidget(tabs_);
  BuildPrintPage(*print);
  BuildOptionsPage(*options);
  BuildProbesPage(*probes);

  auto* buttons = new QHBoxLayout;
  const char* names[] = {"cmdOK", "cmdSetup", "cmdPrintBitmap", "cmdCancel"};
  const char* texts[] = {"Print", "Setup", "Print Bitmap", "Done"};
  QPushButton* button[4];
  for (int i = 0; i < 4; ++i) {
    button[i] = new QPushButton(texts[i], this);
    button[i]->setObjectName(names[i]);
    buttons->addWidget(button[i]);
  }
  layout->addLayout(buttons);
  connect(button[0], &QPushButton::clicked, this, [this] {
    form_.Print();
    ShowState();
  });
  connect(button[1], &QPushButton::clicked, this, [this] {
    form_.Setup();
    ShowState();
  });
  connect(button[2], &QPushButton::clicked, this, [this] { form_.PrintBitmap(); });
  // Only closes; the form is unloaded in closeEvent, so this button and the title bar's close take
  // the same path.
  connect(button[3], &QPushButton::clicked, this, &QWidget::close);

  // The part-number groups rebuilt (a side change, the legend's check): the list shows them and
  // the window takes the focus.
  form_.partNumbersFilled = [this] {
    FillPartNumberList();
    // Load can trigger this callback while the window is still being constructed and not yet
    // shown; the check avoids activating it then.
    if (isVisible()) activateWindow();
  };
  // Must follow the building of the pages and the setting of partNumbersFilled, since the callback
  // writes into the probes_ tree.
  form_.Load(MainView(), CurrentSession().ProjectPath(), gbVersionsEditorOpen());
  FillPartNumberList();
  ShowState();
}

// A window still loaded here goes with its main window, whose views are gone already.
PrintWindow::~PrintWindow() { form_.Abandon(); }

// The main board view takes the focus; false without one.
bool PrintWindow::FocusBoardView() {
  QWidget* owner = parentWidget();
  // The view is looked up by its object name in the top-level window of the parent, so renaming
  // that widget would make this return false and leave the focus where it is.
  QWidget* view = owner ? owner->window()->findChild<QWidget*>("Quorvex1") : nullptr;
  if (view) view->setFocus(Qt::OtherFocusReason);
  return view != nullptr;
}

// Ctrl held gives the main board view the focus.
void PrintWindow::keyPressEvent(QKeyEvent* event) {
  // Pressing Ctrl alone is enough, as its own key press carries the modifier. Without a board view
  // the key is handled as usual.
  if ((event->modifiers() & Qt::ControlModifier) && FocusBoardView()) return;
  QWidget::keyPressEvent(event);
}

void PrintWindow::closeEvent(QCloseEvent* event) {
  // Unload runs while the controls still exist; after the accepted close, WA_DeleteOnClose
  // destroys the window and the destructor runs.
  form_.Unload();
  event->accept();
}

void PrintWindow::BuildMenus(QMenu& print, QMenu& edit, QMenu& font, QMenu& probes, QMenu& settings) {
  // Returns the action so that callers can make it checkable or give it a numbered name. Using
  // this as the connection's context ends the connection with the window.
  auto add = [this](QMenu& menu, const char* name, const char* text, std::function<void()> run) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
  };
  add(print, "PrintPartsMenu", "Parts Coordinates Reference", [this] {
    // showReport is optional and runs before the form prints the coordinates, here and in the
    // probes entry below.
    if (showReport) showReport();
    form_.PrintPartsCoordinates();
  });
  print.addSeparator();
  add(print, "mnuPrint0", "Probes Coordinates Reference", [this] {
    if (showReport) showReport();
    form_.PrintProbeCoordinates();
  });
  print.addSeparator();
  // These two get an empty handler because the real ones need both actions, which exist only after
  // both calls.
  QAction* byNumber = add(print, "mnuPrint2", "Sort By Number", [] {});
  QAction* byName = add(print, "mnuPrint3", "Sort By Name", [] {});
  byNumber->setCheckable(true);
  byName->setCheckable(true);
  byNumber->setChecked(true);
  connect(byNumber, &QAction::triggered, this, [this, byNumber, byName] {
    form_.sortByNumber = true;
    // Qt toggles a checkable action on a click, so choosing the entry that is already checked
    // would uncheck it. Setting both states by hand keeps exactly one checked, and setChecked does
    // not emit triggered, so the handlers do not call each other.
    byNumber->setChecked(true);
    byName->setChecked(false);
  });
  connect(byName, &QAction::triggered, this, [this, byNumber, byName] {
    form_.sortByNumber = false;
    byNumber->setChecked(false);
    byName->setChecked(true);
  });
  print.addSeparator();
  add(print, "mnuPrint5", "Print Bitmap To File", [this] { form_.PrintBitmap(); });
  add(edit, "mnuEdit0", "Save Settings As Default", [this] { form_.SaveSettings(); });
  add(edit, "mnuEdit1", "Get Default Settings", [this] {
    form_.GetDefaultSettings();
    ShowState();
  });
  add(font, "mnuFont0", "Set Probe Font", [this] {
    // The argument picks the font: true for the probes, false for the parts. The captions are
    // refreshed only when the form reports true.
    if (form_.ChooseFont(true)) ShowState();
  });
  const char* tipTexts[] = {"Print Drill Size", "Print Tip Size", "Print Point"};
  for (int i = 0; i < 3; ++i) {
    // The same setting also has radio buttons on the options page. Both go through
    // SetProbeTipOption and ShowProbeTipStyle, which brings the menu and the buttons back in step.
    tipMenu_[i] = add(probes, "mnuProbes", tipTexts[i], [this, i] {
      form_.SetProbeTipOption(i);
      ShowProbeTipStyle();
    });
    tipMenu_[i]->setObjectName(QString("mnuProbes%1").arg(i));
    tipMenu_[i]->setCheckable(true);
  }
  QMenu* printers = settings.addMenu("Select Default Printer");
  const auto names = form_.PrinterMenu();
  // A fixed set of twelve hidden entries is created once and filled on opening, so each entry's
  // index stays tied to its handler. Printers after the twelfth get no entry.
  for (int i = 0; i < 12; ++i) {
    QAction* entry = add(*printers, "mnuDefaultPrinter", "", [this, i] {
      form_.SelectMenuPrinter(i);
      ShowState();
    });
    entry->setObjectName(QString("mnuDefaultPrinter%1").arg(i));
    entry->setVisible(false);
  }
  connect(printers, &QMenu::aboutToShow, this, [this, printers] {
    // The list is fetched anew each time the menu opens. With three printers, entries 0 to 2 get
    // their names and become visible while 3 to 11 are hidden, including any left visible from a
    // longer list.
    const auto list = form_.PrinterMenu();
    const auto entries = printers->actions();
    for (int i = 0; i < entries.size(); ++i) {
      entries[i]->setVisible(i < static_cast<int>(list.size()));
      if (i < static_cast<int>(list.size())) entries[i]->setText(PwText(list[static_cast<size_t>(i)]));
    }
  });
  (void)names;
}

void PrintWindow::BuildPrintPage(QWidget& page) {
  auto* layout = new QVBoxLayout(&page);
  auto* legendBox = new QGroupBox("Legend", &page);
  auto* legendLayout = new QHBoxLayout(legendBox);
  const char* legendTexts[] = {"Probes", "Router", "Notes"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = PwOption(legendBox, legendLayout, "optLegendType", legendTexts[i]);
    option->setObjectName(QString("optLegendType%1").arg(i));
    legendTypes_[i] = option;
    if (i == 0) option->setChecked(true);
    // The options and check boxes here use clicked, which a user's click emits but setChecked does
    // not. ShowState can therefore set them without calling back into the form; toggled would
    // break that.
    connect(option, &QRadioButton::clicked, this, [this, i] { form_.SetLegendType(i); });
  }
  legend_ = new QCheckBox("Include Legend", legendBox);
  legend_->setObjectName("chkLegend");
  legendLayout->addWidget(legend_);
  connect(legend_, &QCheckBox::clicked, this, [this](bool on) { form_.SetIncludeLegend(on); });
  currentCBOnly_ = new QCheckBox("Current Circuit Board Only", &page);
  currentCBOnly_->setObjectName("chkCurrentCBOnly");
  connect(currentCBOnly_, &QCheckBox::clicked, this, [this](bool on) { form_.SetCurrentCBOnly(on); });
  layout->addWidget(legendBox);
  layout->addWidget(currentCBOnly_);

  auto* paletteBox = new QGroupBox("Printer Palette", &page);
  auto* paletteLayout = new QHBoxLayout(paletteBox);
  const char* paletteTexts[] = {"Gray Scale", "Black and White", "Color"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = PwOption(paletteBox, paletteLayout, "", paletteTexts[i]);
    option->setObjectName(QString("optColorMode%1").arg(i));
    if (i == 2) option->setChecked(true);
    connect(option, &QRadioButton::clicked, this, [this, i] { form_.SetPalette(i); });
  }
  layout->addWidget(paletteBox);

  auto* scaleBox = new QGroupBox("Scale", &page);
  auto* scaleLayout = new QHBoxLayout(scaleBox);
  scaleCombo_ = new QComboBox(scaleBox);
  scaleCombo_->setObjectName("cmbScale");
  scaleCombo_->addItems({"Custom", "1 To 1", "2 To 1", "Fit To Printer"});
  // activated is emitted for a user's choice only, so the setCurrentIndex in ShowState does not
  // select the scale again. The refresh afterwards shows the percent text and whether it can be
  // edited.
  connect(scaleCombo_, &QComboBox::activated, this, [this](int index) {
    form_.SelectScale(index);
    ShowState();
  });
  percent_ = PwEdit(scaleBox, "txtPercentOfPage", [this](const std::string& text) {
    // ShowState may disable this edit while it has the focus, which makes it lose the focus and
    // run this handler. The guard stops that from starting another update in the middle of the
    // refresh.
    if (showing_) return;
    form_.percentOfPageText = text;
    form_.UpdatePercentOfPage();
    ShowState();
  });
  scaleLayout->addWidget(scaleCombo_);
  scaleLayout->addWidget(percent_);
  layout->addWidget(scaleBox);

  auto* titleBox = new QGroupBox("Title Box", &page);
  auto* titleLayout = new QVBoxLayout(titleBox);
  // Enter in the main title, company and author and leaving any of the four refresh the box.
  auto titleEdit = [&](const char* name, std::string frmPrint::*field, bool onEnter = true) {
    // The member pointer lets one handler serve several fields; it is captured by value, as the
    // handler outlives this helper. The caption box is updated before the redraw, and the redraw
    // is skipped while the title box is not included.
    QLineEdit* edit = PwEdit(titleBox, name, [this, field](const std::string& text) {
      if (showing_) return;
      form_.*field = text;
      form_.UpdateCaptionBox();
      if (form_.includeTitleBox) MainWindow().RedrawViewPorts();
    }, onEnter);
    titleLayout->addWidget(edit);
    return edit;
  };
  mainTitle_ = titleEdit("txtMainTitle", &frmPrint::mainTitle);
  company_ = titleEdit("txtCompany", &frmPrint::company);
  // The scale and side texts update no box: what is typed reaches it at the next UpdateCaptionBox.
  auto plainEdit = [&](const char* name, std::string frmPrint::*field) {
    auto* edit = new QLineEdit(titleBox);
    edit->setObjectName(name);
    // textEdited reports typing only, so the setText calls in ShowState do not write back into the
    // form.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { form_.*field = text.toStdString(); });
    titleLayout->addWidget(edit);
    return edit;
  };
  scale_ = plainEdit("txtScale", &frmPrint::scaleText);
  sideView_ = plainEdit("txtSideView", &frmPrint::sideView);
  author_ = titleEdit("txtAuthor", &frmPrint::author);
  // Enter does nothing in the date; its text is taken when the edit loses the focus.
  date_ = titleEdit("txtDate", &frmPrint::date, false);
  titleBox_ = new QCheckBox("Include Title Box", titleBox);
  titleBox_->setObjectName("chkTitleBox");
  connect(titleBox_, &QCheckBox::clicked, this, [this](bool on) { form_.SetIncludeTitleBox(on); });
  titleLayout->addWidget(titleBox_);
  layout->addWidget(titleBox);

  auto* borderBox = new QGroupBox("Border Style", &page);
  auto* borderLayout = new QHBoxLayout(borderBox);
  const char* borderTexts[] = {"None", "Single Line", "Ruler", "Coordinates"};
  for (int i = 0; i < 4; ++i) {
    borders_[i] = PwOption(borderBox, borderLayout, "", borderTexts[i]);
    borders_[i]->setObjectName(QString("optBorderStyle%1").arg(i));
    connect(borders_[i], &QRadioButton::clicked, this, [this, i] { form_.SetBorderStyle(i); });
  }
  layout->addWidget(borderBox);
}

void PrintWindow::BuildOptionsPage(QWidget& page) {
  auto* layout = new QVBoxLayout(&page);
  printDatum_ = new QCheckBox("Print Datum", &page);
  printDatum_->setObjectName("chkPrintMarkers");
  printDatum_->setChecked(true);
  connect(printDatum_, &QCheckBox::clicked, this, [this](bool on) { form_.SetPrintDatum(on); });
  layout->addWidget(printDatum_);
  auto* probesBox = new QGroupBox("Probes", &page);
  auto* probesLayout = new QVBoxLayout(probesBox);
  const char* tipTexts[] = {"Print Drill Size", "Print Tip Size", "Print Point"};
  for (int i = 0; i < 3; ++i) {
    tipOptions_[i] = PwOption(probesBox, probesLayout, "", tipTexts[i]);
    tipOptions_[i]->setObjectName(QString("optPrintProbes%1").arg(i));
    connect(tipOptions_[i], &QRadioButton::clicked, this, [this, i] {
      form_.SetProbeTipOption(i);
      ShowProbeTipStyle();
    });
  }
  probeFont_ = new QPushButton(probesBox);
  probeFont_->setFlat(true);
  connect(probeFont_, &QPushButton::clicked, this, [this] {
    if (form_.ChooseFont(true)) ShowState();
  });
  probeFont_->setObjectName("lblProbeFont");
  probesLayout->addWidget(probeFont_);
  layout->addWidget(probesBox);
  auto* partsBox = new QGroupBox("Parts", &page);
  auto* partsLayout = new QVBoxLayout(partsBox);
  const char* partTexts[] = {"Print All Parts", "TestJet Parts Only", "Hide All Parts"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = PwOption(partsBox, partsLayout, "", partTexts[i]);
    option->setObjectName(QString("optPrintParts%1").arg(i));
    if (i == 0) option->setChecked(true);
    printParts_[i] = option;
    connect(option, &QRadioButton::clicked, this, [this, i] { form_.SetPrintParts(i); });
  }
  const char* showTexts[] = {"Print Part Names", "Print Pin Names", "Draw Fill"};
  for (int i = 0; i < 3; ++i) {
    auto* check = new QCheckBox(showTexts[i], partsBox);
    // The names count from 1 while the handler's index counts from 0: i = 0 is "chkShowParts1" and
    // switches the part names.
    check->setObjectName(QString("chkShowParts%1").arg(i + 1));
    check->setChecked(true);
    partsLayout->addWidget(check);
    connect(check, &QCheckBox::clicked, this, [this, i](bool on) {
      if (i == 0) form_.SetShowPartNames(on);
      if (i == 1) form_.SetShowPinNames(on);
      if (i == 2) form_.SetDrawFill(on);
    });
  }
  partsFont_ = new QPushButton(partsBox);
  partsFont_->setFlat(true);
  connect(partsFont_, &QPushButton::clicked, this, [this] {
    if (form_.ChooseFont(false)) ShowState();
  });
  partsFont_->setObjectName("lblPartsFont");
  partsLayout->addWidget(partsFont_);
  layout->addWidget(partsBox);
  layout->addWidget(new QLabel("Minimum  Pen Width", &page));
  penWidth_ = PwEdit(&page, "txtMinPenWidth", [this](const std::string& text) {
    // PwEdit calls this on every leave, even without a change, so equal text returns early and
    // merely tabbing through the edit causes no update.
    if (showing_ || text == form_.minPenWidthText) return;
    form_.minPenWidthText = text;
    form_.UpdateMinPenWidth();
    ShowState();
  });
  layout->addWidget(penWidth_);
}

void PrintWindow::BuildProbesPage(QWidget& page) {
  auto* layout = new QVBoxLayout(&page);
  auto* box = new QGroupBox("Probe Part Numbers", &page);
  auto* boxLayout = new QHBoxLayout(box);
  auto* all = PwOption(box, boxLayout, "optPrintPartNumbers0", "Print All");
  printSelected_ = PwOption(box, boxLayout, "optPrintPartNumbers1", "Print Selected");
  all->setChecked(true);
  connect(all, &QRadioButton::clicked, this, [this] { form_.SetPrintSelected(false); });
  connect(printSelected_, &QRadioButton::clicked, this, [this] { form_.SetPrintSelected(true); });
  layout->addWidget(box);
  probes_ = new QTreeWidget(&page);
  probes_->setObjectName("lstProbes");
  probes_->setRootIsDecorated(false);
  probes_->setColumnCount(2);
  layout->addWidget(probes_);
  probesPage_ = &page;
  page.installEventFilter(this);
  // Mouse presses on an item view arrive at its viewport, not at the tree itself, so the filter
  // has to sit there. The filter on the page serves the resize handling.
  probes_->viewport()->installEventFilter(this);
  // A click on an item chooses its colour (a cancelled dialog changes nothing); a click that
  // toggled its check box only checks or unchecks it.
  connect(probes_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // When a click toggles the check box, itemChanged comes before itemClicked, so the flag is
    // already set here. It is used up at once so that the next click can open the colour dialog.
    if (checkToggled_) {
      checkToggled_ = false;
      return;
    }
    const int row = probes_->indexOfTopLevelItem(item);
    // Rows follow the order of form_.partNumbers, so the row is the entry's index; an item without
    // an entry is ignored.
    if (row < 0 || row >= static_cast<int>(form_.partNumbers.size())) return;
    const platform::ColorAnswer answer =
        platform::Messages().ChooseColor(form_.partNumbers[static_cast<size_t>(row)].Color);
    // Comes before the cancel test, so the board view gets the focus back whichever way the dialog
    // ends.
    FocusBoardView();
    if (answer.cancelled) return;
    form_.SetPartNumberColor(row, answer.color);
    // setForeground emits itemChanged for column 0. Without the guard the handler below would take
    // the new colour for a toggled check box.
    showing_ = true;
    item->setForeground(0, QColor(answer.color & 0xFF, (answer.color >> 8) & 0xFF, (answer.color >> 16) & 0xFF));
    showing_ = false;
  });
  connect(probes_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    // Changes made by the program and changes outside column 0, which holds the check box, are not
    // toggles.
    if (showing_ || column != 0) return;
    checkToggled_ = true;
    FocusBoardView();
    form_.SetPartNumberChecked(probes_->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
  });
}

// A press on the list starts a click that has toggled no check box yet. The "Probes" page
// resized: the list fills its width, the columns take 0.7 and 0.25 of it.
bool PrintWindow::eventFilter(QObject* watched, QEvent* event) {
  // A check box toggled with the space bar sets the flag but sends no itemClicked. Without this
  // reset the flag would linger and swallow the next click that should choose a colour.
  if (watched == probes_->viewport() && event->type() == QEvent::MouseButtonPress) checkToggled_ = false;
  if (watched == probesPage_ && event->type() == QEvent::Resize) {
    // A viewport 400 pixels wide gives columns of 280 and 100, leaving 20 free.
    const int width = probes_->viewport()->width();
    probes_->setColumnWidth(0, static_cast<int>(0.7 * width));
    probes_->setColumnWidth(1, static_cast<int>(0.25 * width));
  }
  return QWidget::eventFilter(watched, event);
}

// Rebuilds the whole list from form_.partNumbers, keeping its order because rows are used as
// indexes; sorting the tree would break that link. The old items are deleted by clear, so no
// pointer to one may be kept across a call.
void PrintWindow::FillPartNumberList() {
  // The items belong to the tree from their creation, so setting their check state and colour
  // emits itemChanged. The flag keeps those signals from reaching the form as user toggles.
  showing_ = true;
  probes_->clear();
  // Side 1 is the top; any other value is captioned as the bottom.
  probes_->setHeaderLabels({form_.side == 1 ? "Probe Part Numbers - TOP" : "Probe Part Numbers - BOTTOM", "Qty"});
  for (const LegendEntry& e : form_.partNumbers) {
    auto* item = new QTreeWidgetItem(probes_, QStringList{PwText(e.Text), QString::number(e.Count)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    item->setForeground(0, QColor(e.Color & 0xFF, (e.Color >> 8) & 0xFF, (e.Color >> 16) & 0xFF));
  }
  const int width = probes_->viewport()->width();
  // The shares differ from those used on a resize: a width of 400 gives 320 and 60 here until the
  // page is next resized.
  probes_->setColumnWidth(0, static_cast<int>(0.8 * width));
  probes_->setColumnWidth(1, static_cast<int>(0.15 * width));
  showing_ = false;
}

// Does not refresh anything itself; the list is refilled when the form calls partNumbersFilled.
void PrintWindow::FollowSide(int32_t side) { form_.SetSide(side); }

void PrintWindow::FollowScale(float scale) {
  form_.SetScale(scale);
  ShowState();
}

void PrintWindow::FollowRulerOffset(qsb::Quorvex& view) { form_.SetRulerOffset(view); }

// The probe tip style of the print control in the options and the "Probes" menu.
void PrintWindow::ShowProbeTipStyle() {
  // The order must match the menu entries and radio buttons, as the position in this array is
  // their index. A style not listed here leaves both unchanged.
  const int32_t styles[] = {kPrintDrillSize, kPrintTipSize, kPrintPoint};
  for (int i = 0; i < 3; ++i) {
    if (styles[i] != form_.probeTipStyle) continue;
    // The menu actions are in no exclusive group, so each is set or cleared. The radio buttons
    // exclude one another, so checking one is enough.
    for (int j = 0; j < 3; ++j) tipMenu_[j]->setChecked(i == j);
    tipOptions_[i]->setChecked(true);
  }
}

// Copies the form's fields into the controls and never the other way, so a typed text that has not
// yet reached the form is overwritten. The part-number list is not touched.
void PrintWindow::ShowState() {
  showing_ = true;
  printer_->setText(PwText(form_.printerLabel));
  mainTitle_->setText(PwText(form_.mainTitle));
  company_->setText(PwText(form_.company));
  scale_->setText(PwText(form_.scaleText));
  sideView_->setText(PwText(form_.sideView));
  author_->setText(PwText(form_.author));
  date_->setText(PwText(form_.date));
  percent_->setText(PwText(form_.percentOfPageText));
  percent_->setEnabled(form_.percentEnabled);
  penWidth_->setText(PwText(form_.minPenWidthText));
  scaleCombo_->setCurrentIndex(form_.scaleIndex);
  titleBox_->setChecked(form_.includeTitleBox);
  legend_->setChecked(form_.includeLegend);
  // The ICT access pads legend (type 3) has no option of its own: then none is chosen.
  for (int i = 0; i < 3; ++i) {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // switched off around the change. With legendType 3 all three buttons end up unchecked; with 1
    // only the middle one is checked.
    legendTypes_[i]->setAutoExclusive(false);
    legendTypes_[i]->setChecked(form_.legendType == i);
    legendTypes_[i]->setAutoExclusive(true);
  }
  // The style is used as an array index, so it is checked first; a value outside 0 to 3 leaves the
  // previous choice showing. The parts option below is guarded in the same way.
  if (form_.borderStyle >= 0 && form_.borderStyle <= 3) borders_[form_.borderStyle]->setChecked(true);
  currentCBOnly_->setChecked(form_.currentCBOnly);
  printDatum_->setChecked(form_.printDatum);
  if (form_.printParts >= 0 && form_.printParts <= 2) printParts_[form_.printParts]->setChecked(true);
  probeFont_->setText(PwFontCaption(form_.probeFont));
  partsFont_->setText(PwFontCaption(form_.partsFont));
  ShowProbeTipStyle();
  showing_ = false;
}

}  // namespace qx
