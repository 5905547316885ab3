// The main window's own commands: the command model, its window host and the menus and toolbars
// built from it, and the board views' logic with the view ports' areas. The main toolbar goes along
// the top; each view port's toolbar heads its area.
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QCursor>
#include <QPointer>
#include <QToolButton>
#include <QProcess>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/analysis/report_frame.h"
#include "app/base/general_report.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/qt/testability_window.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plate_value_dialogs.h"
#include "app/fixture/qt/drill_def_window.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_text.h"
#include "app/fixture/qt/plates_window.h"
#include "app/fixture/rod_items.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/net_clicks.h"
#include "app/views/board_add_command.h"
#include "app/views/my_part_lookup.h"
#include "app/fixture/qt/testjet_window_qt.h"
#include "app/shell/help_tips.h"
#include "app/shell/color_options.h"
#include "app/base/document_open.h"
#include "app/reports/bom_records.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/color_options.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_layout.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_menu_popups.h"
#include "app/shell/qt/dft_panel_window_hooks.h"
#include "app/shell/qt/document_status_panels.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/form_openers.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/button_states.h"
#include "app/shell/qt/main_button_states.h"
#include "app/testers/tester_selection.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/thumbnail_widget.h"
#include "app/analysis/dft_subsystem.h"
#include "app/base/program_settings.h"
#include "app/base/subsystem_registry.h"
#include "platform/core/text_compare.h"
#include "app/probes/numbering_page.h"
#include "app/probes/probes_panel.h"
#include "app/probes/part_separation.h"
#include "app/probes/probes_editor.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/views/macro_tree_menu.h"
#include "app/views/schematic_sheets.h"
#include "app/model/bead_edit.h"
#include "app/probes/bead_design.h"
#include "app/views/bead_design_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "app/views/qt/revision_page_widget.h"
#include "platform/qt/qt_data_grid.h"
#include "app/base/qt/find_windows.h"
#include "app/shell/qt/main_window.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/tree/node_refresh.h"
#include "app/tree/qt/project_tree_pane.h"
#include "app/shell/qt/options_window.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/shell/main_tree_events.h"
#include "app/shell/qt/qt_display_refresh_targets.h"
#include "app/shell/qt/qt_side_panel_targets.h"
#include "app/testers/qt/completion_window.h"
#include "app/testers/qt/select_tester_window.h"
#include "app/testers/qt/teradyne_window.h"
#include "app/testers/qt/flying_probes_window.h"
#include "app/tree/qt/parallel_parts_window.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/vision_window.h"
#include "app/fixture/plate_pick.h"
#include "app/fixture/plate_state.h"
#include "app/model/plate_lookups.h"
#include "app/testers/qt/corvane_i1000_window.h"
#include "app/testers/qt/tri_window.h"
#include "app/testers/qt/grid_design_window.h"
#include "app/shell/tool_windows.h"
#include "app/testers/qt/families_window.h"
#include "app/views/board_probe_imports.h"
#include "app/views/current_page_commands.h"
#include "app/views/current_trees.h"
#include "app/base/project_trees.h"
#include "platform/ui/tree_view.h"
#include "app/views/display_switches.h"
#include "app/views/qt/schematic_area.h"
#include "app/model/board_versions.h"
#include "app/model/qt/versions_window.h"
#include "app/views/schematic_view.h"
#include "app/views/view_port_commands.h"
#include "app/views/main_find.h"
#include "app/views/popup_menus.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/views/main_views.h"
#include "app/views/markers_form.h"
#include "app/views/qt/markers_window.h"
#include "app/views/mouse_snap_form.h"
#include "app/views/qt/mouse_snap_window.h"
#include "app/views/qt/search_window.h"
#include "app/views/dxf_print_form.h"
#include "app/views/popup_menus.h"
#include "app/views/qt/dxf_print_window.h"
#include "app/views/search_form.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/shell/main_progress.h"
#include "app/views/qt/view_port_area.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_keys.h"
#include "app/shell/qt/main_keys_qt.h"
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <stdexcept>

namespace qx {

namespace {
// A test programmer preview line's object in the main window: a part made current (centred), a
// net made current, a click of the main view at a location (both sides clicked as the bottom), a
// part at a location made current unless it is already, then clicked on its own side, or a marked
// location centred with the view's first arrow on it.
void gsShowReportLineItem(MainViews& mainViews, TestProgrammerWindow& window, const ReportLineItem& item) {
  auto board = window.Tables().CB();
  if (!board) return;
  MainViews* views = &mainViews;

  qsb::Quorvex& view = views->Quorvex1();
  auto click = [&](int32_t side) {
    bool changed = false;
    views->LeftMouseClickNoCursor(&view, board, item.X, item.Y, side, false, false, false, 0, changed);
  };
  switch (item.ItemKind) {
    case 1:
      views->SetCurrentPart(board->Parts()->LookUp(item.ItemName), true, false, nullptr);
      break;
    case 2:
      qx::MainWindow().SetCurrentNet(board->Nets()->LookUp(item.ItemName).get(), true, nullptr);
      break;
    case 3:
      click(item.Side == 3 ? 2 : item.Side);
      break;
    case 4: {
      auto part = board->Parts()->LookUp(item.ItemName);
      if (!part || part != board->Parts()->Current()) views->SetCurrentPart(part, true, false, nullptr);
      click(item.Side);
      break;
    }
    case 5: {
      view.SetSide(view.Side(), item.X, item.Y);
      views->gsSetViewArrow(item.X, item.Y, static_cast<int32_t>(view.Side()), true);
      break;
    }
    default: break;
  }
}

// The test programmer selects the preview line of the main window's current part while it is
// shown; the current board reaches it through the session's board changes, shown or hidden.
class TestProgrammerFollower final : public ToolWindowFollower {
 public:
  explicit TestProgrammerFollower(TestProgrammerWindow* window) : window_(window) {}
  void FindPart(const std::string& name, bool) override {
    if (window_) window_->FindPart(name);
  }
  void FindPad(float x, float y, int32_t side) override {
    if (window_) window_->FindPad(x, y, side);
  }
  void RefreshDisplay() override {
    if (window_) window_->RefreshDisplay();
  }

