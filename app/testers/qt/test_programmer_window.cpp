/*
 * Shows, saves and prints two report files, board and board_xy, for a loaded circuit board. Most
 * controls write their choice straight into options_ and mark one or both files stale; a stale
 * preview is built again when its tab is next shown. The writers turn tables_, options_ and
 * Settings() into a ReportOutput. In its itemData a positive number is the index of a record, and
 * a negative one marks the start of a section. Saving and printing use a fresh ReportOutput, so
 * the previews keep their state. Until SetCB has supplied a board, the board file comes out empty.
 */
#include "app/testers/qt/test_programmer_window.h"

#include <cmath>
#include <filesystem>
#include <iterator>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/base/busy_pointer.h"
#include "app/base/qt/ctrl_key.h"
#include "app/base/captions.h"
#include "app/base/document_print.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/tiled_form.h"
#include "app/base/report_folder.h"
#include "app/base/qt/find_windows.h"
#include "app/base/session.h"
#include "app/model/plate_lookups.h"
#include "app/base/units.h"
#include "app/testers/qt/panned_preview.h"
#include "app/testers/test_programmer_layout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// fromStdString decodes the bytes as UTF-8, so text in another encoding would show wrong
// characters.
QString TpwText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// A null store falls back on the settings of the platform services. That pointer may be null as
// well, so store_ is tested before it is used. Qt::Window makes this a top-level window although
// it has a parent, and the parent still deletes it.
TestProgrammerWindow::TestProgrammerWindow(QWidget* owner, platform::SettingsStore* store)
    : QWidget(owner, Qt::Window), store_(store ? store : platform::Services().settings.get()) {
  // closeEvent hands this name to gsForgetTiledForm, so it serves as a key as well as a label.
  setObjectName("frm3070Reports");
  setWindowTitle("3070 Test Programmer");
  // The options are loaded before any control exists; ShowOptions below then copies them into the
  // finished controls.
  if (store_) gsReadTestProgrammerOptions(*store_, options_);
  // The order of OriginTable matters: the rows of cmbOrigin_ follow it, and Settings() uses the
  // chosen row as an index into the table.
  gsInitOrigins(tables_);
  // The origins of the product's probe plate datum and of the board view's first marker.
  if (auto product = CurrentSession().CurrentProduct())
    if (auto plate = gfGetProbePlate(product.get())) {
      // A plate whose datum lookup fails adds no entry, so the zeros here don't turn up in the
      // list as an origin.
      float x = 0, y = 0;
      if (gfGetPlateDatum(plate.get(), x, y, false))
        tables_.OriginTable.push_back({"Probe Plate Datum", x, y});
    }
  {
    float x = 0, y = 0;
    if (MainView().Marker(qsb::qviWhichMarker::qvMarker1, &x, &y))
      tables_.OriginTable.push_back({"Mark 1", x, y});
  }
  // The preview is given the address of this member, so sections_ has to be changed in place and
  // must live as long as the preview uses it. The same goes for sectionsXY_ below.
  sections_ = gfNewSectionList(gfBoardSectionTitles());
  preview_.sections = &sections_;
  sectionsXY_ = gfNewSectionList(gfBoardXYSectionTitles());
  previewXY_.sections = &sectionsXY_;

  // The controls are placed by hand in resizeEvent.
  menuBar_ = BuildMenus();
  lblOrigin_ = new QLabel("Report Origin", this);
  lblOrigin_->setObjectName("Label1");
  cmbOrigin_ = new QComboBox(this);
  cmbOrigin_->setObjectName("cmbOrigin");

  tabSelect_ = new QTabWidget(this);
  tabSelect_->setObjectName("tabSelect");
  auto* access = new QWidget;
  access->setObjectName("picPadAccess");
  // The page builders create controls that ShowOptions and the connections further down
  // dereference, such as cmdEditDFT_, txtOhms_ and the option groups. All the pages must therefore
  // be built before ShowOptions runs.
  BuildAccessPage(access);
  auto* board = new QWidget;
  board->setObjectName("picPrintPreview");
  auto* boardLayout = new QVBoxLayout(board);
  cmbBoard_ = AddSectionRow(board, boardLayout, "cmbBoard", sections_);
  // The button is a child of the window and not of the board page, so it doesn't vanish with that
  // page. resizeEvent places it, and the raise() further down keeps it above the tab widget.
  auto* cmdFind = new QPushButton("Find", this);
  cmdFind->setObjectName("cmdFind");
  cmdFind_ = cmdFind;
  // The list lies in a box of its own, panned by the scroll bar below.
  auto* pan = new PannedPreview(board, boardLayout, "lstBoard");
  lstBoard_ = &pan->List();
  hScroll_ = &pan->Bar();
  // The board list is the current one until a preview tab is chosen, so FindPart, Find and
  // DisplayObject have a list to work on from the start.
  currentList_ = lstBoard_;
  auto* format = new QWidget;
  format->setObjectName("picFormat");
  BuildFormatPage(format);
  auto* boardXY = new QWidget;
  boardXY->setObjectName("picBoardXY");
  BuildBoardXYPage(boardXY);
  // The blocked pins frame lies on the pad access page, under the access settings.
  if (auto* pins = boardXY->findChild<QGroupBox*>("framBlockedPins"); pins && access->layout())
    access->layout()->addWidget(pins);
  // The order of these four calls fixes the tab numbers 0 to 3 that SelectedTabKey and ShowTab
  // translate to and from keys. A tab inserted or moved here needs the same change in both.
  tabSelect_->addTab(access, "Pad Access");
  tabSelect_->addTab(board, "Board");
  tabSelect_->addTab(boardXY, "Board_XY");
  tabSelect_->addTab(format, "Format");

  picPrint_ = new QWidget(this);
  picPrint_->setObjectName("picPrint");
  auto* bar = new QHBoxLayout(picPrint_);
  bar->setContentsMargins(0, 0, 0, 0);
  chkReplace_ = new QCheckBox("Replace Illegal Characters In Part/Net Names", this);
  chkReplace_->setObjectName("chkReplace");
  bar->addWidget(chkReplace_);
  auto* cmdRefresh = new QPushButton("Refresh", this);
  cmdRefresh->setObjectName("cmdRefresh");
  bar->addWidget(cmdRefresh);
  cmdRefresh_ = cmdRefresh;
  // The progress bar lies over the bar from beside "Refresh" (placed in eventFilter).
  bar->addStretch(1);
  progress_ = new QProgressBar(picPrint_);
  progress_->setObjectName("ProgressBar1");
  progress_->setVisible(false);
  // The filter goes in once cmdRefresh_ and progress_ exist, since eventFilter reads the geometry
  // of one and moves the other as soon as the bar is resized.
  picPrint_->installEventFilter(this);
  chkPrintToFile_ = new QCheckBox("Print To File", this);
  chkPrintToFile_->setObjectName("chkPrintToFile");
  bar->addWidget(chkPrintToFile_);
  cmdPrint_[0] = new QPushButton("Print", this);
  cmdPrint_[0]->setObjectName("cmdPrint0");
  cmdPrint_[1] = new QPushButton("Print Selected", this);
  cmdPrint_[1]->setObjectName("cmdPrint1");
  bar->addWidget(cmdPrint_[0]);
  bar->addWidget(cmdPrint_[1]);
  cmdFind->raise();

  for (const OriginEntry& o : tables_.OriginTable) cmbOrigin_->addItem(TpwText(o.name));
  ShowOptions();

  // Connected after the tabs are added: the first addTab changes the current index, and
  // OnTabChanged would then have used cmdPrint_[1] before it was created.
  connect(tabSelect_, &QTabWidget::currentChanged, this, [this] { OnTabChanged(); });
  // Only a selection the user makes in the list shows its object: code selects with the signals
  // of the list blocked, so the main window's calls never come back here.
  connect(lstBoard_, &QListWidget::currentRowChanged, this, [this] { OnListClicked(); });
  connect(cmbBoard_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { JumpToSection(i); });
  // The shared find dialog searches this window's preview.
  connect(cmdFind, &QPushButton::clicked, this, [this] {
    gsOpenFindWindow(this, this, false);
  });
  connect(cmdRefresh, &QPushButton::clicked, this, [this] {
    SetStale();
    RebuildShownFile();
  });
  // Another report origin moves every board_xy coordinate, rebuilt at once on its own tab. The
  // board file depends on it only through its part location comments: with those on, it is stale
  // too and rebuilt at once on its tab, so the comments never show the old origin.
  connect(cmbOrigin_, QOverload<int>::of(&QComboBox::activated), this, [this] {
    boardXYStale_ = true;
    const bool boardMoves = options_.IncludePartLocation;
    if (boardMoves) boardStale_ = true;
    const std::string tab = SelectedTabKey();
    if (tab == "BoardXY" || (tab == "Board" && boardMoves)) RebuildShownFile();
  });
  // Both files are marked stale but not rebuilt here, so the previews keep their old text until
  // "Refresh" is pressed or a preview tab is chosen.
  connect(chkReplace_, &QCheckBox::clicked, this, [this](bool on) {
    options_.ReplaceIllegals = on;
    SetStale();
  });
  connect(cmdEditDFT_, &QPushButton::clicked, this, [this] {
    if (editDftSettings) editDftSettings();
    boardXYStale_ = true;
  });
  connect(cmdPrint_[0], &QPushButton::clicked, this, [this] { Print(); });
  connect(cmdPrint_[1], &QPushButton::clicked, this, [this] { PrintSelected(); });
  // Tab 0 is current already, so ShowTab calls OnTabChanged itself, and that disables the second
  // print button.
  ShowTab("Access");
  cmdPrint_[0]->setEnabled(true);
  // The button starts enabled in spite of the call above. On a tab without a preview PrintSelected
  // returns at once, and the next tab switch sets the button by the tab chosen.
  cmdPrint_[1]->setEnabled(true);
  RefreshDisplay();
  // Sizing comes last because resizeEvent dereferences the menu bar, the origin controls, the tabs
  // and both button areas.
  resize(900, 640);
}

