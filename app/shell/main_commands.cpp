#include "app/shell/main_commands.h"

#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "app/analysis/compare_report_text.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/file_prompts.h"
#include "app/base/format_prompt.h"
#include "app/base/report_columns.h"
#include "app/base/fixture_lookups.h"
#include "app/shell/help_tips.h"
#include "app/shell/main_menu_popups.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_fonts.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/shell/project_files.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/probes/bead_design.h"
#include "app/testers/kit_files.h"
#include "app/base/model_lookups.h"
#include "boardlib/shapes/drawing_objects.h"
#include "app/views/board_add_command.h"
#include "app/views/board_display_settings.h"
#include "app/views/probe_view_menu.h"
#include "app/views/board_switches.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/display_switches.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/panel_move_commands.h"
#include "app/views/revision_manager.h"
#include "app/views/schematic_view.h"
#include "app/views/view_port_commands.h"
#include "app/base/plate_objects.h"
#include "app/views/view_helper_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "boardlib/views/thumbnail.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plates.h"
#include "app/fixture/plate_state.h"
#include "app/probes/part_separation.h"
#include "app/probes/probes_editor.h"
#include "app/shell/button_states.h"
#include "platform/core/error.h"
#include "boardlib/enums/test_points.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The menu check marks the button states set (View_Click) are the main menus' own.
class MenuTickTargets final : public ButtonStateTargets {
 public:
  explicit MenuTickTargets(MenuBar& menus) : menus_(menus) {}
  void SetMenuChecked(const std::string& menu, int index, bool checked) override {
    if (MenuEntry* e = gfFindMenuEntry(menus_, menu, static_cast<int16_t>(index))) e->checked = checked;
  }

 private:
  MenuBar& menus_;
};

}  // namespace

// Edit > "Probes" shows the probes editor's Edit menu as the editor would: the paste increment's
// caption, the enables and the edit target's tick.
void gsShowProbesEditMenuState(MenuBar& menus) {
  const ProbesEditor& editor = gProbesEditor();
  for (const EditProbesMenuRow& row : gfEditProbesMenuRows()) {
    if (row.index < 0 || row.caption == "-") continue;
    MenuEntry* e = gfFindMenuEntry(menus, row.control, row.index);
    if (!e) continue;
    bool checked = false;
    editor.EditMenuRowState(row, e->caption, e->enabled, checked);
    if (row.checkable) e->checked = checked;
  }
}

namespace {

// Edit > Probes: the probes editor's Edit menu commands, run by the editor whether or not its
// window is shown. False for any other entry.
bool RunProbesEditMenu(MenuBar& menus, const std::string& control, int16_t index) {
  ProbesEditor& editor = gProbesEditor();
  if (!editor.RunEditMenuItem(control, index)) return false;
  gsShowProbesEditMenuState(menus);
  return true;
}

// The window a toolbar key opens; "" for keys that open none.
std::string ToolbarForm(const std::string& key) {
  if (key == "NetsID") return gfToolWindowForm("Nets Class Identifier");
  if (key == "ICTAccess") return "frmDFTSettings";
  if (key == "Version") return "frmVersions";
  if (key == "Print") return "frmPrint";
  if (key == "BOM") return gfToolWindowForm("Bill Of Materials Import");
  if (key == "Project") return "frmCompletion";
  if (key == "DeviceEdit") return gfToolWindowForm("Device Editor");
  if (key == "Options") return "frmOptions";
  if (key == "Testability") return "frmTestability";
  return {};
}

// What a button menu item needs: "" always there, "-" missing, else the window it opens.
std::string ItemNeed(const std::string& parent, const std::string& item) {
  if (parent == "FileOpen") {
    if (item == "LCB") return {};
    if (item == "LBOM") return "frmBOM";
    if (item == "LPNL") return "frmPanels";
    return {};
  }
  if (parent == "FileSave") return item == "PSR" ? "frmReports" : "";
  if (parent == "Print")
    return item == "PRG" || item == "Graphics" ? "frmPrint" : item == "Reports" ? "frmReports" : "";
  if (parent == "DeviceEdit") return item == "DE" ? "frmDevice" : "frmPackages";
  if (parent == "ShowGrid") return item == "EC" ? "frmGridView" : "";
  if (parent == "ShowParts") {
    return item == "SPTI" ? "frmSetPartType" : "";
  }
  if (parent == "ShowProbes") return {};
  if (parent == "Markers") {
    if (item == "SetMark1" || item == "SetMark2" || item == "MarkerOptions") return "frmMarkers";
    return item == "EditSnap" ? "frmMouseSnap" : "";
  }
  if (parent == "DrawMode" || parent == "ShowAlts") return {};
  // The net highlights and the pad colourings are the main views' own.
  if ((parent == "Unprobed" || parent == "PadColor") && item != "EPHC" && item != "EICTA") return {};
  if (item == "CDO" || item == "EPHC") return "frmOptions";
  if (item == "PO") return "frmPlotImport";
  if (item == "PCO") return "frmLumeroftOptions";
  if (item == "PSF" || item == "PPF") return {};
  if (item == "EICTA") return "frmDFTSettings";
  if (item.rfind("HL", 0) == 0) return {};
  return "-";
}

// The window or tool a menu entry opens: "" always there, "-" missing, "tool:" + a tool name,
// else a window.
std::string MenuNeed(const MenuEntry& e) {
  const std::string& c = e.control;
  const int i = e.index;
  if (!e.items.empty() || e.IsSeparator()) return {};
  if (c == "mnuFixture" || c == "mnuSettings" || c == "mnuFileMRU" || c == "CloseMenu" ||
      c == "mnuViewCurrent" || c == "mnuViewProjectExplorer" || c == "mnuReportsOptions" ||
      c == "mnuAcrobatReader" || c == "InvalidXMLCharsMenu" || c == "mnuCopy" ||
      c == "mnuCollapseCircuitBoardTreeView" || c == "mnuWindow" || c == "RevisionMenu" ||
      c == "ViewSchematicMenu" || c == "GridMenu" || c == "ProbeViewMenu")
    return {};
  if (c == "mnuKit") return i == 0 ? "-" : "";
  // The probes editor's Edit menu (Edit > Probes): every row runs in the editor ("Copy" alone
  // starts nothing of its own).
  for (const EditProbesMenuRow& row : gfEditProbesMenuRows())
    if (row.control == c) return {};
  if (c == "mnuProbesEditor") return "frmProbesEdit";
  // Edit > "Plates" pops up the plates editor's Edit menu.
  if (c == "EditPlateMenu") return "frmPlates";
  if (c == "mnuLookUp") return i <= 2 ? "frmSearch" : i == 5 || i == 6 ? "" : "-";
  // The view port commands of the main window's board views.
  if (c == "mnuSplitViewPort") return i <= 3 ? "" : "-";
  if (c == "mnuColorMix" || c == "mnuRotatePanel" || c == "mnuFlipPanelUpsideDown" || c == "mnuMovePanelFromTo")
    return {};
  if (c == "mnuRotateView" || (c == "mnuAutoCenter" && i == 0) || (c == "mnuViewPort" && (i == 9 || gfViewPortCommandBuilt(i))))
    return {};
  if (c == "mnuMarkers") return i == 2 || i == 3 ? "" : i <= 1 ? "frmMarkers" : "-";
  if (c == "mnuCancelCursor" && i == 0) return {};
  if (c == "mnuBottomViewFlip") return {};
  if (c == "mnuDrawMagnifier" && i == 0) return {};
  if (c == "mnuCenterViewPort") return i <= 1 ? "" : "-";
  if (c == "mnuCircuitBoard") return i == 3 ? "frmPanels" : i <= 1 ? "" : "-";
  if (c == "mnuFixtureTools" || c == "mnuPlatesTools" || c == "mnuBoardTools" || c == "mnuTesterTools")
    return "tool:" + e.caption;
  if (c == "mnuTools") return "frmCompletion";
  if (c == "mnuOptions") return "frmOptions";
  if (c == "mnuHelp") return i == 1 ? "frmTip" : i == 3 ? "frmAbout" : "";
  if (c == "mnuProbeTools") return i == 0 ? "frmProbeResize" : "frmBOM";
  if (c == "mnuProbeDef") {
    static const char* forms[] = {"frmDefaultTipTypes", "frmProbeDef", "frmProbeSpacing",
                                  "frmProbeDrillSize",  "frmSpring",   "frmSelectProbeTips"};
    return i >= 0 && i < 6 ? forms[i] : "-";
  }
  if (c == "mnuBeadDesign") {
    static const char* keys[] = {"BeadEdit", "Stencil", "Defaults", "PBGM", "Layers"};
    if (i >= 5 && i <= 9) return {};  // the bead commands of the design
    if (i >= 10 && i <= 12) return "frmGeneralPrint";
    if (i == 13) return "frmBeadNetRows";
    if (i == 14 || i == 15 || i == 16) return {};  // a bead at marker 1, the placement run, the analysis
    return i >= 0 && i < 5 ? gfBeadCommandForm(keys[i]) : "-";
  }
  if (c == "mnuTesters") {
    if (i == 0) return "tester";
    return i == 2 ? "frmSelectTester" : "frmCompletion";
  }
  if (c == "mnuPrint") {
    static const char* forms[] = {"frmReports", "frmTestability", "frmPrint", "frmGeneralPrint", "frmPlateReports", "", ""};
    return i >= 0 && i < 7 ? forms[i] : "-";
  }
  return "-";
}

// What the Help menu opens: the tip and about windows through the host; its update entries are
// the menu's own.
class MainHelpTargets final : public HelpMenuTargets {
 public:
  MainHelpTargets(MainCommandHost& host, MenuBar& menus) : host_(host), menus_(menus) {}
  void ShowTipWindow() override {
    FormRequest r{"frmTip", FormPlacement::Own};
    r.modal = true;
    host_.OpenForm(r);
  }
  void ShowAboutWindow() override { host_.OpenForm(FormRequest{"frmAbout", FormPlacement::Own}); }
  void SetHelpEntryVisible(const std::string& entry, bool visible) override {
    // The update entries have their own separator; the one below "About" stays.
    const int16_t index = entry == "UpdateSeparator"        ? 5
                          : entry == "CheckForUpdate"       ? 6
                          : entry == "DownloadInstallation" ? 7
                                                            : -1;
    if (MenuEntry* e = index < 0 ? nullptr : gfFindMenuEntry(menus_, "mnuHelp", index)) e->visible = visible;
  }

