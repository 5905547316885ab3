/*
 * Shows the report form's logic in Qt controls: choices made in the widgets go into form_, and the
 * Show methods copy its page model back to the screen. A tree click or the Print button starts a
 * run, and form_ reports progress through a callback that also handles pending events. Clicks,
 * closing and model changes can therefore arrive in the middle of a run; running_ makes the window
 * drop them or hold them until AfterRun. settingOptions_ plays a similar part for the options,
 * keeping values written by ShowOptions from being taken for the user's choices.
 */
#include "app/reports/qt/reports_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>

#include "app/base/array_sorts.h"
#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/reports/qt/fixedsys_font.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/surface.h"

namespace qx {
namespace {

QString ReportsQt(const std::string& text) { return QString::fromStdString(text); }

// The window's limits in twips, at 15 twips a pixel: its least width, the tree's least width and
// how near a splitter comes to the window's edges.
constexpr int kReportsMinWidthPx = 3000 / 15;
constexpr int kReportsTreeMinWidthPx = 1500 / 15;
constexpr int kReportsSplitterEdgePx = 500 / 15;

}  // namespace

ReportsWindow::ReportsWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("frmReports");
  setWindowTitle(frmReports::kCaption);
  BuildWidgets();
  // Handling events here keeps the window painting during a long report, but it also lets user
  // input and model changes in before the run has ended. This is why running_ must be set before a
  // run starts.
  form_.page.progressChanged = [this] {
    ShowStatus();
    QApplication::processEvents();
  };
  form_.tvReports.events.Click = [this](const platform::TreeNode& node) {
    if (!running_) ClickNode(node.Key());
  };
  // The first load needs the widgets to exist, since it fills the options, preview and status
  // controls.
  Reload();
  // The tree follows the model: a new or closed project rebuilds it, so no gone board stays.
  modelFollower_ = CurrentSession().ModelChanged.Connect([this] {
    // Rebuilding at once would change the tree and the page under the report being written, so the
    // request is only noted and AfterRun carries it out. Several changes during one run lead to a
    // single reload.
    if (running_) {
      reloadAfterRun_ = true;
    } else {
      Reload();
    }
  });
  resize(900, 640);
}

// The tree's handler captures this window, so it is dropped before the form unloads. tree_ is
// declared after form_ and is thus destroyed first, while the form's tree model it was built on
// still exists.
ReportsWindow::~ReportsWindow() {
  form_.tvReports.events = {};
  form_.Unload();
}

// Loads the form from the current session and refreshes the controls. The old preview lines are
// cleared because they describe the model as it was before.
void ReportsWindow::Reload() {
  float x = 0, y = 0;
  bool datum = false;
  try {
    datum = MainView().Marker(qsb::qviWhichMarker::qvMarkerDatum, &x, &y);
  } catch (const std::exception&) {
    // A view that cannot give its datum marker counts as having none; the reload goes on without
    // it.
    datum = false;
  }
  // Null pointers tell the form that there is no datum, which a position of 0, 0 could not do.
  form_.Load(CurrentSession().System(), datum ? &x : nullptr, datum ? &y : nullptr);
  form_.page.preview.clear();
  ShowOptions();
  ShowPreview();
  ShowStatus();
}