TestProgrammerWindow::~TestProgrammerWindow() = default;

// The places come from gfTestProgrammerPlaces, which works in twips for the area under the menu
// bar. Sizes are converted on the way in and places on the way out. A window 640 pixels high with
// a 22 pixel menu passes (640 - 22) * 15 = 9270 as its height.
void TestProgrammerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A minimized window keeps its last places; they are worked out again at the next resize.
  if (isMinimized()) return;
  // Twips at 15 to the pixel, below the menu bar.
  constexpr int kTpwTwips = 15;
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width(), menuHeight);
  auto twips = [](int pixels) { return static_cast<int32_t>(pixels * kTpwTwips); };
  TestProgrammerSizes sizes;
  sizes.width = twips(width());
  sizes.height = twips(height() - menuHeight);
  sizes.originWidth = twips(cmbOrigin_->sizeHint().width());
  sizes.originHeight = twips(cmbOrigin_->sizeHint().height());
  sizes.labelWidth = twips(lblOrigin_->sizeHint().width());
  sizes.labelHeight = twips(lblOrigin_->sizeHint().height());
  sizes.printHeight = twips(picPrint_->sizeHint().height());
  sizes.findWidth = twips(cmdFind_->sizeHint().width());
  sizes.findHeight = twips(cmdFind_->sizeHint().height());
  sizes.tabBarHeight = twips(tabSelect_->tabBar()->sizeHint().height());
  const TestProgrammerPlaces places = gfTestProgrammerPlaces(sizes);
  // Edges are rounded to pixels, so neighbours stay neighbours.
  auto pixels = [](int32_t value) { return static_cast<int>(std::lround(value / double(kTpwTwips))); };
  // The width is the difference of two rounded edges, not a rounded width. With left 100 and width
  // 100 twips the edges fall on pixels 7 and 13, giving a width of 6, and a neighbour starting at
  // 200 begins exactly at 13. Rounding the width itself would give 7 and overlap it by a pixel.
  auto place = [menuHeight, pixels](QWidget* widget, const TpwRect& r) {
    const int left = pixels(r.left), top = pixels(r.top);
    widget->setGeometry(left, menuHeight + top, pixels(r.left + r.width) - left,
                        pixels(r.top + r.height) - top);
  };
  place(cmbOrigin_, places.origin);
  place(lblOrigin_, places.label);
  place(tabSelect_, places.tab);
  place(cmdFind_, places.find);
  place(picPrint_, places.print);
}

// Serves two watched widgets. A mouse release on the header label is consumed by returning true,
// while the resize of the print bar is passed on after the progress bar has been moved.
bool TestProgrammerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblHeader_ && event->type() == QEvent::MouseButtonRelease) {
    SetDefaultHeaderFile();
    return true;
  }
  if (watched == picPrint_ && event->type() == QEvent::Resize) {
    // In pixels: the offsets are kept as they are in twips, 100 and 200 at 15 to the pixel.
    const QRect r = cmdRefresh_->geometry();
    const TpwRect place = gfProgressBarPlace({r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15},
                                             picPrint_->width() * 15, r.height() * 15);
    // Integer division drops part pixels, so a distance of 100 twips comes out as 6 pixels and 200
    // as 13. The bar isn't part of the layout and has to be placed again on each resize, then
    // raised above the controls it overlaps.
    progress_->setGeometry(place.left / 15, place.top / 15, place.width / 15, place.height / 15);
    progress_->raise();
  }
  return QWidget::eventFilter(watched, event);
}