 private:
  MainCommandHost& host_;
  MenuBar& menus_;
};

std::string ErrorText(const std::exception& e) {
  if (const auto* pe = dynamic_cast<const platform::Error*>(&e))
    return pe->Description().empty() ? pe->what() : pe->Description();
  return e.what();
}

}  // namespace

MainCommands::MainCommands(MainCommandHost& host)
    : host_(host),
      toolbars_{gfMainToolbar(), gfViewPortToolbar(kViewPortToolbar1), gfViewPortToolbar(kViewPortToolbar2)},
      runTemplate_(gfRunTemplateToolbar()),
      explorer_{gfExplorerToolbar(kExplorerToolbar0), gfExplorerToolbar(kExplorerToolbar2)},
      menus_(gfMainMenus()) {
  gsSetTreeMenuCommands(this);  // the project tree's clicks pop the window's menus up
  // The tester grid buttons start hidden: the window's layout shows them for the testers of that
  // grid.
  psShowTesterGridButtons(false);
}

MainCommands::~MainCommands() {
  gsSetTreeMenuCommands(nullptr, this);
  Program().recentFiles.changed = nullptr;
}

Toolbar& MainCommands::ToolbarAt(int16_t index) {
  if (index == kRunTemplateToolbar) return runTemplate_;
  if (index == kExplorerToolbar0 || index == kExplorerToolbar2) return ExplorerBar(index);
  for (Toolbar& t : toolbars_)
    if (t.index == index) return t;
  throw std::out_of_range("no toolbar " + std::to_string(index));
}

void MainCommands::Load() {
  InitMainMenus(menus_);
  Program().recentFiles.gsLoadMRUFiles();
  // Every save and load that puts a file first shows it in the menu at once.
  Program().recentFiles.changed = [this] { SyncRecentMenu(); };
  SyncRecentMenu();
  LoadSubInvalidXMLCharsSetting();
  if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuReportsOptions", 0))
    e->checked = Program().gbSpaceValueSuffix;
  MainHelpTargets help(host_, menus_);
  SetHelpMenus(help);
  if (MenuEntry* about = gfFindMenuEntry(menus_, "mnuHelp", 3)) about->caption = std::string("About ") + kProgramTitle;
  RefreshAvailability();
  LoadRunTemplateBar();
  psMarkProbeListViewItem();
  // The "Show Parts" button is down while the current board's parts are drawn (a board read or
  // opened shows them), so that its first click hides them.
  auto followParts = [this](qsb::CircuitBoard* board) {
    ToolbarButton* b = ToolbarAt(kMainToolbar).Find("ShowParts");
    if (!b) return;
    const auto parts = board ? board->Parts() : nullptr;
    b->value = !parts || parts->Visible() ? 1 : 0;
  };
  followParts(CurrentSession().CurrentBoard().get());
  boardFollower_ = CurrentSession().BoardChanged.Connect(
      [this, followParts](const std::shared_ptr<qsb::CircuitBoard>& board) {
        followParts(board.get());
        host_.BarsChanged();
      });
  host_.BarsChanged();
}

