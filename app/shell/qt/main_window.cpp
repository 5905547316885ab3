#include "app/shell/qt/main_window.h"

#include "app/library/value_texts.h"

#include "app/analysis/report_frame.h"
#include "app/probes/numbering_page.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/base/device_types.h"
#include "app/base/probe_types.h"
#include "app/base/printers.h"
#include "app/base/program_strings.h"
#include "app/base/qt/form_captions_qt.h"
#include "app/base/rule_tables.h"

#include <QMenuBar>
#include <QToolBar>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "app/fixture/fixture_hardware.h"
#include "app/fixture/hold_down_defs.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/shell/close_chain.h"
#include "app/shell/qt/toolbar_overflow.h"
#include "app/shell/color_options.h"
#include "app/base/file_helpers.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_layout.h"
#include "app/shell/main_tree_events.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/shell/project_files.h"
#include "app/shell/qt/main_keys_qt.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/qt_side_panel_targets.h"
#include "app/shell/qt/pane_widgets.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/shell/button_states.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/shell/qt/main_button_states.h"
#include "app/views/display_switches.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/revision_page_widget.h"
#include "app/views/qt/mag_glass_window.h"
#include "app/views/markers_form.h"
#include "app/views/plates_page.h"
#include "app/views/qt/markers_window.h"
#include "app/views/qt/revision_page_widget.h"
#include "app/views/tool_window_followers.h"
#include "app/views/board_view_follower.h"
#include "app/views/board_commands.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/qt/view_port_area.h"
#include "app/views/view_port_layout.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_helpers.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/conversions.h"

#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/qt/qt_typed_children.h"

namespace qx {

namespace {

constexpr double kWindowTwips = QuorvexWidget::kTwipsPerPixel;

int Px(double twips) { return static_cast<int>(twips / kWindowTwips + 0.5); }

std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

// The panes of one place: one pane as it is, several as tabs; none gives an empty pane.
QWidget* PanesAt(const std::vector<PaneSpec>& panes, PanePlace place, const char* name) {
  std::vector<const PaneSpec*> here;
  for (const PaneSpec& p : panes)
    if (p.place == place) here.push_back(&p);
  if (here.size() == 1) return MakePaneWidget(*here.front());
  auto* tabs = new QTabWidget;
  tabs->setObjectName(name);
  for (const PaneSpec* p : here) tabs->addTab(MakePaneWidget(*p), QString::fromStdString(p->caption));
  tabs->setMinimumWidth(0);
  return tabs;
}

// The key handling's answers that need this window's own windows: the plates editor's short
// cuts while the plates panel shows, and the keyboard focus of the board view the key gives it.
class WindowKeyTargets final : public KeyTargets {
 public:
  explicit WindowKeyTargets(QWidget& window) : window_(window) {}
  void FocusView(qsb::Quorvex* view) override {
    for (QuorvexWidget* widget : platform::FindTypedChildren<QuorvexWidget>(window_))
      if (view && &widget->View() == view) widget->setFocus();
    KeyTargets::FocusView(view);
  }
  bool RunPlatesShortCuts(int32_t keyCode, int32_t shift) override {
    auto* plates = window_.findChild<PlatesWindow*>("frmPlates");
    return plates && plates->Editor().RunPlatesShortCuts(keyCode, shift);
  }