void ReportsWindow::BuildWidgets() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildMenus(*layout);

  auto* vertical = new QSplitter(Qt::Vertical, this);
  vertical->setObjectName("imgHSplitter");
  auto* top = new QSplitter(Qt::Horizontal, vertical);
  top->setObjectName("imgSplitter");
  tree_ = std::make_unique<platform::QtTreeView>(form_.tvReports, top);
  tree_->View()->setObjectName("tvReports");

  // Right of the vertical splitter above the horizontal one: the tree's free room.
  auto* treeRoom = new QWidget(top);
  treeRoom->setObjectName("picSplitter");
  top->setStretchFactor(0, 0);
  top->setStretchFactor(1, 1);
  // The option panel lies along the bottom, right above the status bar.
  auto* options = new QWidget(this);
  options->setObjectName("picPrint");
  auto* grid = new QGridLayout(options);
  auto* decimals = new QGroupBox("Decimals", options);
  auto* decimalsRow = new QHBoxLayout(decimals);
  // Button i stands for i + 3 decimals, so the three buttons offer 3, 4 and 5; ShowOptions does
  // the reverse.
  for (int i = 0; i < 3; ++i) {
    decimals_[i] = new QRadioButton(QString::number(i + 3), decimals);
    decimals_[i]->setObjectName(QString("optDecimals%1").arg(i));
    decimalsRow->addWidget(decimals_[i]);
    // Choosing another button emits toggled twice, once for the button going off and once for the
    // one going on. Only the latter sets the value.
    connect(decimals_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on && !settingOptions_) form_.SetDecimals(static_cast<int16_t>(i + 3));
    });
  }
  auto* sorts = new QGroupBox("Sort Probes By..", options);
  auto* sortColumn = new QVBoxLayout(sorts);
  const char* sortCaptions[] = {"Probe Number", "Net Name", "Location"};
  byLocation_ = new QComboBox(sorts);
  byLocation_->setObjectName("cmbByLocation");
  platform::ComboBox orders;
  gsFillSortOrderCombo(orders);
  for (int32_t i = 0; i < orders.ListCount(); ++i) byLocation_->addItem(ReportsQt(orders.List(i)));
  for (int i = 0; i < 3; ++i) {
    sorts_[i] = new QRadioButton(sortCaptions[i], sorts);
    sorts_[i]->setObjectName(QString("optTPSort%1").arg(i));
    sortColumn->addWidget(sorts_[i]);
    // The form decides whether the location order applies, so the combo box's enabled state is
    // read back after the sort has been set.
    connect(sorts_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on || settingOptions_) return;
      form_.SetProbeSortOption(i, byLocation_->currentIndex());
      byLocation_->setEnabled(form_.locationEnabled);
    });
  }
  sortColumn->addWidget(byLocation_);
  // Option 2 is the "Location" button. A change of order matters only while that sort is on, which
  // locationEnabled tells.
  connect(byLocation_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!settingOptions_ && form_.locationEnabled) form_.SetProbeSortOption(2, index);
  });
  auto makeCheck = [options](const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, options);
    box->setObjectName(name);
    return box;
  };
  includeTitle_ = makeCheck("chkIncludeTitle", "Include Header");
  allBoards_ = makeCheck("chkAllCBs", "All Circuit Boards");
  includeNoConnect_ = makeCheck("chkIncludeNoConnect", "Include No Connect");
  appendTooling_ = makeCheck("chkAppendTooling", "Append Tooling ");
  printToFile_ = makeCheck("chkPrintToFile", "Print To File");
  auto* originBox = new QGroupBox("Report Origin", options);
  auto* originRow = new QHBoxLayout(originBox);
  origin_ = new QComboBox(originBox);
  origin_->setObjectName("cmbOrigin");
  originRow->addWidget(origin_);
  auto* print = new QPushButton("Print", options);
  print->setObjectName("cmdPrint");
  auto* cancel = new QPushButton("Cancel", options);
  cancel->setObjectName("cmdCancel");
  grid->addWidget(decimals, 0, 0);
  grid->addWidget(sorts, 1, 0, 3, 1);
  grid->addWidget(originBox, 4, 0);
  grid->addWidget(print, 0, 1);
  grid->addWidget(cancel, 1, 1);
  grid->addWidget(allBoards_, 2, 1);
  grid->addWidget(includeTitle_, 3, 1);
  grid->addWidget(includeNoConnect_, 4, 1);
  grid->addWidget(appendTooling_, 5, 1);
  grid->addWidget(printToFile_, 5, 0);
  // These two options only store a flag, so a toggled signal from ShowOptions merely writes the
  // same value back and needs no guard.
  connect(includeTitle_, &QCheckBox::toggled, this, [this](bool on) { form_.includeTitle = on; });
  connect(printToFile_, &QCheckBox::toggled, this, [this](bool on) { form_.printToFile = on; });
  // The signal clicked comes from the user only, not from setChecked, so ShowOptions can set this
  // box without changing the form. The same holds for the two boxes below.
  connect(allBoards_, &QCheckBox::clicked, this, [this](bool on) {
    form_.SetAllBoards(on);
    ShowPreview();
    ShowStatus();
  });
  connect(includeNoConnect_, &QCheckBox::clicked, this, [this](bool on) {
    form_.SetIncludeNoConnect(on);
    ShowPreview();
    ShowStatus();
  });
  connect(appendTooling_, &QCheckBox::clicked, this, [this](bool on) {
    form_.SetAppendTooling(on);
    ShowPreview();
    ShowStatus();
  });
  // Unlike currentIndexChanged, activated is not sent when code clears, fills or selects the list,
  // so ShowOptions can rebuild the origins freely.
  connect(origin_, &QComboBox::activated, this, [this](int index) {
    form_.SetOriginIndex(index);
    ShowPreview();
    ShowStatus();
  });
  connect(print, &QPushButton::clicked, this, [this] { PrintReport(); });
  connect(cancel, &QPushButton::clicked, this, [this] { close(); });

  // The preview panel below the horizontal splitter, the sideways scroll bar 20 twips under it.
  auto* previewArea = new QWidget(vertical);
  auto* previewColumn = new QVBoxLayout(previewArea);
  previewColumn->setContentsMargins(0, 0, 0, 0);
  // Integer division turns 20 twips into 1 pixel.
  previewColumn->setSpacing(20 / 15);
  previewPanel_ = new QWidget(previewArea);
  previewPanel_->setObjectName("picPrintPreview");
  // The list lies in this panel without a layout, so nothing resizes it by itself. The filter
  // catches the panel's resize and calls PlacePreview.
  previewPanel_->installEventFilter(this);
  preview_ = new QListWidget(previewPanel_);
  preview_->setObjectName("lstPreview");
  // All lines share one font and one row height, so Qt need not measure every row of a long
  // report.
  preview_->setUniformItemSizes(true);
  QFont previewFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  previewFont.setFamily(gfFixedSysFamily());
  preview_->setFont(previewFont);
  preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  hScroll_ = new QScrollBar(Qt::Horizontal, previewArea);
  hScroll_->setObjectName("HScroll1");
  // The value is a percentage of the panel's width, not a count of pixels or columns.
  hScroll_->setRange(0, 100);
  hScroll_->setSingleStep(5);
  hScroll_->setPageStep(20);
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int) {
    PlacePreview();
    preview_->setFocus();
  });
  previewColumn->addWidget(previewPanel_, 1);
  previewColumn->addWidget(hScroll_);
  vertical->setStretchFactor(0, 2);
  vertical->setStretchFactor(1, 3);
  layout->addWidget(vertical, 1);
  layout->addWidget(options);
  // A splitter stops short of the window's edges; the window keeps its least width.
  setMinimumWidth(kReportsMinWidthPx);
  // Without this a splitter pane could be dragged shut in spite of the minimum sizes set below.
  for (QSplitter* splitter : {vertical, top}) splitter->setChildrenCollapsible(false);
  tree_->View()->setMinimumWidth(kReportsTreeMinWidthPx);
  treeRoom->setMinimumWidth(kReportsSplitterEdgePx);
  top->setMinimumHeight(kReportsSplitterEdgePx);
  previewArea->setMinimumHeight(kReportsSplitterEdgePx);

  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  statusText_ = new QLabel(status);
  statusReport_ = new QLabel(status);
  statusReport_->setObjectName("Report");
  statusCount_ = new QLabel(status);
  statusCount_->setObjectName("Count");
  progress_ = new QProgressBar(status);
  progress_->setObjectName("ProgressBar1");
  status->addWidget(statusText_);
  status->addWidget(statusReport_, 1);
  status->addWidget(statusCount_);
  status->addPermanentWidget(progress_);
  layout->addWidget(status);
}

