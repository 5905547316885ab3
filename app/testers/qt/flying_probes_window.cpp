/*
 * Shows a circuit board's probe test program in a preview list and sends it to a file or the
 * printer. The option controls write their choices into program_; RunPreview and Print both go
 * through RunProgram, which collects the lines in a CA8Lines. SetCB binds the board, fills the
 * nets tree and rebuilds the origin choices. Long runs call Checkpoint to let events in, WindowKey
 * records a key in keyPressed_, and ContinueRun turns that into a question. typing_ and typed_
 * carry an auto guard entry from the event filter to CommitTyping.
 */
#include "app/testers/qt/flying_probes_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

#include "app/base/file_helpers.h"
#include "app/base/general_report.h"
#include "app/base/today.h"
#include "app/base/input_prompts.h"
#include "app/base/program_state.h"
#include "app/base/tiled_form.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/session.h"
#include "app/model/net_clicks.h"
#include "app/model/net_pairs.h"
#include "app/testers/teradyne_frame.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/enums/nets.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

QString FpwText(const std::string& text) { return QString::fromStdString(text); }

const char* const kFpwTitle = "Flying Probe Test Programmer";

// Without a settings store the fallback comes back, so callers need no test of their own;
// FpwSaveSetting then drops the value without a message.
std::string FpwSetting(const char* key, const char* fallback) {
  auto store = platform::Services().settings;
  return store ? store->GetSetting("Quorvex", "Settings", key, fallback) : std::string(fallback);
}

void FpwSaveSetting(const char* key, const std::string& value) {
  if (auto store = platform::Services().settings) store->SaveSetting("Quorvex", "Settings", key, value);
}

// The caption shows whole ohms; the threshold itself keeps its fraction in gMaxShortRes.
std::string FpwThresholdCaption(float ohms) {
  return "Net To Net Resistance Threshold: " +
         std::to_string(static_cast<long long>(platform::RoundHalfEven(static_cast<double>(ohms))));
}

// The object name is the name and index joined: "optSide" with 1 gives "optSide1". Qt makes radio
// buttons of one parent exclude each other, so each set of choices needs a parent of its own.
QRadioButton* FpwRadio(QWidget* parent, const char* name, int index, const char* caption) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QString(name) + QString::number(index));
  return button;
}

}  // namespace

