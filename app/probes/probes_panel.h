#pragma once
// The probe placement panel of the main window without its widgets: the five tabs and what each
// shows (and where, in twips of the panel), the rule controls of the series, group, step and
// settings pages with the display that fills them from the current items and the handlers that
// write the user's edits back, the macro library's row selection, removal and lock, the macro
// tree's node clicks, the run count and the undo of the last run. The window (qt/probes_panel_widget)
// shows this state and hands every user action to these handlers; what the panel asks of the
// rest of the main window goes through its hooks (unset hooks do nothing).
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "platform/ui/combo_box.h"

namespace platform {
class TreeNode;
}
namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsMacro;

// One step of a panel command whose steps each run whatever the one before did: a failing step is
// skipped and the next one runs.
template <typename F>
void gsPanelStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
    // skipped; the next step runs
  }
}

// A rectangle of the panel in twips, with its visibility.
struct PanelRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  double Right() const { return Left + Width; }
};

struct PanelCheck {
  bool value = false, enabled = true;
};
struct PanelText {
  std::string text;
  bool enabled = true, visible = true;
};

// The controls of the four rule pages as the display leaves them.
struct ProbesPanelControls {
  // Series page, picBox(0).
  platform::ComboBox cmbProbeSize;
  int32_t lblProbeSeriesColor = 0xFFFFFF;
  std::array<PanelCheck, 2> chkCollision{};  // "Move", "Resize"
  std::array<PanelCheck, 2> optSide{};       // "Top", "Bottom"
  PanelCheck chkAlternate;
  // Group page, picBox(1).
  platform::ComboBox cmbPlaceOnWhat, cmbPlaceOnCircuits, cmbNetClass, cmbPlaceOnParts;
  bool cmbPlaceOnCircuitsVisible = false;
  PanelText txtSelectedNet, txtPartsLike;
  std::array<PanelCheck, 2> optPerNets{};  // "Every Net", "Per 100 Nets"
  std::array<PanelText, 2> txtProbesPerNet{};
  std::array<PanelCheck, 2> chkBScan{};  // "InOut Or Out Only", "Interconnect"
  std::string framProbesPerNet = "Probes/Net";
  // Step page, picBox(2).
  std::array<PanelCheck, 8> chkPadType{};  // "Pad" .. "Bead Via"
  platform::ComboBox cmbPadAccess, cmbPadShape, cmbRelief, cmbDrill, cmbAnnulus;
  std::array<PanelText, 3> txtWidth{};  // ">=", "<=", the annulus
  PanelText txtUnmask, txtMaxDrillDiam;
  PanelCheck chkLockProbes;
  std::string framPadSize = "Pad Size", framPadRelief = "Pad Relief", framDrill = "Drill Diameter",
              framAnnulus = "Via Annulus";
  // Settings page, picBox(4).
  std::array<PanelText, 2> txtSpringForce{};  // density threshold, low force start
  PanelCheck chkAutoNumber;
  PanelText txtNudge;
  std::string lblNudge = "Nudge";
  std::array<PanelCheck, 2> optNudge{};         // "Pin Edge", "Pin Center"
  std::array<PanelCheck, 3> optSeparation{};    // "None", "Center To Center", "Edge To Edge"
  std::array<PanelCheck, 3> optSetPadAccess{};  // no change, preferred, mandatory
  std::array<PanelCheck, 1> chkPackageKeepouts{};
  // The pad/group rules choice.
  std::array<PanelCheck, 2> optPadRules{{{true, true}, {false, true}}};
};

// The controls' places (twips of the panel's interior), by control.
struct ProbesPanelLayout {
  PanelRect tbRunTemplate{0, 0, 8856, 264, true};
  PanelRect lblRunResults{0, 0, 0, 252, true};
  PanelRect imgSplitter{0, 0, 60, 0, true};
  PanelRect tabRules;
  PanelRect fgMacros;
  PanelRect tvTemplate{0, 0, 3996, 0, true};
  std::array<PanelRect, 5> picBox{{{0, 0, 1960, 0, false},
                                   {0, 0, 5052, 0, false},
                                   {0, 0, 5650, 0, false},
                                   {0, 0, 10332, 0, false},
                                   {0, 0, 9924, 0, false}}};
  std::array<PanelRect, 2> lsvPadRules{{{0, 0, 2172, 1932, false}, {0, 0, 2172, 1932, false}}};
  std::array<PanelRect, 2> optPadRules{{{0, 0, 680, 192, false}, {0, 0, 972, 192, false}}};
};

// The tabs of tabRules: caption and key, in order.
struct RulesTab {
  const char* caption;
  const char* key;
};
inline constexpr std::array<RulesTab, 5> kRulesTabs{{{"Macro Library", "Run"},
                                                     {"Edit Macro", "Macro"},
                                                     {"Manual", "Manual"},
                                                     {"Settings", "Settings"},
                                                     {"Number Probes", "Probes"}}};