// Without a focusBoardView callback, Ctrl takes the ordinary route through QWidget like any other
// key.
void TestProgrammerWindow::keyPressEvent(QKeyEvent* event) {
  // Ctrl as the only shift key (its own press too) hands the keyboard to the main window's board
  // view.
  if (gfCtrlIsTheOnlyShift(*event) && focusBoardView) {
    focusBoardView();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Must run before ShowOptions, because ShowOptionChoices sets the check marks of the actions
// created here. Those for units, outline and part number source are kept in arrays, the plain
// toggles in menuOptions_.
QMenuBar* TestProgrammerWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  // Ties a checkable action to a bool in options_ by address. The pair goes into menuOptions_,
  // from which ShowOptionChoices refreshes the check mark, so options_ has to stay at the same
  // address while the menus live.
  auto toggle = [this](QMenu* menu, const char* name, const char* caption, bool* option,
                       std::function<void()> after = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    menuOptions_.push_back({action, option});
    connect(action, &QAction::triggered, this, [option, after](bool on) {
      *option = on;
      // The option already holds its new value here, so the follow-up step can save it or build a
      // report from it.
      if (after) after();
    });
  };
  QMenu* options = bar->addMenu("Options");
  QAction* header = options->addAction("Default Board Header File");
  header->setObjectName("mnuOptions0");
  connect(header, &QAction::triggered, this, [this] { SetDefaultHeaderFile(); });
  QMenu* noConnect = options->addMenu("No Connect Nets");
  QAction* probedNC = noConnect->addAction("List Probed No Connect As Net");
  probedNC->setObjectName("mnuListNoConnect0");
  probedNC->setCheckable(true);
  mnuListNoConnect_ = probedNC;
  // The option is a number, with -1 for on and 0 for off; ShowOptionChoices treats whatever isn't
  // 0 as checked.
  connect(probedNC, &QAction::triggered, this, [this](bool on) { options_.ListProbedNCAsNet = on ? -1 : 0; });
  QMenu* devices = options->addMenu("Devices");
  toggle(devices, "mnuDevices0", "Include Devices Section In Board File", &options_.IncludeDevices);
  toggle(devices, "mnuDevices1", "Include PN<PartNumber> Comments", &options_.IncludePNComments);
  // back() is the action just added, so this line has to follow its toggle directly. The hidden
  // action shares IncludePNComments with the "Include Part Number" box on the Format page.
  devices->actions().back()->setVisible(false);
  toggle(devices, "mnuDevices2", "Set Analog No Test If Default Value", &options_.NoTestOnDefault);
  QMenu* outline = options->addMenu("Outline");
  const char* outlines[] = {"Use Outline PolyGon", "Use Outline Layer", "Use Board Max Min"};
  for (int i = 0; i < 3; ++i) {
    mnuOutline_[i] = outline->addAction(outlines[i]);
    mnuOutline_[i]->setObjectName(QString("mnuOutline%1").arg(i));
    mnuOutline_[i]->setCheckable(true);
    // The three actions are checkable one by one and form no exclusive group. ShowOptionChoices
    // therefore clears the other marks, and it puts the mark back when the user clicks the entry
    // that is already chosen, which Qt would otherwise leave unchecked.
    connect(mnuOutline_[i], &QAction::triggered, this, [this, i] {
      options_.OutlineSource = i;
      ShowOptionChoices();
    });
  }
  toggle(options, "mnuOptions8", "Auto Stagger Matching Top And Bottom Pads", &options_.AutoStagger, [this] {
    // This flag is written to the store at each change, without waiting for closeEvent.
    if (store_) gsSaveTestProgrammerFlag(*store_, "AutoStagger", options_.AutoStagger);
  });
  QMenu* source = bar->addMenu("Part Number Source");
  const char* sources[] = {"Use Device Part Number", "Use Mfg Part Number (Unless Null)"};
  for (int i = 0; i < 2; ++i) {
    mnuPartNumberSource_[i] = source->addAction(sources[i]);
    mnuPartNumberSource_[i]->setObjectName(QString("mnuPartNumberSource%1").arg(i));
    mnuPartNumberSource_[i]->setCheckable(true);
    // Both entries go through SetPartNumberSource, so the menu marks and the radio buttons on the
    // Format page change together.
    connect(mnuPartNumberSource_[i], &QAction::triggered, this, [this, i] { SetPartNumberSource(i); });
  }
  QMenu* defaults = bar->addMenu("Defaults");
  QAction* defaultValues = defaults->addAction("Edit Default Values");
  defaultValues->setObjectName("mnuDefaults0");
  // The dialogs behind these entries are reached through callbacks; an entry whose callback isn't
  // set does nothing.
  connect(defaultValues, &QAction::triggered, this, [this] {
    if (showDefaultValues) showDefaultValues();
  });
  QAction* typeMap = defaults->addAction("Part Test As Map");
  typeMap->setObjectName("mnuPartTestAsMap");
  connect(typeMap, &QAction::triggered, this, [this] {
    if (showPartTypeMap) showPartTypeMap();
  });
  toggle(defaults, "mnuDefaults3", "Force Max/Min Value and Tolerances", &options_.ForceMaxMinValues);
  defaults->actions().back()->setVisible(false);
  // Saved at once; the board file's preview follows it, and neither file is marked stale.
  toggle(defaults, "mnuDefaults5", "Use Part Defaults", &options_.UseDefaults, [this] {
    if (store_) gsSaveTestProgrammerFlag(*store_, "UseDefaults", options_.UseDefaults);
    // Runs whichever tab is shown and clears boardStale_, so the next switch to the Board tab
    // builds the file again only if its list is empty or something has made it stale since.
    PrintBoardReport();
  });
  QMenu* tooling = bar->addMenu("Tooling");
  QAction* toolingHoles = tooling->addAction("Set Tooling Holes");
  toolingHoles->setObjectName("mnuTooling0");
  connect(toolingHoles, &QAction::triggered, this, [this] {
    if (popupToolingMenu) popupToolingMenu();
  });
  BuildProfileMenus(bar, defaults);
  QMenu* units = bar->addMenu("Units");
  const char* unitCaptions[] = {"1/10th MILS", "INCHES", "CM", "MM"};
  // The menu order differs from the stored codes: entry 0, tenths of a mil, is code 2, and entry
  // 1, inches, is code 0. ShowOptionChoices holds the same table, and the two must stay equal or
  // the wrong entry gets the mark.
  const int32_t unitCodes[] = {2, 0, 1, 3};
  for (int i = 0; i < 4; ++i) {
    mnuUnits_[i] = units->addAction(unitCaptions[i]);
    mnuUnits_[i]->setObjectName(QString("mnuUnits%1").arg(i));
    mnuUnits_[i]->setCheckable(true);
    const int32_t code = unitCodes[i];
    // The call to ShowOptionChoices does more than move the mark: it also sets boardXYScale_ from
    // the new code.
    connect(mnuUnits_[i], &QAction::triggered, this, [this, code] {
      options_.BoardXYUnits = code;
      ShowOptionChoices();
    });
  }
  return bar;
}

// The one route for changing the part number source, used by the menu, the radio buttons and
// ShowOptions. The value is stored as given, while the controls show 0 as the first choice and
// anything else as the second. setChecked raises neither triggered nor idClicked, so the call
// doesn't come back here.
void TestProgrammerWindow::SetPartNumberSource(int32_t source) {
  mnuPartNumberSource_[0]->setChecked(source == 0);
  mnuPartNumberSource_[1]->setChecked(source != 0);
  // The groups carry no name of their own, so the right one is recognised by the address of the
  // option it is bound to.
  for (const OptionGroupEntry& g : optGroups_)
    if (g.index == &options_.PartNumberSouce)
      if (QAbstractButton* button = g.group->button(source != 0 ? 1 : 0)) button->setChecked(true);
  options_.PartNumberSouce = source;
  SetStale();
  RebuildShownFile();
}

// Reached from the Options menu and from a click on the header path. When askFileName is set it
// takes the place of the file dialog. An empty path means nothing was chosen, and the stored name
// and the label then stay as they are.
void TestProgrammerWindow::SetDefaultHeaderFile() {
  std::string title;
  const std::string path = askFileName ? askFileName("")
                                       : gfShowFileDialog(dialog_, "Select the KZ3070 Board Header file name",
                                                          "txt", title, "", "", false, false);
  if (path.empty() || !store_) return;
  // The key depends on isI5000_, so each of the two programmer types remembers a header file of
  // its own.
  store_->SaveSetting("Quorvex", "Settings", gfBoardHeaderKey(isI5000_), path);
  lblHeader_->setText(TpwText(path));
}

void TestProgrammerWindow::BuildAccessPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* overrideBox = new QGroupBox("Pad Access Override", page);
  auto* ol = new QHBoxLayout(overrideBox);
  const char* captions[] = {"Don't Change Pad Access", "Accessible Pads Only",
                            "All Pad Access Settings (Default)"};
  auto* group = new QButtonGroup(page);
  // The loop counter is also the button's id, and the id is what goes into options_.Override, so
  // the order of the captions is the meaning of the values 0 to 2.
  for (int i = 0; i < 3; ++i) {
    optOverride_[static_cast<size_t>(i)] = new QRadioButton(captions[i], overrideBox);
    optOverride_[static_cast<size_t>(i)]->setObjectName(QString("optOverride%1").arg(i));
    group->addButton(optOverride_[static_cast<size_t>(i)], i);
    ol->addWidget(optOverride_[static_cast<size_t>(i)]);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    options_.Override = id;
    EnablePadAccessFrames();
    SetStale();
  });
  layout->addWidget(overrideBox);
  // The table's entries in their three frames; the first two follow the override mode.
  const char* frameTitles[] = {"Standard Pad Access Settings", "Special Pads Access Settings",
                               "Boundary Scan Nets Access Settings"};
  const char* frameNames[] = {"fraStandard", "fraSpecial", "fraBScan"};
  QGridLayout* grids[3] = {};
  // Holds the next free row of each frame's grid, since entries of different frames may come mixed
  // in the table.
  int placed[3] = {0, 0, 0};
  auto* frames = new QHBoxLayout;
  for (int f = 0; f < 3; ++f) {
    frames_[static_cast<size_t>(f)] = new QGroupBox(frameTitles[f], page);
    frames_[static_cast<size_t>(f)]->setObjectName(frameNames[f]);
    grids[f] = new QGridLayout(frames_[static_cast<size_t>(f)]);
    frames->addWidget(frames_[static_cast<size_t>(f)]);
  }
  const auto& entries = gfPadAccessEntries();
  for (int i = 0; i < kPadAccessEntries; ++i) {
    const std::string key = entries[static_cast<size_t>(i)].key;
    // Two keys go to the boundary scan frame, four to the special frame and the rest to the
    // standard one. A new key that isn't named here therefore lands in the standard frame and is
    // greyed out when the override is 0.
    const int f =
        key == "BScan" || key == "ProbedBScan"
            ? 2
            : (key == "ProbedPad" || key == "DrilledAlternate" || key == "TPParts" || key == "BDParts" ? 1
                                                                                                       : 0);
    QWidget* frame = frames_[static_cast<size_t>(f)];
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QString("cmbPadAccess%1").arg(i));
    for (const char* word : gfPadAccessComboWords()) combo->addItem(word);
    // The same i numbers the entry, its combo box and its slot in PadAccessTable; ShowPadAccess
    // relies on that when it fills the boxes.
    cmbPadAccess_[static_cast<size_t>(i)] = combo;
    const int row = placed[f]++;
    grids[f]->addWidget(combo, row, 0);
    grids[f]->addWidget(new QLabel(entries[static_cast<size_t>(i)].label, frame), row, 1);
    // Only the user's choice changes the table (activated is not raised by code).
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, i](int index) {
      // The position of the word in the list is the value stored, so changing the order of the
      // words changes what saved tables mean.
      options_.PadAccessTable[static_cast<size_t>(i)] = index;
      SetStale();
    });
  }
  layout->addLayout(frames);
  cmdEditDFT_ = new QPushButton("Edit DFT ICT Access Settings", page);
  cmdEditDFT_->setObjectName("cmdEditDFT");
  auto* dftRow = new QHBoxLayout;
  dftRow->addWidget(cmdEditDFT_);
  dftRow->addStretch();
  layout->addLayout(dftRow);
  lblHeader_ = new QLabel(page);
  lblHeader_->setObjectName("lblDefaultHeaderFile");
  // A click on the path chooses another header file.
  lblHeader_->installEventFilter(this);
  layout->addWidget(lblHeader_);
  layout->addStretch();
}