void MainCommands::psShowTesterGridButtons(bool visible) {
  Toolbar& bar = ToolbarAt(kMainToolbar);
  bool changed = false;
  for (const char* key : {"Grid", "Modules", "Cards", "BRCs", "PPins", "DPins", "BPins", "AlignPins"}) {
    ToolbarButton* b = bar.Find(key);
    if (!b || b->visible == visible) continue;
    b->visible = visible;
    changed = true;
  }
  // The layout asks at every pass; the bars are shown again only when a button changed.
  if (changed) host_.BarsChanged();
}

bool MainCommands::ButtonAvailable(int16_t index, const std::string& key) const {
  const std::string form = index == kMainToolbar ? ToolbarForm(key) : std::string();
  return form.empty() || host_.HasForm(form);
}

bool MainCommands::ButtonMenuAvailable(const std::string& buttonKey, const std::string& itemKey) const {
  const std::string need = ItemNeed(buttonKey, itemKey);
  return need.empty() || (need != "-" && host_.HasForm(need));
}

bool MainCommands::MenuAvailable(const MenuEntry& entry) const {
  const std::string need = MenuNeed(entry);
  if (need.empty()) return true;
  if (need == "-") return false;
  if (need == "tester") {
    // The writer of the current tester, when this version has its window.
    const auto request = gfTestProgrammerRequest(Program().tables.currentTesterKey);
    return request && host_.HasForm(request->form);
  }
  if (need.rfind("tool:", 0) == 0) {
    const std::string form = gfToolWindowForm(need.substr(5));
    return !form.empty() && host_.HasForm(form);
  }
  return host_.HasForm(need);
}

void MainCommands::RefreshAvailability() {
  for (Toolbar& t : toolbars_) {
    for (ToolbarButton& b : t.buttons) {
      if (b.key.empty()) continue;
      bool available = ButtonAvailable(t.index, b.key);
      bool anyItem = false;
      for (ButtonMenuItem& item : b.menu) {
        if (item.IsSeparator()) continue;
        item.enabled = ButtonMenuAvailable(b.key, item.key);
        item.tooltip = item.enabled ? std::string() : kNotAvailable;
        anyItem = anyItem || item.enabled;
      }
      // A drop-down button stays usable while any of its items is.
      if (!available && !anyItem) {
        b.enabled = false;
        if (b.tooltip.find(kNotAvailable) == std::string::npos)
          b.tooltip += b.tooltip.empty() ? kNotAvailable : std::string(" (") + kNotAvailable + ")";
      }
    }
  }
  std::function<void(std::vector<MenuEntry>&)> walk = [&](std::vector<MenuEntry>& entries) {
    for (MenuEntry& e : entries) {
      if (!e.items.empty()) {
        walk(e.items);
        continue;
      }
      if (e.IsSeparator() || e.control.empty()) continue;
      e.enabled = MenuAvailable(e);
      e.tooltip = e.enabled ? std::string() : kNotAvailable;
    }
  };
  walk(menus_);
}

bool MainCommands::RunCommand(const std::function<void()>& steps) {
  // While a board is read (its reader lets events through) no other command starts.
  if (Program().window.gbAddBoardOpen) return false;
  std::string failure;
  try {
    steps();
    return true;
  } catch (const std::exception& e) {
    failure = ErrorText(e);
  } catch (...) {
    failure = "Unknown error";
  }
  // The command ended at its failing step: what it had changed on the window is put back.
  auto quietly = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  quietly([&] { progress_.ShowProgressBar({}, false); });
  quietly([&] { MainWindow().ShowProgressBar({}, false); });
  quietly([&] { MainWindow().SetWaitCursor(false); });
  if (viewsHidden_)
    quietly([&] {
      viewsHidden_ = false;
      MainWindow().SetHideViews(false);
    });
  quietly([&] { host_.BarsChanged(); });
  quietly([&] { platform::MsgBox(failure, platform::MsgBoxStyle::OK, kProgramTitle); });
  return false;
}

qsb::Quorvex* MainCommands::TargetView(int16_t index) {
  if (index == kViewPortToolbar1) return host_.View(1);
  if (index == kViewPortToolbar2) return host_.View(2);
  qsb::Quorvex* second = host_.View(2);
  if (second && MainWindow().ActiveBoardView() == second) return second;
  return host_.View(1);
}

void MainCommands::tbToolBar_ButtonClick(int16_t index, const std::string& key, int32_t value) {
  if (index == kRunTemplateToolbar) return tbRunTemplate_ButtonClick(key, value);
  if (index == kExplorerToolbar0 || index == kExplorerToolbar2) {
    ToolbarButton* button = ExplorerBar(index).Find(key);
    if (!button || !button->visible || !button->enabled) return;
    if (button->style == ButtonStyle::Check) button->value = value;
    RunCommand([&] { tbExplorer_ButtonClick(host_, index, key, value); });
    host_.BarsChanged();
    return;
  }
  if (index != kMainToolbar && index != kViewPortToolbar1 && index != kViewPortToolbar2) return;
  ToolbarButton* button = ToolbarAt(index).Find(key);
  // A hidden or disabled button cannot be clicked.
  if (!button || !button->visible || !button->enabled || !ButtonAvailable(index, key)) return;
  qsb::Quorvex* view = TargetView(index);
  if (!view) return;
  if (button->style == ButtonStyle::Check || button->style == ButtonStyle::Group) button->value = value;
  RunCommand([&] { ToolbarCommand(index, *button, value, *view); });
  host_.BarsChanged();
}

void MainCommands::sbDocument_PanelDblClick(const std::string& key) {
  if (key != "Snap") return;
  // The views' switch is the one in force: the markers menu and the snap window turn it too.
  const bool on = !ViewHelpers().snap.gSnapEnabled;
  RunCommand([&] { SetSnapEnabled(on); });
}

void MainCommands::SetSnapEnabled(bool on) {
  MainWindow().SetSnapOn(on);
}

void MainCommands::OpenPrintWindow() {
  // The board views' handlers leave the print window's scaling alone while it is open.
  if (MainViews* views = gfMainViews()) views->gPrintWindowOpen = true;
  MainWindow().CancelCursor();
  OpenForm("frmPrint", FormPlacement::ShowForm);
}

void MainCommands::OpenForm(const char* form, FormPlacement placement, const std::string& tab) {
  FormRequest r;
  r.form = form;
  r.placement = placement;
  r.tab = tab;
  host_.OpenForm(r);
}

void MainCommands::OpenTestabilityReport() {
  FormRequest r{"frmTestability", FormPlacement::ShowForm};
  r.board = true;
  host_.OpenForm(r);
}

