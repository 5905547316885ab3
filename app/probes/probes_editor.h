#pragma once
// The probes editor (frmProbesEdit): one test-point set of the current board in its grid, the
// selection kept in the model (each test point's selected mark) and shown as the grid's selected
// rows, and the selection commands of its "Select Probes" options and "&Edit" > "&Select" menu.
// Its Qt form shows the grid and the controls and hands their events here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsPlaceProbes;

// One row of the editor's "&Edit" menu (EditProbesMenu): its control name and element index (-1
// for a sub-menu without one), caption ("-" a separator) and the key of the row holding it.
struct EditProbesMenuRow {
  std::string control;
  int16_t index = -1;
  std::string caption;
  std::string parent;
  bool checkable = false;
  std::string Key() const { return index < 0 ? control : control + "(" + std::to_string(index) + ")"; }
};
// The Edit menu's rows, in order, built once; the menu's own rows are held by EditProbesMenuRoot().
const std::vector<EditProbesMenuRow>& gfEditProbesMenuRows();
const char* EditProbesMenuRoot();

struct ProbesEditorHooks {
  std::function<std::shared_ptr<qsb::CircuitBoard>()> currentBoard;
  std::function<void()> redrawViews;
  std::function<void()> listProbeCounts;
  // The main window's current net made that net (current-net mode); it calls SetCurrentNet back.
  std::function<void(qsb::Net*)> setCurrentNet;
  std::function<void(float, float)> pointArrowAt;
  std::function<void(int32_t mode)> startAreaSelection;  // 27 current side, 68 both sides
  std::function<bool()> visible;                         // the window is shown
  // A nudge direction of the main view (0 up .. 3 right) as a board direction (a view of the
  // bottom side swaps left and right); unset: taken as it is.
  std::function<int32_t(int32_t)> boardNudgeDirection;
  std::function<void(const std::shared_ptr<qsb::CircuitBoard>&)> setCurrentBoard;  // after a paste
  std::function<void()> startAddProbeClicks;  // "On Mouse Click": the view's add-probe cursor
  // The search window prepared for the board (kind 1 probes, 0 nets) and shown.
  std::function<void(int32_t kind)> showSearch;
  std::function<void()> stateChanged;                    // the frame caption or selection changed
  std::function<void()> showReport;  // the report window, modeless, owned by the main window
};

class ProbesEditor final : public platform::DataGridSource {
 public:
  ProbesEditor();
  ~ProbesEditor() override;

  ProbesEditorHooks hooks;
  // The window's grid (none: nothing to refresh or select in).
  void SetGrid(platform::DataGrid* grid) { grid_ = grid; }

  // Board changes from the main window.
  void SetCB(qsb::CircuitBoard* board);
  void SetProbesDisplay(qsb::CircuitBoard* board);
  void SetProbesSelected(qsb::CircuitBoard* board);
  // One bookmark per selected test point of the shown set, in order; {""} and 0 when none.
  int32_t BuildBookMarksArray(std::vector<std::string>& bookmarks) const;
  void ClearSelectOptionControls();
  void SetCurrentNet(qsb::Net* net);
  void SetProbe(int32_t index);

  // The grid's rows from the shown set.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }
  // Grid events: only "Number" and "Name" are edited; a number must be whole.
  bool BeforeColEdit(int32_t column) const;
  bool BeforeColUpdate(int32_t column, std::string& text, const std::string& oldText);
  void RowColChange();
  void GridMouseDown() { refreshGuard_ = false; }
  void SelChange();

  // The "&Edit" > "&Select" items by index (mnuSelectTP), and their sub-menus.
  void SelectTPMenu(int32_t index);
  void psSelectOnNetClass(int32_t index);
  void psSelectOnBScanNets(int32_t index);  // 0 complete, 1 partial, 2 any coverage
  void psSelectOnCurrentNet();
  void psSelectOnNoConnectNets();
  void psSelectOnNetsLike();
  void psSelectBySize(int32_t index);
  void psClearSelections();
  void ClearSelectionsOnly();
  // The user's click on a "Select Probes" option (0 to 4).
  void OptSelectClick(int32_t index);
  // "&Find": 0 "Probe" (the search window for probes), 1 "Probes On Net" (current-net mode and
  // the search window for nets). Nothing without a current board.
  void FindMenuClick(int32_t index);
  // Edit target: mnuSelectWhat and optProbes.
  void SelectWhatClick(int32_t index);
  void OptProbesClick(int32_t index);

  // Locks ("Lock Probes" buttons and Edit > "Lock"): 0 lock the selected probes, 1 unlock them,
  // 2 and 3 clear every lock of every board after asking.
  void psSetProbeLocks(int32_t index);
  // Edit > "Delete": 0 every probe of the edit target after asking, 1 the selected ones.
  void RunDeleteProbesMenu(int32_t index);