FlyingProbesWindow::FlyingProbesWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmFlyingProbes");
  setWindowTitle(kFpwTitle);
  auto* layout = new QVBoxLayout(this);
  // The menus come early because later steps use them: mnuOptions1 and mnuThreshold_ get their
  // start values from the settings near the end of the constructor.
  BuildMenus();
  status2_ = new QLabel(this);
  status2_->setObjectName("StatusBar2");
  layout->addWidget(status2_);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("imgSplitter");
  splitter_ = splitter;
  layout->addWidget(splitter, 1);
  auto* upper = new QWidget(splitter);
  auto* upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  qtTree_ = std::make_unique<platform::QtTreeView>(treeView_, upper);
  qtTree_->View()->setObjectName("tvShorts");
  upperLayout->addWidget(qtTree_->View(), 1);
  dbAutoGuard_ = new QTableWidget(0, 2, upper);
  dbAutoGuard_->setObjectName("dbAutoGuard");
  dbAutoGuard_->setHorizontalHeaderLabels({"If Probing This Net", "Guard This Net"});
  dbAutoGuard_->horizontalHeader()->setStretchLastSection(true);
  // No cell editor opens on typing: eventFilter takes the keys, collects them in typed_ and writes
  // the cell's text itself.
  dbAutoGuard_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbAutoGuard_->setContextMenuPolicy(Qt::CustomContextMenu);
  dbAutoGuard_->hide();
  upperLayout->addWidget(dbAutoGuard_, 1);
  // A child of the grid and in no layout, so ShowNetList can place it over the cells in the grid's
  // coordinates, and it goes out of sight with the grid.
  lstNets_ = new QListWidget(dbAutoGuard_);
  lstNets_->setObjectName("lstNets");
  lstNets_->hide();
  auto* views = new QHBoxLayout;
  QRadioButton* optView[2] = {FpwRadio(upper, "optView", 0, "Tree View"), FpwRadio(upper, "optView", 1, "Auto Guard")};
  // Checked before the handlers are connected, so no switch runs here; the tree is already showing
  // and the grid is already hidden.
  optView[0]->setChecked(true);
  views->addWidget(optView[0]);
  views->addWidget(optView[1]);
  views->addStretch();
  upperLayout->addLayout(views);
  for (int i = 0; i < 2; ++i)
    connect(optView[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // A switch reaches the handler twice, from the button going off and the one going on; acting
      // on the second alone does the work once.
      if (!on) return;
      qtTree_->View()->setVisible(i == 0);
      dbAutoGuard_->setVisible(i == 1);
      // Filled again on each switch to it, since the rows in program_ may have changed while the
      // tree was showing.
      if (i == 1) RefreshAutoGuardGrid();
    });

  auto* lower = new QWidget(splitter);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  list1_ = new QListWidget(lower);
  list1_->setObjectName("List1");
  list1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list1_->setUniformItemSizes(true);
  lowerLayout->addWidget(list1_, 1);
  lblComments_ = new QLabel(lower);
  lblComments_->setObjectName("lblComments");
  lowerLayout->addWidget(lblComments_);
  auto* panel = new QWidget(lower);
  panel->setObjectName("picControls");
  // Needs list1_ in place, because checking the default of "List Nails By.." clears that list.
  // status1_ and progress_ are made further down, so the handlers fired by the defaults must end
  // at RunPreview's test for PrintSide 0; that is why no side is checked in advance.
  BuildOptions(panel);
  lowerLayout->addWidget(panel);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  auto* bottom = new QHBoxLayout;
  status1_ = new QLabel(this);
  status1_->setObjectName("StatusBar1");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->hide();
  bottom->addWidget(status1_, 1);
  bottom->addWidget(progress_, 1);
  layout->addLayout(bottom);

  // Two signals, because arrow keys arrive through currentRowChanged, while another click on the
  // current row arrives through itemClicked alone. A click on a different row runs PreviewClicked
  // twice, so it must stay harmless to repeat.
  connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) { PreviewClicked(row); });
  connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PreviewClicked(list1_->row(item)); });
  connect(dbAutoGuard_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    dbAutoGuard_->setCurrentCell(row, column);
    ShowNetList(row, column);
  });
  // Typing goes into the current cell with the net list following it (the list never takes the
  // focus); a move to another cell commits the typing.
  lstNets_->setFocusPolicy(Qt::NoFocus);
  // The loop at the end of the constructor may install this filter again; Qt then moves the one
  // already there instead of adding a second, so a key is handled once.
  dbAutoGuard_->installEventFilter(this);
  connect(dbAutoGuard_, &QTableWidget::currentCellChanged, this, [this](int, int, int oldRow, int oldColumn) {
    // The commit must come before the list is hidden: CommitTyping reads the list's visibility to
    // choose between the picked net and the typed text. The old cell is passed because the grid's
    // current cell is already the new one.
    if (typing_) CommitTyping(oldRow, oldColumn);
    lstNets_->hide();
  });
  connect(lstNets_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
    TakeNetPick(dbAutoGuard_->currentRow(), dbAutoGuard_->currentColumn());
  });
  connect(dbAutoGuard_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The same menu object serves the menu bar and the grid's context menu; it is found by the
    // object name given to it in BuildMenus.
    if (QMenu* menu = findChild<QMenu*>("mnuAutoGuard")) menu->popup(dbAutoGuard_->viewport()->mapToGlobal(at));
  });
  // The grid scrolls: the net list would stand off its cell.
  for (QScrollBar* bar : {dbAutoGuard_->verticalScrollBar(), dbAutoGuard_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { lstNets_->hide(); });
  // The program's long runs show their progress here and ask their own cancel questions.
  program_.showProgress = [this](bool show, const std::string& caption, int32_t maximum) {
    ShowProgress(show, caption, maximum);
  };
  // QProgressBar ignores a value outside its range, so a run that overshoots is held at the end
  // instead of leaving the bar where it was.
  program_.progressValue = [this](int32_t value) { progress_->setValue(std::clamp(value, 0, progress_->maximum())); };
  program_.continueShortsFind = [this] { return ContinueRun("Cancel the shorts find?", "Find Shorts"); };
  program_.clearKeyPressed = [this] { keyPressed_ = false; };
  program_.removeParallelPartsPlaceholder = [this] { tree_.RemoveParallelPartsPlaceholder(); };
  tree_.continueLoad = [this] { return ContinueRun("Cancel Load Nets?"); };
  tree_.loadProgress = [this](int32_t value, int32_t maximum) {
    // A negative value ends the load and hides the bar, a positive one moves it, and 0 starts it
    // with the given maximum.
    if (value < 0) return ShowProgress(false, "", 0);
    if (value > 0) return progress_->setValue(std::min(value, progress_->maximum()));
    // A key from before the load must not raise the cancel question at its first check.
    keyPressed_ = false;
    // At least 1, since ShowProgress takes 0 as "no maximum given" and would set 100.
    ShowProgress(true, "Loading nets. Press any key to cancel.", std::max(maximum, 1));
  };
  tree_.showNetPair = [this](int32_t a, int32_t b) {
    // The record holds a plain pointer; the shared pointer in board keeps the object alive for the
    // length of the call.
    if (auto board = program_.Board()) gsShowNetPair(NetPairRecord{board.get(), a, b, program_.MaxShortSep()});
  };
  tree_.showTestPoint = [this](int32_t setIndex) {
    if (selectTestPoint) selectTestPoint(setIndex);
  };

  // The window's Load event. A separation of 0 in the program's settings becomes 0.1 inch.
  if (SettingsData* settings = ProgramSettingsData(); settings && settings->maxShortSep == 0)
    settings->maxShortSep = 0.1f;
  // Any stored text but "False" counts as on, as does a missing setting.
  program_.SuppressLeadingZeros = FpwSetting("TakayaSuppressLeadingZeros", "True") != "False";
  // setChecked does not emit triggered, so showing the stored value does not write it back to the
  // settings.
  findChild<QAction*>("mnuOptions1")->setChecked(program_.SuppressLeadingZeros);
  double ohms = 100;
  // The negated test also catches a NaN, which fails every comparison. The upper limit lies below
  // the largest float (about 3.4e38), so the cast below stays finite. Text that does not parse, 0
  // and negative numbers all give 100.
  if (!platform::TryParseDouble(FpwSetting("TakayaMaxShortRes", "100"), ohms) || !(ohms > 0) || ohms > 3e38) ohms = 100;
  Program().flags.gMaxShortRes = static_cast<float>(ohms);
  mnuThreshold_->setText(FpwText(FpwThresholdCaption(static_cast<float>(ohms))));
  ShowStatusCounts();
  // Fills the combo for the time before a board is bound; SetCB and the Datum menu fill it again.
  SetDatumCombo();
  // The window sees every key before its controls (the tree, the preview list, the boxes).
  for (QWidget* child : findChildren<QWidget*>())
    if (child->window() == this && child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
  resize(820, 760);
}

// The body runs before the members and child widgets are destroyed, so the tree data has already
// let go of its window when they are torn down.
FlyingProbesWindow::~FlyingProbesWindow() { treeView_.SetWindow(nullptr); }

void FlyingProbesWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  // The object names matter beyond this method: findChild looks up "mnuOptions1" in the
  // constructor, and the grid's context menu is found the same way.
  auto add = [this](QMenu* menu, const char* caption, const char* name, bool checkable = false) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
  };
  QMenu* file = bar->addMenu("File");
  QAction* report = add(file->addMenu("Print"), "Parallel Parts Test Report", "mnuPrint");
  connect(report, &QAction::triggered, this, [this] {
    if (!program_.Board()) return;
    // The heading, the date and a blank line go in first; psListParallelPartsReport gets the same
    // vector for its own lines.
    std::vector<std::string> lines{program_.Board()->Name() + " Parallel Parts Test Report", gfTodayIsoDate(), ""};
    program_.psListParallelPartsReport(lines);
    GeneralReportWindow& viewer = frmGeneralPrint();
    viewer.NewReport();
    for (const std::string& line : lines) viewer.AddReportLine(line);
    viewer.ShowReport({});
    viewer.SetCaption("Parallel Parts Test Report");
    if (showReport) showReport();
  });
  QMenu* edit = bar->addMenu("Edit");
  QMenu* shorts = edit->addMenu("Shorts");
  QAction* sep = add(shorts, "Set Max Shorts Separation", "mnuShorts0");
  QAction* run = add(shorts, "Run Shorts", "mnuShorts1");
  shorts->addSeparator();
  QAction* clear = add(shorts, "Clear Shorts", "mnuShorts3");
  shorts->addSeparator();
  mnuThreshold_ = add(shorts, "Net To Net Resistance Threshold", "mnuShortsFilter0");
  QAction* exclude = add(shorts, "Exclude Shorts Tests Below Threshold", "mnuShortsFilter1", true);
  // Set before the handler is connected, so this mark does not reach ExcludeLowImpShorts; the
  // program's own start value has to agree with it.
  exclude->setChecked(true);
  connect(sep, &QAction::triggered, this, [this] {
    // Shown and typed in the display units, kept in inches.
    float value = 0;
    if (!gfInputValue(program_.MaxShortSep(), value, "Enter the Maximum Shorts Separation", 0.005f, 0.5f)) return;
    program_.SetMaxShortSep(value);
    // Shorts found with the old separation do not stand for the new one, so the find counts as not
    // run.
    program_.ShortsFound = false;
    ShowStatusCounts();
  });
  connect(run, &QAction::triggered, this, [this] {
    if (!program_.Board()) return QApplication::beep();
    // The find shows its own progress and asks its own question.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    program_.psFindShorts();
    QApplication::restoreOverrideCursor();
    // The rebuilt tree drops the parallel groups, and nothing but a listing brings them back.
    tree_.FillNetsTree();
    tree_.psListParallelParts();
    ShowStatusCounts();
  });
  connect(clear, &QAction::triggered, this, [this] {
    if (platform::MsgBox("Clear all the shorts?", platform::MsgBoxStyle::YesNo, "Edit Shorts") ==
        platform::MsgBoxResult::Yes)
      program_.psClearShorts();
  });
  connect(mnuThreshold_, &QAction::triggered, this, [this] {
    // The box offers the full value from gMaxShortRes, not the rounded one in the caption.
    const std::string answer = platform::InputBox("Enter the new threshold", "Shorts Filter Threshold",
                                                  platform::FormatSingle(Program().flags.gMaxShortRes));
    float ohms = 0;
    // An answer that is not accepted leaves the threshold, its caption and the setting as they
    // were. An accepted one goes to all three, and the constructor reads the setting back the next
    // time.
    if (!gfReadShortsThreshold(answer, ohms)) return;
    Program().flags.gMaxShortRes = ohms;
    mnuThreshold_->setText(FpwText(FpwThresholdCaption(ohms)));
    FpwSaveSetting("TakayaMaxShortRes", gfShortsThresholdSetting(ohms));
  });
  connect(exclude, &QAction::toggled, this, [this](bool on) { program_.ExcludeLowImpShorts = on; });
  edit->addSeparator();
  QAction* parallel = add(edit->addMenu("Parts"), "Run Parallel Parts Find", "mnuParts");
  QAction* tolerance = add(edit, "Default Tolerance", "mnuEdit3");
  connect(parallel, &QAction::triggered, this, [this] { OpenForm("frmParallelParts"); });
  connect(tolerance, &QAction::triggered, this, [this] { OpenForm("frmDefaults"); });
  QMenu* view = bar->addMenu("View");
  QAction* maxTap = add(view, "Find Max Tap Count", "mnuView0");
  view->addSeparator();
  QAction* goParts = add(view, "Go To Parts", "mnuView2");
  connect(maxTap, &QAction::triggered, this, [this] { tree_.psFindMaxTapCount(); });
  connect(goParts, &QAction::triggered, this, [this] {
    // The list holds at most kCA8PreviewLimit rows, so the first part line of a long program can
    // lie beyond its end; then nothing moves. Selecting the row also runs PreviewClicked for it.
    if (program_.FirstPartLine() > 0 && program_.FirstPartLine() < list1_->count())
      list1_->setCurrentRow(program_.FirstPartLine());
  });
  // The net-class patterns window; the power and ground lists follow the patterns at once.
  QAction* pwrGnd = add(bar->addMenu("Power/Ground"), "Edit Default List", "mnuPwrGnd0");
  connect(pwrGnd, &QAction::triggered, this, [this] {
    OpenForm("frmNetClass");
    program_.psBuildPowerGroundNets();
  });
  QAction* plateDatum = add(bar->addMenu("Datum"), "Set Probe Plate Datum", "mnuDatum0");
  connect(plateDatum, &QAction::triggered, this, [this] {
    if (runPlateDatumMenu) runPlateDatumMenu();
    // The plate datum may have been set or moved, so its coordinates are read again. This also
    // makes it the chosen origin, in place of an earlier pick.
    SetDatumCombo();
  });
  QMenu* options = bar->addMenu("Options");
  QAction* partNumber = add(options, "Use Part Number In Comment Field", "mnuOptions0", true);
  partNumber->setChecked(true);
  QAction* zeros = add(options, "Suppress Leading Zeros In Part Name", "mnuOptions1", true);
  connect(partNumber, &QAction::triggered, this, [this](bool on) { program_.UsePartNumberInComment = on; });
  // Connected to triggered, which a user's click emits and setChecked does not; with toggled,
  // loading the setting in the constructor would save it again.
  connect(zeros, &QAction::triggered, this, [this](bool on) {
    program_.SuppressLeadingZeros = on;
    FpwSaveSetting("TakayaSuppressLeadingZeros", on ? "True" : "False");
  });
  // Kept hidden and without an effect.
  add(options, "Minimum Shorts Resistance", "mnuOptions2")->setVisible(false);
  options->addSeparator();
  QMenu* guard = bar->addMenu("Auto Guard");
  guard->setObjectName("mnuAutoGuard");
  mnuListPowerGround_ = add(guard, "List Power And Ground Nets", "mnuAutoGuard0", true);
  mnuListPowerGround_->setChecked(true);
  mnuListAll_ = add(guard, "List All Nets", "mnuAutoGuard1", true);
  guard->addSeparator();
  QAction* del = add(guard, "Delete Auto Guard", "mnuAutoGuard3");
  // Both marks are set outright because a click on the entry already ticked would untick it; this
  // way exactly one of the two stays ticked.
  auto fill = [this](bool powerGround) {
    mnuListPowerGround_->setChecked(powerGround);
    mnuListAll_->setChecked(!powerGround);
    FillNetList(powerGround);
  };
  connect(mnuListPowerGround_, &QAction::triggered, this, [fill] { fill(true); });
  connect(mnuListAll_, &QAction::triggered, this, [fill] { fill(false); });
  connect(del, &QAction::triggered, this, [this] {
    program_.DeleteAutoGuardRow(dbAutoGuard_->currentRow());
    RefreshAutoGuardGrid();
  });
}