 private:
  QWidget& window_;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), session_(CurrentSession()), subsystems_(ProgramSubsystems()) {
  setObjectName("frmMain");
  const std::vector<PaneSpec> panes = subsystems_.Panes();
  quorvex1_ = new QuorvexWidget;
  quorvex1_->setObjectName("Quorvex1");
  // A new window has its controls where the design put them.
  Program().mainLayout = std::make_shared<MainLayout>();
  panes_ = new MainPanes(Program().mainLayout, PanesAt(panes, PanePlace::Explorer, "tabExplorer"),
                         PanesAt(panes, PanePlace::Current, "tabCurrent"), quorvex1_, this);
  panes_->setOuterWidth = [this](double twips) { resize(Px(twips), height()); };
  panes_->saveLayout = [this] { gsSaveMainFormLayout(); };
  panes_->focusMainView = [this] { quorvex1_->setFocus(); };
  setCentralWidget(panes_);
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("sbDocument"));
  statusBar()->addWidget(status_, 1);
  // The main view is the one the model loads through; it follows the session like any view.
  session_.SetLoadView(quorvex1_->View().weak_from_this());
  titleFollower_ = session_.TitleChanged.Connect([this] { ShowDocument(); });
  InstallMainCommands();
  InstallViews();
  CloseToolbarOverflowOnOutsidePress(*this);
  // The magnifier stays loaded, hidden, so an Alt-drag in a board view can open it.
  auto* magnifier = new MagGlassWindow(Views(), this);
  // So does the markers window, which carries the markers menu of "Set Mark 1" and "Set Mark 2".
  auto* markers = new MarkersWindow(gfrmMarkers(), this);
  Views().Followers().Register("frmMarkers", markers->Follower());
  // The markers window's keys for its bound view go through the window's own view keys.
  gfrmMarkers().passKeyToView = [this](qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
    WindowKeyTargets targets(*this);
    return gfPassKeyToView(targets, view, keyCode, shift);
  };
  MarkerPlacedHook() = [this](qsb::Quorvex& view, int32_t which, float x, float y) {
    Views().Followers().Follow("frmMagGlass", [&](ToolWindowFollower& f) { f.MarkerPlaced(&view, which, x, y); });
  };
  subsystems_.AddCommands(commands_);
  // The subsystems' commands are the menu bar and the standard toolbar.
  QToolBar* toolBar = addToolBar("Standard");
  toolBar->setObjectName("tbrStandard");
  commandBars_ = std::make_unique<platform::QtCommandBars>(commands_, menuBar(), toolBar);
  // Every key press of the window goes to KeyDown first; help documents open in the desktop's viewer.
  // The keys concern the active board view (the first board view when none is active).
  auto* keyFilter = new MainKeyFilter(
      this, [this]() -> qsb::Quorvex* { return views_ ? views_->ActiveBoardView() : &quorvex1_->View(); }, this);
  keyFilter->SetTargets(std::make_unique<WindowKeyTargets>(*this));
  // The notes box keeps its keys: typing there moves its caret, not the board view.
  if (panes_) keyFilter->SetNotesBox(panes_->Widget(Ctl::rtbNotes));
  // The plates editor's keys reach the main view through the same targets.
  gsInstallPlatesEditorKeys(
      [this]() -> std::unique_ptr<KeyTargets> { return std::make_unique<WindowKeyTargets>(*this); });
  // The magnifier's keys: its view pans and zooms, the rest are the main window's shortcuts.
  keyFilter->AddToolWindow(magnifier, [magnifier] { return &magnifier->ViewWidget().View(); });
  qApp->installEventFilter(keyFilter);
  Program().window.openLocalFile = [](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  Form_Load();
}

MainWindow::~MainWindow() {
  // The view tool windows and the print window hold the board views and their logic (the print
  // window clears the views' open flag as it goes): they go while both are there.
  for (const char* form : {"frmMagGlass", "frmMouseSnap", "frmMarkers", "frmPrint"})
    delete findChild<QWidget*>(form, Qt::FindDirectChildrenOnly);
  MarkerPlacedHook() = nullptr;
  gfrmMarkers().passKeyToView = nullptr;
  NoConnectButtonsHook() = nullptr;
  gsInstallPlatesEditorKeys();  // the window's targets go with it
  // The placement panel commits a box left while the window closes: it no longer reaches the
  // window's bars and menus, which go first.
  if (ProbesPanelWidget* probes = panes_ ? panes_->ProbesPage() : nullptr) {
    ProbesPanelHooks& hooks = probes->Panel().hooks;
    hooks.barsChanged = nullptr;
    hooks.popupMacroMenu = nullptr;
    hooks.showPlacementCaption = nullptr;
    hooks.setProbesDisplay = nullptr;
    hooks.passKeyToView = nullptr;
  }
  if (Program().mainWindow == views_) Program().mainWindow.reset();
  // The revision page's manager works on the views: it goes first.
  delete ActiveRevisionPage();
  // The schematic logic works on the views too (its focus view among them): its area goes first.
  if (panes_) panes_->ReplaceWidget(Ctl::picSchematic, nullptr);
  // The second view port shows the views' state: it goes while the views are still there.
  if (views_) views_->SetCalls(nullptr);
  if (panes_ && viewPort2_) panes_->ReplaceWidget(Ctl::picQuorvex1, nullptr);
  viewPort2_ = nullptr;
  if (panes_ && viewPort1_) panes_->ReplaceWidget(Ctl::picQuorvex0, nullptr);
  viewPort1_ = nullptr;
}

void MainWindow::Form_Load() {
  ProgramState& d = Program();
  qsb::Quorvex& view = quorvex1_->View();
  // Each step on its own: a failing step is skipped and the load goes on.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  // The default package height and the heights threshold of the project tree.
  step([&] { gsInitPackageHeightDefaults(); });
  // What a board's load sets by name, before any board is loaded.
  step([&] { gsReadBoardLoadSettings(); });
  // The splitter bars inside the probes and the revision design panels.
  step([&] {
    panes_->Layout().C(Ctl::imgSplitter2).Left = 3700;
    panes_->Layout().C(Ctl::imgSplitter3).Left = 5200;
    panes_->ResizeProbesView();
  });
  // The colour of the focused view port's frame (a light blue unless the user chose one).
  step([&] { views_->gFocusColor = GetIntSetting("QuorvexFocusColor", 16767406); });
  step([&] {
    int units = GetIntSetting("DisplayUnits", 0);
    // A stored code no conversion knows would make every length shown and typed 0: inches then.
    if (units < 0 || units > 4) units = 0;
    d.tables.gDisplayUnits = units;
    // Both board views show the program's display units.
    for (QuorvexWidget* board : {quorvex1_, quorvex2_})
      if (board) board->View().SetUnits(static_cast<qsb::qviUnits>(units));
  });
  step([&] {
    psInitViewDefaults(quorvex1_->View());
    psInitViewDefaults(quorvex2_->View());
  });
  // The second thumbnail shows the current side alone; in the first only the right button drags
  // the view port's outline, the left one zooms.
  step([&] { views_->ThumbNail2().SetView(qsb::qviThumbNailView::qvSingleView); });
  step([&] { views_->ThumbNail1().SetMouseAction(qsb::qviThumbNailMouseAction::qvMMLeftZoomRightDrag); });
  // Both board views fill and outline the highlighted part; the display options applied below
  // give the main view the user's choice.
  step([&] {
    for (QuorvexWidget* board : {quorvex1_, quorvex2_})
      if (board) board->View().SetPartHighlight(qsb::qviPartHighlight::qvPHFillOutline);
  });
  step([&] {
    d.tables.probeTypes.assign(1, ProbeTypeInfo{});
    gsFillProbeTypeTable(d.tables.probeTypes);
  });
  step([&] { gsLoadPadAccessColors(); });
  step([&] { psLoadReportFormat(); });
  step([&] { gsLoadDFTPadColors(); });
  step([&] { gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID); });
  // The explorer pane's splitter bars: the current-item page's thumbnails end at 2000 twips, the
  // explorer's tab views at 6000 (the layout keeps them inside the pane).
  step([&] {
    MainLayout& layout = panes_->Layout();
    layout.C(Ctl::imgViewSplitter1).Top = 2000;
    layout.C(Ctl::imgViewSplitter0).Top = 6000;
    layout.C(Ctl::picViewSplitter0).Top = layout.C(Ctl::imgViewSplitter0).Top;
  });
  step([&] { d.tables.gnProbeListView = GetIntSetting("ProbeListView", 0); });
  // The pressure rod and stand-off spacings start at their defaults; the settings file read
  // below may replace them.
  step([&] { gsSetDefaultRodSpacings(); });
  // The net-name lists start as built in (the class patterns, empty test-flag lists); the
  // settings file read below replaces each list it holds.
  step([&] {
    gsSetDefaultNetClassNames();
    gsClearNetTestNameLists();
  });
  step([&] { session_.NewModel(); });
  step([&] { InitTreeViews(); });
  step([&] { panes_->Layout().mbResetHSplitter = true; });
  step([&] { panes_->Layout().LoadAllSettings(); });
  // The current macro's first step is current (marked in the macro tree) before the first
  // project, which keeps it.
  step([&] { gsSelectFirstPlacementStep(); });
  // The testers of the project track file and the stored tester choice, before the first
  // project, which may start from that tester's fixture kit.
  step([&] { gsLoadProjectTrack(); });
  step([&] {
    // Only a fresh start: a project already open (or changed) stays as it is.
    if (!session_.ProjectPath().empty() || session_.ProjectChanged()) return;
    // The first project starts from the default fixture kit (or the empty "Fixture" product),
    // quietly: a kit that cannot be opened leaves the empty product.
    CommonDialog dialog;
    gsNewFixture(dialog, true, true);
  });
  // The display options' saved colours go to the first project's model.
  step([&] { gfrmOptions().ApplyColorsToSystem(false); });
  step([&] { SetFormCaptionFromTag(*this); });
  // The chosen tester's plot colours and sizes.
  step([&] { gsInitTesterPlotDefaults(); });
  step([&] { LoadMainFormLayout(); });
  step([&] { view.SetKey("Quorvex1"); });
  step([&] { panes_->Layout().SetView("Fixture"); });
  // Resize events of the rest of the load start no deferred layout.
  d.gbMainFormReady = false;
  // The current product fitted into the main view as the layout above sized it.
  step([&] {
    if (auto product = session_.CurrentProduct())
      view.FitObjectInView(qsb::ViewObject(product.get()), kProductFitPercent);
  });
  // The boards are drawn whole, the View menu and the drawing mode buttons saying so, with or
  // without a first board.
  step([&] { views_->SetCircuitBoardView(static_cast<int32_t>(qsb::qviCircuitBoardView::qvDrawAll)); });
  step([&] { mainCommands_->Load(); });
  // With the menus' set-up the lower explorer strip loses its design-time tab; the board tree
  // stays shown in the strip's area.
  step([&] {
    panes_->Layout().RemoveAllTabs(1);
    panes_->Apply();
  });
  // The panels' states the rest of the program expects, once.
  step([&] {
    // By name and RTTI: the widget has no meta-object of its own for a typed look-up.
    auto* page = dynamic_cast<CurrentItemWidget*>(findChild<QWidget*>("picCurrent"));
    QtButtonStateTargets targets(views_.get(), page, ActiveRevisionPage(), panes_);
    SetProductTypeView(targets);
  });
  // After the menus are made, so that their ticks follow the flip.
  step([&] { SetBottomViewFlip(*views_, GetIntSetting("BVFlip", 1)); });
  step([&] {
    views_->gsLoadSnapSettings();
    views_->SetSnap(false);
  });
  // The stacking order of the window's controls; the placement panel's boxes, hidden by it, give
  // the settings box back.
  step([&] {
    QtSidePanelTargets targets(*this);
    SetInitialZOrder(targets);
  });
  step([&] { gProbesPanel().SetPanelBoxVisible(4, true); });
  // The stored nudge steps over the plate defaults the settings' load set, each kind a step of
  // its own (a stored step that is no number fails its kind's read alone).
  step([&] { PlatesPage::GetNudgeSettings(0); });
  step([&] { PlatesPage::GetNudgeSettings(1); });
  // The placement panel's rule controls act on the user's changes from the start (the drill
  // combo once it is the active control); the rules display above cleared the flag.
  step([&] { gProbesPanel().UserEditing = true; });
  // The main view prints on the plotter the settings name (or the first printer there is).
  step([&] { gsSetPlotterPrinter(view); });
  // The first project's set-up hid the views; the load ends with them shown.
  step([&] { views_->SetHideViews(false); });
  // The numbering step, made anew on the first project: the numbers its boards use are taken.
  step([&] { gNumberingPage().InitNumberProbes(); });
  ShowDocument();
  // The load leaves the program's title alone in the caption: the tester (and a project's title)
  // join it when the splash closes or a project is opened or saved.
  step([&] { setWindowTitle(QString::fromUtf8(kProgramTitle)); });
}

void MainWindow::SetProjectTitle(const std::string& path) {
  // The commands keep the project title and make the caption from it (SetCaption).
  if (mainCommands_) mainCommands_->SetProjectTitle(path);
}

void MainWindow::ShowDocument() {
  SetProjectTitle(session_.DocumentPath());
  const std::string& path = session_.DocumentPath();
  status_->setText(QString::fromStdString(path.empty() ? kUntitledDocument : path));
}

bool MainWindow::LoadQuorvexXMLFile(const std::string& path) {
  // Opened by its format as the File menu opens it: the recent files, the load's follow-up and
  // the caption.
  const bool opened = mainCommands_ && mainCommands_->LoadQuorvexXMLFile(path);
  // The compile of the opened board shows the progress bar; the open is over, so the bar goes.
  if (views_) views_->ShowProgressBar({}, false);
  if (!opened) status_->setText(QString::fromStdString("Could not open " + path));
  return opened;
}

void MainWindow::psFormResize(double leftTwips, double rightTwips) {
  if (QLayout* l = layout()) l->activate();  // the central area has its size before the window shows
  panes_->ReadMetrics();
  panes_->Layout().psFormResize(leftTwips, rightTwips);
}

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimising or restoring keeps the inner size, so no resize event comes: the change of state
  // is a resize of its own (the deferred layout passes over a minimised window).
  if (event->type() == QEvent::WindowStateChange && panes_) panes_->Relayout();
}