void MainCommands::ToolbarCommand(int16_t /*index*/, ToolbarButton& button, int32_t value,
                                  qsb::Quorvex& view) {
  MainWindowServices& w = MainWindow();
  Session& session = CurrentSession();
  const std::string& key = button.key;
  if (key == "NetsID") {
    ShowToolWindow(host_, "Nets Class Identifier");
  } else if (key == "ICTAccess") {
    OpenForm("frmDFTSettings", FormPlacement::ShowForm, "Pads");
  } else if (key == "Version") {
    FormRequest r{"frmVersions", FormPlacement::Own};
    r.board = true;
    host_.OpenForm(r);
  } else if (key == "Testability") {
    OpenTestabilityReport();
  } else if (key == "Redraw") {
    host_.RedrawAll();
  } else if (key == "ShowFlexProbes") {
    w.SetShowFlexProbes(value != 0);
    host_.RedrawViewPorts();
  } else if (key == "Print") {
    OpenPrintWindow();
  } else if (key == "BOM") {
    ShowToolWindow(host_, "Bill Of Materials Import");
  } else if (key == "Markers") {
    // The marker mode with the cross-hair pointer.
    if (MainViews* views = gfMainViews())
      views->SetCursor(10, static_cast<int32_t>(qsb::qviMousePointers::qvMPCross));
    else
      w.SetCursorMode(10);
  } else if (key == "Snap") {
    SetSnapEnabled(value == 1);
  } else if (key == "ShowGrid") {
    // The main view's grid turned over through the grid switch, so the View menu's tick and the
    // button follow, and a grid without a view takes the ruler.
    MainViews* views = gfMainViews();
    if (const auto& grid = host_.View(1) ? host_.View(1)->Grid() : view.Grid()) {
      if (views)
        SetGridView(*views, !grid->Visible());
      else
        grid->SetVisible(!grid->Visible());
    }
    host_.RedrawViewPorts();
  } else if (key == "FileSave") {
    w.CancelCursor();
    gsSaveFixtureAs(dialog_, "");
    if (!session.ProjectPath().empty() && !session.ProjectChanged()) SetProjectTitle(session.ProjectPath());
  } else if (key == "FileOpen") {
    gsFixtureMenuClick(1);
  } else if (key == "DrawMode") {
    // The program's drawing mode, whoever set it last (the ViewPort menu, a board shown, the
    // access plot); qvDrawNone stays.
    const int32_t mode = w.CircuitBoardView();
    if (mode >= 0 && mode <= 3) w.SetCircuitBoardView((mode + 1) % 4);
    host_.RedrawAll();
  } else if (key == "Project") {
    OpenForm("frmCompletion");
  } else if (key == "FitInWindow") {
    if (auto board = view.CurrentCircuitBoard()) {
      view.FitObjectInView(qsb::ViewObject(board.get()), 80);
      w.RedrawThumbNail1();
      if (MainViews* views = gfMainViews()) views->ThumbNail2().Redraw();
    } else {
      platform::CurrentDesktop().Beep();
    }
  } else if (key == "FitAllInWindow") {
    if (auto product = session.CurrentProduct()) {
      view.FitObjectInView(qsb::ViewObject(product.get()), 80);
      w.RedrawThumbNail1();
      // The product's thumbnail fits it, and both thumbnails show again.
      if (MainViews* views = gfMainViews()) {
        views->FitProductInThumbNail2();
        views->ThumbNail1().SetHideView(false);
        views->ThumbNail2().SetHideView(false);
      }
      if (host_.ViewVisible(2) && !host_.ViewsLocked())
        if (qsb::Quorvex* second = host_.View(2)) second->FitObjectInView(qsb::ViewObject(product.get()), 80);
    }
  } else if (key == "ZoomIn") {
    view.SetViewPortZoom(view.ViewPortZoom() * 1.25f);
  } else if (key == "ZoomOut") {
    view.SetViewPortZoom(view.ViewPortZoom() * 0.75f);
  } else if (key == "Side") {
    // The side switch (the ViewPort menu's side ticks, the product thumbnail, the print window)
    // and then the view's own side.
    const qsb::qviSides side = value == 1 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
    if (MainViews* views = gfMainViews())
      views->SetSideView(static_cast<int32_t>(side));
    else
      w.SetSideView(static_cast<int32_t>(side));
    view.SetSide(side);
  } else if (key == "ClearHighlights") {
    if (MainViews* views = gfMainViews()) {
      // On the plates panel the plate's selected objects go first.
      if (Program().window.designViewMode == 2) views->Calls().gsUnselectPlateObjects();
      ClearAllHighlights(*views);
    }
    // The pad colour and package keep-out displays are off now: their buttons come up with them.
    for (const char* released : {"PadColor", "PackageKeepout"})
      if (ToolbarButton* b = ToolbarAt(kMainToolbar).Find(released)) b->value = 0;
  } else if (key == "ShowParts" || key == "ShowAlts" || key == "PadColor" || key == "Unprobed") {
    // A click turns the switch over; the display switches set the button from what they did.
    if (MainViews* views = gfMainViews()) {
      const bool on = value == 0;
      if (key == "ShowParts") SetPartsView(*views, on);
      if (key == "ShowAlts") SetShowAlternates(*views, on);
      if (key == "PadColor") SetPadAccessColorView(*views, views->CurrentProduct().get(), on, views->miPadColorView);
      if (key == "Unprobed") {
        NetHighlights flags;
        flags.withoutProbes = on;
        psHighlightNets(*views, flags);
      }
      views->RedrawViewPorts();
    }
  } else if (key == "ShowProbes") {
    if (MainViews* views = gfMainViews())
      SetShowProbes(*views, value == 0);
    else
      w.SetShowProbes(value == 0);
    button.value = value == 0 ? 1 : 0;
    host_.RedrawViewPorts();
  } else if (key == "ProbesBothSides") {
    // The main sets of every board show their probes on both sides, or on the side in view.
    gsSetFixturesView(&session.System(), "MFK|",
                      value == 1 ? qsb::qviTestPointsView::qvTPDrawAllBothSides : qsb::qviTestPointsView::qvTPDrawAllOnSide,
                      qsb::qviListTestPoints::qvLTPByNumber);
    host_.RedrawViewPorts();
  } else if (key == "DeviceEdit") {
    ShowToolWindow(host_, "Device Editor");
  } else if (key == "Schematic") {
    if (auto& schematic = MainSchematic())
      schematic->SchematicButton_Click(value != 0);
    else
      w.SetSchematicView(value != 0, false);
  } else if (key == "Options") {
    OpenForm("frmOptions");
  } else if (key == "ShowInstance") {
    state_.gbShowInstanceNumbers = value == 1;
    ViewHelpers().gShowCBInstances = state_.gbShowInstanceNumbers;
    gsShowCBInstanceLabels(session.System(), state_.gbShowInstanceNumbers);
    host_.RedrawViewPorts();
  } else if (key == "PartsBothSides") {
    gsSetPartsViewBothSides(session.System(), value == 1);
    host_.RedrawViewPorts();
  } else if (key == "SingleWidth") {
    if (auto product = session.CurrentProduct()) gsSetLayersAllowDrawWidth(*product, value != 1);
    if (qsb::Quorvex* main = host_.View(1)) main->SetFillStyle(value == 1 ? 1 : 0);
    host_.RedrawAll();
  } else if (key == "ShowFixture") {
    gsSetPlateOutlinesVisible(view.System(), value != 0);
    host_.RedrawAll();
  } else if (key == "PackageKeepout") {
    gsSetPartOutlineTolerancesVisible(session.CurrentProduct().get(), value == 1);
    host_.RedrawViewPorts();
  } else if (key == "Rods") {
    // The plate module's show-rods flag: it also decides whether rods and stand-offs can be picked.
    PlateDesign().showRods = value != 0;
    gsSetAllPlateRodsVisible(view.System(), PlateDesign().showRods);
    host_.RedrawViewPorts();
  } else if (key == "StandOff" || key == "Keepouts" || key == "Probable") {
    // The current plate's stand-offs, keep-outs or probeable areas.
    if (key == "StandOff") gsShowCurrentPlateStandoffs(value != 0);
    if (key == "Keepouts") gsShowCurrentPlateKeepOuts(value != 0);
    if (key == "Probable") gsShowCurrentPlateKeepIns(value != 0);
    host_.RedrawViewPorts();
  } else if (gfIsTesterGridButton(key)) {
    // The 3070 tester grid buttons.
    if (MainViews* views = gfMainViews())
      ps3070ButtonClick(*views, key, value == 1);
    else
      host_.RedrawViewPorts();
  }
}

