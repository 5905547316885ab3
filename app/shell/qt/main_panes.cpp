#include "app/shell/qt/main_panes.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/pane_widgets.h"
#include "app/views/board_tooling_commands.h"
#include "app/views/place_bead_menu.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/analysis/dft_settings_window.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/board_keepouts.h"
#include "app/probes/bead_design.h"
#include "app/base/plate_objects.h"
#include "app/base/qt/find_windows.h"
#include "app/views/main_find.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/list_view.h"
#include "app/reports/qt/print_window.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/numbering_page.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/main_tree_events.h"
#include "app/testers/tester_list.h"
#include "app/views/current_page_commands.h"
#include "app/views/main_find.h"
#include "app/views/qt/plates_page_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/revision_page_widget.h"

namespace qx {

namespace {

constexpr double kPaneTwips = QuorvexWidget::kTwipsPerPixel;

enum class BarKind { Sideways, Horizontal, View };

// A splitter bar: it only catches the mouse and hands it to the layout.
class SplitterBar : public QWidget {
 public:
  SplitterBar(MainLayout& layout, BarKind kind, int index, QWidget* parent)
      : QWidget(parent), layout_(layout), kind_(kind), index_(index) {
    const bool upDown = kind == BarKind::Horizontal || (kind == BarKind::View && index != 2);
    setCursor(upDown ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves without the button come through, so a drag whose release was lost ends.
    setMouseTracking(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    switch (kind_) {
      case BarKind::Sideways: layout_.imgSplitter_MouseDown(index_); break;
      case BarKind::Horizontal: layout_.imgHSplitter_MouseDown(); break;
      case BarKind::View: layout_.imgViewSplitter_MouseDown(index_); break;
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) {
      // The release never came.
      layout_.SplitterDragLost();
      return;
    }
    const double x = e->position().x() * kPaneTwips, y = e->position().y() * kPaneTwips;
    switch (kind_) {
      case BarKind::Sideways: layout_.imgSplitter_MouseMove(index_, x); break;
      case BarKind::Horizontal: layout_.imgHSplitter_MouseMove(y); break;
      case BarKind::View: layout_.imgViewSplitter_MouseMove(index_, x, y); break;
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !layout_.mbSplitterMoving) return;
    switch (kind_) {
      case BarKind::Sideways: layout_.imgSplitter_MouseUp(index_); break;
      case BarKind::Horizontal: layout_.imgHSplitter_MouseUp(); break;
      case BarKind::View: layout_.imgViewSplitter_MouseUp(index_); break;
    }
  }

 private:
  MainLayout& layout_;
  BarKind kind_;
  int index_;
};

QWidget* DragBar(int grey, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setAutoFillBackground(true);
  QPalette p = bar->palette();
  p.setColor(QPalette::Window, QColor(grey, grey, grey));
  bar->setPalette(p);
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  return bar;
}

// What a control shows until its window takes its place: a sentence a user can read.
const char* PlaceholderSentence(Ctl c) {
  switch (c) {
    case Ctl::picQuorvex1: return "The second view port shows here in split view.";
    case Ctl::picSchematic: return "The schematic of the current circuit shows here.";
    default: return "This pane is filled once a project is open.";
  }
}

// A control whose window is not built yet: a plain sentence, disabled (its object name stays
// the control's).
QWidget* Placeholder(Ctl c, QWidget* parent) {
  auto* w = new QLabel(QString::fromLatin1(PlaceholderSentence(c)), parent);
  w->setWordWrap(true);
  w->setEnabled(false);
  w->setAlignment(Qt::AlignCenter);
  return w;
}

QWidget* Filled(QWidget* content, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return box;
}

}  // namespace

int MainPanes::Px(double twips) { return static_cast<int>(std::lround(twips / kPaneTwips)); }
double MainPanes::Twips(int px) { return px * kPaneTwips; }

MainPanes::MainPanes(std::shared_ptr<MainLayout> layout, QWidget* explorer, QWidget* current,
                     QWidget* mainView, QWidget* parent)
    : QWidget(parent), keep_(std::move(layout)), layout_(*keep_) {
  setObjectName("picMain");
  MakeControls(explorer, current, mainView);
  layout_.form.toolbarHeight = 0;  // the main toolbar sits above this area
  layout_.SetHost(this);
}

MainPanes::~MainPanes() {
  if (probesPage_) probesPage_->placed = nullptr;
  if (&layout_.Host() == this) layout_.SetHost(nullptr);
}

void MainPanes::MakeControls(QWidget* explorer, QWidget* current, QWidget* mainView) {
  auto set = [this](Ctl c, QWidget* w) {
    w->setObjectName(QString::fromLatin1(CtlName(c)));
    widgets_[static_cast<size_t>(c)] = w;
  };
  QWidget* pane0 = new QWidget(this);
  set(Ctl::picProject0, pane0);
  set(Ctl::picProject1, Filled(current, this));
  set(Ctl::picQuorvex0, Filled(mainView, this));
  set(Ctl::picQuorvex1, Placeholder(Ctl::picQuorvex1, this));
  set(Ctl::picSchematic, Placeholder(Ctl::picSchematic, this));
  set(Ctl::tbToolBar0, new QWidget(this));
  for (int i = 0; i < 4; ++i) {
    set(static_cast<Ctl>(static_cast<int>(Ctl::picSplitter0) + i), DragBar(128, this));
    set(static_cast<Ctl>(static_cast<int>(Ctl::imgSplitter0) + i),
        new SplitterBar(layout_, BarKind::Sideways, i, this));
  }
  set(Ctl::picHSplitter, DragBar(192, this));
  set(Ctl::imgHSplitter, new SplitterBar(layout_, BarKind::Horizontal, 0, this));
  // The explorer pane's controls.
  set(Ctl::tbExplorer0, new QWidget(pane0));
  for (int strip = 0; strip < 2; ++strip) {
    auto* tabs = new QTabBar(pane0);
    tabs->setDrawBase(true);
    QObject::connect(tabs, &QTabBar::tabBarClicked, this,
                     [this, strip](int index) { TabClicked(strip, index); });
    // A change the strip makes itself (the arrow keys); the layout's own selection comes blocked.
    QObject::connect(tabs, &QTabBar::currentChanged, this,
                     [this, strip](int index) { TabChanged(strip, index); });
    tabs->installEventFilter(this);
    set(strip == 0 ? Ctl::tabViews0 : Ctl::tabViews1, tabs);
    SyncTabStrip(strip);
  }
  // The explorer's own pane keeps its key as its name.
  widgets_[static_cast<size_t>(Ctl::tvProject0)] = explorer;
  explorer->setParent(pane0);
  for (Ctl c : {Ctl::tvProject2, Ctl::tvProject3, Ctl::tvProject4, Ctl::tbExplorer2, Ctl::rtbNotes,
                Ctl::sbNoteCount, Ctl::lsvSettings, Ctl::lsvPlates})
    set(c, Placeholder(c, pane0));
  set(Ctl::picViewSplitter0, DragBar(192, pane0));
  set(Ctl::picViewSplitter2, DragBar(192, pane0));
  set(Ctl::imgViewSplitter0, new SplitterBar(layout_, BarKind::View, 0, pane0));
  set(Ctl::imgViewSplitter2, new SplitterBar(layout_, BarKind::View, 2, pane0));
  // The current pane's splitter.
  QWidget* pane1 = Widget(Ctl::picProject1);
  set(Ctl::picViewSplitter1, DragBar(192, pane1));
  set(Ctl::imgViewSplitter1, new SplitterBar(layout_, BarKind::View, 1, pane1));
  MakeDesignCentre();
  layout_.BringSplittersToFront();
}

void MainPanes::MakeDesignCentre() {
  designCentre_ = new DesignCentreWidget(this);
  layout_.form.designLabelHeight = designCentre_->Centre().labelHeight;
  // The explorer's plate list is the plates page's.
  if (PlatesPageWidget* plates = designCentre_->PlatesPage()) ReplaceWidget(Ctl::lsvPlates, plates->PlateListWidget());
  dftPanel_ = new DftPanelWidget();
  designCentre_->SetPage(kDesignDft - 1, dftPanel_);
  // The probe placement section shows the numbering page on the current board.
  gNumberingPage().hooks.currentBoard = [] {
    auto myCB = gfGetMyCB(CurrentSession().CurrentBoard().get());
    return myCB.get();
  };
  // The probe placement panel over the macro tree of the main window (made first), with the
  // numbering page as its "Number Probes" page; the macro library is loaded once here.
  InitTreeViews();
  probesPage_ = new ProbesPanelWidget(gProbesPanel());
  designCentre_->SetPage(kDesignProbes - 1, probesPage_);
  // The panel's splitter bar and its drag bar belong to the panel: their places are the panel's.
  for (Ctl c : {Ctl::imgSplitter2, Ctl::picSplitter2}) Widget(c)->setParent(probesPage_);
  probesPage_->placed = [this] { PlaceProbesSplitter(); };
  gProbesPanel().layout.imgSplitter.Left = layout_.C(Ctl::imgSplitter2).Left;
  gProbesPanel().psInitMacroLibrary();
  gProbesPanel().SetProbesView();
  dftPanel_->Panel().Hooks().showForm = [](const std::string& form, const std::string& tab) {
    if (CurrentPageFormHook()) CurrentPageFormHook()(form, false, tab);
  };
  dftPanel_->Panel().Hooks().showModalForm = [](const std::string& form) {
    if (CurrentPageFormHook()) CurrentPageFormHook()(form, true, "");
  };
  // A changed solder mask counts the access pads again on the panel.
  DftAccessPadsRunHook() = [panel = QPointer<DftPanelWidget>(dftPanel_)] {
    if (!panel) return;
    panel->Panel().RunDFTAccessPadsAnalysis();
    panel->Apply();
  };
  // Rules changed in the DFT settings window count the access pads again on the panel.
  DftAccessPadsRecountHook() = [this, panel = QPointer<DftPanelWidget>(dftPanel_)] {
    if (!panel) return;
    DftAccessPadsRunHook()();
    // The bead page's solder mask allowance follows the registration rule in force.
    if (beadPage_) beadPage_->Page().UpdateBeadsRegistration();
  };
  // A scan type or net coverage changed elsewhere recounts the panel's boundary-scan nets.
  BScanNetsRefreshHook() = [panel = QPointer<DftPanelWidget>(dftPanel_)] {
    if (!panel) return;
    panel->Panel().RefreshBScanNets();
    panel->Apply();
  };
  // The area and keepout commands draw on the main board view.
  dftPanel_->Panel().Hooks().setCursor = [](int32_t mode, int32_t pointer) {
    if (MainViews* views = gfMainViews()) views->SetCursor(mode, pointer);
  };
  dftPanel_->Panel().Hooks().addKeepOutAtMarkers = [] { gsAddKeepOutAtMarkers(MainView()); };
  dftPanel_->Panel().Hooks().message = [](const std::string& text) {
    platform::MsgBox(text, platform::MsgBoxStyle::OK);
  };
  // "Find": the find window searches the DFT grids the panel shows, from the top.
  dftPanel_->Panel().Hooks().find = [this] {
    MainFind& find = gMainFind();
    DftPanelWidget* dft = dftPanel_;
    find.dftTabKey = [dft] { return dft->Panel().SelectedKey(); };
    find.dftGridVisible = [dft](int32_t grid) { return dft->Grid(grid)->isVisible(); };
    find.dftAnalysis = [dft] { return dft->Panel().Analysis().get(); };
    find.dftPadsGrid = &dft->DataGrid(2);
    find.dftNetsGrid = &dft->DataGrid(4);
    find.mlFindPos = 0;
    gsOpenFindWindow(window(), &find, false);
  };
  // The access plot: drawing held while the views switch to the board's pads coloured by ICT
  // access (no plate outlines, no parts), the board fitted at 90 percent, then the print window.
  dftPanel_->Panel().Hooks().accessPlot = [this] {
    MainViews* views = gfMainViews();
    const auto board = CurrentSession().CurrentBoard();
    if (!views || !board) return;
    views->SetHideViews(true);
    SetPadAccessColorView(*views, CurrentSession().CurrentProduct().get(), true, 1);
    views->SetCircuitBoardView(1);
    gsSetPlateOutlinesVisible(CurrentSession().System(), false);
    SetPartsView(*views, false);
    MainView().FitObjectInView(qsb::ViewObject(board.get()), 90);
    if (CurrentPageFormHook()) CurrentPageFormHook()("frmPrint", false, "");
    // The print window has no meta-object of its own: found by name and checked by its C++ type.
    for (QWidget* found : window()->findChildren<QWidget*>("frmPrint"))
      if (auto* print = dynamic_cast<PrintWindow*>(found); print && print->isVisible()) {
        print->Form().SetPadsAccessPlotView();
        print->ShowState();
      }
    views->SetHideViews(false);
  };
  // The text is kept in the centre's own caption, so a re-layout of the headers keeps it.
  dftPanel_->Panel().Hooks().maskFixedTitle = [this](bool fixed) {
    if (!designCentre_) return;
    QString text = QString::fromStdString(designCentre_->Centre().Caption(kDesignDft));
    text.remove(" MASK FIXED", Qt::CaseSensitive);
    if (fixed) text += " MASK FIXED";
    designCentre_->Centre().SetCaption(kDesignDft, text.toStdString());
    if (QLabel* title = designCentre_->Label(kDesignDft)) title->setText(text);
  };
  // Only the title's text: the run may come in the middle of a change of design view.
  dftPanel_->Panel().Hooks().renewTitle = [this] {
    if (!designCentre_) return;
    designCentre_->Centre().psSetDFTAnalysisCaption();
    designCentre_->Label(kDesignDft)->setText(QString::fromStdString(designCentre_->Centre().Caption(kDesignDft)));
  };
  // The bead reports read the main window's bead design; the bead page's set-up binds the current
  // board's own design to it and fills the page's lists (another board's design is never bound).
  if (!dftPanel_->Panel().Hooks().beadEdit)
    dftPanel_->Panel().Hooks().beadEdit = [] { return &MainBeadDesign(); };
  if (!dftPanel_->Panel().Hooks().beadCounts)
    dftPanel_->Panel().Hooks().beadCounts = [this]() -> platform::ListView* {
      return beadPage_ ? &beadPage_->Page().List(kBeadCountsList) : nullptr;
    };
  if (!dftPanel_->Panel().Hooks().setUpBeadPanel)
    dftPanel_->Panel().Hooks().setUpBeadPanel = [this] {
      if (beadPage_) beadPage_->Page().SetBeadsEditCB(CurrentSession().CurrentBoard());
    };
  beadPage_ = new BeadDesignPageWidget();
  designCentre_->SetPage(kDesignBeads - 1, beadPage_);
  // The report format box is modal; the DFT settings open on their spacing page.
  beadPage_->Page().Hooks().showForm = [](const std::string& form) {
    if (CurrentPageFormHook())
      CurrentPageFormHook()(form, form == "frmFormatPrompt", form == "frmDFTSettings" ? "Spacing" : "");
  };
  // A bead placed from the trace pop-up refreshes the page's counts, installed beads and grid.
  // A board moved with its plate items: the page binds its design again and refreshes.
  BeadDesignBoardMovedHook() = [page = QPointer<BeadDesignPageWidget>(beadPage_)](qsb::CircuitBoard* board) {
    if (!page) return false;
    page->Page().ResetBeadsCB(board);
    return true;
  };
  // A delete command of the Tools menu on the design the page shows runs as the page's own.
  BeadPanelEditMenuHook() = [page = QPointer<BeadDesignPageWidget>(beadPage_)](const std::string& key,
                                                                              clsBeadEdit& design) {
    if (!page || page->Page().Editor() != &design) return false;
    page->Page().MenuClick(0, "", key);
    return true;
  };
  // A cut-down area changed from its pop-up refreshes the page's installed beads.
  InstalledBeadsRefreshHook() = [page = QPointer<BeadDesignPageWidget>(beadPage_)] {
    if (page) page->Page().RefreshInstalledBeads(false);
  };
  BeadPanelTargetsHook() = [page = QPointer<BeadDesignPageWidget>(beadPage_)] {
    BeadPanelTargets targets;
    if (!page) return targets;
    targets.beadCounts = &page->Page().List(kBeadCountsList);
    targets.beads = &page->Page().List(kInstalledBeadsList);
    targets.beadsGrid = page->Page().Grid(kBeadsOnSideGrid);
    return targets;
  };
  // Open or closed, the bead section's header takes the page's caption ("Beads Design" closed).
  beadPage_->Page().Hooks().captionChanged = [this](const std::string& caption) {
    designCentre_->Centre().SetCaption(kDesignBeads, caption);
    if (QLabel* header = designCentre_->Label(kDesignBeads)) header->setText(QString::fromStdString(caption));
  };
  DesignCentreWindowHooks& h = designCentre_->Hooks();
  // Opening the bead page binds the current board's own bead design to it.
  h.enterBeadDesign = [this] {
    BeadDesignPage& page = beadPage_->Page();
    page.SetBeadsEditCB(CurrentSession().CurrentBoard());
    page.RefreshBeadsDisplay();
    return page.DesignCaption();
  };
  h.beadEdit = [this]() -> clsBeadEdit* { return beadPage_ ? beadPage_->Page().Editor() : nullptr; };
  h.dftAnalysis = [this]() -> clsDFTAnalysis* {
    return dftPanel_ ? dftPanel_->Panel().Analysis().get() : nullptr;
  };
  h.setSplitterVisible = [this](bool visible) { layout_.C(Ctl::imgHSplitter).Visible = visible; };
  // A header dragged up or down drags the splitter bar above the centre.
  h.titleDrag = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QWidget* bar = Widget(Ctl::imgHSplitter);
    if (!bar || !bar->isVisible()) return false;
    const QPointF local = bar->mapFromGlobal(at);
    QMouseEvent event(type, local, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
    return true;
  };
  h.explorerScaleHeight = [this] { return layout_.C(Ctl::picProject0).Height; };
  h.explorerSplitterTop = [this] { return layout_.C(Ctl::imgViewSplitter0).Top; };
  h.setExplorerSplitRatio = [this](float ratio) { layout_.msngExplorerSplitRatio = ratio; };
  h.formResize = [this] {
    layout_.psFormResize(layout_.C(Ctl::imgSplitter0).Left, layout_.C(Ctl::imgSplitter1).Left);
  };
  h.enterDftAnalysis = [this] {
    dftPanel_->Panel().psRunDFTAnalysis(CurrentSession().CurrentBoard(), false);
    dftPanel_->Apply();
  };
  h.selectPlatesTab = [this] {
    const auto& tabs = layout_.tabs[0];
    for (size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i].key == "Plates") layout_.SelectTabByCode(0, static_cast<int>(i));
  };
}

void MainPanes::SizeDesignCenter(double left, double width) {
  TwipRect& splitter = layout_.C(Ctl::imgHSplitter);
  double top = splitter.Top;
  const DesignRect r = gfSizeDesignCenter(left, width, layout_.form.innerHeight, top, splitter.Height,
                                          splitter.Visible, layout_.form.designLabelHeight);
  splitter.Top = top;
  for (Ctl c : {Ctl::imgHSplitter, Ctl::picHSplitter}) {
    layout_.C(c).Left = left;
    layout_.C(c).Width = width;
  }
  designRect_ = {r.Left, r.Top, r.Width, r.Height, true};
}

void MainPanes::ResizeProbesView() {
  if (!probesPage_) return;
  ProbesPanel& panel = probesPage_->Panel();
  panel.layout.imgSplitter.Left = layout_.C(Ctl::imgSplitter2).Left;
  panel.ResizeProbesView();
  probesPage_->ShowState();
}

void MainPanes::ResizeRevisionView() {
  if (RevisionPageWidget* page = ActiveRevisionPage()) page->SetSplitterLeft(layout_.C(Ctl::imgSplitter3).Left);
}

void MainPanes::DragSplitterTo(int index, double left) {
  if (index < 0 || index > 3) return;
  const Ctl splitter = static_cast<Ctl>(static_cast<int>(Ctl::imgSplitter0) + index);
  layout_.imgSplitter_MouseDown(index);
  layout_.imgSplitter_MouseMove(index, left - layout_.C(splitter).Left);
  layout_.imgSplitter_MouseUp(index);
}

void MainPanes::PlaceProbesSplitter() {
  if (!probesPage_) return;
  const ProbesPanel& panel = probesPage_->Panel();
  const PanelRect& bar = panel.layout.imgSplitter;
  TwipRect& c = layout_.C(Ctl::imgSplitter2);
  c.Top = bar.Top;
  c.Height = bar.Height;
  c.Width = bar.Width;
  c.Visible = bar.Visible && (panel.tabKey == "Macro" || panel.tabKey == "Manual");
  for (Ctl k : {Ctl::imgSplitter2, Ctl::picSplitter2}) {
    QWidget* w = Widget(k);
    if (!w) continue;
    const TwipRect& r = layout_.C(k);
    w->setGeometry(Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height));
    if (w->isVisibleTo(w->parentWidget()) != r.Visible) w->setVisible(r.Visible);
    w->raise();
  }
}

void MainPanes::SetPaneWidget(Ctl c, QWidget* widget) {
  QWidget*& slot = widgets_[static_cast<size_t>(c)];
  QWidget* parent = slot ? slot->parentWidget() : this;
  widget->setParent(parent);
  widget->setObjectName(QString::fromLatin1(CtlName(c)));
  if (slot) {
    widget->setGeometry(slot->geometry());
    widget->setVisible(slot->isVisibleTo(parent));
    delete slot;
  }
  slot = widget;
  Apply();
}

void MainPanes::ReplaceWidget(Ctl c, QWidget* widget) {
  QWidget*& slot = widgets_[static_cast<size_t>(c)];
  QWidget* old = slot;
  if (!widget) {  // the control's widget goes and none takes its place
    slot = nullptr;
    delete old;
    return;
  }
  widget->setParent(old ? old->parentWidget() : this);
  widget->setObjectName(QString::fromLatin1(CtlName(c)));
  slot = widget;
  delete old;
  layout_.BringSplittersToFront();
  Apply();
}

QTabBar* MainPanes::TabStrip(int index) const {
  return static_cast<QTabBar*>(Widget(index == 0 ? Ctl::tabViews0 : Ctl::tabViews1));
}

bool MainPanes::SyncTabStrip(int strip) {
  QTabBar* bar = TabStrip(strip);
  const auto& list = layout_.tabs[static_cast<size_t>(strip)];
  bool same = bar->count() == static_cast<int>(list.size());
  for (int i = 0; same && i < bar->count(); ++i)
    same = bar->tabData(i).toString().toStdString() == list[static_cast<size_t>(i)].key &&
           bar->tabText(i).toStdString() == list[static_cast<size_t>(i)].caption;
  if (same) return false;
  // The layout's tab list changed (tabs removed at the window's load): the strip shows it as it is
  // now, without a click of its own.
  const QSignalBlocker block(bar);
  while (bar->count() > 0) bar->removeTab(0);
  for (const TabSpec& t : list) {
    const int at = bar->addTab(QString::fromStdString(t.caption));
    bar->setTabData(at, QString::fromStdString(t.key));
    bar->setTabToolTip(at, QString::fromStdString(t.toolTip));
  }
  return true;
}

void MainPanes::TabClicked(int strip, int index) {
  if (index < 0) return;
  layout_.SelectTabByUser(strip, index);
  Apply();
}

void MainPanes::TabChanged(int strip, int index) {
  if (index < 0 || index == layout_.selectedTab[static_cast<size_t>(strip)]) return;
  layout_.SelectTabByCode(strip, index);
  Apply();
}

bool MainPanes::eventFilter(QObject* watched, QEvent* event) {
  for (int strip = 0; strip < 2; ++strip) {
    if (watched != TabStrip(strip)) continue;
    if (event->type() == QEvent::FocusIn) layout_.tabViews_GotFocus(strip);
    if (event->type() == QEvent::FocusOut) layout_.tabViews_LostFocus(strip);
    // Any press on the strip, on a tab or beside the tabs, makes the strips active.
    if (event->type() == QEvent::MouseButtonPress) layout_.tabViews_MouseDown(strip);
    // A strip changes by a press or its keys; the desktop's wheel change has no place in it.
    if (event->type() == QEvent::Wheel) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainPanes::ReadMetrics() { UpdateFormMetrics(layout_.form); }

void MainPanes::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void MainPanes::Relayout() {
  ReadMetrics();
  layout_.Form_Resize();
}

void MainPanes::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window that loses the mouse in a drag gets no release.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) layout_.SplitterDragLost();
}

void MainPanes::UpdateFormMetrics(FormMetrics& f) {
  QWidget* window = this->window();
  f.innerWidth = Twips(width());
  f.innerHeight = Twips(height());
  f.outerWidth = Twips(window->frameGeometry().width());
  f.state = window->isMinimized()   ? FormWindowState::Minimized
            : window->isMaximized() ? FormWindowState::Maximized
                                    : FormWindowState::Normal;
  // The explorer's top toolbar is as high as its buttons once the window has put one in place.
  QWidget* top = widgets_[static_cast<size_t>(Ctl::tbExplorer0)];
  f.explorerToolbarHeight = qobject_cast<QToolBar*>(top) ? Twips(top->sizeHint().height()) : 0;
  f.notesToolbarHeight = Twips(24);
  f.noteCountHeight = Twips(20);
}

namespace {
// Column widths in pixels from the layout's twips.
template <std::size_t N>
std::vector<int32_t> ColumnPixels(const std::array<double, N>& twips) {
  std::vector<int32_t> px;
  for (double t : twips) px.push_back(MainPanes::Px(t));
  return px;
}
}  // namespace

void MainPanes::Apply() {
  if (applying_) return;
  applying_ = true;
  bool tabsChanged = false;
  for (int strip = 0; strip < 2; ++strip) tabsChanged = SyncTabStrip(strip) || tabsChanged;
  // Fewer tabs give the strips' contents another client area: the trees move into it now, not at
  // the next change of the pane's size.
  if (tabsChanged) {
    ReadMetrics();
    layout_.SizeTreeViews();
  }
  for (int i = 0; i < kCtlCount; ++i) {
    QWidget* w = widgets_[static_cast<size_t>(i)];
    if (!w) continue;
    const TwipRect& r = layout_.C(static_cast<Ctl>(i));
    int height = Px(r.Height);
    // A tab strip is as high as its tabs; its client area is the contents' place.
    if (i == static_cast<int>(Ctl::tabViews0) || i == static_cast<int>(Ctl::tabViews1))
      height = std::min(height, w->sizeHint().height());
    w->setGeometry(Px(r.Left), Px(r.Top), Px(r.Width), height);
    if (w->isVisibleTo(w->parentWidget()) != r.Visible) w->setVisible(r.Visible);
  }
  if (designCentre_)
    designCentre_->setGeometry(Px(designRect_.Left), Px(designRect_.Top), Px(designRect_.Width),
                               Px(designRect_.Height));
  PlaceProbesSplitter();
  // The settings and plates lists take the column widths the layout gave them.
  if (auto* settings = dynamic_cast<SettingsListPane*>(widgets_[static_cast<size_t>(Ctl::lsvSettings)]))
    settings->List().SetColumnWidths(ColumnPixels(layout_.settingsColumns));
  if (PlatesPageWidget* plates = designCentre_ ? designCentre_->PlatesPage() : nullptr)
    plates->PlateList().SetColumnWidths(ColumnPixels(layout_.platesColumns));
  // The tab strips show the layout's selection.
  for (int strip = 0; strip < 2; ++strip) {
    QTabBar* tabs = TabStrip(strip);
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(layout_.selectedTab[static_cast<size_t>(strip)]);
    // A highlighted tab's caption is drawn in the highlight colour.
    const auto& list = layout_.tabs[static_cast<size_t>(strip)];
    for (int i = 0; i < tabs->count() && i < static_cast<int>(list.size()); ++i)
      tabs->setTabTextColor(i, list[static_cast<size_t>(i)].highlighted ? tabs->palette().color(QPalette::Highlight)
                                                                       : QColor());
  }
  applying_ = false;
  // The rest of the window follows at the resize pass.
  if (tabsChanged) Relayout();
}

void MainPanes::SetOuterWidth(double twips) {
  if (setOuterWidth) setOuterWidth(twips);
}

void MainPanes::SaveMainFormLayout() {
  if (saveLayout) saveLayout();
}

void MainPanes::FocusMainView() {
  if (focusMainView) focusMainView();
}

void MainPanes::SetTesterResourceButtons(bool show) {
  if (showTesterGridButtons) showTesterGridButtons(show);
}

// The index of the selected tester in the tester list (the "Completion" setting "Tester" names it).
int32_t MainPanes::CompletionTester() const { return TesterTrack().gCurrentTester; }

void MainPanes::SizeCurrent() {
  if (sizeCurrent) sizeCurrent();
}

void MainPanes::FitThumbNail2() {
  if (MainViews* views = gfMainViews()) views->FitProductInThumbNail2();
}

// The fields of the main view's pop-up text; the second view keeps its own.
void MainPanes::SetMousePopUpView() {
  if (MainViews* views = gfMainViews()) qx::SetMousePopUpView(*views);
}

TwipRect MainPanes::TabClientArea(int strip, const TwipRect& r) const {
  // The tabs' own height above the content.
  const double tabs = Twips(TabStrip(strip)->sizeHint().height());
  TwipRect c{r.Left, r.Top + tabs, r.Width, r.Height - tabs, true};
  if (c.Height < 0) c.Height = 0;
  return c;
}

void MainPanes::BringToFront(Ctl c) {
  if (QWidget* w = Widget(c)) w->raise();
}

}  // namespace qx