 private:
  QPointer<TestProgrammerWindow> window_;
};
}  // namespace

namespace {

// The probes editor's own Edit menu at the mouse (the editor loaded, hidden when its window is not
// shown); the main menu's Edit > "Probes" shows the state it leaves.
void PopupProbesEditMenu(MainCommands& commands) {
  gProbesEditor().PopupEditMenu();
  gsShowProbesEditMenuState(commands.Menus());
}

// A window kept between openings: made (and so loaded) at its first opening; a later opening
// loads it again only when it was closed (hidden, not deleted). One still on the screen is only
// shown, so the user's unsaved edits stay.
template <class Window, class Make, class Load>
Window& MadeOrLoaded(QPointer<Window>& window, Make make, Load load) {
  if (!window)
    window = make();
  else if (!window->isVisible())
    load(*window);
  return *window;
}

// Hands a kept window back to the main window when the window that owns it is closed: it goes
// out of sight with its owner but is not deleted with it.
class BackToMainWhenOwnerCloses : public QObject {
 public:
  BackToMainWhenOwnerCloses(QWidget& owner, QWidget& window, QWidget& main)
      : QObject(&owner), window_(&window), main_(&main) {
    owner.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* owner = qobject_cast<QWidget*>(watched);
    // A minimised owner stays visible; only a close or hide hands the window back.
    if (event->type() == QEvent::Hide && owner && !owner->isVisible() && window_ && main_ &&
        window_->parentWidget() == owner) {
      // A window still on screen closes as its own close box would close it (its unload runs and
      // keeps its changes known); the new parent would only hide it.
      if (window_->isVisible()) window_->close();
      window_->setParent(main_, window_->windowFlags());
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> main_;
};

// A kept window opened for the shown window the request names is owned by it (else by the main
// window) until that owner closes.
void OwnByRequest(QWidget& window, QWidget& main, const std::string& ownerName) {
  QWidget* owner = &main;
  if (!ownerName.empty())
    for (QWidget* w : main.findChildren<QWidget*>(QString::fromStdString(ownerName)))
      if (w->isVisible()) owner = w;
  if (window.parentWidget() == owner) return;
  window.setParent(owner, window.windowFlags());
  if (owner != &main) new BackToMainWhenOwnerCloses(*owner, window, main);
}

// The plates editor, made hidden when first asked for: its menus are the main window's plate
// pop-ups also while it is not shown.
PlatesWindow& LoadedPlatesWindow(class MainWindow& window) {
  if (auto* plates = window.findChild<PlatesWindow*>("frmPlates")) return *plates;
  auto* plates = new PlatesWindow(&window);
  plates->setWindowFlag(Qt::Tool, true);
  QtMainCommandHost& host = window.CommandHost();
  plates->openForm = [&host](const std::string& form) {
    if (!host.HasForm(form)) return;
    FormRequest request{form, FormPlacement::Own};
    if (form == "frmPlateReports") request.owner = "frmPlates";  // the reports belong to the editor
    host.OpenForm(request);
  };
  plates->runMarkerMenu = [&window] {
    qsb::Quorvex* view = &window.Views().Quorvex1();
    window.Views().Followers().FollowLoaded("frmMarkers", [&](ToolWindowFollower& f) { f.RunMarkerMenu(view, 0); });
  };
  return *plates;
}

// The main window as TileForm measures it: the panes' area is its inner area, and that area on
// the screen its outer rectangle (so a tiled window lines up with the view ports, whatever the
// menu bar and toolbars above the area take).
class QtTileFormMain final : public TileFormMain {
 public:
  explicit QtTileFormMain(class MainWindow& window) : window_(window) {}
  double InnerWidth() const override { return MainPanes::Twips(window_.Panes().width()); }
  double InnerHeight() const override { return MainPanes::Twips(window_.Panes().height()); }
  WindowRect Outer() const override {
    const QWidget& panes = window_.Panes();
    const QPoint at = panes.mapToGlobal(QPoint(0, 0));
    return {MainPanes::Twips(at.x()), MainPanes::Twips(at.y()), InnerWidth(), InnerHeight()};
  }
  WindowRect Screen() const override {
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return {MainPanes::Twips(r.x()), MainPanes::Twips(r.y()), MainPanes::Twips(r.width()),
            MainPanes::Twips(r.height())};
  }
  double HSplitterTop() const override { return window_.Panes().Layout().C(Ctl::imgHSplitter).Top; }
  // The splitter shown at its place, the view-port rectangle recomputed and the boxes placed.
  void SetHSplitterTop(double top) override {
    MainLayout& layout = window_.Panes().Layout();
    TwipRect& splitter = layout.C(Ctl::imgHSplitter);
    splitter.Top = top;
    splitter.Visible = true;
    layout.SetViewPortSizes(layout.C(Ctl::imgSplitter0).Left, layout.C(Ctl::imgSplitter1).Left);
    layout.SizeViewPorts();
    window_.Panes().Apply();
  }
  WindowRect ViewPort() const override {
    const MainWindowValues& v = Program().window;
    return {v.gsngViewPortLeft, v.gsngViewPortTop, v.gsngViewPortWidth, v.gsngViewPortHeight};
  }
  double ToolbarHeight() const override { return window_.Panes().Layout().form.toolbarHeight; }

 private:
  class MainWindow& window_;
};

}  // namespace

void MainWindow::InstallMainCommands() {
  commandHost_ = std::make_unique<QtMainCommandHost>(*this);
  QtMainCommandHost& host = *commandHost_;
  host.tileMain = std::make_unique<QtTileFormMain>(*this);
  host.views = [this](int index) -> qsb::Quorvex* {
    return index == 1 && quorvex1_ ? &quorvex1_->View() : nullptr;
  };
  // The side panes: the View menu's entries, the explorer's "Minimize" and the design centre's
  // restore labels show and close them with their restore labels and check marks.
  auto showPane = [this](int index, bool show) {
    if (!panes_) return;
    QtSidePanelTargets targets(*this);
    if (index == 0)
      ShowProjectExplorer(targets, show);
    else
      ShowCurrentPanel(targets, show);
  };
  // The current page's own "Minimize" closes its pane as the View menu does.
  if (auto* page = dynamic_cast<CurrentItemWidget*>(findChild<QWidget*>("picCurrent")))
    page->Commands().hooks.SetCurrentPageVisible = [showPane](bool show) { showPane(1, show); };
  if (DesignCentreWidget* centre = panes_ ? panes_->DesignCentre() : nullptr) {
    centre->Hooks().showProjectExplorer = [showPane] { showPane(0, true); };
    centre->Hooks().showCurrentPanel = [showPane] { showPane(1, true); };
    centre->Hooks().releasePadRules = [this] {
      if (mainCommands_) mainCommands_->ReleasePadRules();
    };
  }
  host.showCurrentPanel = [showPane](bool show) { showPane(1, show); };
  // The project tree's clicks open their windows here (the net class, families, tip windows).
  TreeFormOpener() = [self = QPointer<QMainWindow>(this)](const std::string& form) {
    auto* window = static_cast<MainWindow*>(self.data());
    if (!window || !window->commandHost_ || !window->commandHost_->HasForm(form)) return;
    window->commandHost_->OpenForm(FormRequest{form, FormPlacement::Own});
  };
  host.showProjectExplorer = [showPane](bool show) { showPane(0, show); };
  host.showPlatesList = [this](bool show) {
    if (!panes_) return;
    MainLayout& layout = panes_->Layout();
    layout.mbShowPlatesList = show;
    layout.C(Ctl::lsvPlates).Visible = show;
    layout.SizeTreeViews();
  };
  // Window > "Reset Internal Sizing": the horizontal splitter at its reset place, the window laid
  // out again at the sideways splitters' places.
  host.setHSplitterTop = [this](double twips) {
    if (!panes_) return;
    panes_->Layout().C(Ctl::imgHSplitter).Top = twips;
    psFormResize(SplitterLeft(0), SplitterLeft(1));
  };
  // The display options window: closing it unloads it, so each opening loads the options afresh
  // (the options object itself stays for the program's life).
  auto options = std::make_shared<QPointer<OptionsWindow>>();
  host.AddForm("frmOptions", [this, options, &host](const FormRequest& request) {
    if (!*options) {
      *options = new OptionsWindow(this, &gfrmOptions());
      (*options)->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!request.tab.empty()) (*options)->SetTab(request.tab);
    if (request.placement == FormPlacement::ShowForm) {
      host.PlaceAndShow(**options, request.modal);
    } else {
      (*options)->show();
      (*options)->raise();
    }
  });
  AddFormOpeners(host, *this);
  // The markers window: loaded once and kept, hidden, for its menu and commands; modes 1 and 2
  // pop up the "Set Mark 1" or "Set Mark 2" menu on the view in use.
  auto markers = std::make_shared<QPointer<MarkersWindow>>();
  host.AddForm("frmMarkers", [this, markers](const FormRequest& request) {
    if (!*markers) *markers = static_cast<MarkersWindow*>(findChild<QWidget*>("frmMarkers", Qt::FindDirectChildrenOnly));
    if (!*markers) {
      *markers = new MarkersWindow(gfrmMarkers(), this);
      Views().Followers().Register("frmMarkers", (*markers)->Follower());
    }
    if (request.mode == 1 || request.mode == 2) {
      qsb::Quorvex* active = qx::MainWindow().ActiveBoardView();
      gfrmMarkers().RunMarkerMenu(active ? active : &qx::MainView(), request.mode);
      return;
    }
    // Shown after an OK, a Cancel or a close, the window loads again and binds afresh.
    gfrmMarkers().EnsureLoaded();
    (*markers)->Refresh();
    (*markers)->show();
    (*markers)->raise();
  });
  // The search window over the current board; it keeps its list while the board and kind stay.
  auto search = std::make_shared<QPointer<SearchWindow>>();
  auto searchForm = std::make_shared<frmSearch>();
  host.AddForm("frmSearch", [this, search, searchForm](const FormRequest& request) {
    if (!*search) {
      *search = new SearchWindow(*searchForm, this);
      searchForm->setCurrentPart = [this](qsb::Part* part) {
        qsb::CircuitBoard* board = part ? part->CircuitBoard() : nullptr;
        if (!board) return;
        const auto shared = board->Parts()->LookUp(part->Name());
        Views().SetCurrentPart(shared, true, false, nullptr);
        // A board without its per-board model still takes the part as its current one.
        if (board->Parts()->Current() != shared) board->Parts()->SetCurrent(shared);
      };
    }
    const int kind = request.mode < 0 ? 0 : request.mode;
    // The device search belongs to the device library window, which opens it with no board and
    // leaves it where it stands; the probes editor's is its own; every other search is the main
    // window's. All but the device search are on the current board.
    const bool devices = kind == 3;
    QWidget* owner = devices                  ? findChild<QWidget*>("frmDevice")
                     : !request.owner.empty() ? findChild<QWidget*>(QString::fromStdString(request.owner))
                                              : nullptr;
    if (!owner) owner = this;
    if ((*search)->parentWidget() != owner) (*search)->setParent(owner, (*search)->windowFlags());
    if (!searchForm->SetSearch(devices ? nullptr : CurrentSession().CurrentBoard(), kind)) {
      (*search)->close();
      return;
    }
    (*search)->ShowState();
    // The main window's net and part searches give the focus back to the current-item page's
    // tree of that list on close.
    if ((kind == 0 || kind == 2) && owner == this)
      if (auto* page = dynamic_cast<CurrentItemWidget*>(findChild<QWidget*>("picCurrent")))
        (*search)->TreeViewUnloadFocus(page->TreeView(kind == 0 ? trees::kCurrentNets : trees::kCurrentParts));
    if (devices)
      (*search)->show();
    else
      (*search)->ShowAtRememberedPlace();
    (*search)->raise();
    (*search)->activateWindow();
    ReadyForNewSearch(*(*search)->SearchBox());
  });
  // The probes DXF window of the print pop-up; it keeps its options while it stays loaded.
  auto dxfPrint = std::make_shared<QPointer<DXFPrintWindow>>();
  auto dxfForm = std::make_shared<frmDXFPrint>();
  host.AddForm("frmDXFPrint", [this, dxfPrint, dxfForm](const FormRequest&) {
    if (!*dxfPrint)
      *dxfPrint = new DXFPrintWindow(*dxfForm, this);
    else
      (*dxfPrint)->Reload();
    (*dxfPrint)->show();
    (*dxfPrint)->raise();
  });
  MenuForm().SetClickHandler("mnuPrintCB", [&host](int32_t index) {
    if (index == 0) host.OpenForm(FormRequest{"frmDXFPrint", FormPlacement::Own});
  });
  // The board pop-up's "Schematic" items: sheets loaded and shown, the PDF document assigned.
  auto schematicDialog = std::make_shared<CommonDialog>();
  MenuForm().SetClickHandler("mnuLoadSchematic", [schematicDialog](int32_t index) {
    RunLoadSchematicMenu(index, *schematicDialog);
  });
  // The mouse snap window, kept loaded; it refreshes each time it is shown.
  auto snap = std::make_shared<QPointer<MouseSnapWindow>>();
  host.AddForm("frmMouseSnap", [this, snap](const FormRequest&) {
    if (!*snap) *snap = new MouseSnapWindow(Views(), this);
    (*snap)->Form().RefreshDisplay();
    (*snap)->ShowState();
    (*snap)->show();
    (*snap)->raise();
  });
  // A compare report written from the revision toolbar shows in the general report window.
  CompareReportWindowHook() = [self = QPointer<MainWindow>(this)] {
    if (self && self->commandHost_)
      self->commandHost_->OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm});
  };
  // A compare grid's row makes its nets (both boards), part pair and test point current here.
  CompareSelection().SetCurrentNet = [self = QPointer<MainWindow>(this)](std::shared_ptr<qsb::Net> net1,
                                                                       std::shared_ptr<qsb::Net> net2, bool redraw) {
    if (self) self->Views().SetCurrentNet(net1 ? net1 : net2, !redraw, net1 ? net2 : nullptr);
  };
  CompareSelection().SetCurrentPart = [self = QPointer<MainWindow>(this)](std::shared_ptr<qsb::Part> part1,
                                                                        bool centred,
                                                                        std::shared_ptr<qsb::Part> part2) {
    if (self) self->Views().SetCurrentPart(part1, centred, true, part2);
  };
  CompareSelection().SetCurrentTP = [self = QPointer<MainWindow>(this)](qsb::Fixture* set, int32_t index) {
    if (self) self->Views().SetCurrentTP(set, index, true, false, 0);
  };
  // Manual rod placement shows the probes of both sides: its toolbar button shows pressed.
  ProbesBothSidesButtonHook() = [self = QPointer<MainWindow>(this)] {
    if (!self || !self->mainCommands_) return;
    if (ToolbarButton* b = self->mainCommands_->ToolbarAt(kMainToolbar).Find("ProbesBothSides")) b->value = 1;
    if (self->mainBars_) self->mainBars_->Sync();
  };
  // The plates page shows its four show flags on the main toolbar's plate view buttons.
  if (DesignCentreWidget* centre = panes_ ? panes_->DesignCentre() : nullptr) {
    centre->Hooks().runPlatesCutoutsMenu = [this] { LoadedPlatesWindow(*this).RunCutoutsMenu(); };
    centre->Hooks().runEditProbesMenu = [self = QPointer<MainWindow>(this)] {
      if (self) PopupProbesEditMenu(self->MainMenuCommands());
    };
    if (PlatesPageWidget* plates = centre->PlatesPage()) {
      plates->Page().hooks.SetMainToolbarButton = [self = QPointer<MainWindow>(this)](const std::string& key,
                                                                                      bool pressed) {
        if (!self || !self->mainCommands_) return;
        if (ToolbarButton* b = self->mainCommands_->ToolbarAt(kMainToolbar).Find(key)) b->value = pressed ? 1 : 0;
        if (self->mainBars_) self->mainBars_->Sync();
      };
      plates->Page().hooks.FocusMainView = [self = QPointer<MainWindow>(this)] {
        if (self && self->panes_) self->panes_->FocusMainView();
      };
    }
  }
  // The TestJet pre-amplifier definitions, one window that takes the store again when opened
  // after a close; opened again while on the screen it keeps the rows being edited.
  auto testJet = std::make_shared<QPointer<TestJetPreAmpWindow>>();
  host.AddForm("frmTestJet", [this, testJet, &host](const FormRequest& request) {
    auto& window = MadeOrLoaded(
        *testJet, [this] { return new TestJetPreAmpWindow(ProgramSettingsData(), this); },
        [](TestJetPreAmpWindow& w) { w.Reload(); });
    host.PlaceAndShow(window, request.modal);
  });
  // The plates editor, one per program, beside the main window.
  auto plates = std::make_shared<QPointer<PlatesWindow>>();
  host.AddForm("frmPlates", [this, plates, &host](const FormRequest& request) {
    if (!*plates) *plates = &LoadedPlatesWindow(*this);
    host.PlaceAndShow(**plates, request.modal);
  });
  // The plate programs window, one per program: loaded for the current product when it is made
  // (the first opening, or the first after it was closed); opened again while it is on the
  // screen it is only shown, keeping the user's plate, options and preview.
  auto plateReports = std::make_shared<QPointer<PlateReportsWindow>>();
  host.AddForm("frmPlateReports", [this, plateReports, &host](const FormRequest& request) {
    // Owned by the window the request names while it is shown (the plates editor), else by
    // the main window.
    QWidget* owner = !request.owner.empty() ? findChild<QWidget*>(QString::fromStdString(request.owner)) : nullptr;
    if (!owner || !owner->isVisible()) owner = this;
    if (*plateReports && (*plateReports)->parentWidget() != owner)
      (*plateReports)->setParent(owner, (*plateReports)->windowFlags());
    auto& window = MadeOrLoaded(
        *plateReports,
        [owner, &host] {
          auto* made = new PlateReportsWindow(owner);
          made->setWindowFlag(Qt::Tool, true);
          made->setAttribute(Qt::WA_DeleteOnClose);
          made->showTools = [&host] {
            FormRequest tools{"frmDrillDef", FormPlacement::Own};
            tools.owner = "frmPlateReports";  // the tool editor belongs to this window
            host.OpenForm(tools);
          };
          made->openHelp = [](std::string& error) { return gfOpenHelpContents(error); };
          made->showAbout = [&host] {
            // Modal, owned by the plate programs window.
            FormRequest about{"frmAbout", FormPlacement::Own};
            about.modal = true;
            about.owner = "frmPlateReports";
            if (host.HasForm(about.form)) host.OpenForm(about);
          };
          made->LoadFor(CurrentSession().CurrentProduct());
          return made;
        },
        [](PlateReportsWindow& w) { w.LoadFor(CurrentSession().CurrentProduct()); });
    host.ShowPlaced(window, request);
  });
  // The cutout defaults and the probe drill clearances, each one dialog taken afresh when opened.
  for (auto kind : {PlateValueTable::Kind::CutoutDefaults, PlateValueTable::Kind::ProbeClearance}) {
    auto dialog = std::make_shared<QPointer<PlateValueDialog>>();
    const char* form =
        kind == PlateValueTable::Kind::CutoutDefaults ? "frmCutoutDefaults" : "frmProbeDrillClearance";
    host.AddForm(form, [this, dialog, kind, &host](const FormRequest& request) {
      if (!*dialog) {
        *dialog = new PlateValueDialog(kind, this);
      } else {
        (*dialog)->Reload();
      }
      host.ShowPlaced(**dialog, request);
    });
  }
  // The drill and route tool editor, one per program, loaded afresh at each opening; opened
  // again while on the screen it is only raised, so its unsaved edits and "Cancel" copy stay.
  auto drillDefs = std::make_shared<QPointer<DrillDefWindow>>();
  // Made hidden when first asked for (its selection menus also serve the plates page).
  const auto loadDrillDefs = [this, drillDefs, &host]() -> DrillDefWindow& {
    if (!*drillDefs) {
      *drillDefs = new DrillDefWindow(this);
      (*drillDefs)->showReport = [&host] {
        FormRequest report{"frmGeneralPrint", FormPlacement::Own};
        report.owner = "frmDrillDef";  // the report viewer belongs to the tool editor
        host.OpenForm(report);
      };
    }
    return **drillDefs;
  };
  host.AddForm("frmDrillDef", [this, drillDefs, loadDrillDefs, &host](const FormRequest& request) {
    auto& window = MadeOrLoaded(
        *drillDefs, [&loadDrillDefs] { return &loadDrillDefs(); }, [](DrillDefWindow& w) { w.Reload(); });
    OwnByRequest(window, *this, request.owner);
    host.ShowPlaced(window, request);
  });
  // The plates page's status bar pops up the plates editor's menus and the tool selection menus.
  if (PlatesPageWidget* platesPage = panes_ && panes_->DesignCentre() ? panes_->DesignCentre()->PlatesPage() : nullptr)
    platesPage->Page().hooks.RunFormMenu = [self = QPointer<MainWindow>(this), loadDrillDefs](
                                               const std::string& form, const std::string& menu) {
      if (!self) return;
      if (form == "frmDrillDef") {
        DrillDefEditor& tools = loadDrillDefs().Editor();
        if (menu == "SelectDrill") tools.RunSelectDrillMenu();
        if (menu == "SelectEndMill") tools.RunSelectEndMillMenu();
        if (menu == "SelectCounterSink") tools.RunSelectCounterSinkMenu();
        return;
      }
      PlatesWindow& plates = LoadedPlatesWindow(*self);
      if (menu == "SelectPlateMenu")
        plates.RunSelectPlateMenu();
      else if (menu == "SelectedRodMenu")
        plates.RunSelectRodsMenu();
      else
        plates.PopUpMenu(QString::fromStdString(menu));
    };
  // The 3070 / I5000 test programmer, one per program; while it is open it follows the current
  // board, and a chosen preview line shows its net or place in the views.
  auto programmer = std::make_shared<QPointer<TestProgrammerWindow>>();
  host.AddForm("frm3070Reports", [this, programmer, &host](const FormRequest& request) {
    if (!*programmer) {
      auto* window = new TestProgrammerWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->displayObject = [this, window](const ReportLineItem& item) {
        gsShowReportLineItem(Views(), *window, item);
      };
      window->editDftSettings = [&host] {
        FormRequest dft;
        dft.form = "frmDFTSettings";
        dft.tab = "Pads";
        host.OpenForm(dft);
      };
      window->showPartTypeMap = [&host] { host.OpenForm(FormRequest{"frmPartTypeMap", FormPlacement::Own}); };
      window->showDefaultValues = [&host] { host.OpenForm(FormRequest{"frmDefaults", FormPlacement::Own}); };
      window->popupToolingMenu = [] { MenuForm().Popup("EditCBToolingMenu"); };
      window->focusBoardView = [this] {
        activateWindow();
        Quorvex1().setFocus();
      };
      // A count shows the blocked pins overlay: the main toolbar's "BPins" button is pressed.
      window->blockedPinsShown = [this] {
        if (!mainCommands_) return;
        if (ToolbarButton* button = mainCommands_->ToolbarAt(kMainToolbar).Find("BPins")) button->value = 1;
        if (mainBars_) mainBars_->Sync();
      };
      *programmer = window;
      auto follower = std::make_shared<TestProgrammerFollower>(window);
      Views().Followers().Register("frm3070Reports", follower);
      QObject::connect(window, &QObject::destroyed, [follower] {});  // kept alive while the window lives
      programmerFollower_ = CurrentSession().BoardChanged.Connect(
          [programmer](const std::shared_ptr<qsb::CircuitBoard>& board) {
            if (*programmer) (*programmer)->SetCB(board);
          });
    }
    TestProgrammerWindow& window = **programmer;
    host.ShowPlaced(window, request);
    window.SetType(request.mode < 0 ? 0 : request.mode);
    if (request.board) window.SetCB(CurrentSession().CurrentBoard());
    window.setWindowState(Qt::WindowNoState);
  });
  // The grid design window, one per program, on the main board view's grid.
  auto gridDesign = std::make_shared<QPointer<GridDesignWindow>>();
  host.AddForm("frmGridView", [this, gridDesign, &host](const FormRequest& request) {
    if (!*gridDesign) {
      *gridDesign = new GridDesignWindow(this);
      (*gridDesign)->passKeyToView = [](const QKeyEvent& event) {
        gfPassKeyToMainView(gfQtKeyCode(event.key()), gfQtShift(event.modifiers()));
      };
      (*gridDesign)->setGridView = [this](bool show) { qx::SetGridView(Views(), show); };
    }
    (*gridDesign)->SetGridView(MainView().Grid());
    host.PlaceAndShow(**gridDesign, request.modal);
  });
  // What every tester programmer window asks of the main window: a preview line's part becomes
  // the current board's current part, centred; Ctrl gives the focus back to the board view.
  auto connectTesterFrame = [this, &host](TesterProgrammerFrame& window) {
    window.showReport = [&host](const std::string& caption, const std::string& text) {
      GeneralReportWindow& report = frmGeneralPrint();
      report.NewReport();
      report.ShowReport(text);
      report.SetCaption(caption);
      report.SetReportTitle("LeftOut");
      report.SetFileExtension("txt");
      host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm});
    };
    window.selectPart = [this](int32_t partID) {
      auto board = CurrentSession().CurrentBoard();
      if (!board || !board->Parts()) return;
      if (auto part = board->Parts()->LookUpID(partID)) Views().SetCurrentPart(part, true, false, nullptr);
    };
    window.focusBoardView = [this] {
      activateWindow();
      Quorvex1().setFocus();
    };
  };
  // The Teradyne test programmer, one per program, bound to the current board when asked for.
  auto teradyne = std::make_shared<QPointer<TeradyneWindow>>();
  host.AddForm("frmTeradyne", [teradyne, connectTesterFrame, this](const FormRequest& request) {
    if (!*teradyne) {
      auto* window = new TeradyneWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      connectTesterFrame(*window);
      *teradyne = window;
    }
    (*teradyne)->show();
    (*teradyne)->raise();
    if (request.board) (*teradyne)->SetCB(CurrentSession().CurrentBoard());
    (*teradyne)->setWindowState(Qt::WindowNoState);
    QtMainCommandHost::ShowInFront(**teradyne);
  });
  // The flying-probe programmer, one per program, rebound to the current board when asked for.
  auto flyingProbes = std::make_shared<QPointer<FlyingProbesWindow>>();
  // The probe plate made the plates editor's plate, and the editor's datum menu at the pointer;
  // the editor is loaded for its menu but not shown. A missing plate is passed over.
  const auto PopupPlateDatumMenu = [this] {
    if (auto product = CurrentSession().CurrentProduct())
      if (auto plate = gfGetProbePlate(product.get())) PlateDesign().currentPlate = plate;
    if (auto* datum = LoadedPlatesWindow(*this).findChild<QMenu*>("PlateDatumMenu")) datum->popup(QCursor::pos());
  };
  // A moved plate datum refills the window's Origin combo.
  struct FlyingProbesFollower : ToolWindowFollower {
    QPointer<FlyingProbesWindow> window;
    void SetDatumCombo() override {
      if (window) window->SetDatumCombo();
    }
  };
  auto flyingFollower = std::make_shared<FlyingProbesFollower>();
  host.AddForm("frmFlyingProbes", [flyingProbes, flyingFollower, PopupPlateDatumMenu, this, &host](const FormRequest& request) {
    if (!*flyingProbes) {
      auto* window = new FlyingProbesWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      // A part line names a part of the board the window is bound to, current or not.
      window->selectPart = [this, window](int32_t partID) {
        auto board = window->ProbeProgram().Board();
        if (!board || !board->Parts()) return;
        if (auto part = board->Parts()->LookUpID(partID)) Views().SetCurrentPart(part, true, false, nullptr);
      };
      window->selectTestPoint = [window](int32_t setIndex) {
        qx::MainWindow().SetCurrentTP(window->ProbeProgram().TestPointSet(), setIndex, true);
      };
      window->focusBoardView = [this] {
        activateWindow();
        Quorvex1().setFocus();
      };
      window->datumMarker = [this](float& x, float& y) {
        return Quorvex1().View().Marker(qsb::qviWhichMarker::qvMarkerDatum, &x, &y);
      };
      window->showReport = [&host] { host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::Own}); };
      // The windows its menus open belong to it; the parallel parts find works on its own board.
      window->openForm = [this, window, &host](const std::string& form) {
        if (!host.HasForm(form)) return false;
        FormRequest request{form, FormPlacement::Own};
        request.owner = "frmFlyingProbes";
        host.OpenForm(request);
        if (form == "frmParallelParts" && window->ProbeProgram().Board()) {
          auto myCB = gfGetMyCB(window->ProbeProgram().Board().get());
          for (auto* parallel : window->findChildren<ParallelPartsWindow*>("frmParallelParts"))
            if (parallel->isVisible()) parallel->SetCB(myCB.get());
        }
        return true;
      };
      window->runPlateDatumMenu = [PopupPlateDatumMenu] { PopupPlateDatumMenu(); };
      // The window's own load filled the Origin combo before it could ask the main view for the
      // datum marker; with the hooks set the combo is filled again (no board yet: "(0,0)" and,
      // when the marker is set, the probe plate datum).
      window->SetDatumCombo();
      *flyingProbes = window;
      flyingFollower->window = window;
      Views().Followers().Register("frmFlyingProbes", flyingFollower);
    }
    host.ShowPlaced(**flyingProbes, request);
    if (request.board) (*flyingProbes)->SetCB(CurrentSession().CurrentBoard());
    (*flyingProbes)->setWindowState(Qt::WindowNoState);
  });
  // The X-ray programmer (Corvane 5DX, mode 0; Vitrox AXI, mode 1), bound to the current product.
  auto xray = std::make_shared<QPointer<Corvane5DXWindow>>();
  host.AddForm("frmCorvane5DX", [xray, this, &host](const FormRequest& request) {
    if (!*xray) {
      auto* window = new Corvane5DXWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->selectPart = [this](int32_t partID) {
        auto board = CurrentSession().CurrentBoard();
        if (!board || !board->Parts()) return;
        if (auto part = board->Parts()->LookUpID(partID)) Views().SetCurrentPart(part, true, false, nullptr);
      };
      window->redrawViews = [this] {
        Views().Calls().SetVersionCombos();
        Views().RedrawViewPorts();
      };
      window->showPackage = [this](const std::shared_ptr<qsb::GCPackage>& package) {
        Views().Followers().Follow("frmPackages",
                                   [&package](ToolWindowFollower& f) { f.SetPackageView(package.get(), false); });
      };
      // "Edit Versions" opens the editor on the board the programmer's combo lists.
      window->editVersions = [window] {
        if (ShowVersionsEditorHook()) ShowVersionsEditorHook()(window->Project().Board().get());
      };
      *xray = window;
    }
    if (request.placement == FormPlacement::ShowForm) {
      host.PlaceAndShow(**xray, request.modal);
    } else {
      (*xray)->show();
      (*xray)->raise();
    }
    (*xray)->SetTester(request.mode < 0 ? 0 : request.mode);
    (*xray)->SetCB(CurrentSession().CurrentProduct());
    if (request.grid) (*xray)->SetGridView(MainView().Grid().get());
    (*xray)->setWindowState(Qt::WindowNoState);
    QtMainCommandHost::ShowInFront(**xray);
  });
  // The optical programmer (RTI 6500 0, YesTech 1, Corvane PLX 2, Vitrox AOI 3); the main views
  // refresh its fiducial sources after each redraw while it is visible.
  struct VisionFollower : ToolWindowFollower {
    QPointer<VisionWindow> window;
    // Only a moved fiducial choice refreshes the preview (and asks the SP questions again).
    void psSetFiducialOptions() override {
      if (window) window->psSetFiducialOptions();
    }
  };
  auto vision = std::make_shared<VisionFollower>();
  host.AddForm("frmVision", [vision, PopupPlateDatumMenu, this, &host](const FormRequest& request) {
    if (!vision->window) {
      auto* window = new VisionWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->selectPart = [this](int32_t partID) {
        auto board = CurrentSession().CurrentBoard();
        if (!board || !board->Parts()) return;
        if (auto part = board->Parts()->LookUpID(partID)) Views().SetCurrentPart(part, true, false, nullptr);
      };
      window->versionsChanged = [this] {
        Views().Calls().SetVersionCombos();
        Views().RedrawViewPorts();
      };
      // "Edit Versions" opens the editor on the board the programmer's combo lists.
      window->editVersions = [](qsb::CircuitBoard* board) {
        if (ShowVersionsEditorHook()) ShowVersionsEditorHook()(board);
      };
      // "Mask Thickness": the layer thickness window on the current board.
      window->showForm = [&host, this](const std::string& form) {
        if (host.HasForm(form)) host.OpenForm(FormRequest{form, FormPlacement::Own});
        // A layer thickness window open already is bound to the current board as well.
        if (form == "frmLayerThickness")
          Views().Followers().Follow(form, [](ToolWindowFollower& f) { f.SetCBBoard(CurrentSession().CurrentBoard().get()); });
      };
      // Fiducial commands 0 to 5; 10 the board tooling menu; 11 the probe plate's datum menu.
      window->runFiducialCommand = [PopupPlateDatumMenu, window](int32_t command) {
        static const int32_t kMenuIndex[] = {0, 1, -1, 3, 4};
        if (command >= 0 && command <= 4 && kMenuIndex[command] >= 0) gsFiducialCommand(kMenuIndex[command]);
        if (command == 5) gsClearAllFiducials();
        if (command == 10) MenuForm().Popup("EditCBToolingMenu");
        if (command == 11) PopupPlateDatumMenu();
        window->psSetFiducialOptions();
      };
      window->focusBoardView = [this] {
        activateWindow();
        Quorvex1().setFocus();
      };
      window->currentProduct = [] { return CurrentSession().CurrentProduct(); };
      window->currentBoard = [] { return CurrentSession().CurrentBoard(); };
      vision->window = window;
      Views().Followers().Register("frmVision", vision);
    }
    // SetTester binds the main window's current product and board (the window follows them).
    vision->window->SetTester(request.mode < 0 ? 0 : request.mode);
    if (request.unseen) return;
    if (request.placement == FormPlacement::ShowForm)
      host.PlaceAndShow(*vision->window, request.modal);
    else
      vision->window->show();
    vision->window->setWindowState(Qt::WindowNoState);
    QtMainCommandHost::ShowInFront(*vision->window);
  });
  // The I1000 programmer on the tester frame, bound to the current board and the main view's grid.
  auto i1000 = std::make_shared<QPointer<CorvaneI1000Window>>();
  host.AddForm("frmCorvaneI1000", [i1000, connectTesterFrame, this](const FormRequest& request) {
    if (!*i1000) {
      auto* window = new CorvaneI1000Window(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      connectTesterFrame(*window);
      *i1000 = window;
    }
    (*i1000)->show();
    (*i1000)->raise();
    if (request.board) (*i1000)->SetCB(CurrentSession().CurrentBoard());
    if (request.grid) (*i1000)->SetGridView(MainView().Grid().get());
    (*i1000)->setWindowState(Qt::WindowNoState);
    QtMainCommandHost::ShowInFront(**i1000);
  });
  // The TRI programmer on the tester frame: the main view's grid first, then the current board.
  auto tri = std::make_shared<QPointer<TRIWindow>>();
  host.AddForm("frmTRI", [tri, connectTesterFrame, this](const FormRequest& request) {
    if (!*tri) {
      auto* window = new TRIWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      connectTesterFrame(*window);
      *tri = window;
    }
    (*tri)->show();
    (*tri)->raise();
    if (request.grid) (*tri)->SetGridView(MainView().Grid().get());
    if (request.board) (*tri)->SetCB(CurrentSession().CurrentBoard());
    (*tri)->setWindowState(Qt::WindowNoState);
    QtMainCommandHost::ShowInFront(**tri);
  });
  // The tester selection list, one at a time; the chosen tester's programmer opens.
  auto selectTester = std::make_shared<QPointer<SelectTesterWindow>>();
  host.AddForm("frmSelectTester", [this, selectTester, &host](const FormRequest& request) {
    if (!*selectTester) {
      *selectTester = new SelectTesterWindow(this);
      (*selectTester)->showTestProgrammer = [&host](const std::string& key) { ShowSelectedTestProgrammer(host, key); };
    }
    host.ShowPlaced(**selectTester, request);
  });
  // The Progress Track Options window: each opening starts from the program's state afresh.
  auto completion = std::make_shared<QPointer<CompletionWindow>>();
  auto openCompletion = [this, completion, &host](const FormRequest& request) {
    if (*completion && !(*completion)->isVisible()) delete completion->data();
    if (!*completion) *completion = new CompletionWindow(this);
    host.ShowPlaced(**completion, request);
  };
  host.AddForm("frmCompletion", openCompletion);
  // The Logic Families window: each opening shows the current product's families afresh.
  auto families = std::make_shared<QPointer<FamiliesWindow>>();
  host.AddForm("frmFamilies", [this, families, &host](const FormRequest& request) {
    if (*families) (*families)->close();
    *families = new FamiliesWindow(this);
    host.ShowPlaced(**families, request);
  });
  // The net menu's "Edit Net Families" opens the same window.
  MenuForm().SetClickHandler("EditFamiliesMenu", [self = QPointer<QMainWindow>(this), &host](int16_t) {
    if (!self) return;  // the menu outlives a closed main window
    FormRequest request;
    request.form = "frmFamilies";
    host.OpenForm(request);
  });
  host.AddForm("frmProjectTrack", openCompletion);
  // The testability report of the current board (one window, kept while it lives).
  auto testability = std::make_shared<QPointer<TestabilityWindow>>();
  host.AddForm("frmTestability", [this, testability, &host](const FormRequest& request) {
    if (!*testability) *testability = new TestabilityWindow(this);
    if (request.mode == 1) (*testability)->SetDFTFormat(1);
    host.ShowPlaced(**testability, request);
    if (request.board) (*testability)->SetMyCB(gfGetMyCB(CurrentSession().CurrentBoard().get()));
  });
  // Documents open with the chosen viewer (one argument, no shell) or the desktop's handler.
  gDocumentOpeners().desktop = [](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  gDocumentOpeners().launch = [](const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
  };
  host.setCaption = [this](const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); };
  mainCommands_ = std::make_unique<MainCommands>(host);
  // The layout shows the tester grid buttons for the testers that use that grid.
  if (panes_)
    panes_->showTesterGridButtons = [this](bool show) {
      if (mainCommands_) mainCommands_->psShowTesterGridButtons(show);
    };
  std::array<QToolBar*, 3> bars{};
  bars[0] = addToolBar("Main");
  // The view ports' areas take their toolbars (InstallViews).
  bars[1] = new QToolBar("ViewPort", this);
  bars[2] = new QToolBar("ViewPort 2", this);
  mainBars_ = std::make_unique<MainCommandBars>(*mainCommands_, *menuBar(), bars, statusBar());
  AddDocumentStatusPanels(*statusBar(), *mainCommands_);
  // The explorer's settings list and notes.
  QPointer<SettingsListPane> settingsList;
  if (panes_) {
    settingsList =
        new SettingsListPane(host, [this](int index) { mainCommands_->MenuClick("mnuSettings", index); },
                             [this](int command) { mainCommands_->RunFixtureMenuCommand(static_cast<int16_t>(command)); });
    panes_->SetPaneWidget(Ctl::lsvSettings, settingsList);
    auto* notes = new NotesBox;
    auto* count = new NoteCountBar;
    panes_->SetPaneWidget(Ctl::rtbNotes, notes);
    panes_->SetPaneWidget(Ctl::sbNoteCount, count);
    FollowProjectNotes(notes, count);
    // The explorer's own toolbars: its top one and the notes toolbar.
    for (const auto& [ctl, index] : {std::pair{Ctl::tbExplorer0, kExplorerToolbar0}, std::pair{Ctl::tbExplorer2, kExplorerToolbar2}}) {
      auto* bar = new QToolBar;
      bar->setIconSize(QSize(16, 16));
      mainBars_->AddToolbar(mainCommands_->ExplorerBar(index), *bar);
      panes_->SetPaneWidget(ctl, bar);
    }
    // The board definition, board data ("CB" tab) and tester trees.
    InitTreeViews();
    for (const auto& [ctl, index] : {std::pair{Ctl::tvProject2, trees::kCBDef}, std::pair{Ctl::tvProject3, trees::kCircuitBoard},
                                     std::pair{Ctl::tvProject4, trees::kTester}})
      panes_->SetPaneWidget(ctl, new ProjectTreePane(*ProjectTree(index)));
    SettingsShownHook() = [settingsList] {
      if (settingsList) settingsList->Refresh();
      // A settings file read: the placement panel's probe family list follows it.
      gProbesPanel().InitProbeSettings("");
    };
  }
  // The placement panel's macro toolbar, its states and what the panel asks of the window.
  if (ProbesPanelWidget* probes = panes_ ? panes_->ProbesPage() : nullptr) {
    mainBars_->AddToolbar(mainCommands_->RunTemplateBar(), *probes->RunTemplateBar());
    ProbesPanelHooks& hooks = probes->Panel().hooks;
    hooks.barsChanged = [self = QPointer<MainWindow>(this)] {
      if (!self || !self->mainCommands_) return;
      self->mainCommands_->SyncRunTemplateBar();
      if (self->mainBars_) self->mainBars_->Sync();
    };
    hooks.setProbesDisplay = [](qsb::CircuitBoard* board) {
      NumberingPage& page = gNumberingPage();
      if (page.hooks.setProbesDisplay) page.hooks.setProbesDisplay(gfGetMyCB(board).get());
    };
    hooks.popupMacroMenu = [self = QPointer<MainWindow>(this), tree = QPointer<ProbesPanelWidget>(probes)](
                               const std::string& kind, std::optional<TreePoint> at) {
      if (!self || !self->mainCommands_) return;
      std::optional<platform::ScreenPoint> screen;
      if (at && tree) screen = tree->TreePointOnScreen(*at);
      RunMacroTreeMenu(kind, self->mainCommands_->Dialog(), screen);
    };
    hooks.showPlacementCaption = [self = QPointer<MainWindow>(this)] {
      if (!self || !self->panes_) return;
      if (DesignCentreWidget* centre = self->panes_->DesignCentre()) {
        centre->Centre().psSetProbesPlacementCaption();
        centre->Apply();
      }
    };
    // A key pressed with Ctrl in the macro tree goes to the board view that last had the focus.
    hooks.passKeyToView = [](int32_t keyCode, int32_t shift) { gfPassKeyToFocusView(keyCode, shift); };
    hooks.treeMouseMove = [] { gsSuppressQuorvexRedraw(0); };
    // The package-height keep-out switch of the settings page, read once at the load. While the
    // main toolbar's "PackageKeepout" is down the part outlines are shown again with the keep-outs
    // the switch now gives, and the views drawn again.
    hooks.packageKeepouts = [self = QPointer<MainWindow>(this)](bool on) {
      if (auto* dft = ProgramSubsystems().Find<DftSubsystem>()) dft->UseDefaultHeightKeepouts() = on;
      if (!self || !self->mainCommands_) return;
      const ToolbarButton* shown = self->mainCommands_->ToolbarAt(kMainToolbar).Find("PackageKeepout");
      if (!shown || shown->value != 1) return;
      gsSetPartOutlineTolerancesVisible(CurrentSession().CurrentProduct().get(), true);
      self->Views().RedrawViewPorts();
    };
    probes->Panel().c.chkPackageKeepouts[0].value =
        platform::EqualsNoCase(GetTarnwickSetting("UseDefaultHeightTolerance", "False"), "True");
    mainCommands_->SyncRunTemplateBar();
    mainBars_->Sync();
  }
  host.barsChanged = [this, settingsList] {
    if (mainCommands_) mainCommands_->SyncRunTemplateBar();
    if (mainBars_) mainBars_->Sync();
    if (settingsList) settingsList->Refresh();  // a command may have opened or saved a file
  };
}

}  // namespace qx