// Besides laying out the page, this fills chkOptions_ and optGroups_, the lists of control and
// option address from which ShowOptions later sets the boxes and buttons. Handlers write through
// the same addresses.
void TestProgrammerWindow::BuildFormatPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* box = new QGroupBox("Net Names", page);
  auto* bl = new QVBoxLayout(box);
  const char* captions[] = {"Substitute Probe Name ", "Substitute Period With Underscore", "List All",
                            "Substitute Comma With Underscore"};
  // "List All" lies in the frame "No Connect Nets", with "Set Pads To No Probe".
  auto* noConnect = new QGroupBox("No Connect Nets", page);
  noConnect->setObjectName("fraNoConnect");
  auto* nc = new QVBoxLayout(noConnect);
  for (int i = 0; i < 4; ++i) {
    auto* check = new QCheckBox(captions[i], i == 2 ? noConnect : box);
    check->setObjectName(QString("chkNetFormat%1").arg(i));
    chkNetFormat_[static_cast<size_t>(i)] = check;
    (i == 2 ? nc : bl)->addWidget(check);
    // clicked: the user's click only, never the options being shown.
    connect(check, &QCheckBox::clicked, this, [this, i](bool on) {
      if (showing_) return;
      // The position in the captions decides which option a box sets, and ShowOptions reads the
      // four back in the same order.
      if (i == 0) options_.SubstituteProbeName = on;
      if (i == 1) options_.ReplacePeriod = on;
      if (i == 2) options_.SeparateNC = on;
      if (i == 3) options_.ReplaceComma = on;
      SetStale();
      if (SelectedTabKey() == "Board") PrintBoardReport();
    });
  }
  // The group shows the substitution the store holds; a choice here takes effect too.
  const char* substitute[] = {"All Probed Nets", "All Except Power And Ground"};
  OptionGroup(box, bl, "optSubstitute", substitute, 2, &options_.NetSubstituteOptions, nullptr);
  auto* names = new QVBoxLayout;
  names->addWidget(box);
  names->addWidget(noConnect);
  layout->addLayout(names, 0, 0);

  auto* comments = new QGroupBox("Failure Message Comments", page);
  auto* cl = new QVBoxLayout(comments);
  const char* commentCaptions[] = {"Include Part Number", "Include Schematic Page Number",
                                   "Include Part Location"};
  // The order matches the captions above. IncludePartLocation has a wider effect: while it is on,
  // choosing another report origin makes the board file stale too.
  bool* commentOptions[] = {&options_.IncludePNComments, &options_.IncludePage,
                            &options_.IncludePartLocation};
  for (int i = 0; i < 3; ++i) {
    auto* check = new QCheckBox(commentCaptions[i], comments);
    check->setObjectName(QString("chkFailureMsgOptions%1").arg(i));
    chkOptions_.push_back({check, commentOptions[i]});
    cl->addWidget(check);
  }
  layout->addWidget(comments, 1, 0);

  auto* resistors = new QGroupBox("Resistors", page);
  auto* rl = new QGridLayout(resistors);
  auto* lowValue = new QCheckBox("Test Resistors As Closed Jumpers Below", resistors);
  lowValue->setObjectName("chkResistorValue");
  chkOptions_.push_back({lowValue, &options_.ListLoValResAsJumper});
  rl->addWidget(lowValue, 0, 0);
  txtOhms_ = new QLineEdit(resistors);
  txtOhms_->setObjectName("txtOhms");
  rl->addWidget(txtOhms_, 0, 1);
  auto* np = new QCheckBox("Test Non-Pop Resistors As Open Jumpers", resistors);
  np->setObjectName("chkTestNPResistorAsJumper");
  chkOptions_.push_back({np, &options_.ListNPResAsJumper});
  rl->addWidget(np, 1, 0, 1, 2);
  // The ohms text goes through the program's range check, which says what is wrong with it.
  connect(txtOhms_, &QLineEdit::editingFinished, this, [this] {
    // The decimal sign is adapted to the locale before the range check and the conversion, so both
    // see the same text. Accepted values run from 0 to 1000.
    const std::string text = gfConvDecimalToLocale(txtOhms_->text().toStdString());
    if (gfCheckSngInRange(text, 0, 1000, true, true)) {
      options_.ResistorThreshold = gfConvToSng(text);
      SetStale();
    } else {
      // A refused entry such as 1500 leaves the threshold alone, and the box goes back to showing
      // the stored value.
      ShowOptionChoices();
    }
  });
  layout->addWidget(resistors, 2, 0);

  auto* pins = new QGroupBox("Pin Names", page);
  auto* pl = new QVBoxLayout(pins);
  const char* pinCaptions[] = {"None (Keep Same Name)",
                               "List Pins As Integers, Defined Pin Functions With Abreviation"};
  OptionGroup(pins, pl, "optPinFormat", pinCaptions, 2, &options_.PinFormat, nullptr);
  layout->addWidget(pins, 0, 1);

  auto* listing = new QGroupBox("Listing", page);
  auto* ll = new QVBoxLayout(listing);
  const char* asOther[] = {"List As Connector", "List In Net ALTERNATES"};
  ll->addWidget(new QLabel("Test Pads", listing));
  OptionGroup(listing, ll, "optListTestPads", asOther, 2, nullptr, &options_.ListPadsAsOther);
  ll->addWidget(new QLabel("Vias", listing));
  OptionGroup(listing, ll, "optListVias", asOther, 2, nullptr, &options_.ListViasAsOther);
  const char* beads[] = {"List As Connector", "List As Pad In Net ALTERNATES"};
  ll->addWidget(new QLabel("Bead Probes, Bead Vias And Bead Pads", listing));
  OptionGroup(listing, ll, "optListBeadPads", beads, 2, nullptr, &options_.ListBeadsAsOther);
  ll->addWidget(new QLabel("Single Pin Parts On Pads, Vias Or Beads", listing));
  // The captions are those of the beads, but the choice is stored as a button number and not as a
  // bool.
  OptionGroup(listing, ll, "optList1PinParts", beads, 2, &options_.List1PinTPs, nullptr);
  layout->addWidget(listing, 1, 1, 2, 1);

  auto* numbers = new QGroupBox("Part Number Filter", page);
  auto* nl = new QVBoxLayout(numbers);
  const char* sources[] = {"Device Part Number", "Mfg Part Number (Unless Null)"};
  OptionGroup(numbers, nl, "optPNSource", sources, 2, &options_.PartNumberSouce, nullptr);
  auto* use = new QCheckBox("Include Device Part Number", numbers);
  use->setObjectName("chkPartNumberField0");
  chkOptions_.push_back({use, &options_.UsePartNumber});
  nl->addWidget(use);
  auto* filter = new QComboBox(numbers);
  filter->setObjectName("cmbPartNumberFilter");
  filter->addItems({"No Filter", "Standard Filter"});
  filter->setCurrentIndex(1);
  // The filter marks neither file stale.
  connect(filter, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { options_.PartNumberFilter = index; });
  nl->addWidget(filter);
  layout->addWidget(numbers, 3, 0);

  auto* header = new QGroupBox("Board Header", page);
  auto* hl = new QVBoxLayout(header);
  optHeaderFromFile_ = new QRadioButton("Print From File:", header);
  optHeaderFromFile_->setObjectName("optBoardHeader0");
  optHeaderFromFile_->setChecked(true);
  auto* fromSettings = new QRadioButton("Print From Settings", header);
  fromSettings->setObjectName("optBoardHeader1");
  hl->addWidget(optHeaderFromFile_);
  hl->addWidget(fromSettings);
  // One connection serves both buttons: radio buttons in the same box exclude each other, so
  // choosing "Print From Settings" also toggles this one. The choice isn't kept in options_;
  // Settings() reads the button itself.
  connect(optHeaderFromFile_, &QRadioButton::toggled, this, [this] { SetStale(); });
  layout->addWidget(header, 3, 1);

  // The board_xy file's listing choices (they mark that file stale only).
  auto* xy = new QGroupBox("Board_XY Listing", page);
  auto* xl = new QVBoxLayout(xy);
  auto* noProbe = new QCheckBox("Set Pads To No Probe", noConnect);
  noProbe->setObjectName("chkNoProbeNoConnect");
  chkOptions_.push_back({noProbe, &options_.NoProbeNoConnect});
  nc->addWidget(noProbe);
  xl->addWidget(new QLabel("List Test Pads", xy));
  const char* listPads[] = {"All Pads", "All Accessible Pads", "Probed Pads Only", "Preferred Pads Only"};
  OptionGroup(xy, xl, "optListPads", listPads, 4, &options_.ListSelectedPads, nullptr);
  xl->addWidget(new QLabel("List Vias", xy));
  const char* listVias[] = {"All Vias", "ICT Access Only", "Probed Only", "All Accessible Vias",
                            "Preferred Vias Only"};
  OptionGroup(xy, xl, "optListDFTPads", listVias, 5, &options_.ListICTAccessViasOnly, nullptr);
  xl->addWidget(new QLabel("List Thru-Hole Pins", xy));
  const char* thPins[] = {"On Both Sides", "On Thru-Hole Leg Only"};
  OptionGroup(xy, xl, "optListTHPins", thPins, 2, nullptr, &options_.ListTHPins);
  xl->addWidget(new QLabel("List Pads On Side", xy));
  const char* padSides[] = {"Both Sides", "Top Only", "Bottom Only"};
  // The group is bound to listPadSideButton_ and not to the option, because "Both Sides" is button
  // 0 but is stored as 3 in ListPadSide.
  OptionGroup(xy, xl, "optListPadSide", padSides, 3, &listPadSideButton_, nullptr);
  layout->addWidget(xy, 0, 2, 4, 1);

  for (const auto& [check, option] : chkOptions_) {
    // The boxes were only registered above and are connected in this one pass, so a box added to
    // chkOptions_ after the loop gets no handler from it. The pointer is copied because a lambda
    // can't capture a structured binding before C++20.
    bool* target = option;
    // What each box makes stale: the board_xy file for the no-probe box, the board file for the
    // failure message comments and the part number field, both for the others.
    const QString name = check->objectName();
    // The object name acts as a key here: chkFailureMsgOptions2 marks just the board file,
    // chkTestNPResistorAsJumper both. Renaming a box can change what it makes stale.
    const int32_t stale = name == "chkNoProbeNoConnect" ? kStaleBoardXY
                          : name.startsWith("chkFailureMsgOptions") || name == "chkPartNumberField0"
                              ? kStaleBoard
                              : kStaleBoth;
    connect(check, &QCheckBox::clicked, this, [this, target, stale](bool on) {
      if (showing_) return;
      *target = on;
      SetStaleFlags(stale);
    });
  }
  layout->setRowStretch(4, 1);
}

