/*
 * Builds the probe resize window around logic_, which holds the state and handles the actions, and
 * shows that state. One number, ShownPanel, decides in ShowState which of three trees and which of
 * three button panels is visible. Clicks, keys and closing are passed to logic_'s handlers; the
 * window is shown again through hooks.stateChanged, or directly after tree and tab clicks. The
 * hook and the tree events hold a pointer to this form, so the destructor takes them off first.
 */
#include "app/probes/qt/probe_resize_form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {

namespace {

// Gives an indexed control its object name: Name("cmdPrint", 1) yields "cmdPrint(1)".
QString Name(const char* control, int index) {
  return QString::fromLatin1(control) + "(" + QString::number(index) + ")";
}

}  // namespace

// The Qt::Window flag makes this a window of its own even when an owner is given; the owner still
// deletes it as its child.
ProbeResizeForm::ProbeResizeForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmProbeResize");
  setWindowTitle(QString::fromLatin1(ProbeResizeWindow::kCaption));

  auto* bar = new QMenuBar(this);
  QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
  QAction* rules = tools->addAction(QStringLiteral("Probe Separation Rules"));
  rules->setObjectName(Name("mnuTools", 0));
  QMenu* settings = bar->addMenu(QStringLiteral("&Settings"));
  minPadSize_ = settings->addAction(QStringLiteral("Minimum Probed Pad Size"));
  minPadSize_->setObjectName(Name("mnuSettings", 0));
  QMenu* format = bar->addMenu(QStringLiteral("F&ormat"));
  format_[0] = format->addAction(QStringLiteral("Tab Delimitted Reports"));
  format_[1] = format->addAction(QStringLiteral("Comma Delimitted Reports"));
  for (int i = 0; i < 2; ++i) {
    format_[static_cast<size_t>(i)]->setObjectName(Name("mnuFormat", i));
    // A checkable action flips its own tick when clicked; ShowState then sets both ticks from
    // FormatTicked, so logic_ decides which one shows.
    format_[static_cast<size_t>(i)]->setCheckable(true);
  }

  treeArea_ = new QStackedWidget;
  // The order Analyze, Fix Spacing, Optimize is shared by the models, their names, trees_, the
  // click handlers below and the tree number in ShowState; a change to one must be made in all of
  // them.
  platform::TreeView* models[] = {&logic_.tvAnalyze(), &logic_.tvProbeResize(), &logic_.tvOptimize()};
  const char* treeNames[] = {"tvAnalyze", "tvProbeResize", "tvOptimize"};
  for (size_t i = 0; i < 3; ++i) {
    trees_[i] = std::make_unique<platform::QtTreeView>(*models[i], treeArea_);
    trees_[i]->View()->setObjectName(treeNames[i]);
    treeArea_->addWidget(trees_[i]->View());
  }

  tabs_ = new QTabBar;
  tabs_->setObjectName("TabStrip1");
  static const char* kTabCaptions[] = {"Analyze", "Fix Spacing", "Optimize"};
  // The key, not the caption, goes to TabStrip1_Click: the tab shown as "Fix Spacing" sends
  // "Spacing". A caption can be reworded without touching the logic.
  static const char* kTabKeys[] = {"Analyze", "Spacing", "Optimize"};
  for (int i = 0; i < 3; ++i) {
    tabs_->addTab(QString::fromLatin1(kTabCaptions[i]));
    tabs_->setTabData(i, QString::fromLatin1(kTabKeys[i]));
  }

  // Panel 0: "Fix Spacing".
  auto* fixPanel = new QWidget;
  fixPanel->setObjectName(Name("Picture1", 0));
  // The print index is not the panel index: button 1 sits on panel 0 and button 0 on panel 2. The
  // index is what cmdPrint_Click and PrintEnabled receive.
  print_[1] = new QPushButton(QStringLiteral("Print"));
  print_[1]->setObjectName(Name("cmdPrint", 1));
  upsize_ = new QCheckBox(QStringLiteral("Allow Upsize"));
  upsize_->setObjectName("chkUpsize");
  undo_ = new QPushButton(QStringLiteral("Undo"));
  undo_->setObjectName("cmdUndo");
  fix_ = new QPushButton(QStringLiteral("Fix Spacing"));
  fix_->setObjectName("cmdFix");
  auto* downsize = new QGroupBox(QStringLiteral("Allow Downsize"));
  auto* downsizeBox = new QHBoxLayout(downsize);
  static const char* kAllow[] = {"75 Mil", "50 Mil", "39 Mil", "25 Mil"};
  // The position is the argument of AllowProbe and chkAllowProbes_Click, so 0 means 75 Mil and 3
  // means 25 Mil.
  for (int i = 0; i < 4; ++i) {
    allow_[static_cast<size_t>(i)] = new QCheckBox(QString::fromLatin1(kAllow[i]));
    allow_[static_cast<size_t>(i)]->setObjectName(Name("chkAllowProbes", i));
    downsizeBox->addWidget(allow_[static_cast<size_t>(i)]);
  }
  auto* fixBox = new QHBoxLayout(fixPanel);
  fixBox->addWidget(print_[1]);
  fixBox->addWidget(upsize_);
  fixBox->addWidget(downsize, 1);
  fixBox->addWidget(undo_);
  fixBox->addWidget(fix_);

  // Panel 1: "Optimize".
  auto* optimizePanel = new QWidget;
  optimizePanel->setObjectName(Name("Picture1", 1));
  optimize_ = new QPushButton(QStringLiteral("Run Optimize"));
  optimize_->setObjectName("cmdOptimize");
  auto* families = new QComboBox;
  families->setObjectName("cmbProbes");
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Probe1", "Probe2", "Resize1", "Resize2"});
  grid_->View()->setObjectName("DBGrid1");
  auto* optimizeBox = new QHBoxLayout(optimizePanel);
  auto* optimizeLeft = new QVBoxLayout;
  optimizeLeft->addWidget(optimize_);
  optimizeLeft->addWidget(families);
  optimizeLeft->addStretch(1);
  optimizeBox->addLayout(optimizeLeft);
  optimizeBox->addWidget(grid_->View(), 1);

  // Panel 2: "Analyze".
  auto* analyzePanel = new QWidget;
  analyzePanel->setObjectName(Name("Picture1", 2));
  print_[0] = new QPushButton(QStringLiteral("Print"));
  print_[0]->setObjectName(Name("cmdPrint", 0));
  analyze_ = new QPushButton(QStringLiteral("Analyze"));
  analyze_->setObjectName("cmdOK");
  auto* analyzeBox = new QHBoxLayout(analyzePanel);
  analyzeBox->addWidget(print_[0]);
  static const char* kLabels[] = {"Total Probes", "Invalid Probe Spacing ", "Invalid Part Spacing",
                                  "Undersized Probes"};
  // Each caption is paired with an empty label that ShowState fills from CountCaption with the
  // same index.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kLabels[i]));
    label->setObjectName(Name("lblAnalyze", i));
    counts_[static_cast<size_t>(i)] = new QLabel;
    counts_[static_cast<size_t>(i)]->setObjectName(Name("lblCount", i));
    counts_[static_cast<size_t>(i)]->setMinimumWidth(40);
    analyzeBox->addWidget(label);
    analyzeBox->addWidget(counts_[static_cast<size_t>(i)]);
  }
  analyzeBox->addStretch(1);
  analyzeBox->addWidget(analyze_);

  // The pages are added in ShownPanel's numbering (0 Fix Spacing, 1 Optimize, 2 Analyze), which
  // differs from the tab order, where Analyze is 0.
  panels_ = new QStackedWidget;
  panels_->addWidget(fixPanel);
  panels_->addWidget(optimizePanel);
  panels_->addWidget(analyzePanel);
  // The cap leaves the panels little room to grow, so extra window height goes to the tree area,
  // which has the stretch.
  panels_->setMaximumHeight(panels_->sizeHint().height() + 40);

  progress_ = new QProgressBar;
  progress_->setObjectName("ProgressBar1");

  auto* box = new QVBoxLayout(this);
  // A plain QWidget has no menu bar of its own, so the layout holds it above the other rows.
  box->setMenuBar(bar);
  box->addWidget(treeArea_, 1);
  box->addWidget(progress_);
  box->addWidget(tabs_);
  box->addWidget(panels_);

  // Tree clicks: the button is remembered, then the node goes to its tree's handler.
  using Click = void (ProbeResizeWindow::*)(const platform::TreeNode&);
  const Click clicks[] = {&ProbeResizeWindow::tvAnalyze_NodeClick, &ProbeResizeWindow::tvProbeResize_NodeClick,
                          &ProbeResizeWindow::tvOptimize_NodeClick};
  for (size_t i = 0; i < 3; ++i) {
    platform::TreeViewEvents& events = models[i]->events;
    const Click click = clicks[i];
    events.Click = [this, click](const platform::TreeNode& node) {
      // The handlers receive just the node, so the button, 1 for left and 2 for right, has to be
      // noted before the call.
      logic_.TreeMouseDown(1);
      (logic_.*click)(node);
      ShowState();
    };
    events.RightClick = [this, click](const platform::TreeNode& node) {
      logic_.TreeMouseDown(2);
      (logic_.*click)(node);
      ShowState();
    };
  }

  models[1]->events.Expand = [this](const platform::TreeNode& node) { logic_.tvProbeResize_Expand(node); };
  // tabBarClicked reports the user's clicks, also on the tab already current, and stays silent
  // when setCurrentIndex is called from code. A click beside the tabs gives index -1, which is
  // dropped.
  QObject::connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    logic_.TabStrip1_Click(tabs_->tabData(index).toString().toStdString());
    ShowState();
  });
  // The buttons do not call ShowState themselves; the window follows when logic_ calls
  // stateChanged.
  QObject::connect(analyze_, &QPushButton::clicked, this, [this] { logic_.cmdOK_Click(); });
  QObject::connect(fix_, &QPushButton::clicked, this, [this] { logic_.cmdFix_Click(); });
  QObject::connect(undo_, &QPushButton::clicked, this, [this] { logic_.cmdUndo_Click(); });
  QObject::connect(optimize_, &QPushButton::clicked, this, [this] { logic_.cmdOptimize_Click(); });
  for (int i = 0; i < 2; ++i) {
    QObject::connect(print_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { logic_.cmdPrint_Click(i); });
    QObject::connect(format_[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { logic_.mnuFormat_Click(i); });
  }
  // clicked is used because ShowState calls setChecked on these boxes, which would emit toggled
  // and send the shown value back as a user's change.
  for (int i = 0; i < 4; ++i)
    QObject::connect(allow_[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                     [this, i](bool ticked) { logic_.chkAllowProbes_Click(i, ticked); });
  // ShowState does not set this box, so toggled brings no echo here.
  QObject::connect(upsize_, &QCheckBox::toggled, this, [this](bool ticked) { logic_.chkUpsize = ticked; });
  QObject::connect(minPadSize_, &QAction::triggered, this, [this] { logic_.mnuSettings_Click(); });
  QObject::connect(rules, &QAction::triggered, this, [this] { logic_.mnuTools_Click(); });

  // Set before Form_Load so that changes reported while loading are shown; the widgets ShowState
  // uses must therefore exist by this point.
  logic_.hooks.stateChanged = [this] { ShowState(); };
  logic_.Form_Load();
  // The list is copied after Form_Load so that entries added during loading are included.
  for (int32_t i = 0; i < logic_.cmbProbes().ListCount(); ++i)
    families->addItem(QString::fromStdString(logic_.cmbProbes().List(i)));
  // logic_ itself supplies the grid's rows, so the grid must be detached before logic_ goes.
  grid_->SetSource(&logic_);
  grid_->Refresh();
  tabs_->setCurrentIndex(0);
  ShowState();
  resize(760, 520);
}

// Order matters: the callbacks holding this are removed first, then the grid lets go of logic_,
// and last the tree wrappers are released while their parent widget still exists, since ~QWidget
// deletes the children after this body.
ProbeResizeForm::~ProbeResizeForm() {
  logic_.hooks = {};
  for (platform::TreeView* t : {&logic_.tvAnalyze(), &logic_.tvProbeResize(), &logic_.tvOptimize()}) t->events = {};
  grid_->SetSource(nullptr);
  for (auto& t : trees_) t.reset();
}

// Copies logic_'s state into the widgets and changes nothing in logic_, so it can be called after
// any action.
void ProbeResizeForm::ShowState() {
  const int32_t panel = logic_.ShownPanel();
  panels_->setCurrentIndex(panel);
  // Translates the panel number to the tree number: panel 2 (Analyze) gives tree 0, panel 0 (Fix
  // Spacing) tree 1 and panel 1 (Optimize) tree 2.
  const int tree = panel == 2 ? 0 : panel == 0 ? 1 : 2;
  treeArea_->setCurrentIndex(tree);
  // Done after the page switch, because switching shows the new page; a tree that logic_ wants
  // hidden then leaves its area blank.
  trees_[static_cast<size_t>(tree)]->View()->setVisible(
      logic_.TreeVisible(tree == 0 ? logic_.tvAnalyze() : tree == 1 ? logic_.tvProbeResize() : logic_.tvOptimize()));
  for (int i = 0; i < 4; ++i) {
    counts_[static_cast<size_t>(i)]->setText(QString::fromStdString(logic_.CountCaption(i)));
    allow_[static_cast<size_t>(i)]->setChecked(logic_.AllowProbe(i));
  }
  for (int i = 0; i < 2; ++i) {
    format_[static_cast<size_t>(i)]->setChecked(logic_.FormatTicked(i));
    print_[static_cast<size_t>(i)]->setEnabled(logic_.PrintEnabled(i));
  }
  minPadSize_->setText(QString::fromStdString(logic_.MinPadSizeCaption()));
  // While logic_ is busy the four action buttons are off, so a second run cannot be started from
  // them; Undo also needs something to undo.
  undo_->setEnabled(logic_.UndoEnabled() && !logic_.Busy());
  analyze_->setEnabled(!logic_.Busy());
  fix_->setEnabled(!logic_.Busy());
  optimize_->setEnabled(!logic_.Busy());
  progress_->setVisible(logic_.ProgressShown());
  // A maximum of 0 would turn the bar into Qt's endless busy display, so it is at least 1. Qt
  // ignores a value beyond the maximum, so the value is capped: 12 of 10 is shown as 10.
  progress_->setMaximum(std::max(1, logic_.ProgressMax()));
  progress_->setValue(std::min(logic_.ProgressValue(), progress_->maximum()));
}

// Passes the key on with the modifiers as bits: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift arrives as
// 3.
void ProbeResizeForm::keyPressEvent(QKeyEvent* event) {
  int32_t shift = 0;
  if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event->modifiers() & Qt::ControlModifier) shift |= 2;
  if (event->modifiers() & Qt::AltModifier) shift |= 4;
  // Qt's Escape code lies above the low 16 bits kept below and would arrive as 0, so 27 is sent
  // instead. The early return keeps the key from reaching the parent widget.
  if (event->key() == Qt::Key_Escape) {
    logic_.Form_KeyDown(27, shift);
    return;
  }
  // Letters and digits keep their character code: the A key arrives as 65.
  logic_.Form_KeyDown(event->key() & 0xFFFF, shift);
  QWidget::keyPressEvent(event);
}

// Form_Unload runs before the base class accepts the event, while the window is still open.
void ProbeResizeForm::closeEvent(QCloseEvent* event) {
  logic_.Form_Unload();
  QWidget::closeEvent(event);
}

}  // namespace qx