// Most choices are stored in program_ as they change, while the Include boxes and the report type
// are read by RunProgram at the start of each run. No Duplicates, Bottom Flip, Datum As Origin and
// the probe speeds do not run the preview again: they are stored for the next run.
void FlyingProbesWindow::BuildOptions(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  auto group = [panel](const char* title) {
    auto* box = new QGroupBox(title, panel);
    new QVBoxLayout(box);
    return box;
  };
  QGroupBox* side = group("Side");
  const char* sides[] = {"Top", "Bottom"};
  for (int i = 0; i < 2; ++i) {
    optSide_[i] = FpwRadio(side, "optSide", i, sides[i]);
    side->layout()->addWidget(optSide_[i]);
    // A click on the side already chosen runs the preview again.
    connect(optSide_[i], &QRadioButton::clicked, this, [this, i] {
      // Top is 1 and Bottom is 2; 0 stands for no side chosen, which stops both RunPreview and
      // Print.
      program_.PrintSide = static_cast<int16_t>(i + 1);
      RunPreview();
    });
  }
  QGroupBox* include = group("Include");
  const char* includes[] = {"Shorts", "Opens", "Parts"};
  for (int i = 0; i < 3; ++i) {
    chkInclude_[i] = new QCheckBox(includes[i], include);
    chkInclude_[i]->setObjectName(QString("chkInclude") + QString::number(i));
    chkInclude_[i]->setChecked(true);
    include->layout()->addWidget(chkInclude_[i]);
    connect(chkInclude_[i], &QCheckBox::toggled, this, [this] { RunPreview(); });
  }
  QGroupBox* opens = group("Opens Algorithm");
  const char* algorithms[] = {"All Combinations", "Walking (1-2,2-3..)"};
  for (int i = 0; i < 2; ++i) {
    optOpens_[i] = FpwRadio(opens, "optOpens", i, algorithms[i]);
    opens->layout()->addWidget(optOpens_[i]);
    connect(optOpens_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      program_.OpensAlgorithm = static_cast<int16_t>(i);
      RunPreview();
    });
  }
  optOpens_[0]->setChecked(true);
  QGroupBox* report = group("Report");
  const char* reports[] = {"Standard", "Untested Parts"};
  for (int i = 0; i < 2; ++i) {
    optReport_[i] = FpwRadio(report, "optReport", i, reports[i]);
    report->layout()->addWidget(optReport_[i]);
    // Nothing is stored here: RunProgram asks the second button directly whether the untested
    // parts report is wanted.
    connect(optReport_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) RunPreview();
    });
  }
  optReport_[0]->setChecked(true);
  QGroupBox* nails = group("List Nails By..");
  const char* nailKinds[] = {"Index", "Number"};
  for (int i = 0; i < 2; ++i) {
    optNailNumber_[i] = FpwRadio(nails, "optNailNumber", i, nailKinds[i]);
    nails->layout()->addWidget(optNailNumber_[i]);
    connect(optNailNumber_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      program_.ListNailsBy = static_cast<int16_t>(i);
      // Emptied first, so lines with the old nail numbering do not stay on show during the run, or
      // when RunPreview returns because no side is chosen.
      list1_->clear();
      RunPreview();
    });
  }
  optNailNumber_[0]->setChecked(true);
  QGroupBox* noDup = group("No Duplicates");
  for (int i = 0; i < 2; ++i) {
    optNoDuplicates_[i] = FpwRadio(noDup, "optNoDuplicates", i, sides[i]);
    noDup->layout()->addWidget(optNoDuplicates_[i]);
    connect(optNoDuplicates_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) program_.NoDuplicatesSide = static_cast<int16_t>(i + 1);
    });
  }
  QGroupBox* flip = group("Bottom Flip");
  const char* flips[] = {"Horizontal", "Vertical", "None"};
  for (int i = 0; i < 3; ++i) {
    optFlip_[i] = FpwRadio(flip, "optFlip", i, flips[i]);
    flip->layout()->addWidget(optFlip_[i]);
    connect(optFlip_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) program_.BottomFlipChoice = static_cast<int16_t>(i);
    });
  }
  optFlip_[0]->setChecked(true);
  QGroupBox* origin = group("Origin");
  cmbOrigin_ = new QComboBox(origin);
  cmbOrigin_->setObjectName("cmbOrigin");
  cmbOrigin_->addItem("(0,0)", 1);
  origin->layout()->addWidget(cmbOrigin_);
  // activated fires for a user's pick and not for clear or setCurrentIndex, so SetDatumCombo can
  // rebuild the list without starting a preview run.
  connect(cmbOrigin_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    // The kind is kept with the item because its row varies: with no board bound, the probe plate
    // datum sits in row 1, where the board datum is otherwise, and still has kind 3.
    const int kind = cmbOrigin_->itemData(index).toInt();
    auto board = program_.Board();
    if (kind == 1) program_.OriginX = program_.OriginY = 0;
    if (kind == 2 && board) program_.OriginX = board->XDatum(), program_.OriginY = board->YDatum();
    if (kind == 3 && datumMarker) datumMarker(program_.OriginX, program_.OriginY);
    RunPreview();
  });
  chkOrigin_ = new QCheckBox("Datum As Origin", origin);
  chkOrigin_->setObjectName("chkOrigin");
  origin->layout()->addWidget(chkOrigin_);
  connect(chkOrigin_, &QCheckBox::toggled, this, [this](bool on) { program_.DatumAsOrigin = on; });
  chkNoPop_ = new QCheckBox("Include Non Populated Parts", origin);
  chkNoPop_->setObjectName("chkNoPop");
  chkNoPop_->setChecked(true);
  origin->layout()->addWidget(chkNoPop_);
  connect(chkNoPop_, &QCheckBox::toggled, this, [this](bool on) {
    program_.IncludeNonPop = on;
    RunPreview();
  });
  QGroupBox* speed = group("Probe Speed");
  const char* speedNames[] = {"Pad", "Part"};
  for (int i = 0; i < 2; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(speedNames[i], speed));
    txtProbeSpeed_[i] = new QLineEdit(QString::number(program_.ProbeSpeed[i]), speed);
    txtProbeSpeed_[i]->setObjectName(QString("txtProbeSpeed") + QString::number(i));
    row->addWidget(txtProbeSpeed_[i]);
    // The cast holds because group() gives each box a QVBoxLayout; the base QLayout has no
    // addLayout.
    static_cast<QVBoxLayout*>(speed->layout())->addLayout(row);
    connect(txtProbeSpeed_[i], &QLineEdit::editingFinished, this, [this, i] {
      // Rounded before the range test: "15.4" becomes 15 and is accepted, "15.6" becomes 16 and is
      // refused, which puts the stored speed back in the box.
      const double value = platform::RoundHalfEven(platform::LeadingNumber(txtProbeSpeed_[i]->text().toStdString()));
      if (value < 0 || value > 15) {
        platform::MsgBox("Enter a probe speed between 0 and 15!", platform::MsgBoxStyle::OK, "Edit Probe Speed");
        txtProbeSpeed_[i]->setText(QString::number(program_.ProbeSpeed[i]));
        return;
      }
      program_.ProbeSpeed[i] = static_cast<int32_t>(value);
    });
  }
  QGroupBox* print = group("Print");
  chkToFile_ = new QCheckBox("To File", print);
  chkToFile_->setObjectName("chkToFile");
  chkToFile_->setChecked(true);
  cmdPrint_ = new QPushButton("Print", print);
  cmdPrint_->setObjectName("cmdPrint");
  print->layout()->addWidget(chkToFile_);
  print->layout()->addWidget(cmdPrint_);
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  QGroupBox* boxes[] = {side, include, opens, report, nails, noDup, flip, origin, speed, print};
  // Ten boxes in two rows of five: speed, at index 8, goes to row 1, column 3. The loop's limit
  // has to match the array.
  for (int i = 0; i < 10; ++i) grid->addWidget(boxes[i], i / 5, i % 5);
}