// Builds a set of radio buttons bound to an option in one of two ways: index receives the number
// of the button, while firstIsTrue receives true for button 0 and false for the others. One of the
// two pointers must be set, since ShowOptions dereferences firstIsTrue when index is null.
void TestProgrammerWindow::OptionGroup(QWidget* box, QBoxLayout* layout, const char* name,
                                       const char* const* captions, int count, int32_t* index,
                                       bool* firstIsTrue) {
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < count; ++i) {
    auto* button = new QRadioButton(captions[i], box);
    button->setObjectName(QString("%1%2").arg(name).arg(i));
    group->addButton(button, i);
    layout->addWidget(button);
  }
  optGroups_.push_back({group, index, firstIsTrue});
  // The board_xy listing choices make that file stale alone; the net substitution neither file.
  const std::string key = name;
  // The caller's name picks the flags, so a new group whose name isn't listed marks both files
  // stale.
  const int32_t stale = key == "optListPads" || key == "optListDFTPads" || key == "optListTHPins" ||
                                key == "optListPadSide"
                            ? kStaleBoardXY
                        : key == "optSubstitute" ? 0
                                                 : kStaleBoth;
  connect(group, &QButtonGroup::idClicked, this, [this, index, firstIsTrue, stale](int id) {
    // The part number source goes through its own routine (menu checks, rebuilt file).
    if (index == &options_.PartNumberSouce) return SetPartNumberSource(id);
    if (index) *index = id;
    if (firstIsTrue) *firstIsTrue = id == 0;
    // Button 0 is stored as 3, buttons 1 and 2 as themselves. The line runs for clicks in other
    // groups too, where listPadSideButton_ still holds the side last shown or chosen.
    options_.ListPadSide = listPadSideButton_ == 0 ? 3 : listPadSideButton_;
    SetStaleFlags(stale);
  });
}

// Override 0 leaves pad access unchanged, so the two frames it would affect are disabled. The
// boundary scan frame, number 2, stays enabled in each mode.
void TestProgrammerWindow::EnablePadAccessFrames() {
  frames_[0]->setEnabled(options_.Override != 0);
  frames_[1]->setEnabled(options_.Override != 0);
}

