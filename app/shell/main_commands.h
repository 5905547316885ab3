#pragma once
// The commands of the main window without its widgets: the toolbars and the menu bar as data
// (main_toolbars, main_menus), the recent files, the progress display, and the handlers that turn
// a toolbar click, a button-menu choice or a menu click into a command. The window builds its
// bars from Toolbars() and Menus(), hands every click to the handlers and syncs its bars after
// each (BarsChanged); tests drive the same handlers on headless views.
//
// No command lets a failure out: a failing command ends at that step, the progress bar, the
// pointer and hidden views are put back and the error is shown (RunCommand).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/file_helpers.h"
#include "app/shell/explorer_toolbars.h"
#include "app/shell/main_menus.h"
#include "app/shell/main_progress.h"
#include "app/shell/main_toolbars.h"
#include "app/base/recent_files.h"
#include "app/shell/tool_windows.h"
#include "app/shell/window_placement.h"
#include "platform/core/signal.h"

namespace qsb {
class Quorvex;
}

namespace qx {

// The tooltip of an entry or button whose command this version does not have.
inline constexpr char kNotAvailable[] = "Not available in this version";

// What the commands ask of the main window beyond the program-wide MainWindow() services: its
// two board views, its windows, its geometry and a few window-only actions.
class MainCommandHost : public FormHost {
 public:
  // 1 Quorvex1, 2 Quorvex2; null when the window has no such view.
  virtual qsb::Quorvex* View(int index) = 0;
  virtual bool ViewVisible(int index) const { return index == 1; }
  virtual bool ViewsLocked() const { return false; }
  virtual void RedrawAll() {}
  virtual void RedrawViewPorts() {}
  // The toolbars, menus or a tick changed: the window shows them again.
  virtual void BarsChanged() {}
  // The window's caption (Caption(), after the project title was set).
  virtual void SetCaption(const std::string& /*caption*/) {}
  virtual void ShowCurrentPanel(bool /*show*/) {}
  virtual void ShowProjectExplorer(bool /*show*/) {}
  // The explorer's plates list shown or hidden, the pane laid out again.
  virtual void ShowPlatesList(bool /*show*/) {}
  virtual void CloseMainWindow() {}
  // The window's inner height (ScaleHeight) and the horizontal splitter, in twips.
  virtual double InnerHeight() const { return 0; }
  virtual void SetHSplitterTop(double /*twips*/) {}
  // "Tile To Screen": the window normal, over the screen's available area.
  virtual void TileToScreen() {}
  // The refresh after every project command (the caller refills the project settings list):
  // both revision lists refilled, both view port frames laid out again (their progress bars
  // placed, the revision box shown for a model of more than one product).
  virtual void RefreshAfterProjectCommand() {}
};

// State of the main window that its commands keep. The active view and the board drawing mode
// are the program's own (MainWindow().ActiveBoardView(), CircuitBoardView()).
struct MainCommandState {
  bool gbShowInstanceNumbers = false;
  bool collapseBoardTree = false;   // the board-tree collapse flag of the project tree's popup
};

// The main menu's Edit > "Probes" rows shown as the probes editor's Edit menu stands now (the
// paste increment caption, the enables, the edit target's tick).
void gsShowProbesEditMenuState(MenuBar& menus);

class MainCommands {
 public:
  explicit MainCommands(MainCommandHost& host);
  ~MainCommands();
  MainCommands(const MainCommands&) = delete;
  MainCommands& operator=(const MainCommands&) = delete;

  std::array<Toolbar, 3>& Toolbars() { return toolbars_; }
  // The placement panel's macro toolbar (tbRunTemplate).
  Toolbar& RunTemplateBar() { return runTemplate_; }
  // The explorer pane's toolbars (kExplorerToolbar0, kExplorerToolbar2).
  Toolbar& ExplorerBar(int16_t index) { return index == kExplorerToolbar0 ? explorer_[0] : explorer_[1]; }
  // Toolbar 0, 3, 4, the macro toolbar (kRunTemplateToolbar) or an explorer toolbar; raises for
  // another index.
  Toolbar& ToolbarAt(int16_t index);
  MenuBar& Menus() { return menus_; }
  RecentFiles& Recent() { return recent_; }
  MainProgress& Progress() { return progress_; }
  MainCommandState& State() { return state_; }
  CommonDialog& Dialog() { return dialog_; }

  // The window's load: the menus' initial state, the recent files, the invalid-XML switch and
  // the entries and buttons of commands this version lacks disabled with kNotAvailable.
  void Load();