// A point of the macro tree, in twips from its top left corner.
struct TreePoint {
  float x = 0, y = 0;
};

// What the panel asks of the rest of the main window.
struct ProbesPanelHooks {
  // The macro toolbar shows its states again (Run, Save, Restore, Undo) and the Run button's items
  // for the placement mode.
  std::function<void()> barsChanged;
  // The probes grid of the numbering page for the board (SetProbesDisplay).
  std::function<void(qsb::CircuitBoard*)> setProbesDisplay;
  // The pop-up menu of a macro tree node kind ("TMP|", "PS|", "NG|", "NS|"), at the mouse or, when
  // given, at that point of the tree (twips from the tree's top left corner).
  std::function<void(const std::string& kind, std::optional<TreePoint> at)> popupMacroMenu;
  // The test point node's menu ("Edit TP On Node"): the command chosen (1 renumber, 2 rename,
  // 4 delete, 0 none).
  std::function<int32_t(const platform::TreeNode& node)> popupTestPointMenu;
  // The design centre's caption of the placement section.
  std::function<void()> showPlacementCaption;
  // A key pressed in the tree with Ctrl passes to the board view.
  std::function<void(int32_t keyCode, int32_t shift)> passKeyToView;
  // The mouse moved over the macro tree (the board views draw again).
  std::function<void()> treeMouseMove;
  // The focus to a control by name (the relief box after "At Least"; the net pattern box with its
  // whole text selected), once the window shows the state the handler left (the box enabled).
  std::function<void(const std::string& control, bool selectAll)> setFocus;
  // The tab client rectangle of the tab strip placed at the rectangle; unset: 330 twips of tabs.
  std::function<PanelRect(const PanelRect& strip)> tabClientArea;
  // The package-height keep-out switch of the settings page changed (the keep-out tables rebuilt,
  // the part outlines shown while the main toolbar's "PackageKeepout" is down).
  std::function<void(bool on)> packageKeepouts;
  // The window shows the panel's state again.
  std::function<void()> changed;
};

class ProbesPanel {
 public:
  ProbesPanel();

  ProbesPanelHooks hooks;
  // The placement engine's calls into the program's panel (rule settings, rules display, the
  // pad/group choice), where no caller installed its own; the panel is made at the first call.
  static void InstallEngineCalls();
  ProbesPanelControls c;
  ProbesPanelLayout layout;
  // The panel's inner size (twips).
  double W = 20000, H = 6000;
  // The selected tab's key.
  std::string tabKey = "Run";
  bool WidePadRulesView = false;
  bool ShowMacroTree = true;
  bool runEnabled = true;
  bool saveRestoreEnabled = false;
  // The "Edit Macro" tab shows the lock image; the pages picBox(0), (1), (2), (4) enabled.
  bool editMacroTabLocked = false;
  std::array<bool, 5> pageEnabled{{true, true, true, true, true}};
  // The user-change flag of the rule controls and the control that has the focus.
  bool UserEditing = false;
  std::string activeControl;
  // The run results caption (lblRunResults).
  std::string lblRunResults;
  // The tree's last mouse press: button (2 right), X and Y in tree twips.
  int32_t treeButton = 0;
  float treeX = 0, treeY = 0;

  // ---- Views and layout ----
  void SetProbesView();
  void ResizeProbesView();
  void SetPadGroupRulesView();
  // A tab chosen by the user (tabRules Click): the user-change flag cleared, the view shown.
  void SelectTab(const std::string& key);
  // The "ShowMacro" toolbar button: only on the edit-macro tab.
  void ShowMacroClick(bool pressed);
  // optPadRules(i) clicked.
  void PadRulesOptionClick(int32_t index);

  // ---- Rules display ----
  void SetRulesDisplay(const std::string& key);
  void SetProbeSeriesDisplay();
  void SetGroupDisplay();
  void SetProbesPerNetDisplay();
  void SetPlaceProbesDisplay();
  void psSetTxtUnmaskEnable();
  void psSetSaveRestoreButtons();
  void psRefreshAfterRuleEdit();
  void psSetCollisionOptionsEnabled();
  // The settings page from the template settings and the per-user values.
  void gsShowRuleSettings();
  // After a settings file was read: "DefaultSettingsFile" when none is current, the family list.
  void InitProbeSettings(const std::string& file);
  // The combo boxes filled once (the main window's settings load).
  void FillRuleLists();