// Without a board nothing happens and the one bound before stays. The nets tree is filled by the
// callback given to program_.SetCB, at the point that call chooses; the tree's own load progress
// then takes over the bar and caption.
void FlyingProbesWindow::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  if (!board) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A maximum of 0 gives the bar a range of 100, which suits the percentages reported below.
  ShowProgress(true, "Initializing Circuit Board", 0);
  // A key pressed while the board is set up skips the parallel parts listing, the slow step.
  Program().window.lastKeyCode = 0;
  keyPressed_ = false;
  SetDatumCombo();
  program_.SetCB(
      board,
      [this](int32_t percent) {
        progress_->setValue(percent);
        Checkpoint();
      },
      [this] { tree_.FillNetsTree(); });
  // The first filling ran while program_ had not been given this board; only now can the combo
  // show its datum and take it over as the origin.
  SetDatumCombo();
  // The net list gets the power and ground nets again; the menu keeps the user's mark.
  FillNetList(true);
  RefreshAutoGuardGrid();
  // Lets in the keys still waiting, so that one pressed at the last moment counts in the test
  // below.
  Checkpoint();
  // lastKeyCode is tested and not keyPressed_, because ContinueRun clears the latter after its
  // question. A key that raised "Cancel Load Nets?" therefore skips this listing even when the
  // answer was No.
  if (Program().window.lastKeyCode == 0) tree_.psListParallelParts();
  // Otherwise the key that skipped the listing would raise a cancel question in the next run.
  keyPressed_ = false;
  QApplication::restoreOverrideCursor();
  ShowProgress(false, "", 0);
}