namespace qx {

namespace {

// The main window's widgets as the board views' logic reaches them: its panels, bars, menus, tool
// windows and pointer (the calls made without widgets are the base class's).
class QtMainViewsCalls final : public MainViewsCalls {
 public:
  explicit QtMainViewsCalls(class MainWindow& window) : window_(window) {}
  ~QtMainViewsCalls() override { EndScreenWait(); }

  // The desktop's font families; Qt prints with the same fonts it shows, so the printer's list
  // is the screen's.
  std::vector<std::string> FontNames(bool /*printer*/) override {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
    return names;
  }

  // The loaders' progress on the window's one bar.
  void ShowProgressBar(const std::string& text, bool show) override {
    window_.MainMenuCommands().Progress().ShowProgressBar(text, show);
  }
  void ShowStatusText(const std::string& text) override {
    window_.MainMenuCommands().Progress().Status().ShowSimple(text);
  }
  void SetProgressMax(int32_t max) override { window_.MainMenuCommands().Progress().Bar().SetMax(max); }
  void SetProgressValue(int32_t value) override { window_.MainMenuCommands().Progress().Bar().SetValue(value); }
  void IncrementProgress(int32_t count) override { window_.MainMenuCommands().Progress().IncrementProgress(count); }

  // An analysis area drawn on the board view: the DFT panel counts the board again and shows the
  // area switch pressed.
  void psInitDFTAnalysis(qsb::CircuitBoard* board, bool refresh) override {
    DftPanelWidget* dft = window_.Panes().DftPanel();
    if (!dft || !board || CurrentSession().CurrentBoard().get() != board) return;
    dft->Panel().psRunDFTAnalysis(CurrentSession().CurrentBoard(), refresh);
    dft->Apply();
  }
  // The DFT panel forgets its board: its lists, counts and grids are emptied.
  void ClearDFTAnalysis() override {
    if (DftPanelWidget* dft = window_.Panes().DftPanel()) {
      dft->Panel().ClearDFTAnalysis();
      dft->Apply();
    }
  }
  // The board probe counts were listed again: the DFT panel counts the probes anew, and lists its
  // nets access again while it shows probe access.
  void ListCBProbeCounts() override {
    MainViewsCalls::ListCBProbeCounts();
    if (DftPanelWidget* dft = window_.Panes().DftPanel()) {
      DftPanel& panel = dft->Panel();
      panel.psRefreshProbeCounts();
      if (panel.NetsAccessMode() == 1) panel.psRefreshNetsCoverage();
      dft->Apply();
    }
  }
  void SetMainCaption(const std::string& caption) override {
    window_.setWindowTitle(QString::fromStdString(caption));
  }
  // The current-item page's grids take the detail grids' row height and second column.
  void DetailGridsChanged() override {
    auto* page = dynamic_cast<CurrentItemWidget*>(window_.findChild<QWidget*>("picCurrent"));
    const DetailGridLayout& grids = window_.Views().dbgPins.front();
    if (page) page->SetDetailGridsLayout(grids.rowHeight, grids.secondColumn);
  }
  // The current-item page's "Probe Coverage" frame names the current board.
  void ShowProbeCoverageCaption(const std::string& caption) override {
    if (auto* page = dynamic_cast<CurrentItemWidget*>(window_.findChild<QWidget*>("picCurrent")))
      page->SetFrameCaption(2, caption);
  }
  void PressDFTAnalyzeAreaButton() override {
    if (DftPanelWidget* dft = window_.Panes().DftPanel())
      if (QToolButton* area = dft->Button(-1, "AnalyzeArea")) area->setChecked(true);
  }