// Moving the list left and widening it by the same amount keeps its right edge on the panel's.
// With a panel 800 pixels wide and a value of 25, the offset is 200: the list starts at -200 and
// is 1000 wide, so it still ends at 800.
void ReportsWindow::PlacePreview() {
  // With value v the list's left is -(v / 100 x w) and its width w plus that offset's size.
  const int w = previewPanel_->width();
  const int offset = hScroll_->value() * w / 100;
  preview_->setGeometry(-offset, 0, w + offset, previewPanel_->height());
}

// The event is passed on after the list is placed, so the panel still handles its own resize.
bool ReportsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewPanel_ && event->type() == QEvent::Resize) PlacePreview();
  return QWidget::eventFilter(watched, event);
}

void ReportsWindow::BuildMenus(QVBoxLayout& layout) {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("&File");
  file->addAction("&Open...", this, [] {
    CommonDialog dialog;
    std::string title;
    gfShowFileDialog(dialog, "Open", "*", title, "", Program().lastUsedFolder, false, false);
  });
  file->addAction("&Print", this, [this] { PrintReport(); });
  file->addAction("&Close", this, [this] { close(); });
  QMenu* edit = bar->addMenu("&Edit");
  QMenu* reports = edit->addMenu("Reports");
  for (const char* item : {"New Report", "Edit Report", "Save Report"}) reports->addAction(item);
  QMenu* format = edit->addMenu("Edit Report Format");
  format->addAction("Add Data Source")->setEnabled(false);
  format->addAction("Delete Data Source");
  format->addSeparator();
  for (const char* item : {"Edit Report Name", "Edit Report Category", "Add Line"}) format->addAction(item);
  QMenu* view = bar->addMenu("&View");
  viewData_ = view->addAction("Data");
  viewReports_ = view->addAction("Reports");
  viewData_->setObjectName("mnuViewMode0");
  viewReports_->setObjectName("mnuViewMode1");
  viewData_->setCheckable(true);
  viewReports_->setCheckable(true);
  // A click on the item already checked would clear its mark. ShowOptions sets both marks again
  // from the view mode, so exactly the current mode stays checked.
  connect(viewData_, &QAction::triggered, this, [this] {
    form_.SetReportView(0);
    ShowOptions();
  });
  connect(viewReports_, &QAction::triggered, this, [this] {
    form_.SetReportView(1);
    ShowOptions();
  });
  QMenu* help = bar->addMenu("&Help");
  help->addAction("&Contents", this, [this] { ShowHelpContents(); })->setObjectName("mnuHelpContents");
  help->addAction("&Search For Help On...", this, [this] { ShowHelpContents(); })
      ->setObjectName("mnuHelpSearchForHelpOn");
  help->addSeparator();
  help->addAction("&About ", this, [this] {
    if (showAbout) showAbout();
  });
  layout.setMenuBar(bar);
}