void MainCommands::tbToolBar_ButtonMenuClick(int16_t index, const std::string& buttonKey,
                                             const std::string& itemKey) {
  if (index == kRunTemplateToolbar) return tbRunTemplate_ButtonMenuClick(buttonKey, itemKey);
  if (index != kMainToolbar && index != kViewPortToolbar1 && index != kViewPortToolbar2) return;
  // A choice in a view port toolbar's menu makes its view the active one.
  if (index == kViewPortToolbar1 || index == kViewPortToolbar2)
    if (qsb::Quorvex* own = host_.View(index == kViewPortToolbar1 ? 1 : 2)) MainWindow().SetActiveBoardView(own);
  const ToolbarButton* button = ToolbarAt(index).Find(buttonKey);
  if (!button || itemKey.empty() || !ButtonMenuAvailable(buttonKey, itemKey)) return;
  qsb::Quorvex* view = TargetView(index);
  if (!view) return;
  RunCommand([&] { ButtonMenuCommand(index, buttonKey, itemKey, *view); });
  host_.BarsChanged();
}

void MainCommands::ButtonMenuCommand(int16_t index, const std::string& parent, const std::string& item,
                                     qsb::Quorvex& view) {
  MainWindowServices& w = MainWindow();
  Session& session = CurrentSession();
  if (parent == "FileOpen") {
    if (item == "OQXP")
      gsFixtureMenuClick(1);
    else if (item == "LBOM")
      ShowToolWindow(host_, "Bill Of Materials Import");
    else if (item == "LFK")
      gsKitMenuClick(0);
    else if (item == "LPNL")
      OpenForm("frmPanels");
    else if (item == "LCB")
      RunAddCBMenu();
    else if (item == "LCBR") {
      // The same as File > Circuit Boards > "Load Revision".
      if (RevisionManager* revisions = ActiveRevisionManager()) revisions->RunRevisionMenu(1);
    }
  } else if (parent == "DeviceEdit") {
    if (item == "DE")
      ShowToolWindow(host_, "Device Editor");
    else if (item == "PE")
      ShowToolWindow(host_, "Package Editor");
  } else if (parent == "PadColor" && (item == "HPA" || item == "HICTAP" || item == "HPP")) {
    if (MainViews* views = gfMainViews()) {
      SetPadAccessColorView(*views, views->CurrentProduct().get(), true,
                            item == "HPA" ? 0 : item == "HICTAP" ? 1 : 2);
      views->RedrawViewPorts();
    }
  } else if (parent == "Unprobed" && (item == "NWOP" || item == "LAN" || item == "HCBSN" || item == "HPBSN" ||
                                      item == "HTPBSN")) {
    if (MainViews* views = gfMainViews()) {
      NetHighlights flags;
      flags.withoutProbes = item == "NWOP";
      flags.limitedAccess = item == "LAN";
      flags.scannedConnected = item == "HCBSN";
      flags.scannedPartial = item == "HPBSN";
      flags.scannedTapPort = item == "HTPBSN";
      psHighlightNets(*views, flags);
    }
  } else if (parent == "ShowParts") {
    if (item == "SPTI") OpenForm("frmSetPartType");
    // Its first item, "Show Parts", has no command: the button's face turns the parts over.
    if (item == "SZPP" || item == "HZPP") {
      gsSetZeroPinPartsVisible(session.CurrentProduct().get(), item == "SZPP");
      host_.RedrawViewPorts();
    }
  } else if (parent == "ShowProbes") {
    ProbeListChoice(item);
  } else if (parent == "ShowAlts") {
    if (item == "LANames" || item == "LANumbers") {
      const int32_t mode = item == "LANames" ? 1 : 0;
      gsSetFixturesTPListMode(&session.System(), mode, "ALTF|");
      Program().tables.gnProbeListView = mode;
      host_.RedrawViewPorts();
    }
  } else if (parent == "Print") {
    if (item == "PRG" || item == "Graphics") {
      OpenPrintWindow();
    } else if (item == "Reports") {
      OpenForm("frmReports", FormPlacement::ShowForm);
    } else if (item == "PVP" || item == "PVPGS") {
      SaveViewPortPicture(item == "PVPGS");
    }
  } else if (parent == "FileSave") {
    if (item == "SQXP") {
      w.CancelCursor();
      gsSaveFixtureAs(dialog_, "");
      if (!session.ProjectPath().empty() && !session.ProjectChanged()) SetProjectTitle(session.ProjectPath());
    } else if (item == "PSR") {
      OpenForm("frmReports", FormPlacement::ShowForm);
    }
  } else if (parent == "ShowGrid") {
    ShowGridChoice(item);
  } else if (parent == "DrawMode") {
    static const char* keys[] = {"DrawAll", "DrawPads", "DrawParts", "DrawOutlines"};
    static const char* images[] = {"Draw4", "Draw3", "Draw2", "Draw1"};
    for (int32_t mode = 0; mode < 4; ++mode) {
      if (item != keys[mode]) continue;
      w.SetCircuitBoardView(mode);
      host_.RedrawAll();
      if (ToolbarButton* b = ToolbarAt(index).Find("DrawMode")) b->image = images[mode];
    }
  } else if (parent == "Markers") {
    if (item == "CMK1" || item == "CMK2") {
      float x = 0, y = 0;
      qsb::qviSides side = qsb::qviSides::qvNone;
      const auto which = item == "CMK1" ? qsb::qviWhichMarker::qvMarker1 : qsb::qviWhichMarker::qvMarker2;
      if (!view.Marker(which, &x, &y, &side))
        platform::CurrentDesktop().Beep();
      else
        view.SetSide(side, x, y);
    } else if (item == "ClearMarkers") {
      qsb::qviSides side = qsb::qviSides::qvNone;
      view.SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
      view.SetMarker(qsb::qviWhichMarker::qvMarker2, 0, 0, side, false);
      host_.RedrawViewPorts();
      // The display refresh: the shown windows (the markers window's locations among them) follow.
      if (MainViews* views = gfMainViews()) views->Calls().RefreshDisplay();
    } else if (item == "SetMark1" || item == "SetMark2") {
      FormRequest r{"frmMarkers", FormPlacement::Own};
      r.mode = item == "SetMark1" ? 1 : 2;
      host_.OpenForm(r);
    } else if (item == "EditSnap") {
      OpenForm("frmMouseSnap");
    } else if (item == "MarkerOptions") {
      OpenForm("frmMarkers");
    }
  } else {
    static const std::pair<const char*, int32_t> classes[] = {
        {"HLCritical", 7}, {"HLFixed", 3}, {"HLGround", 4}, {"HLSignal", 1}, {"HLClock", 2}, {"HLTrueNC", 8}};
    for (const auto& [k, netClass] : classes) {
      if (item != k) continue;
      if (auto product = session.CurrentProduct()) gsColorNetsOfClass(*product, netClass, 65280);
      host_.RedrawViewPorts();
      return;
    }
    if (item == "CDO")
      OpenForm("frmOptions");
    else if (item == "PO")
      OpenForm("frmPlotImport");
    else if (item == "PCO")
      OpenForm("frmLumeroftOptions");
    else if (item == "EPHC")
      OpenForm("frmOptions", FormPlacement::ShowForm, "Pads");
    else if (item == "EICTA")
      OpenForm("frmDFTSettings", FormPlacement::ShowForm, "Pads");
    else if (item == "PSF" || item == "PPF")
      SetProbesFont(item == "PSF" ? 0 : 1, dialog_);
  }
}

