#pragma once
// The "Plates Design" page of the design centre: the current plate and its choice (SelectPlate),
// the plate list of the explorer (lsvPlates: tick, side cycle, "Side" header), the colour swatch,
// the cutouts toolbar (tbCutouts) and the cutouts grid's edits over the plate editor
// (clsPlateEdit), and the nudge steps. Window-free: the page's form hands the controls' events
// in; what it opens elsewhere goes through the hooks (unset: nothing happens).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/current_page_commands.h"

namespace platform {
class DataGrid;
class ListView;
}  // namespace platform
namespace qsb {
class Plate;
}

namespace qx {

// The cutouts toolbar as the window's design gives it ("SaveCutout" ... "DrawCutlines").
std::vector<PageToolButton> gfCutoutsToolbarButtons();

struct PlatesPageHooks {
  std::function<void()> RedrawViewPorts;
  // The main board view Quorvex1 takes the keyboard focus.
  std::function<void()> FocusMainView;
  // The plate view buttons of the main toolbar ("Rods", "StandOff", "Keepouts", "Probable").
  std::function<void(const std::string& key, bool pressed)> SetMainToolbarButton;
  // A window shown by its form name ("frmPlates", "frmFormatPrompt" ...), modal or not.
  std::function<void(const std::string& form, bool modal)> ShowForm;
  // The header caption of the page changed (the design centre refreshes it).
  std::function<void()> CaptionChanged;
  // The toolbar's button texts, values and menu items changed.
  std::function<void()> ToolbarChanged;
  // The status bar's panels take these texts (panel key to text).
  std::function<void(const std::map<std::string, std::string>& texts)> StatusPanelsShown;
  // A menu of a window popped up at the mouse: the plates editor's ("frmPlates": a menu's name,
  // "SelectPlateMenu" and "SelectedRodMenu" filled first) or the drill editor's selection menus
  // ("frmDrillDef": "SelectDrill", "SelectEndMill", "SelectCounterSink").
  std::function<void(const std::string& form, const std::string& menu)> RunFormMenu;
};

class PlatesPage {
 public:
  PlatesPage();

  PlatesPageHooks hooks;
  // The page's controls: the grid dbgCutouts(0) and the explorer's plate list (none: skipped).
  platform::DataGrid* grid = nullptr;
  platform::ListView* plateList = nullptr;
  std::vector<PageToolButton> toolbar;
  PageToolButton* Button(const std::string& key);
  // The menu item's text of a button; "" when either is missing.
  std::string ItemText(const std::string& button, const std::string& item) const;

  // The colour swatch lblPlateColor (white without a plate).
  int32_t swatchColor = 16777215;
  // The button of the last mouse-down on the plate list or the status bar (1 left, 2 right).
  int32_t lastMouseButton = 1;
  // The shift state of the last mouse event on the grid.
  int32_t gridShift = 0;
  // The "Side" header's tag: "Show" while every plate is shown.
  std::string sideHeaderTag;

  // ---- The current plate ----
  void SelectPlate(const std::shared_ptr<qsb::Plate>& plate);
  void ClearPlateSelection();
  void SetPlateViewButtons();
  void SetPlatesView(bool clear);
  // "Show Plate Drill And Cutouts" turned off, if on: the boards show again in the main view.
  void EndPlateDrillsView();

  // ---- The plate list ----
  // A mouse-down on the plate list keeps its button; the right button pops up the plates
  // editor's View menu.
  void lsvPlates_MouseDown(int32_t button);
  // The status bar: a mouse-down keeps its button, a panel click acts on it (left: the plates
  // editor's menu of the panel, right: its selection menu), a double click shows the panel's
  // editor, the mouse-up clears the button.
  void sbPlates_MouseDown(int32_t button) { lastMouseButton = button; }
  void sbPlates_MouseUp() { lastMouseButton = 0; }
  void sbPlates_PanelClick(const std::string& key);
  void sbPlates_PanelDblClick(const std::string& key);
  void lsvPlates_ItemClick(const std::string& key);
  void lsvPlates_ItemCheck(const std::string& key, bool checked);
  void lsvPlates_ColumnClick(int32_t column);  // 1-based, as the list's headers count
  void lblPlateColor_Click();

  // ---- The cutouts grid ----
  // Start of a cell edit of the current row: false when the in-place edit is cancelled (a menu
  // column took the choice, or "Shape").
  bool BeforeEditStart(int32_t column);
  // A typed value for the current row's column: false when refused (the cell keeps the shown
  // value). A depth is "THRU" or 0 to 10 inches.
  bool CommitCell(int32_t column, const std::string& text);
  // The right mouse button on a cell of the column (row 0 or more).
  void RightClickCell(int32_t column);
  void UpdateSelectedCutoutsGrids();
  // The user changed the grid's selected rows: the plate's cutout and shape selection follows
  // them (with the shift state of the last mouse event), the view centres on a single cutout.
  void GridSelectionChanged();
  // The user moved the grid's current row (the grid being the active control): the row's shape
  // alone is selected and its cutout becomes the current one.
  void GridCurrentRowChanged();
  void ResetCutoutShapeButtons();

  // ---- The status bar ----
  // The texts of the panels "Plate" and "Rod" (the plate design's) and "Drill", "Router" and
  // "CounterSink" (the drill tools'); a panel not set yet is empty, "Plate: None" for the plate.
  static std::map<std::string, std::string> StatusPanelTexts();
  // The status bar's panels in their order: key and tool tip.
  struct StatusPanel {
    const char* key;
    const char* toolTip;
  };
  static const std::vector<StatusPanel>& StatusPanels();
  // The status bar shows the texts anew.
  void ShowStatusPanels();

  // ---- The toolbar ----
  void ButtonClick(const std::string& key);
  void ButtonMenuClick(const std::string& button, const std::string& item);
  // The "RF" items' text from the program's report format.
  void psShowReportFormat();
  // "Save Cutout To File": "No Cutout Selected!" without a current cutout, else the file prompt
  // and the save.
  void SaveCurrentCutout();

  // ---- Nudge steps: kind 0 cutouts, 1 bead keep-outs ----
  // Reads the kind's two stored steps (0.01 when missing); a stored step that is no number
  // raises, the steps read before it staying.
  static void GetNudgeSettings(int32_t kind);
  static void SaveNudgeSettings(int32_t kind);
  void psShowNudgeValues();
  // "Nudge Value: " and the step in display units.
  static std::string NudgeValueText(float inches);

 private:
  bool Refresh();
  // The rows read again where they are: the current row, the first row shown and the marks of
  // the selected rows stay.
  void RefreshInPlace();
  // Set while the page itself changes the grid's rows or selection.
  bool gridByCode_ = false;
};

// The page while the design centre shows one (null otherwise).
PlatesPage*& ActivePlatesPage();
// Set by the bead design page: its keep-out toolbars show the bead nudge steps anew (after the
// steps were read or saved).
std::function<void()>& BeadNudgeValuesShownHook();
// The plate design's calls into the page: its status bar shown anew, the main window's plate view
// buttons set from the show flags, its cutouts grid refreshed (the plate design's own cutouts grid
// while no page has one).
void gsInstallPlatesPageCalls();

// The cutout report of the current plate in the delimiter's format (Tab, "," or else columns),
// shown in the report viewer; nothing without a plate editor.
void PrintCutoutReport(const std::string& delimiter, platform::DataGrid* grid);
// The report's text alone, with its extension ("prn", "csv", "txt").
std::string gfCutoutReportText(const std::string& delimiter, const std::vector<std::string>& captions,
                               std::string& extension);

}  // namespace qx