// The caption shares status1_ with the counts, so hiding the bar also writes the counts back over
// it. Callers that pass a maximum of 0 or less get a range of 100.
void FlyingProbesWindow::ShowProgress(bool show, const std::string& caption, int32_t maximum) {
  if (!show) {
    progress_->hide();
    ShowStatusCounts();
    return;
  }
  progress_->setMaximum(maximum > 0 ? maximum : 100);
  progress_->setValue(0);
  progress_->show();
  status1_->setText(FpwText(caption));
  // Painted at once, since the caller usually goes straight into long work and may not return to
  // the event loop for some time.
  status1_->repaint();
  progress_->repaint();
}

void FlyingProbesWindow::Checkpoint() {
  if (onLine) onLine();
  // This is what lets a key press arrive during a run. Other waiting events are handled too, so a
  // handler of this window can run before the call returns, and the caller must allow for state
  // that changed meanwhile.
  QCoreApplication::processEvents();
}

// The hook returns true when it has opened the form; no hook, or false, leads to the message.
void FlyingProbesWindow::OpenForm(const std::string& form) {
  if (openForm && openForm(form)) return;
  platform::MsgBox("Not available in this version", platform::MsgBoxStyle::OK, kFpwTitle);
}

// Rebuilds the choices and also chooses: the probe plate datum if there is one, else the board's
// datum, else (0,0). An earlier pick by the user is lost. For the first two the program's origin
// is set along with the combo; with neither, OriginX and OriginY keep their values.
void FlyingProbesWindow::SetDatumCombo() {
  cmbOrigin_->clear();
  cmbOrigin_->addItem("(0,0)", 1);
  auto board = program_.Board();
  if (board)
    cmbOrigin_->addItem(FpwText("CB Datum (" + platform::FormatSingle(board->XDatum()) + ", " +
                                platform::FormatSingle(board->YDatum()) + ")"),
                        2);
  float x = 0, y = 0;
  // The marker is read into locals, so a hook that returns false does not touch the program's
  // origin.
  if (datumMarker && datumMarker(x, y)) {
    cmbOrigin_->addItem(FpwText("Probe Plate Datum (" + platform::FormatSingle(x) + ", " + platform::FormatSingle(y) + ")"), 3);
    cmbOrigin_->setCurrentIndex(cmbOrigin_->count() - 1);
    program_.OriginX = x, program_.OriginY = y;
  } else if (!board) {
    cmbOrigin_->setCurrentIndex(0);
  } else {
    // Row 1 is the board datum here, because (0,0) is in row 0 and no plate entry was added.
    cmbOrigin_->setCurrentIndex(1);
    program_.OriginX = board->XDatum(), program_.OriginY = board->YDatum();
  }
}