void MainCommands::psMarkProbeListViewItem() {
  static const std::pair<int32_t, const char*> items[] = {
      {0, "LPNumbers"}, {1, "LPNames"}, {3, "LPIndex"}, {4, "LPPartNumbers"}};
  ToolbarButton* button = ToolbarAt(kMainToolbar).Find("ShowProbes");
  if (!button) return;
  for (const auto& [mode, key] : items)
    if (Program().tables.gnProbeListView == mode) gsMarkButtonMenuChoice(*button, key);
}

void MainCommands::ProbeListChoice(const std::string& itemKey) {
  if (itemKey == "PVO") {
    RunProbesViewMenu();
    psMarkProbeListViewItem();  // the menu may have chosen another label mode
    return;
  }
  static const std::pair<const char*, int32_t> modes[] = {
      {"LPNumbers", 0}, {"LPNames", 1}, {"LPIndex", 3}, {"LPPartNumbers", 4}};
  for (const auto& [key, mode] : modes) {
    if (itemKey != key) continue;
    Program().tables.gnProbeListView = mode;
    gsSetFixturesTPListMode(&CurrentSession().System(), mode, "MFK|");
    host_.RedrawViewPorts();
    if (ToolbarButton* b = ToolbarAt(kMainToolbar).Find("ShowProbes")) gsMarkButtonMenuChoice(*b, itemKey);
    SaveTarnwickSetting("ProbeListView", std::to_string(Program().tables.gnProbeListView));
  }
}

void MainCommands::ShowGridChoice(const std::string& item) {
  qsb::Quorvex* main = host_.View(1);
  if (!main) return;
  const std::shared_ptr<qsb::GridView>& grid = main->Grid();
  // The view ports are redrawn whatever the choice did, also after the message.
  struct Redraw {
    MainCommandHost& host;
    ~Redraw() {
      try {
        host.RedrawViewPorts();
      } catch (...) {
      }
    }
  } redraw{host_};
  if (!grid) return;
  if (item == "SR") {
    grid->SetView(qsb::qviGridView::qvGVRuler);
    if (MainViews* views = gfMainViews()) {
      SetGridView(*views, true);  // the menu tick and the button follow
    } else {
      grid->SetVisible(true);
    }
  } else if (item == "SC") {
    if (grid->Rows() != 0 && grid->Columns() != 0) {
      grid->SetView(qsb::qviGridView::qvGVCoordinates);
      if (MainViews* views = gfMainViews()) {
        SetGridView(*views, true);  // the menu tick and the button follow
      } else {
        grid->SetVisible(true);
      }
    } else {
      platform::MsgBox("No Grid Defined!", platform::MsgBoxStyle::OK);
    }
  } else if (item == "EC") {
    FormRequest r{"frmGridView", FormPlacement::ShowForm};
    r.grid = true;
    host_.OpenForm(r);
  }
}

// The overlay entries of the split view menu are usable while the two views' first products
// differ; a view that shows no product differs from one that shows a product.
void MainCommands::SetOverlayMenus() {
  MainViews* views = gfMainViews();
  const bool different =
      views && gfViewsShowDifferentProducts(views->Quorvex1().Key(), views->Quorvex2().Key());
  for (int16_t i : {2, 3})
    if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuSplitViewPort", i)) {
      e->enabled = different;
      e->tooltip.clear();
    }
}

void MainCommands::SaveViewPortPicture(bool grayScale) {
  qsb::Quorvex* main = host_.View(1);
  if (!main) return;
  // The grey-scale picture ends with the view in colour whatever happens (a cancel, a refusal or
  // a failure), and whatever palette it had before; the border that was set comes back and the
  // view is drawn again.
  const qsb::qviBorderStyle border = main->PrintControl().BorderStyle();
  struct Restore {
    qsb::Quorvex& view;
    qsb::qviPrinterPalette palette;
    qsb::qviBorderStyle border;
    bool active;
    ~Restore() {
      if (!active) return;
      try {
        view.SetPalette(palette);
        view.PrintControl().SetBorderStyle(border);
        view.Redraw();
      } catch (...) {
      }
    }
  } restore{*main, qsb::qviPrinterPalette::qvColor, border, grayScale};
  if (grayScale) main->SetPalette(qsb::qviPrinterPalette::qvGrayScale);
  const std::string path = gfAskViewPortPicturePath(dialog_, dialog_.initialDir);
  if (path.empty()) return;
  if (const int16_t error = main->PrintControl().SaveViewPort(path); error != 0)
    throw platform::Error(error, "SaveViewPort", "The view port picture could not be written to " + path);
}