double MainWindow::SplitterLeft(int index) const {
  return panes_->Layout().C(index == 0 ? Ctl::imgSplitter0 : Ctl::imgSplitter1).Left;
}

void MainWindow::LoadMainFormLayout() {
  const std::string size = GetTarnwickSetting("MainFormSize", "");
  bool unusable = size.empty();
  if (!unusable) {
    const auto parts = SplitBar(size);
    // The restore stops at a missing part: the window keeps its designed size and places.
    if (parts.size() < 4) return;
    std::vector<double> v;
    for (size_t i = 0; i < 4; ++i) v.push_back(platform::LeadingNumber(parts[i]));
    // A width or height the screen cannot show, or a place beyond any pixel coordinate, is
    // restored as a first run.
    unusable = !(v[2] >= 1500 && v[3] >= 1500 && v[2] <= 1e6 && v[3] <= 1e6 && std::abs(v[0]) <= 1e6 &&
                 std::abs(v[1]) <= 1e6);
    if (!unusable) {
      setGeometry(Px(v[0]), Px(v[1]), Px(v[2]), Px(v[3]));
      const double w = width() * kWindowTwips;
      double left = 0.2 * w, right = 0.8 * w;
      if (!platform::TryParseDouble(GetTarnwickSetting("QXImgSplitLeft", ""), left)) left = 0.2 * w;
      if (!platform::TryParseDouble(GetTarnwickSetting("QXImgSplitRight", ""), right)) right = 0.8 * w;
      right = std::clamp(right, 0.6 * w, 0.95 * w);
      left = std::max(left, 1000.0);
      psFormResize(left, right);
      return;
    }
  }
  // First run (or a damaged saved size).
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  setGeometry(0, 0, screen.width(), std::max(screen.height() - Px(400), 100));
  const double w = width() * kWindowTwips;
  psFormResize(0.25 * w, 0.8 * w);
}