void FlyingProbesWindow::FillNetList(bool powerAndGroundOnly) {
  lstNets_->clear();
  for (const CA8NetListEntry& e : program_.psFillNetList(powerAndGroundOnly)) {
    auto* item = new QListWidgetItem(FpwText(e.name), lstNets_);
    // The net's ID travels with its name; TakeNetPick reads it back, so the pick does not depend
    // on looking the name up again.
    item->setData(Qt::UserRole, e.netID);
  }
}

// Returns true to go on and false to stop. No key means go on without asking. The wording decides
// what an answer means: Yes to "Cancel Load Nets?" gives false, Yes to "Continue Printing Report?"
// gives true, and No gives the reverse of each. The texts are compared with those the callers
// pass, so a question reworded at its caller must be reworded here as well.
bool FlyingProbesWindow::ContinueRun(const char* question, const char* title) {
  Checkpoint();
  if (!keyPressed_) return true;
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes) {
    // Cleared on both answers, so one key press asks one question.
    keyPressed_ = false;
    return std::string(question) != "Cancel the shorts find?" && std::string(question) != "Cancel Load Nets?"
               ? true
               : false;
  }
  keyPressed_ = false;
  // "Continue Printing Report?" No stops; "Cancel ...?" No goes on.
  return std::string(question) != "Continue Printing Report?";
}

// One run of the program into lines, shared by the preview, the file and the printer. Returns what
// PrintCA8Report returns; Print takes false as a cancelled run.
bool FlyingProbesWindow::RunProgram(CA8Lines& lines) {
  program_.IncludeShorts = chkInclude_[0]->isChecked();
  program_.IncludeOpens = chkInclude_[1]->isChecked();
  program_.IncludeParts = chkInclude_[2]->isChecked();
  program_.UntestedPartsReport = optReport_[1]->isChecked();
  // Remembers whether the question led to a shorts find, since the tree then has to be filled
  // again after the report.
  bool shortsFindRun = false;
  program_.askRunShorts = [this, &shortsFindRun] {
    shortsFindRun = platform::MsgBox("The shorts search has not been run!  Run now?", platform::MsgBoxStyle::YesNo,
                                     "") == platform::MsgBoxResult::Yes;
    return shortsFindRun;
  };
  program_.continueRun = [this] { return ContinueRun("Continue Printing Report?"); };
  program_.runProgress = [this](int32_t value) {
    // The run's first step, 1, opens the bar with a range of 10; later steps just move it.
    if (value == 1) ShowProgress(true, "Printing Report (Press any key to cancel)", 10);
    progress_->setValue(value);
  };
  // Keys pressed before the run must not cancel it.
  keyPressed_ = false;
  // PrintCA8Report can switch IncludeShorts off when the user declines the find; comparing with
  // this value afterwards shows that it did.
  const bool shortsBefore = program_.IncludeShorts;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool done = program_.PrintCA8Report(lines);
  QApplication::restoreOverrideCursor();
  // Taken off here so that nothing after this run can open the bar again through it.
  program_.runProgress = nullptr;
  // A run that reported no progress did not open the bar, so there is nothing to close.
  if (progress_->isVisible()) ShowProgress(false, "", 0);
  // "No" to the shorts question unticks "Shorts" for this and later runs, through the box's own
  // handler: the preview is written again without short steps, also after a run to a file or the
  // printer (that run's hooks are done with, so the second run sets its own).
  if (shortsBefore && !program_.IncludeShorts) chkInclude_[0]->setChecked(false);
  // The tree shows the candidates of the find the question ran, and the parallel groups again.
  if (shortsFindRun) tree_.FillNetsTree(), tree_.psListParallelParts();
  return done;
}

// The result of the run is not tested, so after a cancelled run the list shows whatever lines
// preview_ holds. Each list row has the same index as its line in preview_, which PreviewClicked
// relies on.
void FlyingProbesWindow::RunPreview() {
  if (program_.PrintSide == 0) return;
  RunProgram(preview_);
  list1_->setUpdatesEnabled(false);
  list1_->clear();
  // The limit applies to the list widget alone; preview_ keeps the full set of lines.
  for (size_t i = 0; i < preview_.lines.size() && i < kCA8PreviewLimit; ++i) list1_->addItem(FpwText(preview_.lines[i]));
  list1_->setUpdatesEnabled(true);
  ShowStatusCounts();
}

// For a file, the name and the overwrite question come first, then the run, and the file is opened
// last. The whole program is held in memory until then, so a cancelled run leaves an existing file
// untouched.
void FlyingProbesWindow::Print() {
  if (chkToFile_->isChecked()) {
    std::string title;
    const std::string path = askFileName ? askFileName("ca8")
                                         : gfShowFileDialog(printDialog_, "Save CA8 Report To File", "ca8", title, "",
                                                            "", true, false);
    // The dialog never asks; the program's own question does, and No is a cancel.
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    if (program_.PrintSide == 0) {
      platform::MsgBox("Choose the side to program first; " + path + " was not changed.", platform::MsgBoxStyle::OK,
                       kFpwTitle);
      return;
    }
    CA8Lines lines;
    lines.target = CA8Lines::kFile;
    if (!RunProgram(lines)) {
      platform::MsgBox("The program was cancelled; " + path + " was not changed.", platform::MsgBoxStyle::OK,
                       kFpwTitle);
      return;
    }
    try {
      // Nothing counts as written until Commit; an exception before it goes to the handler below,
      // which reports that the old file is kept.
      platform::FileTextWriter file(path);
      for (size_t i = 0; i < lines.lines.size(); ++i)
        if (static_cast<int32_t>(i) != lines.previewOnlyLine) file.Write(lines.lines[i] + "\r\n");
      file.Commit();
    } catch (const std::exception& e) {
      platform::MsgBox("Error writing " + path + ": " + e.what() + "; the old file is kept.", platform::MsgBoxStyle::OK,
                       kFpwTitle);
    }
    return;
  }
  if (program_.PrintSide == 0) return;
  // The lines go to the system's printer.
  CA8Lines lines;
  lines.target = CA8Lines::kPrinter;
  if (!RunProgram(lines)) return;
  QPrinter printer;
  QPainter painter(&printer);
  // The painter is not active when the print job could not be started; the run is then dropped
  // without a message.
  if (!painter.isActive()) return;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  painter.setFont(font);
  const int step = painter.fontMetrics().lineSpacing();
  int y = step;
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    // The line meant for the preview alone is left out, as it is in the file.
    if (static_cast<int32_t>(i) == lines.previewOnlyLine) continue;
    // y is the baseline of the next line. With a page 1000 high and a step of 20, lines stand at
    // 20 to 980, 49 in all; at 1000 a new page starts and y goes back to 20.
    if (y > painter.viewport().height() - step) printer.newPage(), y = step;
    painter.drawText(0, y, FpwText(lines.lines[i]));
    y += step;
  }
  painter.end();  // ends the print job
}