void MainCommands::RunAddCBMenu() {
  // Loading into a revision is "Load Revision"'s job: this command loads into the main product.
  if (gfIsRevisionProduct(CurrentSession().CurrentProduct().get()))
    if (auto main = gfGetMainProduct()) gsSetCurrentProduct(main);
  gsAddCircuitBoard();
}

void MainCommands::AddRevisionCommand() {
  if (RevisionManager* revisions = ActiveRevisionManager()) {
    // The revision manager lays out and fills the view ports' boxes itself; the project commands'
    // refresh would put both revision boxes back on their first entry.
    revisions->RunRevisionMenu(0);
    return;
  }
  auto revision = gfAddRevision();
  if (!revision) return;
  // The main view keeps its product; the new revision goes beside it in split view.
  MainWindowServices& w = MainWindow();
  qsb::Quorvex* second = host_.View(2);
  if (second) {
    gsShowProductsInView(second->Key(), revision.get(), nullptr);
    w.SetRevisionsSingleView(false);
  }
  gsSetCurrentProduct(revision);
  if (second) w.SetActiveBoardView(second);
}

void MainCommands::MenuClick(const std::string& control, int16_t index) {
  MenuEntry* entry = gfFindMenuEntry(menus_, control, index);
  if (!entry) return;
  MainWindowServices& w = MainWindow();
  // Menus opening.
  if (control == "FileMenu") {
    if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuCircuitBoard", 1)) e->caption = gfGetLoadRevisionCaption();
    host_.BarsChanged();
    return;
  }
  if (control == "EditMenu") {
    RunCommand([&] { w.CancelCursor(); });
    return;
  }
  if (control == "EditPlateMenu") {
    RunCommand([&] { w.RunPlatesEditMenu(); });
    return;
  }
  // Edit > "Probes" is the probes editor's Edit menu: opening it opens the editor's.
  if (control == "ProbesMenu") {
    ProbesEditor& editor = gProbesEditor();
    RunCommand([&] {
      editor.Load();
      editor.EditMenuOpened();
    });
    gsShowProbesEditMenuState(menus_);
    host_.BarsChanged();
    return;
  }
  if (control == "ToolsMenu") {
    // "Circuits Editor" stays shown: it is the way to the Circuit Designer.
    host_.BarsChanged();
    return;
  }
  if (control == "Testers") {
    // The print entry follows the tester chosen since the menu last opened.
    if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuTesters", 0)) {
      e->enabled = MenuAvailable(*e);
      e->tooltip = e->enabled ? std::string() : kNotAvailable;
    }
    host_.BarsChanged();
    return;
  }
  if (control == "View") {
    MenuTickTargets ticks(menus_);
    View_Click(ticks);
    host_.BarsChanged();
    return;
  }
  // View > "Probes": the probe view menu pops up.
  if (control == "ProbeViewMenu") {
    RunCommand([this] {
      RunProbesViewMenu();
      psMarkProbeListViewItem();
    });
    host_.BarsChanged();
    return;
  }
  if (control == "ViewPort") {
    SetOverlayMenus();
    host_.BarsChanged();
    return;
  }
  if (control == "GridMenu") {
    RunCommand([&] {
      w.CancelCursor();
      MainViews* views = gfMainViews();
      if (!views) return;
      SetGridView(*views, !entry->checked);
      views->Quorvex1().Redraw();
    });
    host_.BarsChanged();
    return;
  }
  if (!entry->items.empty() || (entry->IsSeparator() && control != "mnuCollapseCircuitBoardTreeView")) return;
  if (control == "mnuTesters" && index == 0) entry->enabled = MenuAvailable(*entry);  // the tester may have changed
  if (!entry->enabled || !MenuAvailable(*entry)) return;
  RunCommand([&] {
    if (control == "mnuFixture") {
      RunFixtureMenuCommand(index);
    } else if (control == "mnuFileMRU") {
      OpenRecentFile(index);
    } else if (control == "CloseMenu") {
      host_.CloseMainWindow();
    } else if (control == "mnuCircuitBoard" && index == 3) {
      OpenForm("frmPanels");
    } else if (control == "mnuCircuitBoard" && index == 0) {
      RunAddCBMenu();
    } else if (control == "mnuLookUp" && index <= 2) {
      FormRequest r{"frmSearch", FormPlacement::Own};
      r.mode = index;  // 0 net, 1 probe, 2 part
      r.board = true;
      host_.OpenForm(r);
    } else if (control == "ViewSchematicMenu") {
      if (auto& schematic = MainSchematic()) schematic->ViewSchematicMenu_Click();
    } else if (control == "mnuLookUp" && (index == 5 || index == 6)) {
      gMainFind().psRunLookUp(index);
    } else if (control == "mnuSettings") {
      SettingsData* data = ProgramSettingsData();
      if (!data) return;
      if (index == 0) {
        gsOpenSettingsFile(dialog_, *data);
      } else if (index == 1) {
        const std::string path = gfGetFileNameByKind(dialog_, "Settings", false, "");
        if (path.empty()) return;
        std::string written;
        if (gsSaveSettingsFile(path, *data, &written)) SaveTarnwickSetting("DefaultSettingsFile", written);
      }
      w.RefreshSettingsList();
    } else if (RunProbesEditMenu(menus_, control, index)) {
    } else if (control == "mnuProbesEditor") {
      OpenForm("frmProbesEdit", FormPlacement::ShowForm);
    } else if (control == "mnuKit") {
      if (index == 1) {
        gsKitMenuClick(1);
      } else if (index == 2) {
        if (platform::MsgBox("Clear the current default fixture kit?", platform::MsgBoxStyle::YesNo) ==
            platform::MsgBoxResult::Yes)
          gsClearDefaultFixtureKit();
      }
    } else if (control == "RevisionMenu") {
      AddRevisionCommand();
    } else if (control == "mnuCircuitBoard" && index == 1) {
      if (RevisionManager* revisions = ActiveRevisionManager()) revisions->RunRevisionMenu(1);
    } else if (control == "mnuColorMix") {
      if (RevisionManager* revisions = ActiveRevisionManager()) revisions->mnuColorMix_Click(index);
      for (int16_t i = 0; i < 3; ++i)
        if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuColorMix", i)) e->checked = i == index;
    } else if (control == "mnuSplitViewPort" && index == 3) {
      if (RevisionManager* revisions = ActiveRevisionManager()) revisions->SetRevisionsSingleView(2);
    } else if (control == "mnuRotatePanel" || control == "mnuFlipPanelUpsideDown" ||
               control == "mnuMovePanelFromTo") {
      if (MainViews* views = gfMainViews()) {
        if (control == "mnuRotatePanel")
          mnuRotatePanel_Click(*views, index);
        else if (control == "mnuFlipPanelUpsideDown")
          mnuFlipPanelUpsideDown_Click(*views, index);
        else
          mnuMovePanelFromTo_Click(*views, index);
      }
    } else if (control == "mnuCancelCursor") {
      w.CancelCursor();
    } else if (control == "mnuDrawMagnifier" && index == 0) {
      // The next drag in the main view is the magnifier's area (up-arrow pointer, linked frame).
      if (MainViews* views = gfMainViews()) {
        views->SetCursor(52, 10);
        views->Quorvex1().SetMouseDraw(0, 0, qsb::qviMouseDrawShapes::qvMDLinkedView);
      }
    } else if (control == "mnuAutoCenter") {
      ToggleTick(control, index, [](bool) {});
    } else if (control == "mnuBottomViewFlip") {
      if (MainViews* views = gfMainViews()) SetBottomViewFlip(*views, index);
    } else if (w.ViewPortMenuClick(control, index)) {
    } else if (control == "mnuViewCurrent") {
      ToggleTick(control, index, [&](bool on) { host_.ShowCurrentPanel(on); });
    } else if (control == "mnuViewProjectExplorer") {
      ToggleTick(control, index, [&](bool on) { host_.ShowProjectExplorer(on); });
    } else if (control == "mnuReportsOptions") {
      ToggleTick(control, index, [](bool on) { Program().gbSpaceValueSuffix = on; });
    } else if (control == "mnuAcrobatReader") {
      SetDefaultDocumentViewer();
    } else if (control == "InvalidXMLCharsMenu") {
      ToggleTick(control, index, [](bool on) {
        MainView().SetSubInvalidXMLChars(on);
        SaveTarnwickSetting("SubInvalidXMLChars", on ? "True" : "False");
      });
    } else if (control == "mnuCopy" && index == 0) {
      if (qsb::Quorvex* view = TargetView(kMainToolbar)) view->Copy();
    } else if (control == "mnuCollapseCircuitBoardTreeView") {
      state_.collapseBoardTree = true;
    } else if (control == "mnuFixtureTools" || control == "mnuPlatesTools" || control == "mnuBoardTools" ||
               control == "mnuTesterTools") {
      ShowToolWindow(host_, entry->caption);
    } else if (control == "mnuTools" || (control == "mnuTesters" && index == 3)) {
      OpenForm("frmCompletion");
    } else if (control == "mnuTesters" && index == 0) {
      ShowSelectedTestProgrammer(host_, Program().tables.currentTesterKey);
    } else if (control == "mnuTesters" && index == 2) {
      OpenForm("frmSelectTester", FormPlacement::ShowForm);
    } else if (control == "mnuWindow") {
      if (index == 0)
        host_.TileToScreen();
      else if (index == 1)
        ResetInternalSizing();
    } else if (control == "mnuPrint") {
      if (index == 2) {
        OpenPrintWindow();
      } else if (index == 6) {
        SaveViewPortPicture(false);
      } else if (index == 1) {
        OpenTestabilityReport();
      } else if (index == 3) {
        // The complete report of the compare's current report group, in the report format.
        std::string error;
        if (gsWriteCompareReportFile(1, gfGetDelimiter(gfReportFormat()), &error))
          OpenForm("frmGeneralPrint", FormPlacement::ShowForm);
        else if (error.empty())
          platform::CurrentDesktop().Beep();
        else
          platform::MsgBox(error, platform::MsgBoxStyle::OK);
      } else if (index == 0 || index == 4) {
        OpenForm(index == 0 ? "frmReports" : "frmPlateReports", FormPlacement::ShowForm);
      }
    } else if (control == "mnuHelp") {
      MainHelpTargets help(host_, menus_);
      mnuHelp_Click(help, index, Caption());
    } else if (control == "mnuOptions") {
      OpenForm("frmOptions");
    } else if (control == "mnuBeadDesign" && (index == 14 || index == 15)) {
      gfRunBeadDesignCommand(index == 14 ? "PBMK1" : "PBOA");
    } else if (control == "mnuBeadDesign" && index == 16) {
      gfRunBeadDesignCommand("RBA");
    } else if (control == "mnuBeadDesign" && index >= 5 && index <= 12) {
      static const char* const kBeadCommands[] = {"DSB", "DBOTL", "DBOBL", "DUPB", "CBS"};
      if (index <= 9) gfRunBeadDesignCommand(kBeadCommands[index - 5]);
      if (index == 10 && gfRunBeadDesignCommand("PBR")) OpenForm("frmGeneralPrint", FormPlacement::ShowForm);
      if (index == 11 && gfRunBeadDesignCommand("LBDR")) OpenForm("frmGeneralPrint", FormPlacement::ShowForm);
      if (index == 12 && gfRunBeadDesignCommand("SCBNR")) OpenForm("frmGeneralPrint", FormPlacement::ShowForm);
    } else if (control == "mnuBeadDesign") {
      OpenForm(MenuNeed(*entry).c_str(), FormPlacement::ShowForm);
    } else if (control == "mnuProbeTools" || control == "mnuProbeDef") {
      const std::string form = MenuNeed(*entry);
      FormRequest r{form, control == "mnuProbeDef" ? FormPlacement::ShowForm : FormPlacement::Own};
      if (control == "mnuProbeTools" && index == 1) {
        r.mode = 1;
        r.board = true;
      }
      host_.OpenForm(r);
    }
  });
  host_.BarsChanged();
}