// Copies options_ into the controls. In Qt, setting a check mark or an index from code raises
// neither clicked, activated nor idClicked, so the values aren't written back; showing_ guards the
// check box handlers as well.
void TestProgrammerWindow::ShowOptions() {
  showing_ = true;
  // The source's menu checks and button, both files stale and the shown one rebuilt.
  SetPartNumberSource(options_.PartNumberSouce);
  chkReplace_->setChecked(options_.ReplaceIllegals);
  chkNetFormat_[0]->setChecked(options_.SubstituteProbeName);
  chkNetFormat_[1]->setChecked(options_.ReplacePeriod);
  chkNetFormat_[2]->setChecked(options_.SeparateNC);
  chkNetFormat_[3]->setChecked(options_.ReplaceComma);
  for (const auto& [check, option] : chkOptions_) check->setChecked(*option);
  // The reverse of the mapping in OptionGroup: 3 becomes button 0, while 1 and 2 stay. It has to
  // come before the loop, which reads this member through the index pointer of its group.
  listPadSideButton_ = options_.ListPadSide == 3 ? 0 : options_.ListPadSide;
  // A value without a button leaves the group without a selection.
  for (const OptionGroupEntry& g : optGroups_) {
    const int id = g.index ? *g.index : (*g.firstIsTrue ? 0 : 1);
    if (QAbstractButton* button = g.group->button(id)) {
      button->setChecked(true);
    } else {
      // An exclusive group doesn't let its checked button be cleared, so the rule is lifted while
      // the buttons are unchecked and then restored.
      g.group->setExclusive(false);
      for (QAbstractButton* b : g.group->buttons()) b->setChecked(false);
      g.group->setExclusive(true);
    }
  }
  ShowOptionChoices();
  ShowPadAccess();
  showing_ = false;
}

void TestProgrammerWindow::ShowPadAccess() {
  for (size_t i = 0; i < cmbPadAccess_.size(); ++i) {
    const int32_t v = options_.PadAccessTable[i];
    // A value outside 0 to 5, say 7, shows as an empty box, and the table keeps it until the user
    // picks a word.
    cmbPadAccess_[i]->setCurrentIndex(v >= 0 && v <= 5 ? v : -1);
  }
  // An override without a button leaves the one selected.
  if (options_.Override >= 0 && options_.Override <= 2)
    optOverride_[static_cast<size_t>(options_.Override)]->setChecked(true);
  EnablePadAccessFrames();
}

// Type 1 selects the I5000, and any other number the other programmer. The title is set without a
// board name, which SetCB appends when it loads one.
void TestProgrammerWindow::SetType(int32_t type) {
  isI5000_ = type == 1;
  setWindowTitle(TpwText(gfGetProgrammerCaption(isI5000_)));
  if (store_) {
    const std::string header = gfGetHeaderFileName(*store_, isI5000_, gfGetInstallFolder());
    // A header file that is missing or empty leaves the label blank instead of showing a path that
    // can't be used.
    lblHeader_->setText(gfFileExistsNotEmpty(header) ? TpwText(header) : QString());
  }
}

// The resistor threshold box and the menus' check marks show the options.
void TestProgrammerWindow::ShowOptionChoices() {
  // QString::number prints six significant digits, so a threshold of 4.7 held in single precision
  // shows as 4.7 and not as 4.69999981.
  txtOhms_->setText(QString::number(static_cast<double>(options_.ResistorThreshold)));
  for (const auto& [action, option] : menuOptions_) action->setChecked(*option);
  mnuListNoConnect_->setChecked(options_.ListProbedNCAsNet != 0);
  mnuPartNumberSource_[0]->setChecked(options_.PartNumberSouce == 0);
  mnuPartNumberSource_[1]->setChecked(options_.PartNumberSouce != 0);
  // Has to match the table in BuildMenus entry by entry. A code outside it leaves all four entries
  // unchecked.
  const int32_t unitCodes[] = {2, 0, 1, 3};
  for (int i = 0; i < 4; ++i) mnuUnits_[i]->setChecked(options_.BoardXYUnits == unitCodes[i]);
  // An unknown units code leaves the scale as it was.
  if (gfBoardXYScale(options_.BoardXYUnits) != 0) boardXYScale_ = gfBoardXYScale(options_.BoardXYUnits);
  for (int i = 0; i < 3; ++i) mnuOutline_[i]->setChecked(options_.OutlineSource == i);
}

void TestProgrammerWindow::SetStale() { SetStaleFlags(kStaleBoth); }

// Flags are only ever added here; the build of a file clears its own. A value of 0, as the net
// substitution group passes, changes nothing.
void TestProgrammerWindow::SetStaleFlags(int32_t flags) {
  if (flags & kStaleBoard) boardStale_ = true;
  if (flags & kStaleBoardXY) boardXYStale_ = true;
}

// Gathered anew for each build from the store, the controls and the tables, so a header file or an
// origin chosen in the meantime counts from the next build on.
BoardFileSettings TestProgrammerWindow::Settings() const {
  BoardFileSettings s;
  s.isI5000 = isI5000_;
  s.headerFromFile = optHeaderFromFile_->isChecked();
  if (store_) s.headerFile = gfGetHeaderFileName(*store_, isI5000_, gfGetInstallFolder());
  s.dateText = dateText;
  // A negative version count is raised to 0, and without a board the field keeps its default.
  if (const auto& board = tables_.CB()) s.versionCount = std::max(board->VersionCount(), 0);
  // Location comments are relative to the origin chosen in the list.
  const int origin = cmbOrigin_->currentIndex();
  // An empty list has current row -1, in which case the origin fields keep their defaults. The
  // upper bound covers a list that is out of step with the table.
  if (origin >= 0 && static_cast<size_t>(origin) < tables_.OriginTable.size()) {
    s.originX = tables_.OriginTable[static_cast<size_t>(origin)].X;
    s.originY = tables_.OriginTable[static_cast<size_t>(origin)].Y;
  }
  return s;
}

// Wraps the window's progress bar in three callbacks for the tables and writers. They capture
// this, and the users receive the result by address, so it has to live until the work it reports
// on has ended.
TesterProgress TestProgrammerWindow::BarProgress() {
  TesterProgress bar;
  bar.show = [this](int32_t count, const std::string& title) { ShowProgress(count, title); };
  // QProgressBar ignores a value above its maximum and would stand still, so 120 with a maximum of
  // 100 is set as 100.
  bar.value = [this](int32_t value) { progress_->setValue(std::min(value, progress_->maximum())); };
  bar.hide = [this] { progress_->setVisible(false); };
  return bar;
}

// Loads a board into the tables, then refills the origins, blocked pin count, title and shown
// preview from them. The tables have to come first, because the later steps read from them.
void TestProgrammerWindow::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  // The comparison is by pointer: the board already loaded is ignored and its previews stay, while
  // another object is loaded even if its contents are equal.
  if (!board || board == tables_.CB()) return;
  const BusyPointerScope busy;
  ShowProgress(100, "Loading Circuit Board");
  const TesterProgress bar = BarProgress();
  tables_.SetCB(board, options_, &bar);
  // The number is a record index into a preview that is about to be replaced; 0 stands for nothing
  // found.
  lastFoundItem_ = 0;
  // After the refill the first origin is selected, because a combo box selects the first item
  // added to an empty list. An earlier choice of origin isn't kept.
  cmbOrigin_->clear();
  for (const OriginEntry& o : tables_.OriginTable) cmbOrigin_->addItem(TpwText(o.name));
  SetStale();
  // The loaded place is the start and the first best place of the nudge.
  blocked_.Reset();
  CountBlockedPins();
  bar.Value(100);
  setWindowTitle(
      TpwText(gfGetProgrammerCaption(isI5000_) + ": " + gfGetCircuitBoardCaption(board.get(), false)));
  // Both files are stale by now, but just the one on view is built; the other waits until its tab
  // is chosen.
  RebuildShownFile();
  progress_->setVisible(false);
}