// The number stored with the line decides what is shown: 1 or more is a nail or a part, -1 a pair
// of nets, -2 a single net; other values just show the note. Lines, notes and numbers are parallel
// vectors with one index.
void FlyingProbesWindow::PreviewClicked(int row) {
  if (row < 0 || static_cast<size_t>(row) >= preview_.lines.size()) return;
  lblComments_->setText(FpwText(preview_.notes[static_cast<size_t>(row)]));
  const int32_t n = preview_.itemData[static_cast<size_t>(row)];
  const std::string& text = preview_.lines[static_cast<size_t>(row)];
  auto board = program_.Board();
  if (!board) return;
  if (n >= 1) {
    // Nail and part lines both carry positive numbers, so the text settles which it is: a nail
    // line contains its own reference followed by a colon. The first character of NailRef's result
    // is dropped for the search, so it must not be empty, also when n is a part's number.
    const std::string ref = program_.NailRef(n).substr(1) + ":";
    if (text.find(ref) != std::string::npos && n <= program_.TPCount()) {
      if (selectTestPoint) selectTestPoint(program_.SetIndex(n));
    } else if (selectPart) {
      selectPart(n);
    }
    return;
  }
  if (n == -1 || n == -2) {
    // The nail references after "* R".
    const size_t at = text.find("* R");
    if (at == std::string::npos) return;
    std::vector<int32_t> refs;
    // Reads up to two references, each an N or n with its digits up to the next space. From "* R
    // N12 N7" the first pass takes "12" and continues at the space, the second takes "7" and finds
    // no further space, which ends the loop.
    for (size_t pos = at + 3; refs.size() < 2;) {
      pos = text.find_first_of("Nn", pos);
      if (pos == std::string::npos) break;
      const size_t end = text.find(' ', pos);
      refs.push_back(static_cast<int32_t>(platform::LeadingNumber(text.substr(pos + 1, end == std::string::npos ? end : end - pos - 1))));
      if (end == std::string::npos) break;
      pos = end;
    }
    if (refs.empty()) return;
    const int32_t first = program_.pfNailNetID(refs[0]);
    // A line with a single reference leaves the second net at 0.
    const int32_t second = refs.size() > 1 ? program_.pfNailNetID(refs[1]) : 0;
    if (n == -1)
      gsShowNetPair(NetPairRecord{board.get(), first, second, program_.MaxShortSep()});
    else if (board->Nets()->LookUpID(first))
      gsSetCurrentNetByID(board.get(), first);
  }
}

// One row more than the program has: the empty last row is where a new pair is entered. Every cell
// gets a new item and the old one is deleted, so item pointers must not be kept across this call.
void FlyingProbesWindow::RefreshAutoGuardGrid() {
  const auto& rows = program_.AutoGuardRows;
  dbAutoGuard_->setRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r <= rows.size(); ++r) {
    const AutoGuardRow row = r < rows.size() ? rows[r] : AutoGuardRow();
    dbAutoGuard_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(FpwText(row.netName)));
    dbAutoGuard_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(FpwText(row.guardName)));
  }
}

void FlyingProbesWindow::ShowNetList(int row, int column) {
  const QTableWidgetItem* item = dbAutoGuard_->item(row, column);
  // A cell without an item gives an empty rectangle, which puts the list just below the header.
  const QRect cell = item ? dbAutoGuard_->visualItemRect(item) : QRect();
  // Cell positions are relative to the viewport, while the list is a child of the grid itself; the
  // row header's width, and below it the column header's height, make up the difference.
  const int left = dbAutoGuard_->columnViewportPosition(column) + dbAutoGuard_->verticalHeader()->width();
  lstNets_->setGeometry(left, cell.bottom() + dbAutoGuard_->horizontalHeader()->height(), 200, 120);
  lstNets_->show();
  lstNets_->raise();
}

void FlyingProbesWindow::NetListTypeAhead(const std::string& text) {
  std::vector<CA8NetListEntry> entries;
  // The entries are passed for matching by name, so their IDs are left at 0; the real ones stay
  // with the list items.
  for (int i = 0; i < lstNets_->count(); ++i) entries.push_back({lstNets_->item(i)->text().toStdString(), 0});
  const int32_t found = gfNetListTypeAhead(entries, text);
  // With no match the earlier selection stays, and a commit with the list open would take that
  // entry.
  if (found < 0) return;
  lstNets_->setEnabled(false);
  lstNets_->setCurrentRow(found);
  lstNets_->setEnabled(true);
}

// Ends the typing in the given cell in one of two ways. With the list open, its selected net is
// taken: "GN" followed by Enter gives the matched entry. If Esc closed the list first, the cell
// gets "GN" as plain text.
void FlyingProbesWindow::CommitTyping(int row, int column) {
  typing_ = false;
  // The grid reports -1 as the old cell when there was none before.
  if (row < 0 || column < 0) return;
  if (lstNets_->isVisible()) return TakeNetPick(row, column);
  // The list was closed: only the shown name changes, the row's IDs (what the project stores) stay.
  program_.psTakeNetPick(row, column, typed_, nullptr);
  RefreshAutoGuardGrid();
}