  // Edit > "Move Selected" / "Move All" (0 from Mark 1 to Mark 2, 3 align to layer, 5 flip sides,
  // 7 centre) and the rotate menus (0 clockwise, 1 counter-clockwise, 3 and 4 mirror).
  void RunMoveMenu(int32_t operation, bool selectedOnly);
  void RunRotateMenu(int32_t operation, bool selectedOnly);
  // "Nudge Selected": 0 up, 1 down, 2 left, 3 right after asking, 5 centred on the pads. How many
  // moved (-1 when declined or another index).
  int32_t RunNudgeMenu(int32_t index);
  // "Resize Selected": 0 "100 Mil", 1 "75 Mil", 2 "50 Mil". How many resized (-1 none selected or
  // declined).
  int32_t RunResizeMenu(int32_t index);
  // "Paste": 1 undo the paste after asking, 3 the paste increment asked for.
  void RunPasteProbesMenu(int32_t index);
  // The "&Edit" menu opening, in the window and popped up over the main window: "Undo Paste"
  // enabled, the increment entry's caption, the edit permissions; with no set shown yet the
  // current board's probes become the shown set.
  void EditMenuOpened();
  // A row of the Edit menu as it shows now: the increment caption, the enables, the ticks.
  void EditMenuRowState(const EditProbesMenuRow& row, std::string& caption, bool& enabled, bool& checked) const;
  // Runs the Edit menu's row of that control and index; false for a row with no command.
  bool RunEditMenuItem(const std::string& control, int32_t index);
  // The Edit menu popped up over the main window: the editor loaded (hidden when its window is
  // not shown), the menu opened, the row chosen run. False when nothing ran.
  bool PopupEditMenu();
  // Enables Delete > "Selected Probes" and the "Clear", "Delete" and "Copy" entries.
  void SetEditProbesPermissions();
  // "Increment Pasted Probe Numbers By: " and the paste increment.
  std::string PasteIncrementCaption() const;
  bool mnuUndoPasteEnabled = true, mnuDeleteSelectedEnabled = true;
  std::array<bool, 3> mnuEditTestPointsEnabled{true, true, true};  // "Clear", "Delete", "Copy"
  // "Add Probe": 0 at Mark 1, 1 at Mark 2 (a marker on both sides takes the side the view shows),
  // 2 on each mouse click of the main view (its cursor mode). True when a probe was added.
  bool RunAddProbeMenu(int32_t index);
  // "Offset From Mark 1 to Mark 2", turned by 90 x `rotation` degrees: the selected probes of the
  // board at Mark 1 keep their offset from Mark 1 as their offset from Mark 2 on the board there;
  // then Mark 1 moves to Mark 2 and Mark 2 goes. How many were pasted.
  int32_t RunPasteOffsetMenu(int32_t rotation);
  // "To Current CB" (0): the selected probes of the one board that has them pasted onto the
  // current board relative to the datums, turned by the boards' rotation difference. How many.
  int32_t RunPasteProbesToCBMenu(int32_t index);

  // "Number Selected": 0 add an offset, 1 number sequentially from a start, 2 one number for all,
  // over the selected probes of the edit target on every board. A typed answer must be a whole
  // number ("... is not a valid integer!"); an empty one changes nothing. How many renumbered.
  int32_t RunNumberSelectedMenu(int32_t index);
  // "Number Panel": 0 each further board offset by its place times an offset asked for, 1 each
  // further board from the last number of the boards before it (asked first).
  int32_t RunNumberPanelMenu(int32_t index);