void TestProgrammerWindow::ShowProgress(int32_t count, const std::string& /*title*/) {
  // Maximum 0 would turn a QProgressBar into a busy indicator, so a count of 0 or less becomes 1.
  // Large counts are cut: 50000 gives 32766, and BarProgress holds later values to that limit.
  progress_->setMaximum(count <= 0 ? 1 : std::min(count, 32766));
  progress_->setValue(0);
  progress_->setVisible(true);
}

// Acts for value 0 alone. The lists end up empty, and that by itself makes OnTabChanged build a
// file again at the next switch, whatever the stale flags say.
void TestProgrammerWindow::ClearPreviews(int32_t value) {
  if (value != 0) return;
  {
    // Clearing a list moves its current row, and without the block OnListClicked would run while
    // the lines and records are out of step.
    const QSignalBlocker block(lstBoard_);
    lstBoard_->clear();
  }
  {
    const QSignalBlocker block(lstBoardXY_);
    lstBoardXY_->clear();
  }
  preview_.Clear();
  previewXY_.Clear();
  // Both previews come back unpanned: each list pans with a bar of its own.
  hScroll_->setValue(0);
  hScrollXY_->setValue(0);
}

// Rebuilds the board preview: the writer fills preview_, then ShowPreviewLines carries the result
// into the list and the section box.
void TestProgrammerWindow::PrintBoardReport() {
  // Cleared before the test for a board, so without one the old lines disappear and the list is
  // shown empty.
  preview_.Clear();
  if (tables_.CB()) {
    const BusyPointerScope busy;
    const TesterProgress bar = BarProgress();
    BoardFileWriter writer(tables_, options_, Settings(), preview_);
    writer.progress = &bar;
    writer.PrintBoardReport();
  }
  ++buildCount_;
  boardStale_ = false;
  ShowPreviewLines(*lstBoard_, *cmbBoard_, preview_);
}

// Builds the file from the present options, not from the preview, which may be stale. The result
// is false without a board, and otherwise whatever WriteReportLines reports.
bool TestProgrammerWindow::PrintBoardFile(const std::string& path) {
  if (!tables_.CB()) return false;
  ReportOutput out;
  const BusyPointerScope busy;
  const TesterProgress bar = BarProgress();
  BoardFileWriter writer(tables_, options_, Settings(), out);
  writer.progress = &bar;
  writer.PrintBoardReport();
  return WriteReportLines(path, out.lines);
}

// Collects the lines of one or both files for the printer, board first and board_xy straight after
// it. Without a board the result is empty.
std::vector<std::string> TestProgrammerWindow::PrinterLines(bool boardFile, bool boardXYFile) {
  std::vector<std::string> lines;
  if (!tables_.CB()) return lines;
  // The writers build from the tables; the previews and their stale flags are not involved.
  if (boardFile) {
    ReportOutput out;
    const BusyPointerScope busy;
    const TesterProgress bar = BarProgress();
    BoardFileWriter writer(tables_, options_, Settings(), out);
    writer.progress = &bar;
    writer.PrintBoardReport();
    lines = std::move(out.lines);
  }
  if (boardXYFile) {
    ReportOutput xy;
    // While the board file is stale, the access texts in the tables are set again from the present
    // options before board_xy is written. The flag itself stays set, since the preview hasn't been
    // rebuilt.
    if (boardStale_) tables_.psSetAccessTexts(options_);
    {
      const BusyPointerScope busy;
      BoardXYWriter(tables_, options_, XYSettings(), xy).PrintBoardXYReport();
    }
    // The strings are moved and not copied, which leaves xy with unusable contents; it isn't read
    // again.
    lines.insert(lines.end(), std::make_move_iterator(xy.lines.begin()), std::make_move_iterator(xy.lines.end()));
  }
  return lines;
}

bool TestProgrammerWindow::PrintToPrinter(bool boardFile, bool boardXYFile) {
  // The lines are built when the print routine calls the lambda. It captures both flags by
  // reference, so it may run only while this call is active.
  return gfPrintLinesOnCurrentPrinter(printFileDialog_, windowTitle().toStdString(),
                                      [&] { return PrinterLines(boardFile, boardXYFile); });
}

// Both callers treat an empty result as a cancelled dialog and write nothing.
std::string TestProgrammerWindow::AskReportFile(const std::string& suggested) {
  // Replacing a file is asked once, by the caller, for each file written.
  std::string title;
  return gfShowFileDialog(dialog_, "Save Report To File", "", title, suggested, gfReportStartFolder(), true, false,
                          false);
}

// Handles both files at once. Printing to file asks for one path, then confirms and writes each
// file separately; printing on paper asks a single question for the two.
void TestProgrammerWindow::Print() {
  if (chkPrintToFile_->isChecked()) {
    const std::string path =
        askFileName
            ? askFileName("board")
            : AskReportFile("board");
    if (path.empty()) return;
    // A board file the user keeps or that cannot be written is skipped (the file routine says
    // why); the board_xy file beside it is still offered.
    if (gfConfirmOverwrite(path)) PrintBoardFile(path);
    const std::string xyPath = (std::filesystem::path(path).parent_path() / "board_xy").string();
    if (gfConfirmOverwrite(xyPath)) PrintBoardXYFile(xyPath);
    return;
  }
  if (platform::MsgBox("Print Board and Board_XY files to the printer?", platform::MsgBoxStyle::YesNo,
                       windowTitle().toStdString()) != platform::MsgBoxResult::Yes)
    return;
  PrintToPrinter();
}

// Handles just the file whose preview tab is selected, and returns without a message on the other
// tabs.
void TestProgrammerWindow::PrintSelected() {
  const std::string tab = SelectedTabKey();
  const bool board = tab == "Board";
  if (!board && tab != "BoardXY") return;
  if (chkPrintToFile_->isChecked()) {
    const char* name = board ? "board" : "board_xy";
    const std::string path =
        askFileName ? askFileName(name) : AskReportFile(name);
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    if (board)
      PrintBoardFile(path);
    else
      PrintBoardXYFile(path);
    return;
  }
  if (platform::MsgBox(board ? "Print the Board file to the printer?" : "Print the Board_XY file to the printer?",
                       platform::MsgBoxStyle::YesNo, windowTitle().toStdString()) != platform::MsgBoxResult::Yes)
    return;
  // Exactly one of the two arguments is true, since a tab other than the two previews has returned
  // above.
  PrintToPrinter(board, !board);
}

// Translates the tab number to the key the rest of the class compares with. The numbers follow the
// addTab calls in the constructor; with no current tab, index -1, the key is empty.
std::string TestProgrammerWindow::SelectedTabKey() const {
  switch (tabSelect_->currentIndex()) {
    case 0: return "Access";
    case 1: return "Board";
    case 2: return "BoardXY";
    case 3: return "Format";
    default: return {};
  }
}

// The key is compared without regard to case, and one that isn't recognised opens the Pad Access
// tab.
void TestProgrammerWindow::ShowTab(const std::string& key) {
  int index = 0;
  if (platform::EqualsNoCase(key, "Board")) index = 1;
  if (platform::EqualsNoCase(key, "BoardXY")) index = 2;
  if (platform::EqualsNoCase(key, "Format")) index = 3;
  // setCurrentIndex raises no signal when the tab is already current, so the handler is called
  // directly to bring a stale preview up to date in that case too.
  if (tabSelect_->currentIndex() == index)
    OnTabChanged();
  else
    tabSelect_->setCurrentIndex(index);
}

// Where stale files catch up: choosing a preview tab makes its list the current one and rebuilds
// the file if it is stale or its list is empty.
void TestProgrammerWindow::OnTabChanged() {
  const std::string tab = SelectedTabKey();
  const bool board = tab == "Board", boardXY = tab == "BoardXY";
  cmdPrint_[1]->setEnabled(board || boardXY);
  if (!board && !boardXY) return;  // the shown list and its records stay as they are
  currentList_ = board ? lstBoard_ : lstBoardXY_;
  if (board && (lstBoard_->count() == 0 || boardStale_)) PrintBoardReport();
  if (boardXY && (lstBoardXY_->count() == 0 || boardXYStale_)) PrintBoardXYReport();
  // Every switch to a preview starts at its first section.
  QComboBox* sections = board ? cmbBoard_ : cmbBoardXY_;
  const QSignalBlocker block(sections);
  if (sections->count() > 0) sections->setCurrentIndex(0);
}