  // A click on a toolbar button: `value` is the button's Value after the click. Hidden,
  // disabled and unknown keys do nothing.
  void tbToolBar_ButtonClick(int16_t index, const std::string& key, int32_t value);
  // A choice in a drop-down button's menu.
  void tbToolBar_ButtonMenuClick(int16_t index, const std::string& buttonKey, const std::string& itemKey);
  // A click on a menu entry (control and index); a menu opening is its top entry's click.
  void MenuClick(const std::string& control, int16_t index = -1);
  // A double click on a panel of the window's own status bar: "Snap" turns snapping over, as the
  // view port toolbars' "Snap" switch does; another panel does nothing.
  void sbDocument_PanelDblClick(const std::string& key);
  // Whether the menu entry's command is there (a disabled entry does nothing).
  bool MenuAvailable(const MenuEntry& entry) const;
  bool ButtonAvailable(int16_t index, const std::string& key) const;
  bool ButtonMenuAvailable(const std::string& buttonKey, const std::string& itemKey) const;
  // The main toolbar's eight 3070 tester grid buttons ("Grid", "Modules", "Cards", "BRCs",
  // "PPins", "DPins", "BPins", "AlignPins") shown or hidden; they start shown, and the window's
  // layout hides them for the testers that use no such fixture grid.
  void psShowTesterGridButtons(bool visible);
  // The entry of the probe label mode in force (Program().tables.gnProbeListView) is marked in the
  // "ShowProbes" button's menu: 0 by number, 1 by name, 3 by index, 4 by part number; another
  // mode marks nothing and leaves the marks as they are.
  void psMarkProbeListViewItem();

  // ---- The placement panel's macro toolbar (main_run_commands.cpp) ----
  // A tab of the rules panel selected ("Run", "Macro", "Manual", "Settings", "Probes"): the
  // placement mode follows it and the Run button's items are set for the mode.
  void SelectRulesTab(const std::string& key);
  // A click on a macro toolbar button (`value` its Value after the click), dispatched on its key;
  // a click on any button re-applies the nets-without-probes highlight when it is on. Hidden,
  // disabled and unknown keys do nothing.
  void tbRunTemplate_ButtonClick(const std::string& key, int32_t value);
  // A choice in a macro toolbar button's menu.
  void tbRunTemplate_ButtonMenuClick(const std::string& buttonKey, const std::string& itemKey);
  // The macro toolbar's states from the placement panel: Run, Save, Restore, Undo and the Run
  // button's items for the placement mode.
  void SyncRunTemplateBar();
  // The placement panel left (another design centre section opened, or none): a pressed
  // "PadRules" button is released and the main view's pad rules caption hidden.
  void ReleasePadRules();

  // The view a command of the toolbar acts on: 3 Quorvex1, 4 Quorvex2, the main toolbar the
  // program's active view (the one that last had the focus, or that a view port toolbar's menu
  // chose), Quorvex1 before any.
  qsb::Quorvex* TargetView(int16_t index);

  // ---- Project file commands ----
  // ProjectTitle: set with a path; the title is the file name cut at its first ".".
  void SetProjectTitle(const std::string& path);
  const std::string& ProjectTitle() const { return title_; }
  // The window caption the title gives.
  std::string Caption() const;
  // Opens an own-format XML file by its detected format (a project, or a circuit board into the
  // current product); a GenCAD file is imported as a new model. Any other file is said so by name.
  // True when something was opened.
  bool LoadQuorvexXMLFile(const std::string& path);
  void RunFixtureMenuCommand(int16_t index);
  void gsFixtureMenuClick(int16_t index);
  void gsKitMenuClick(int16_t index);
  void OpenRecentFile(int16_t index);
  // "Load Circuit Board" (File > Circuit Boards and the open button's "LCB"): with a revision
  // current the main product becomes current first, then the add-board dialog runs.
  void RunAddCBMenu();
  // The settings store's "SubInvalidXMLChars" to the menu tick and the main view.
  void LoadSubInvalidXMLCharsSetting();

  // Runs a command's steps: a failure ends it there, puts the progress bar, pointer and views
  // back and shows the error's text. True when the command ran to its end.
  bool RunCommand(const std::function<void()>& steps);

 private:
  // File > "Add Revision": a revision added by name, shown in the second view.
  void AddRevisionCommand();
  void ToolbarCommand(int16_t index, ToolbarButton& button, int32_t value, qsb::Quorvex& view);
  // Snapping on or off in the board views (masks in force, switches and panel follow).
  void SetSnapEnabled(bool on);
  void ButtonMenuCommand(int16_t index, const std::string& parent, const std::string& item,
                         qsb::Quorvex& view);
  void ProbeListChoice(const std::string& itemKey);
  void SaveViewPortPicture(bool grayScale);
  void SetOverlayMenus();
  void ShowGridChoice(const std::string& itemKey);
  void OpenForm(const char* form, FormPlacement placement = FormPlacement::Own, const std::string& tab = {});
  // Print, Print > PRG and Graphics: the print window shown, the board views told it is open.
  void OpenPrintWindow();
  // The testability report window for the current board (the print menu and the toolbar).
  void OpenTestabilityReport();
  void ResetInternalSizing();
  void SetDefaultDocumentViewer();
  void ToggleTick(const std::string& control, int16_t index, const std::function<void(bool)>& apply);
  void RefreshAvailability();
  void LoadRunTemplateBar();
  void SyncRecentMenu();
  // The follow-up of a project load; only the open by detected format sets the title and the
  // start view again (the project load has set both already).
  void AfterProjectLoad(const std::string& path, bool byDetectedFormat);

  MainCommandHost& host_;
  std::array<Toolbar, 3> toolbars_;
  Toolbar runTemplate_;
  std::array<Toolbar, 2> explorer_;
  MenuBar menus_;
  RecentFiles recent_;
  MainProgress progress_;
  MainCommandState state_;
  CommonDialog dialog_;
  std::string title_;
  bool viewsHidden_ = false;
  platform::ScopedConnection boardFollower_;  // "Show Parts" follows the current board
};

}  // namespace qx