  // ---- Rule controls (the Qt window sets the control's state first, then calls) ----
  void ControlGotFocus(const std::string& control);
  void ControlLostFocus(const std::string& control);
  // Enter in a rule text box: the commit, the focus kept.
  void TextBoxEnter(const std::string& control);
  void ClickAlternate();
  void ClickCollision(int32_t i);
  void ClickSide(int32_t i);
  void ClickProbeSize();
  void ClickPlaceOnWhat();
  void ClickPlaceOnCircuits();
  void ClickPerNets(int32_t i);
  void ClickNetClass();
  void ClickPlaceOnParts();
  void ClickBScan(int32_t i);
  void ClickPadType(int32_t i);
  void ClickPadAccess();
  void ClickPadShape();
  void ClickRelief();
  void ClickDrill();
  void ClickAnnulus();
  // "Lock Probes": the current step's LockProbes while the user is editing; the refresh always.
  void ClickLockProbes();
  void ClickAutoNumber();
  void ClickPackageKeepouts(int32_t i);
  void ClickSetPadAccess(int32_t i);
  void ClickSeparation(int32_t i);
  void ClickNudge(int32_t i);
  void psCommitNetsLike();
  void psCommitPartsLike();
  void psCommitProbesPerNet(int32_t i);
  void psCommitMaxDrill();
  void psCommitRelief();
  void psCommitPadSize(int32_t i);
  void CommitNudge();
  void CommitSpringForce(int32_t i);

  // ---- Macro library ----
  void psInitMacroLibrary();
  // The grid's current row changed to row (the name in column 0).
  void MacroRowSelected(int32_t row);
  // The grid's in-place editor (txtMacros(0)) stands over a macro's name; a change to another
  // macro's row and the end of an edit hide it.
  bool macroEditorVisible = false;
  // The editor's text taken as the new name of the macro of the grid's row: refused (false, with
  // a message for a name in use) when empty, unchanged or another macro's; else the macro is
  // renamed and marked changed, and the grid and the macro tree show the new name.
  bool RenameMacroFromGrid(int32_t row, const std::string& typed);
  void psRemoveMacroFromLibrary();
  void psSetMacroLock(clsMacro* macro);
  // The lock items of the toolbar: "LockMacro", "UnlockMacro".
  void LockMenuClick(const std::string& itemKey);
  // lblProbeSeriesColor clicked.
  void ProbeSeriesColorClick();

  // ---- Macro tree, run count, undo ----
  // The macro tree's events to the handlers below (expansions fill a node only while the tree is
  // the active control).
  void WireMacroTree();
  void TreeMouseDown(int32_t button, float x, float y);
  void TreeNodeClick(const platform::TreeNode& node);
  void TreeKeyDown(int32_t keyCode, int32_t shift);
  void ListRunCount(int32_t count);
  void psUndoLastRun(const std::string& key);
  void psFillPlaceOnCircuits(qsb::CircuitBoard* board);
  void psSelectPlaceOnCircuit(const std::string& name);
  // The current placement step's pad widths, relief, largest drill and via annulus in the display
  // units, and the size frames' captions with the units (nothing without a step): the display
  // refresh's SetPlaceProbesSizes.
  void psShowStepSizes();
  // Shows or hides the page box picBox(index) (4: the settings box); an index outside the boxes
  // does nothing.
  void SetPanelBoxVisible(int index, bool visible);
  // Another area wrote the rule lists or their choices' colours (RulePanels()): the panel's form
  // shows them.
  void RulesChanged() { Changed(); }

 private:
  void Changed() {
    if (hooks.changed) hooks.changed();
  }
  void Bars() {
    if (hooks.barsChanged) hooks.barsChanged();
  }
  bool Active(const std::string& control) const { return activeControl == control; }
  PanelRect ClientArea() const;
  void PlaceTabStrip();
  // The run results label beside the run toolbar (the window keeps it in front).
  void PlaceRunResults();
  // narrowColumns: the lists' columns follow their width in the narrow arrangement too.
  void PlacePadRuleLists(double left, double room, double margin, bool narrowColumns);
  void psSizeMacroLibraryView();
  void psSizeEditMacroView();
  void psSizeManualView();
  void psSizeSettingsView();
  void psSizeNumberingView();
  void psShowStepPadTypes();
  void ShowPlacementCaption() {
    if (hooks.showPlacementCaption) hooks.showPlacementCaption();
  }
  void ShowGroupRulesOfCurrentNet();
  void MakeMacroCurrent(const std::shared_ptr<clsMacro>& macro);
};

// The main window's panel (kept with the placement engine's values).
ProbesPanel& gProbesPanel();

// The run results caption "..., Placed n Probes[, a Alternates]" for count n and a alternates.
std::string gfRunCountCaption(const std::string& old, int32_t count, int32_t alternates);
// The length in the display units as the panel's boxes show it: rounded to `digits` decimals
// (0 unrounded).
std::string gfPanelLengthText(float inches, int16_t digits);

}  // namespace qx