void MainCommands::ToggleTick(const std::string& control, int16_t index,
                              const std::function<void(bool)>& apply) {
  MenuEntry* e = gfFindMenuEntry(menus_, control, index);
  if (!e) return;
  e->checked = !e->checked;
  apply(e->checked);
}

void MainCommands::ResetInternalSizing() {
  host_.SetHSplitterTop(gfResetHSplitterTop(GetTarnwickSetting("HSplitterTop", ""), host_.InnerHeight()));
}

void MainCommands::SetDefaultDocumentViewer() {
  // Any program that shows PDF documents; documents open with it, or with the desktop's own
  // handler while none is set.
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog_, "Adobe Acrobat Reader", "", title, "", dialog_.initialDir, false, false);
  if (!path.empty()) SaveTarnwickSetting("Acrobat", path);
}

void MainCommands::LoadSubInvalidXMLCharsSetting() {
  const std::string text = GetTarnwickSetting("SubInvalidXMLChars", "False");
  const bool on = text == "True" || text == "true" || text == "1" || text == "-1";
  if (MenuEntry* e = gfFindMenuEntry(menus_, "InvalidXMLCharsMenu")) e->checked = on;
  MainView().SetSubInvalidXMLChars(on);
}

void MainCommands::SyncRecentMenu() {
  const RecentFiles& recent = Program().recentFiles;
  for (int16_t i = 0; i < RecentFiles::kCount; ++i) {
    MenuEntry* e = gfFindMenuEntry(menus_, "mnuFileMRU", i);
    if (!e) continue;
    const RecentFile& f = recent.Entry(i);
    e->caption = f.path;
    e->visible = f.visible;
  }
}

}  // namespace qx