// Ends in one of three ways: help opens and nothing is shown, help fails with a text that is
// shown, or there is no opener or no text and the general message appears.
void ReportsWindow::ShowHelpContents() {
  // The program's help (set by the main window); help that exists but does not open says why.
  std::string error;
  if (openHelp && openHelp(error)) return;
  if (!error.empty()) {
    platform::MsgBox(error, platform::MsgBoxStyle::OK, frmReports::kCaption);
    return;
  }
  platform::MsgBox("Unable to display Help Contents. There is no Help associated with this project.",
                   platform::MsgBoxStyle::Information, frmReports::kCaption);
}

// Copies the form's options into the controls. The flag must stay set over the whole copy, as
// setChecked on the decimals and sort buttons emits toggled and would call back into the form.
void ReportsWindow::ShowOptions() {
  settingOptions_ = true;
  // Values outside 3 to 5 are drawn as the nearest button: 4 gives index 1, and 7 is clamped to 5
  // and gives index 2. The form's own value is not changed.
  const int decimals = std::clamp<int>(form_.page.decimals, 3, 5) - 3;
  decimals_[decimals]->setChecked(true);
  // Sort values 1 and 2 select the first two buttons; every other value shows as "Location".
  const int sort = form_.probeSort == 1 ? 0 : form_.probeSort == 2 ? 1 : 2;
  sorts_[sort]->setChecked(true);
  byLocation_->setEnabled(form_.locationEnabled);
  includeTitle_->setChecked(form_.includeTitle);
  allBoards_->setChecked(form_.allBoards);
  allBoards_->setEnabled(form_.allBoardsEnabled);
  includeNoConnect_->setChecked(form_.includeNoConnect);
  appendTooling_->setChecked(form_.appendTooling);
  appendTooling_->setEnabled(form_.appendToolingEnabled);
  printToFile_->setChecked(form_.printToFile);
  origin_->clear();
  for (const auto& entry : form_.page.origins) origin_->addItem(ReportsQt(entry.text));
  // The index is set after the refill, because clearing the list also clears its selection.
  origin_->setCurrentIndex(form_.page.originIndex);
  viewData_->setChecked(form_.page.viewMode == 0);
  viewReports_->setChecked(form_.page.viewMode == 1);
  preview_->setVisible(form_.page.viewMode == 1);
  settingOptions_ = false;
}

void ReportsWindow::ShowPreview() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(form_.page.preview.size()));
  for (const std::string& line : form_.page.preview) lines.append(ReportsQt(line));
  // Painting is held back until the lines are in and the list is placed, which avoids flicker and
  // repeated drawing.
  preview_->setUpdatesEnabled(false);
  preview_->clear();
  preview_->addItems(lines);
  // A new report is shown from where the page puts it (its left edge), however far the last
  // one was scrolled.
  hScroll_->setValue(form_.page.scrollValue);
  preview_->horizontalScrollBar()->setValue(0);
  // Setting the scroll bar places the list only if its value really changes, so it is placed here
  // in any case.
  PlacePreview();
  preview_->setUpdatesEnabled(true);
  // A run or an option change can alter whether tooling may be appended, and ShowOptions is not
  // called after those.
  appendTooling_->setEnabled(form_.appendToolingEnabled);
}