  // Places the panes at the splitters' current places, without the clamping layout pass.
  void SizeControls() override {
    MainLayout& layout = window_.Panes().Layout();
    layout.SizeControls(layout.C(Ctl::imgSplitter0).Left, layout.C(Ctl::imgSplitter1).Left);
  }
  // Both view ports' version combos (with the edit entries) and those of the shown versions
  // editor and X-ray and optical programmers.
  void SetVersionCombos() override {
    for (int i = 0; i < 2; ++i) {
      ViewPortControls& port = window_.Views().Port(i);
      std::shared_ptr<qsb::CircuitBoard> board = port.view ? port.view->CurrentCircuitBoard() : nullptr;
      gsFillVersionsCombo(port.cmbCurrentVersion, board.get(), true);
    }
    for (int index : {0, 1})
      if (ViewPortArea* area = window_.ViewPortAt(index)) area->Refresh();
    // The window class has no meta-object of its own: found by name and checked with dynamic_cast.
    for (QWidget* found : window_.findChildren<QWidget*>("frmVersions"))
      if (auto* editor = dynamic_cast<VersionsWindow*>(found); editor && editor->isVisible()) editor->SetVersionCombo();
    for (QWidget* found : window_.findChildren<QWidget*>("frmCorvane5DX"))
      if (auto* xray = dynamic_cast<Corvane5DXWindow*>(found); xray && xray->isVisible()) xray->SetVersionCombo();
    for (QWidget* found : window_.findChildren<QWidget*>("frmVision"))
      if (auto* vision = dynamic_cast<VisionWindow*>(found); vision && vision->isVisible()) vision->SetVersionCombo();
  }
  void SizeViewPorts(bool schematicMax) override {
    MainLayout& layout = window_.Panes().Layout();
    layout.schematicMax = schematicMax;
    layout.SizeViewPorts();
    window_.Panes().Apply();
  }
  bool MenuChecked(const std::string& control, int32_t index) const override {
    const MenuEntry* e = gfFindMenuEntry(window_.MainMenuCommands().Menus(), control, static_cast<int16_t>(index));
    return e && e->checked;
  }
  void SetStatusPanel(const std::string& key, const std::string& text) override {
    SetDocumentStatusPanel(*window_.statusBar(), key, text);
  }
  void SetMenuChecked(const std::string& control, int32_t index, bool checked) override {
    if (MenuEntry* e = gfFindMenuEntry(window_.MainMenuCommands().Menus(), control, static_cast<int16_t>(index)))
      e->checked = checked;
    window_.MainBars().Sync();
  }
  bool ReadViewPortMetrics(int32_t index, ViewPortMetrics& metrics) override {
    ViewPortArea* area = window_.ViewPortAt(index == 0 ? 0 : 1);
    if (!area) return false;
    metrics = area->Metrics();
    return true;
  }
  void PlaceViewPort(int32_t index, const ViewPortPlacement& placement) override {
    if (ViewPortArea* area = window_.ViewPortAt(index == 0 ? 0 : 1)) area->Place(placement);
  }
  // Each area shows its boxes again and its focus colour around its view.
  void ViewPortsChanged() override {
    for (int index : {0, 1})
      if (ViewPortArea* area = window_.ViewPortAt(index)) area->Refresh();
  }
  int32_t ToolbarButtonValue(int32_t toolbar, const std::string& key) const override {
    try {
      const ToolbarButton* b = window_.MainMenuCommands().ToolbarAt(static_cast<int16_t>(toolbar)).Find(key);
      return b ? b->value : 0;
    } catch (const std::out_of_range&) {
      return 0;
    }
  }
  void SetToolbarButton(int32_t toolbar, const std::string& key, const std::string& image, int32_t value,
                        const std::string& toolTip) override {
    MainCommands& commands = window_.MainMenuCommands();
    try {
      ToolbarButton* b = commands.ToolbarAt(static_cast<int16_t>(toolbar)).Find(key);
      if (!b) return;
      if (!image.empty()) b->image = image;
      if (value >= 0) b->value = value;
      if (!toolTip.empty()) b->tooltip = toolTip;
    } catch (const std::out_of_range&) {
      return;
    }
    window_.MainBars().Sync();
  }
  // The pop-ups' windows (the probe tip window, the net class identifier, ...): shown modeless,
  // owned by the main window; a window this version lacks does nothing.
  void ShowForm(const std::string& form) override {
    FormRequest request;
    request.form = form;
    request.placement = FormPlacement::Own;
    if (window_.CommandHost().HasForm(form)) window_.CommandHost().OpenForm(request);
  }
  // The right click's menus of the menu bar, popped at the mouse: the "Side" panel's "Bottom View
  // Flip", the probes editor's edit menu (Edit > "Probes") and "View&Port", whose second centring
  // item is captioned for the view's offset origin first.
  void ShowBottomViewFlipMenu() override {
    gfPopupMainMenuOf(window_.MainMenuCommands(), "mnuBottomViewFlip", 0, true);
  }
  void RunEditProbesMenu() override { PopupProbesEditMenu(window_.MainMenuCommands()); }
  void RunViewPortMenu(const std::string& centerCaption) override {
    MainCommands& commands = window_.MainMenuCommands();
    if (MenuEntry* centre = gfFindMenuEntry(commands.Menus(), "mnuCenterViewPort", 1); centre && !centerCaption.empty())
      centre->caption = centerCaption;
    // Opened here as from the menu bar, so its overlay entries follow the views' products.
    commands.MenuClick("ViewPort");
    gfPopupMainMenuOf(commands, "ViewPort", -1, false);
  }
  void RunDrillMenu() override {
    if (auto* plates = window_.findChild<PlatesWindow*>("frmPlates")) plates->RunDrillMenu();
  }
  // The right click over the board view in plate design.
  void RunPlatesEditMenu() override { LoadedPlatesWindow(window_).RunEditMenu(); }
  // The fixture tree's plate menus: the plates editor's window, made for its menus when needed.
  void PopupPlatesMenu(const std::string& menu) override {
    LoadedPlatesWindow(window_).PopUpMenu(QString::fromStdString(menu));
  }
  void RunPlateGuidePinMenu() override { LoadedPlatesWindow(window_).RunGuidePinMenu(); }
  void RunMovePlateMenu(int32_t index) override { LoadedPlatesWindow(window_).Editor().RunMovePlateMenu(index); }
  // The fiducials node's menu: the optical inspection window's, the window opened when needed.
  void PopupFiducialsMenu() override {
    auto* vision = window_.findChild<VisionWindow*>("frmVision");
    // The window is loaded unseen for its menu.
    if (!vision && window_.CommandHost().HasForm("frmVision")) {
      FormRequest load{"frmVision", FormPlacement::Own};
      load.unseen = true;
      window_.CommandHost().OpenForm(load);
      vision = window_.findChild<VisionWindow*>("frmVision");
    }
    if (vision) vision->PopUpFiducialsMenu();
  }
  // The plates editor's item menus, also while the editor was never opened.
  void RunEditItemsMenu() override { LoadedPlatesWindow(window_).Editor().RunEditItemsMenu(); }
  // The plates editor shows the current plate's datum after the datum moved.
  void UpdatePlateDatum() override {
    if (auto* plates = window_.findChild<PlatesWindow*>("frmPlates")) plates->Editor().UpdateDatum();
  }
  // The screen pointer over the window: the hourglass (11) while a click is applied, else the
  // window's own.
  // The layout pass at once, at the splitters' places (Resize): the tester's toolbar buttons follow.
  void RelayoutMainWindow() override {
    window_.Panes().ReadMetrics();
    window_.Panes().Layout().Resize();
  }
  void RefreshSettingsList() override {
    // By RTTI: the pane has no meta-object of its own for a typed look-up.
    if (auto* list = dynamic_cast<SettingsListPane*>(window_.Panes().Widget(Ctl::lsvSettings))) list->Refresh();
  }
  // The hourglass is the screen's pointer: it shows over the program's other windows too (the
  // reports window, the wizards), which do not take the main window's cursor. One override at
  // most, so repeated calls balance.
  void SetMousePointer(int32_t pointer) override {
    if (pointer == 11) {
      window_.setCursor(Qt::WaitCursor);
      if (!screenWait_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      screenWait_ = true;
    } else {
      window_.unsetCursor();
      EndScreenWait();
    }
  }
  // The bead page follows the current board and the board views' bead edits.
  void ClearBeadsEdit() override {
    if (BeadDesignPageWidget* page = window_.Panes().BeadPage()) page->Page().ClearBeadsEdit();
  }
  void psInitBeadsEdit(qsb::CircuitBoard* board) override {
    BeadDesignPageWidget* page = window_.Panes().BeadPage();
    const auto current = CurrentSession().CurrentBoard();
    if (!page || !board || current.get() != board) return;
    page->Page().SetBeadsEditCB(current);
    page->Page().RefreshBeadsDisplay();
  }
  void RefreshBeadsCountView(qsb::CircuitBoard* board) override {
    if (BeadDesignPageWidget* page = window_.Panes().BeadPage()) page->Page().RefreshBeadsCountView(board);
  }
  void psRefreshBeadKeepoutRows() override {
    if (BeadDesignPageWidget* page = window_.Panes().BeadPage()) page->Page().RefreshKeepoutRows();
  }
  void psRefreshBeadCutDownRows() override {
    if (BeadDesignPageWidget* page = window_.Panes().BeadPage()) page->Page().RefreshCutDownRows();
  }
  void SelectBeadRowAt(int32_t side, float x, float y) override {
    BeadDesignPageWidget* page = window_.Panes().BeadPage();
    if (platform::DataGrid* grid = page ? page->Page().Grid(kBeadsOnSideGrid) : nullptr)
      MainBeadDesign().SetGridSelectionToBeadAtXY(*grid, side, x, y);
  }
  void FindTreeViewNet(const qsb::Net* net) override { qx::FindTreeViewNet(net); }
  void FindTreeViewPart(const qsb::Part* part) override { qx::FindTreeViewPart(part); }
  void FindTreeViewProbe(const qsb::Fixture* set, int32_t index) override { qx::FindTreeViewProbe(set, index); }
  // New display units or display offset: the panels' and shown windows' lengths follow.
  void RefreshDisplay() override {
    QtDisplayRefreshTargets targets(window_);
    qx::RefreshDisplay(targets);
  }

 private:
  void EndScreenWait() {
    if (screenWait_) QGuiApplication::restoreOverrideCursor();
    screenWait_ = false;
  }
  class MainWindow& window_;
  bool screenWait_ = false;
};

// The board views' focus: the view that gets it is the focused view; the first view losing it
// may end the cursor mode.
class ViewFocusFilter final : public QObject {
 public:
  // The views are held weakly: the window's teardown can move the focus after they went.
  ViewFocusFilter(std::weak_ptr<MainViews> views, QWidget* first, QWidget* second, QObject* parent)
      : QObject(parent), views_(std::move(views)), first_(first), second_(second) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const int index = watched == first_ ? 0 : watched == second_ ? 1 : -1;
    auto views = views_.lock();
    if (index < 0 || !views) return false;
    try {
      // A closing pop-up menu (a toolbar button's, which may have chosen the other view) hands
      // the focus back without the view getting it anew.
      if (event->type() == QEvent::FocusIn &&
          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        views->Quorvex_GotFocus(index);
      if (event->type() == QEvent::FocusOut && index == 0) {
        // The widget the focus goes to has it already: is it the magnifier's board view?
        const QWidget* to = QApplication::focusWidget();
        const QWidget* magnifier = to ? to->window() : nullptr;
        views->Quorvex1_LostFocus(magnifier && magnifier->objectName() == QLatin1String("frmMagGlass") &&
                                  dynamic_cast<const QuorvexWidget*>(to) != nullptr);
      }
    } catch (...) {
    }
    return false;
  }