  // The window's load: the edit target text "Probes", the main set, no current-net mode, paste
  // increment 0, the numbers taken and a new numbering step; "gProbesEditorOpen" from here on.
  // Nothing when the editor is loaded already (shown or hidden).
  void Load();
  // The window's unload: no set shown any more, "gProbesEditorOpen" false.
  void Unload();
  // A new numbering step with its start values (the window's load: the runs of an earlier
  // window are no longer undone), shown in the controls.
  void LoadNumbering();
  // ---- Numbering and naming (its own numbering step; the controls below show it) ----
  // The controls from the step: start number, number source, sort, net increments, the name
  // prefix and both "Set To Prefix + Number" marks; then the last number used in the caption.
  void SetWiringDisplay();
  // A start (-1) or skip (0 from, 1 to) box losing the focus: a whole number is stored, anything
  // else is refused with a message and the stored value is shown again.
  void NumberBoxLostFocus(int32_t box);
  void NumberZeroClick(bool ticked);
  void NumberFromClick(int32_t index);
  void NoDuplicatesClick(bool ticked);
  void IncrementClick(int32_t index, bool ticked);
  void TPSortClick(int32_t index);  // 0 "Net", 1 "Location", 2 "None", 3 "Number"
  void ByLocationClick(int32_t listIndex);
  void NumberSelectedOptionClick(int32_t index);
  // "Location Sort Options", shared with the numbering page through the settings
  // "LocationSortType" (1 snake, 2 snap back) and "LocationSortChannelWidth" (inches): shown from
  // them, each change saved and the set sorted and shown again. A width must be 0 to 10 inches.
  void ShowLocationSortOptions();
  void LocationSortTypeClick(int32_t index);  // 0 "Snake", 1 "Snap Back"
  void ChannelWidthLostFocus();  // 0 sequential, 1 fixed, 2 add offset
  void SetNameClick(bool ticked);
  void NamePrefixLostFocus();
  // "Probe Name": 0 flips "Set to Prefix + Number", 1 asks for the prefix.
  void ProbeNameMenuClick(int32_t index);
  // "Number All" (0) or "Number Selected" (1) on the current board: how many numbered, -1 when
  // the command ended before a run (no board, an answer that is no whole number).
  int32_t RunNumbering(int32_t index);
  // "Undo Numbering" after asking: every probe numbered by the runs since the last undo gets 0.
  // How many were reset (-1 when not asked or declined).
  int32_t UndoNumbering();
  // "Clear All Numbers" (0) and "Clear Selected Numbers" (1); the "&Clear" menu's items by index.
  void ClearNumbersClick(int32_t index);
  void ClearMenuClick(int32_t index);
  // Edit > "Clear" (0 all numbers, 1 a range asked for, 2 the selected probes' numbers): the
  // numbers cleared and the grid refreshed; the caption stays.
  void ClearTestPointNumbersClick(int32_t index);
  // A number typed into the grid for test point `index` of the shown set: the main set takes it
  // (asking first when another probe has it), the alternates ask for it. True when set.
  bool RenumberProbe(int32_t index, int32_t number);
  // Asks for the test point's new name; a non-empty answer is set. Always false.
  bool RenameProbe(int32_t index);
  // The board whose numbering the editor runs (the current board's per-board object).
  std::function<clsMyCircuitBoard*()> numberingBoard;

  std::string caption;  // the window's caption after numbering ("Number Probes   Last Number Used: n")
  std::string txtStartNumber, txtNamePrefix;
  std::array<std::string, 2> txtSkip{};
  std::string txtChannelWidth;
  int32_t optLocationSortType = 0;
  bool chkNumberZero = false, chkNoDuplicates = true, chkIncludeNC = true, chkSetName = false;
  std::array<bool, 3> optNumberFrom{}, optNumberFromEnabled{false, true, true};
  std::array<bool, 3> chkIncrement{}, chkIncrementEnabled{false, true, true};
  std::array<bool, 4> optTPSort{};
  int32_t cmbByLocationIndex = 0, optSide = 0, optNumberSelected = 0;
  bool cmbByLocationEnabled = false, framNetIncrementEnabled = true, cmdUndoEnabled = false;
  bool mnuProbeNameChecked = false;
  std::string mnuProbeNamePrefixCaption = "Prefix";

  // The rows of the set (only its selected test points when selectedOnly): the header, a rule
  // and one line per test point, fields joined by the delimiter. Nothing for no set.
  void PrintProbes(qsb::Fixture* set, bool selectedOnly, const std::string& delimiter) const;
  // Print > "Selected Probes": the selected probes of the shown set in the report window; false
  // when no set is shown. `date` is the date of the title line.
  bool PrintSelectedProbes(const std::string& date);

  // State the window shows.
  qsb::Fixture* ShownSet() const { return shownSet_.get(); }
  const std::string& FrameCaption() const { return frameCaption_; }
  const std::string& EditWhatText() const { return editWhatText_; }
  bool NetMode() const { return netMode_; }
  bool RefreshGuard() const { return refreshGuard_; }
  clsPlaceProbes* Numbering() { return numbering_.get(); }
  int32_t optProbes = 0;                 // 0 probes, 1 alternates
  std::array<bool, 5> optSelect{};       // the five "Select Probes" options
  bool cmbNetClassEnabled = false, cmbBScanEnabled = false;
  int32_t cmbNetClassIndex = 0, cmbBScanIndex = 0;
  std::array<bool, 3> mnuSelectWhatChecked{true, false, false};
  int32_t pasteIncrement = 0;

 private:
  void ShowSelectedCount(int32_t count);
  void ReportSelectedCount(int32_t count) const;
  int32_t ReadGridSelection();
  void Redraw() const;
  void CheckEditTargetMenu();
  void AfterSelection(int32_t count, bool report, bool clearOptions);
  void ChooseSelectOption(int32_t index);

  platform::DataGrid* grid_ = nullptr;
  std::shared_ptr<qsb::Fixture> shownSet_;
  std::shared_ptr<qsb::CircuitBoard> shownBoard_;
  std::unique_ptr<clsPlaceProbes> numbering_;
  std::string frameCaption_, editWhatText_ = "Probes";
  bool netMode_ = false, refreshGuard_ = false;
};

// The program's editor (made on first use); "gProbesEditorOpen" while it is loaded.
ProbesEditor& gProbesEditor();
bool& gProbesEditorOpen();
bool& gProbesChanged();

}  // namespace qx