// The rows of the list and the entries of itemData run in parallel. A positive entry shows its
// record; rows with 0 or a section mark show none, but the section box follows the row in each
// case.
void TestProgrammerWindow::OnListClicked() {
  const int row = lstBoard_->currentRow();
  // The current row is -1 when nothing is selected.
  if (row < 0 || row >= static_cast<int>(preview_.itemData.size())) return;
  const int32_t data = preview_.itemData[static_cast<size_t>(row)];
  if (data > 0) ShowRecord(preview_, data);
  SyncSectionCombo(*lstBoard_, row);
}

// The argument is a record index, as stored in itemData, and not a row of the list.
void TestProgrammerWindow::DisplayObject(int32_t itemIndex) { ShowRecord(PreviewOf(currentList_), itemIndex); }

// Puts the nudge caption and step into the display units. The step itself stays in inches, so this
// has to run again whenever those units change.
void TestProgrammerWindow::RefreshDisplay() {
  lblBlockedPins_[4]->setText(TpwText(gfSetCaptionUnits("CB Nudge")));
  txtNudgeVal_->setText(TpwText(platform::FormatSingle(gfConvInchesToDisplayUnits(blocked_.step, 4))));
}

// A pointer other than the board_xy list, null included, gives the board preview.
const ReportOutput& TestProgrammerWindow::PreviewOf(const QListWidget* list) const {
  return list == lstBoardXY_ ? previewXY_ : preview_;
}

// FindPart and FindPad give up while this is true, so a list isn't moved under a user who is
// working in it.
bool TestProgrammerWindow::PreviewHasFocus() const { return lstBoard_->hasFocus() || lstBoardXY_->hasFocus(); }

// Walks upwards from the line to the nearest section mark. Section s is stored as -(s + 1), so a
// mark of -3 selects entry 2. Without a mark above the line, the box keeps its entry.
void TestProgrammerWindow::SyncSectionCombo(QListWidget& list, int32_t line) {
  const ReportOutput& preview = PreviewOf(&list);
  QComboBox* combo = &list == lstBoardXY_ ? cmbBoardXY_ : cmbBoard_;
  // A line past the end starts the walk at the last row, and an empty preview starts it at -1, so
  // the loop doesn't run.
  for (int32_t i = std::min<int32_t>(line, static_cast<int32_t>(preview.itemData.size()) - 1); i >= 0; --i) {
    const int32_t data = preview.itemData[static_cast<size_t>(i)];
    if (data < 0) {
      const QSignalBlocker block(combo);
      if (-data - 1 < combo->count()) combo->setCurrentIndex(-data - 1);
      return;
    }
  }
}

void TestProgrammerWindow::JumpToSection(int32_t entry) { SelectSectionLine(*lstBoard_, sections_, entry); }

// Selects the first line whose record has kind 1 and this name, ignoring case, in the list last in
// use. The result is false when nothing was moved, which doesn't have to mean that the part is
// absent.
bool TestProgrammerWindow::FindPart(const std::string& partName) {
  if (PreviewHasFocus()) return false;
  const ReportOutput& preview = PreviewOf(currentList_);
  // If the last record found has kind 4 and bears the same name, the list stays on it instead of
  // jumping to the part's kind 1 line.
  if (lastFoundItem_ > 0 && lastFoundItem_ < static_cast<int32_t>(preview.items.size())) {
    const ReportLineItem& last = preview.items[static_cast<size_t>(lastFoundItem_)];
    if (last.ItemKind == 4 && platform::EqualsNoCase(last.ItemName, partName)) return false;
  }
  for (size_t line = 0; line < preview.itemData.size(); ++line) {
    const int32_t n = preview.itemData[line];
    // Section marks, lines without a record and numbers beyond the record table are passed over
    // before the number is used as an index.
    if (n <= 0 || n >= static_cast<int32_t>(preview.items.size())) continue;
    const ReportLineItem& item = preview.items[static_cast<size_t>(n)];
    if (item.ItemKind == 1 && platform::EqualsNoCase(item.ItemName, partName)) {
      const QSignalBlocker block(currentList_);
      currentList_->setCurrentRow(static_cast<int>(line));
      SyncSectionCombo(*currentList_, static_cast<int32_t>(line));
      lastFoundItem_ = n;
      return true;
    }
  }
  return false;
}

bool TestProgrammerWindow::FindPad(float x, float y, int32_t side) {
  // Always the board_xy preview: its records are the places of the board's nodes and pads.
  if (PreviewHasFocus()) return false;
  // Reset before the search, so a failed search leaves no earlier record standing as the last one
  // found.
  lastFoundItem_ = 0;
  for (size_t line = 0; line < previewXY_.itemData.size(); ++line) {
    const int32_t n = previewXY_.itemData[line];
    if (n <= 0 || n >= static_cast<int32_t>(previewXY_.items.size())) continue;
    const ReportLineItem& item = previewXY_.items[static_cast<size_t>(n)];
    // A record on side 3 matches either side. Coordinates may differ by up to 0.001 on each axis:
    // a record at x 1.2500 matches 1.2507 but not 1.2520. The first match wins, even if a later
    // one is nearer.
    if ((item.Side == side || item.Side == 3) && std::abs(item.X - x) <= 0.001f && std::abs(item.Y - y) <= 0.001f) {
      const QSignalBlocker block(lstBoardXY_);
      lstBoardXY_->setCurrentRow(static_cast<int>(line));
      SyncSectionCombo(*lstBoardXY_, static_cast<int32_t>(line));
      lastFoundItem_ = n;
      return true;
    }
  }
  return false;
}

// Searches the lines of the selected preview downwards for the text, ignoring the case of ASCII
// letters. On a tab without a preview it uses the list that was current before.
bool TestProgrammerWindow::Find(const std::string& text, bool /*allRows*/, bool wholeWord) {
  const std::string tab = SelectedTabKey();
  if (tab == "Board") currentList_ = lstBoard_;
  if (tab == "BoardXY") currentList_ = lstBoardXY_;
  const ReportOutput& preview = PreviewOf(currentList_);
  // After a hit the search goes on from the row selected now, so with row 12 selected it resumes
  // at row 13. At -1 it starts from the top.
  if (lastFindLine_ >= 0) lastFindLine_ = currentList_->currentRow();
  const std::string wanted = platform::AsciiUpper(text);
  for (int32_t i = lastFindLine_ + 1; i < static_cast<int32_t>(preview.lines.size()); ++i) {
    const std::string& line = preview.lines[static_cast<size_t>(i)];
    if (platform::AsciiUpper(line).find(wanted) == std::string::npos) continue;
    // The line already contains the text, so equal length means the line is the text: "R1" finds a
    // line "r1" but neither "R10" nor a line with "R1" among other words.
    if (wholeWord && line.size() != text.size()) continue;
    lastFindLine_ = i;
    // With the signals blocked, a hit is selected without showing its object in the main window.
    const QSignalBlocker block(currentList_);
    currentList_->setCurrentRow(i);
    return true;
  }
  platform::MsgBox("String not found!", platform::MsgBoxStyle::OK);
  // The next search starts at the top again; one search doesn't wrap round by itself.
  lastFindLine_ = -1;
  return false;
}

// Choices that aren't saved at the moment they are made reach the store here, so they last beyond
// the window only once it is closed.
void TestProgrammerWindow::closeEvent(QCloseEvent* event) {
  if (store_) gsSaveTestProgrammerOptions(*store_, options_);
  gsForgetTiledForm(objectName().toStdString(), true);
  QWidget::closeEvent(event);
}

}  // namespace qx