void ReportsWindow::ShowStatus() {
  const ReportPage& page = form_.page;
  // While a report is built the bar shows its single text alone; the panels come back after.
  const bool single = !page.statusText.empty();
  statusText_->setText(ReportsQt(page.statusText));
  statusText_->setVisible(single);
  statusReport_->setText(ReportsQt(page.statusReport));
  statusCount_->setText(ReportsQt(page.statusCount));
  statusReport_->setVisible(!single);
  statusCount_->setVisible(!single);
  progress_->setVisible(page.progressVisible);
  // The maximum goes first because QProgressBar ignores a value outside its current range.
  progress_->setMaximum(static_cast<int>(page.progressMax));
  progress_->setValue(static_cast<int>(page.progressValue));
}

// Runs the node's report to its end on this thread. If it fails, the page's report caption serves
// as the failure text; a good run leaves lastFailure empty.
void ReportsWindow::ClickNode(const std::string& key) {
  if (running_) return;
  running_ = true;
  const bool ok = form_.RunIntoPreview(key);
  lastFailure = ok ? std::string() : form_.page.statusReport;
  ShowPreview();
  ShowStatus();
  // This comes last, since it may reload the form, which clears the preview, or close the window.
  AfterRun();
}

void ReportsWindow::RefreshDisplay() {
  if (!form_.currentReportNode.empty()) ClickNode(form_.currentReportNode);
}

void ReportsWindow::AfterRun() {
  // Cleared first, because closeEvent would otherwise refuse the close requested below. Each held
  // request is also cleared before it is carried out, so it happens once.
  running_ = false;
  if (reloadAfterRun_) {
    reloadAfterRun_ = false;
    Reload();
  }
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    close();
  }
}

void ReportsWindow::closeEvent(QCloseEvent* event) {
  // A report being written goes to its end; the window closes then.
  if (running_) {
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// Writes the selected report to a file or to the printer, running it anew rather than copying the
// preview lines. It needs a current node, which it does not choose itself.
void ReportsWindow::PrintReport() {
  if (running_) return;
  if (form_.currentReportNode.empty()) {
    platform::MsgBox("No Report Selected!", platform::MsgBoxStyle::OK, "Print Report");
    return;
  }
  // Set before any dialog opens, so that a tree click or a second print arriving meanwhile is
  // ignored.
  running_ = true;
  lastFailure.clear();
  if (form_.printToFile) {
    std::string path;
    if (askFileName) {
      // A name from this callback is used as it is; the question about overwriting belongs to the
      // file dialog's branch. An empty path from either means cancelled, and the run ends without
      // a failure.
      path = askFileName();
    } else {
      CommonDialog dialog;
      std::string title;
      path = gfShowFileDialog(dialog, "Save Report To File", form_.reportFileExtension, title, "",
                              Program().lastUsedFolder, true, false);
      if (!path.empty() && !gfConfirmOverwrite(path)) path.clear();
    }
    if (!path.empty()) {
      // PrintToFile reports through this flag that the user has already seen the failure, so the
      // same text is not shown twice.
      bool shown = false;
      lastFailure = form_.PrintToFile(path, &shown);
      if (!lastFailure.empty() && !shown) platform::MsgBox(lastFailure, platform::MsgBoxStyle::OK, "Print Report");
    }
  } else {
    // The report goes to the program's current printer, without a printer dialog.
    std::string failure;
    CommonDialog dialog;
    // The callback writes into the local failure text, so it has to run before this call returns.
    // The text is read right after it.
    gfPrintLinesOnCurrentPrinter(dialog, "Print Report", [this, &failure] {
      std::vector<std::string> lines;
      form_.RunForPrinter(lines, failure);
      return lines;
    }, true);
    lastFailure = failure;
    if (!failure.empty()) platform::MsgBox(failure, platform::MsgBoxStyle::OK, "Print Report");
  }
  // The run's status captions put the preview back at the left edge of its panel.
  hScroll_->setValue(form_.page.scrollValue);
  PlacePreview();
  ShowStatus();
  // Reached from the file and printer branches alike, also after a cancel or a failure; otherwise
  // running_ would stay set and block all later runs.
  AfterRun();
}

}  // namespace qx