void MainWindow::gsSaveMainFormLayout() {
  if (!isVisible() || windowState() != Qt::WindowNoState) return;
  const QRect g = geometry();
  auto t = [](int px) { return std::to_string(static_cast<long long>(px) * static_cast<long long>(kWindowTwips)); };
  SaveTarnwickSetting("MainFormSize", t(g.x()) + "|" + t(g.y()) + "|" + t(g.width()) + "|" + t(g.height()));
  SaveTarnwickSetting("QXImgSplitRight", std::to_string(static_cast<long long>(SplitterLeft(1))));
  SaveTarnwickSetting("QXImgSplitLeft", std::to_string(static_cast<long long>(SplitterLeft(0))));
}

bool MainWindow::Form_QueryUnload() {
  try {
    gsSaveMainFormLayout();
  } catch (...) {
  }
  return RunCloseChain(subsystems_);
}

void MainWindow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // Each step on its own: the other windows unload first (each runs its own unload), the plate
  // colours are stored, the placement selection let go, then the subsystems store their settings.
  try {
    gsUnloadOtherForms();
  } catch (...) {
  }
  try {
    gsSavePlateColors();
  } catch (...) {
  }
  try {
    gsReleaseMacroSelection();
  } catch (...) {
  }
  try {
    subsystems_.SaveSettings();
  } catch (...) {
  }
  // The project's objects go with the window: no model reference outlives it.
  try {
    gsReleaseProjectObjects();
  } catch (...) {
  }
  session_.Close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace qx