 private:
  std::weak_ptr<MainViews> views_;
  QWidget* first_;
  QWidget* second_;
};

}  // namespace

void MainWindow::InstallViews() {
  quorvex2_ = new QuorvexWidget;
  quorvex2_->setObjectName("Quorvex2");
  // The layer buttons show their layer's short name (the type's abbreviation under the side's
  // heading); the panel's "<<" button narrows the column to plain buttons.
  for (QuorvexWidget* view : {quorvex1_, quorvex2_})
    view->View().SetLayerSelectView(qsb::qviLayerSelectView::qvLSShowAbbreviation);
  // The thumbnails of the current-item page are the main views' ThumbNail1 and ThumbNail2.
  auto* currentPage = dynamic_cast<CurrentItemWidget*>(findChild<QWidget*>("picCurrent"));
  views_ = std::make_shared<MainViews>(session_, quorvex1_->View().shared_from_this(),
                                       quorvex2_->View().shared_from_this(),
                                       currentPage ? currentPage->ThumbNail(1)->SharedControl() : nullptr,
                                       currentPage ? currentPage->ThumbNail(2)->SharedControl() : nullptr);
  if (currentPage && panes_) {
    // The page is laid out below the window's splitter imgViewSplitter(1), which takes the
    // thumbnails' left and width from the page.
    panes_->sizeCurrent = [this, page = QPointer<CurrentItemWidget>(currentPage)] {
      if (!page || !panes_) return;
      const TwipRect& splitter = panes_->Layout().C(Ctl::imgViewSplitter1);
      page->SetSplitter(static_cast<float>(splitter.Top), static_cast<float>(splitter.Height));
      page->SizeCurrent();
    };
    currentPage->splitterPlaced = [this](const PageControl& placed) {
      if (!panes_) return;
      TwipRect& splitter = panes_->Layout().C(Ctl::imgViewSplitter1);
      splitter.Left = placed.left;
      splitter.Width = placed.width;
      if (QWidget* bar = panes_->Widget(Ctl::imgViewSplitter1))
        bar->setGeometry(MainPanes::Px(splitter.Left), MainPanes::Px(splitter.Top), MainPanes::Px(splitter.Width),
                         MainPanes::Px(splitter.Height));
    };
    const TwipRect& splitter = panes_->Layout().C(Ctl::imgViewSplitter1);
    currentPage->SetSplitter(static_cast<float>(splitter.Top), static_cast<float>(splitter.Height));
  }
  // Each view port's area heads its view with its toolbar (3 over Quorvex1, 4 over Quorvex2), its
  // revision, board and version boxes and its status bar.
  QToolBar* toolbar3 = findChild<QToolBar*>("tbToolBar3");
  viewPort1_ = new ViewPortArea(*views_, 0, quorvex1_, toolbar3);
  panes_->ReplaceWidget(Ctl::picQuorvex0, viewPort1_);
  // The progress bar sits at the right end of view port 0's status bar.
  if (QProgressBar* progress = mainBars_ ? mainBars_->ProgressBar() : nullptr) {
    statusBar()->removeWidget(progress);
    viewPort1_->SetProgressBar(progress);
  }
  // A long operation's message covers view port 0's status bar; the frame's layout puts it back.
  MainProgress& progress = mainCommands_->Progress();
  progress.SetStatusBar(&views_->Port(0).sbViewPort);
  progress.WidenStatus = [area = QPointer<ViewPortArea>(viewPort1_)] {
    if (area) area->StatusAcross();
  };
  progress.Relayout = [views = views_.get()] { views->ResizeQuorvexPB(0); };
  QToolBar* toolbar4 = findChild<QToolBar*>("tbToolBar4");
  viewPort2_ = new ViewPortArea(*views_, 1, quorvex2_, toolbar4);
  panes_->ReplaceWidget(Ctl::picQuorvex1, viewPort2_);
  views_->SetCalls(std::make_shared<QtMainViewsCalls>(*this));
  // The design centre's first and last labels (the explorer's and the Current panel's restore
  // labels) title view port 0 at its left and right while they show.
  if (DesignCentreWidget* centre = Panes().DesignCentre())
    viewPort1_->SetTitles(centre->Label(0), centre->Label(kDesignLabelCount - 1));
  // The revision manager's page of the design centre, over both view ports.
  if (DesignCentreWidget* centre = Panes().DesignCentre()) {
    auto* revisions = new RevisionPageWidget(*views_);
    centre->SetPage(kDesignRevisions - 1, revisions);
    // Its splitter bar is the main window's bar 3: released, the layout holds and applies it.
    revisions->splitterReleased = [this](double left) { Panes().DragSplitterTo(3, left); };
    RevisionManagerHooks& hooks = revisions->Manager().Hooks();
    hooks.showForm = [window = QPointer<MainWindow>(this)](const std::string& form, bool modal) {
      if (!window || !window->CommandHost().HasForm(form)) return;
      FormRequest request{form, FormPlacement::ShowForm};
      request.modal = modal;
      window->CommandHost().OpenForm(request);
    };
    // "Find": the find window searches the compare grids the page shows, from the top.
    hooks.find = [window = QPointer<MainWindow>(this), page = QPointer<RevisionPageWidget>(revisions)] {
      if (!window || !page) return;
      MainFind& find = gMainFind();
      find.compareProbesGrid = &page->DataGrid(0);
      find.compareRecordsGrid = &page->DataGrid(5);
      find.mlFindPos = 0;
      gsOpenFindWindow(window, &find, false);
    };
    // "Load Revision": the add-board dialog loads into the revision just made current.
    hooks.addCircuitBoard = [] { gsAddCircuitBoard(); };
    hooks.mergeBeads = [window = QPointer<MainWindow>(this)] {
      if (!window) return;
      if (BeadDesignPageWidget* page = window->Panes().BeadPage()) page->Page().PromptMergeBeads();
    };
  }
  // The look-up commands open the search window as the LookUp menu does.
  gMainFind().openSearch = [window = QPointer<MainWindow>(this)](int32_t index) {
    if (window) window->MainMenuCommands().MenuClick("mnuLookUp", static_cast<int16_t>(index));
  };
  // The schematic area takes the lower view port slot while it is shown.
  auto* schematicArea = new SchematicArea;
  panes_->SetPaneWidget(Ctl::picSchematic, schematicArea);
  MainSchematic() = std::make_shared<SchematicView>(*views_, schematicArea->View().View().shared_from_this());
  schematicArea->SetSchematic(MainSchematic());
  MainSchematic()->sizeViewPorts = [window = QPointer<MainWindow>(this)] {
    if (!window || !MainSchematic()) return;
    MainLayout& layout = window->Panes().Layout();
    layout.schematicMax = MainSchematic()->Tag() == "Max";
    layout.SizeViewPorts();
    // One view port again: the layout leaves the schematic box as it was, so it is hidden here.
    if (!Program().window.gbSchematicView) layout.C(Ctl::picSchematic).Visible = false;
    window->Panes().Apply();
  };
  MainSchematic()->commandsChanged = [window = QPointer<MainWindow>(this), schematicArea] {
    if (!window || !MainSchematic()) return;
    const SchematicView& schematic = *MainSchematic();
    MainCommands& commands = window->MainMenuCommands();
    if (ToolbarButton* b = commands.ToolbarAt(kMainToolbar).Find("Schematic")) {
      b->enabled = schematic.commandsEnabled;
      b->value = schematic.buttonPressed ? 1 : 0;
    }
    if (MenuEntry* e = gfFindMenuEntry(commands.Menus(), "ViewSchematicMenu")) {
      e->enabled = schematic.commandsEnabled;
      e->checked = schematic.menuChecked;
    }
    window->MainBars().Sync();
    schematicArea->Refresh();
  };
  // Without a current board the schematic commands start disabled; the first board made current
  // sets them (SetCurrentSchematic).
  MainSchematic()->commandsEnabled = false;
  // The plan's include-no-connect option shows on the no-connect buttons whenever it is published.
  NoConnectButtonsHook() = [window = QPointer<MainWindow>(this)] {
    if (!window) return;
    QtButtonStateTargets targets(&window->Views(), dynamic_cast<CurrentItemWidget*>(window->findChild<QWidget*>("picCurrent")),
                                 ActiveRevisionPage(), &window->Panes());
    SetIncludeNoConnectButtons(targets);
  };
  // The current-item page's tool windows and forms.
  CurrentPageToolWindowHook() = [window = QPointer<MainWindow>(this)](const std::string& caption) {
    if (window) ShowToolWindow(window->CommandHost(), caption);
  };
  if (DftPanelWidget* dft = Panes().DftPanel()) InstallDftPanelWindowHooks(*this, *dft);
  // Opening Probes Placement shows the current-item page's probe coverage, its button pressed.
  if (DesignCentreWidget* centre = Panes().DesignCentre())
    centre->Hooks().showProbeCoverage = [page = QPointer<CurrentItemWidget>(currentPage)] {
      if (!page) return;
      const PageToolButton* coverage = page->Commands().Button(3, "Coverage");
      page->SetToolButtonState(3, "Coverage", 1, coverage ? coverage->image : std::string());
      page->Commands().ButtonClick(3, "Coverage");
    };
  // The bead analysis moves the main window's progress bar, from the panel and from the menus.
  BeadDesignProgressBarHook() = [window = QPointer<MainWindow>(this)]() -> platform::ProgressBar* {
    return window ? &window->MainMenuCommands().Progress().Bar() : nullptr;
  };
  if (BeadDesignPageWidget* bead = Panes().BeadPage())
    bead->Page().Hooks().progressBar = [window = QPointer<MainWindow>(this)]() -> platform::ProgressBar* {
      return window ? &window->MainMenuCommands().Progress().Bar() : nullptr;
    };
  if (DftPanelWidget* dft = Panes().DftPanel())
    dft->Panel().Hooks().probedPadsReport = [window = QPointer<MainWindow>(this)] {
      if (!window) return;
      FormRequest request{"frmTestability", FormPlacement::ShowForm};
      request.mode = 1;  // the probed pads form
      request.board = true;
      window->CommandHost().OpenForm(request);
    };
  CurrentPageFormHook() = [window = QPointer<MainWindow>(this)](const std::string& form, bool modal,
                                                                const std::string& tab) {
    if (!window) return;
    FormRequest request{form, FormPlacement::ShowForm};
    request.modal = modal;
    request.tab = tab;
    request.board = form == "frmTestability";  // the report of the current board
    window->CommandHost().OpenForm(request);
  };
  if (DftPanelWidget* dft = panes_ ? panes_->DftPanel() : nullptr)
    dft->Panel().Hooks().loadCorelisReport = [window = QPointer<MainWindow>(this)](const std::string& path) {
      if (!window) return;
      FormRequest request{"frmBOM", FormPlacement::Own};
      request.mode = kBomWizardBoundaryScan;
      request.board = true;
      request.file = path;
      window->CommandHost().OpenForm(request);
    };
  // The board pop-up's "Tarnwick": the import wizard in probes mode on the current board.
  ProbeImportWizardHook() = [window = QPointer<MainWindow>(this)](qsb::CircuitBoard*) {
    if (!window) return;
    FormRequest request{"frmBOM", FormPlacement::Own};
    request.mode = 1;
    request.board = true;
    window->CommandHost().OpenForm(request);
  };
  ReportViewerHook() = [window = QPointer<MainWindow>(this)] {
    if (window) window->CommandHost().OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm});
  };
  views_->FollowSession();
  auto* focus = new ViewFocusFilter(views_, quorvex1_, quorvex2_, this);
  quorvex1_->installEventFilter(focus);
  quorvex2_->installEventFilter(focus);
  Program().mainWindow = views_;
  commandHost_->views = [this](int index) -> qsb::Quorvex* {
    if (index == 1) return &quorvex1_->View();
    if (index == 2) return &quorvex2_->View();
    return nullptr;
  };
  commandHost_->viewVisible = [this](int index) { return index == 1 || views_->SecondViewVisible(); };
}

}  // namespace qx