// Returning true keeps the key from the control. Each watched control's key goes through WindowKey
// first; what that leaves is passed on, except in the auto guard grid, where it may be typing.
bool FlyingProbesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The window's controls: the key is the window's before the control has it.
  if (watched != this && WindowKey(key)) return true;
  if (watched != dbAutoGuard_) return false;
  const int row = dbAutoGuard_->currentRow(), column = dbAutoGuard_->currentColumn();
  if (row < 0 || column < 0 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QString text = key->text();
  // Plain ASCII only, so each key adds one byte to typed_ and Backspace can take off exactly one.
  const bool printable = text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 126;
  if (printable || (key->key() == Qt::Key_Backspace && typing_)) {
    // The first key starts from an empty text: it replaces the cell's content and does not add to
    // it. Backspace alone does not start typing.
    if (!typing_) {
      typing_ = true;
      typed_.clear();
      ShowNetList(row, column);
    }
    if (printable)
      typed_ += text.toStdString();
    else if (!typed_.empty())
      typed_.pop_back();
    if (QTableWidgetItem* item = dbAutoGuard_->item(row, column)) item->setText(FpwText(typed_));
    // A space is added to the text without moving the list's selection.
    if (lstNets_->isVisible() && text != " ") NetListTypeAhead(typed_);
    return true;
  }
  if (key->key() == Qt::Key_Escape && lstNets_->isVisible()) {
    lstNets_->hide();
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && typing_) {
    CommitTyping(row, column);
    // The commit rebuilds the grid's items, so the cell is made current again.
    dbAutoGuard_->setCurrentCell(row, column);
    return true;
  }
  return false;
}

// Stores the list's current net in the given cell, or an empty name when nothing is selected, and
// marks the project as changed.
void FlyingProbesWindow::TakeNetPick(int row, int column) {
  // Cleared before the grid is rebuilt: a change of the current cell during that would otherwise
  // start a second commit from the currentCellChanged handler.
  typing_ = false;
  // The grid's first visible row and current cell as they are now: a move to another cell that
  // commits the pick (the cell `row`, `column`) goes on to its new cell.
  const int top = dbAutoGuard_->verticalScrollBar()->value();
  const int currentRow = dbAutoGuard_->currentRow(), currentColumn = dbAutoGuard_->currentColumn();
  QListWidgetItem* item = lstNets_->currentItem();
  CA8NetListEntry picked;
  if (item) picked = {item->text().toStdString(), item->data(Qt::UserRole).toInt()};
  program_.psTakeNetPick(row, column, item ? picked.name : std::string(), item ? &picked : nullptr);
  lstNets_->hide();
  CurrentSession().SetProjectChanged(true);
  RefreshAutoGuardGrid();
  // Rebuilding the rows can scroll the grid, so the first visible row is put back.
  dbAutoGuard_->verticalScrollBar()->setValue(top);
  if (currentRow >= 0 && currentColumn >= 0 &&
      (dbAutoGuard_->currentRow() != currentRow || dbAutoGuard_->currentColumn() != currentColumn))
    dbAutoGuard_->setCurrentCell(currentRow, currentColumn);
}

// Writes both status lines from the program's counters. status1_ also carries the progress
// caption, which this overwrites.
void FlyingProbesWindow::ShowStatusCounts() {
  status1_->setText(FpwText("Short Sep: " + platform::FormatSingle(program_.MaxShortSep()) + "    Shorts: " +
                            std::to_string(program_.ShortsTotal()) + "    Max Taps: " +
                            std::to_string(program_.MaxTapCount()) + "    Opens: " +
                            std::to_string(program_.OpenStepCount())));
  status2_->setText(FpwText("Shorts Steps: " + std::to_string(program_.ShortStepCount()) + "    Parts Steps: " +
                            std::to_string(program_.PartStepCount()) + "    Duplicates: " +
                            std::to_string(program_.DuplicateCount())));
}

// Returns true when the key is used up here. Ctrl keys and the Esc that closes the net list return
// before the key is recorded, so they do not raise a cancel question in a run.
bool FlyingProbesWindow::WindowKey(QKeyEvent* event) {
  // Ctrl (alone or with a key) gives the focus back to the board view.
  Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  // On the press of Ctrl itself the modifiers may not include it yet, so it is added. The
  // comparison is exact: Ctrl with Shift or Alt goes on as an ordinary key.
  if (event->key() == Qt::Key_Control) held |= Qt::ControlModifier;
  if (held == Qt::ControlModifier) {
    if (focusBoardView) focusBoardView();
    return true;
  }
  if (lstNets_->isVisible() && event->key() == Qt::Key_Escape) {
    lstNets_->hide();
    return true;
  }
  // The program's last key is a virtual-key number (27 for Esc stops a running compare).
  Program().window.lastKeyCode = platform::VirtualKeyOf(event->key());
  // ContinueRun looks at this at its next check. The key still goes on to its control, because the
  // result is false.
  keyPressed_ = true;
  return false;
}

void FlyingProbesWindow::keyPressEvent(QKeyEvent* event) {
  // Keys pressed with no control focused, or passed up by one (seen again: the same values).
  if (WindowKey(event)) return event->accept();
  QWidget::keyPressEvent(event);
}

void FlyingProbesWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A resize puts the bar back at 40 % of the height; a dragged position is not kept.
  if (isMinimized() || !splitter_) return;
  const int height = splitter_->height();
  // The second part is the remainder, so the two add up to the full height: 701 gives 280 and 421.
  splitter_->setSizes({height * 2 / 5, height - height * 2 / 5});
}

// The auto guard rows are saved while the board is still bound, and both of its current nets are
// cleared, so no pick made from this window stays current on the board.
void FlyingProbesWindow::closeEvent(QCloseEvent* event) {
  if (auto board = program_.Board()) {
    program_.psSaveAutoGuard();
    if (auto nets = board->Nets()) nets->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr), nets->SetCurrent(qsb::qviWhichNet::qvNet2, nullptr);
  }
  gsForgetTiledForm(objectName().toStdString(), true);
  QWidget::closeEvent(event);
}

}  // namespace qx
