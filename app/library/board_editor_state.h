#pragma once
// The board data editor's tables: copies of one board's parts, nets, main-set probes and drill
// tables that the editor's grids show and its commands change. Nothing reaches the board until
// SaveChanges writes the marked rows and the pending deletions back in one pass. Rows are
// addressed by their index in their table (a grid's bookmark is that index as decimal text);
// a table without data holds one blank row and a row count of 0.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Drill;
class Layer;
class Fixture;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

struct CBEditPart {
  std::string Name, OrigName;
  int32_t ID = 0;
  std::string PartType, Value;
  float PackageHeight = 0;
  std::string Tolerance, Rating, Description, DeviceName, PackageRef, EnterprisePartID;
  int32_t PinCount = 0;
  int32_t Side = 0;
  float Rotation = 0;
  bool Changed = false, NoSize = false, AtZero = false;
  float XCenter = 0, YCenter = 0;
  bool Hidden = false, SwitchPinSides = false;
  // The deletion's own options, kept with the deleted row (a later deletion with other options
  // does not change what this one asked for).
  bool DeletePads = false, DeleteVias = false;
};

struct CBEditNet {
  std::string Name;
  int32_t ID = 0;
  std::string OrigName;
  bool NoConnect = false;
  int32_t Class = 0;
  bool Changed = false, NoPads = false;
  int32_t MinProbeCount = 0, PinCount = 0;
};

struct CBEditProbe {
  std::string Name;
  int32_t Number = 0;
  float X = 0, Y = 0;
  int32_t Side = 0;
  std::string NetName;
  int16_t Family = 0;
  int32_t TPID = 0, NetID = 0;
  std::string PadType;
  float PadSize = 0;
  bool Changed = false, New = false;
};

struct CBEditTool {
  int32_t ToolID = 0;
  float Diameter = 0;
  bool Plated = false;
  int32_t Count = 0;
};

struct CBEditDrill {
  std::string Name, Key;
  int32_t HoleType = 0;
  std::string FromLayer, ToLayer;
  int32_t DrillCount = 0;
  std::vector<CBEditTool> Tools = std::vector<CBEditTool>(1);
  bool Changed = false;
};

struct CBEditNetProbes {
  int32_t Count = 0;
  std::vector<int32_t> ProbeRows;
};

// What saving asks of the windows above the editor (the project tree, the main window); set by
// the window's opener, each may be left empty.
struct BoardEditorCalls {
  std::function<void(qsb::CircuitBoard&)> updatePartNodes;
  std::function<void(qsb::CircuitBoard&)> updateNetNodes;
  std::function<void(const std::string& name, int32_t netID, qsb::CircuitBoard&)> updateNetNodeText;
  std::function<void(clsMyCircuitBoard&)> updateProbeCounts;  // tree and main window counts
  std::function<void()> clearCurrentNet;
  // A row made current in a grid makes its part, net or test point the main window's current.
  std::function<void(const std::shared_ptr<qsb::Part>&)> setCurrentPart;
  std::function<void(const std::shared_ptr<qsb::Net>&)> setCurrentNet;
  std::function<void(qsb::Fixture*, int32_t index)> setCurrentTP;
  // "Run Ventrix Gerber Load": the translation engine's Gerber job on the current board.
  std::function<void()> runGerberLoad;
};

// One item of the editor's menus: its menu path ("Parts|Delete"), control array and index, and
// the tab whose selected rows it works on (-1 none).
struct BoardEditorMenuItem {
  const char* menu;
  const char* control;
  int16_t index;
  const char* caption;
  int32_t tab;
};

class BoardEditorState {
 public:
  // What a command asks of the window afterwards.
  struct CommandResult {
    bool refresh = false;          // the grid reads its rows again
    bool redraw = false;           // the board views are redrawn
    bool redrawAll = false;        // every view of the main window is redrawn
    bool captionChanged = false;   // the default height item shows DefaultHeightCaption()
    std::vector<int32_t> reselect;  // rows selected afterwards (the first made current)
    bool select = false;            // the selection becomes `reselect`, also when empty
    int32_t showTab = -1;           // the tab shown afterwards
    bool keepRow = false;           // the reselected rows leave the current row where it is
    int32_t currentRow = -1;        // a row made current afterwards (-1: none)
    // The selection becomes `reselect`, then the grid reads its rows again keeping its first
    // visible row, its current row and that selection.
    bool keepPosition = false;
    // "Selected 0 Rows" is shown once the selection, the status bar and the current row are set.
    bool zeroRowsMessage = false;
    // The status bar keeps what it showed (the tab's total and the selected count stay).
    bool keepStatusBar = false;
  };

  enum Tab : int32_t { kParts = 0, kNets = 1, kProbes = 2, kDrill = 3, kVersions = 4 };
  enum class SaveResult { Saved, Cancelled };

  BoardEditorCalls calls;
  // The nets admitted at load: 0 every net, 1 the no-connect nets, -1 the connected nets.
  int32_t netView = 0;

  // ---- Loading ----
  // Replaces every table with the board's (nothing for no object); pending deletions are
  // dropped, for their rows belong to the board loaded before.
  void SetMyCB(clsMyCircuitBoard* myCB);
  void FillPartsArray();
  void FillNetsArray();
  void FillProbesArray(qsb::Fixture* set);
  void FillNetProbesArray();
  void FillDrillArray();
  // The holes of every tool of the current drill table in the table's screen colour; those of
  // one tool in red.
  void ResetToolColors();
  void SetToolColor(int32_t tool);
  // The main window follows the row made current in a grid (parts, nets, probes).
  void RowMadeCurrent(int32_t tab, int32_t row);
  // The tools of a drill row, from its drill table (which becomes CurrentDrill).
  void FillToolsArray(int32_t drillRow);

  clsMyCircuitBoard* MyCB() const { return myCB_; }
  qsb::CircuitBoard* CB() const { return cb_.get(); }
  std::string Caption() const;

  // ---- Tables ----
  std::vector<CBEditPart> PartsArray = std::vector<CBEditPart>(1);
  std::vector<CBEditNet> NetsArray = std::vector<CBEditNet>(1);
  std::vector<CBEditProbe> ProbesArray = std::vector<CBEditProbe>(1);
  std::vector<CBEditDrill> DrillArray = std::vector<CBEditDrill>(1);
  // Probe rows by net ID; net 0 collects the rows without a net.
  std::map<int32_t, CBEditNetProbes> NetProbesArray;
  std::vector<CBEditPart> DeletedParts;
  std::vector<CBEditNet> DeletedNets;
  std::vector<CBEditProbe> DeletedProbes;
  int32_t PartsCount = 0, NetsCount = 0, ProbesCount = 0;
  bool DataChanged = false;
  bool NoPadNetsDone = false;
  std::shared_ptr<qsb::Drill> CurrentDrill;

  // ---- Grid rows ----
  static const std::vector<std::string>& Captions(int32_t tab);
  // The initial widths of those columns, in twips.
  static const std::vector<int32_t>& ColumnTwips(int32_t tab);
  // The versions grid: "Base Parts" and at most this many version columns, each 700 twips wide.
  static constexpr size_t kVersionColumns = 21;
  static constexpr int32_t kBasePartsTwips = 1715, kVersionColumnTwips = 700;
  // Rows of the tab's table, the blank row of an empty table included.
  int32_t TableRows(int32_t tab) const;
  // The lone blank row of a table without data, told by its form: the tab totals are status-bar
  // counts that "Clear" zeroes while the rows stay listed.
  bool PartsTableBlank() const;
  bool ProbesTableBlank() const;
  // The texts of one row's cells; lengths in the display units.
  std::vector<std::string> RowCells(int32_t tab, int32_t row) const;
  std::vector<std::string> ToolCells(int32_t drillRow, int32_t tool) const;
  int32_t Total(int32_t tab) const;
  // The first row after `after` (wrapping once) with a cell holding the text (any case; as a
  // whole word when asked); -1 when none.
  int32_t FindRow(int32_t tab, int32_t after, const std::string& text, bool wholeWord) const;
  // "Selected n Parts " and "Total: n".
  std::string SelectedText(int32_t tab, int32_t selected) const;
  std::string TotalText(int32_t tab) const;

  // ---- Cell edits (false: refused, the cell keeps its text; a message says why where the
  // text was wrong) ----
  static bool CellEditable(int32_t tab, int32_t column);
  static bool ToolCellEditable(int32_t column);
  bool EditCell(int32_t tab, int32_t row, int32_t column, const std::string& text);
  bool EditToolCell(int32_t drillRow, int32_t tool, int32_t column, const std::string& text);

  // ---- Rename helpers: the number of matching rows; unless countOnly they are changed ----
  int32_t RenamePartsWithSpaces(const std::string& replace, bool countOnly);
  int32_t RenamePackagesTruncateAtChar(const std::string& search, bool countOnly);
  int32_t RenamePackagesRemoveString(const std::string& search, bool countOnly);
  int32_t RenameNetsWithSpaces(const std::string& replace, bool countOnly);

  // ---- Row selection helpers: the rows to select, in table order ----
  // The selection widened by Ctrl and Alt: every row from the smallest to the largest given.
  static std::vector<int32_t> SelectRowRange(const std::vector<int32_t>& rows);
  std::vector<int32_t> SelectPartsWithNoPins() const;
  std::vector<int32_t> SelectPartsWithPinCount(int32_t count) const;
  std::vector<int32_t> SelectPartsOnSide(int32_t side) const;
  std::vector<int32_t> SelectPartsAtZero() const;
  std::vector<int32_t> SelectPartsWithNoSize() const;
  std::vector<int32_t> SelectHiddenParts() const;
  std::vector<int32_t> SelectChangedParts() const;
  std::vector<int32_t> SelectAllParts() const;
  std::vector<int32_t> SelectPartsLike(const std::string& pattern) const;
  std::vector<int32_t> SelectPartTypesLike(const std::string& pattern) const;
  // Side 4 any side; comparison 1 equal, 2 greater, 3 less, other values no pin test.
  std::vector<int32_t> SelectPartsByRule(const std::string& pattern, int32_t side, int32_t count,
                                         int32_t comparison) const;
  std::vector<int32_t> SelectNoConnectNets() const;
  std::vector<int32_t> SelectNoConnectNetsWithPads() const;
  std::vector<int32_t> SelectNetsLike(const std::string& pattern) const;
  std::vector<int32_t> SelectProbesOnNetsLike(const std::string& pattern) const;
  std::vector<int32_t> SelectNewProbes() const;
  // Mode 0 every row, 1 pad type like, 2 pad type not like, 4 name like, 5 name not like; one
  // probe of each net stays unselected.
  std::vector<int32_t> SelectDuplicateProbesOnNets(const std::string& pattern, int32_t mode) const;

  // ---- Row edit helpers over the selected rows ----
  void SetNetsClass(const std::vector<int32_t>& rows, int32_t netClass);
  void SetNetsNoConnect(const std::vector<int32_t>& rows, bool flag);
  void SetNetsProbeCount(const std::vector<int32_t>& rows, int32_t count);
  void ClearSelectedPartsDevice(const std::vector<int32_t>& rows);
  void SetSelectedPartsDevice(const std::vector<int32_t>& rows, const std::string& device);
  // Side 0 swaps top and bottom.
  void SetSelectedPartsSide(const std::vector<int32_t>& rows, int32_t side);
  void MoveSelectedParts(const std::vector<int32_t>& rows, float dx, float dy);
  void SwitchSelectedPartsPinSides(const std::vector<int32_t>& rows);
  // In row order: start, start + 1, ...; with addOffset every number gains start.
  // False, with no row changed, when a number would not fit a probe number (32 bits).
  bool NumberSelectedProbes(std::vector<int32_t> rows, int32_t start, bool addOffset);
  // Resizes the parts on the board at once; the rows take the new centres and rotations.
  void ResizeSelectedParts(const std::vector<int32_t>& rows);
  // New probe rows at the parts' centres, numbered on from the highest number.
  void AddProbesToSelectedParts(const std::vector<int32_t>& rows);
  int32_t pfMaxProbeNumber() const;

  // ---- Menu commands (board_editor_part_commands.cpp, board_editor_table_commands.cpp) ----
  static const std::vector<BoardEditorMenuItem>& MenuItems();
  // The tab a menu shows before its command asks anything: Parts > Select, Nets > Select and
  // Probes > Select show their own page first; -1 for the other menus.
  static int32_t TabShownFirst(const std::string& control);
  // Runs the item of the control array over the selected rows of its tab, with its prompts.
  CommandResult RunPartCommand(const std::string& control, int16_t index, const std::vector<int32_t>& rows,
                               int32_t currentRow = -1);
  // The layer, net, probe and drill commands.
  CommandResult RunTableCommand(const std::string& control, int16_t index, const std::vector<int32_t>& rows);
  // The selection and attribute commands; `currentRow` is the grid's current row (-1 none).
  CommandResult RunSelectCommand(const std::string& control, int16_t index, const std::vector<int32_t>& rows,
                                 int32_t currentRow);
  static const std::vector<std::string>& PartTypeNames();
  // The type text of the selected rows, each marked changed; "Save To CB" goes on.
  void SetSelectedPartsType(const std::vector<int32_t>& rows, const std::string& partType);
  // The probe filter: side 4 any; a net pattern replaces the name test; the pad type searched
  // inside the row's; pad size limits of 0 are none (rows without a pad size pass them).
  struct ProbeFilter {
    int32_t side = 4;
    std::string namePattern{};
    bool nameMustMatch = true;
    std::string netPattern{};
    std::string padType{};
    bool padTypeMustContain = true;
    float minPadSize = 0, maxPadSize = 0;
    bool duplicatesOnNetOnly = false;
  };
  bool pfProbeMatches(int32_t row, const ProbeFilter& filter) const;
  // Rows passing the filter; with duplicatesOnNetOnly only probes of nets with several, one of
  // each net left out when all of them pass.
  std::vector<int32_t> SelectProbesByRule(const ProbeFilter& filter) const;
  // Nets whose ID has no pad on the outer trace layers (searched once per filling of the table).
  std::vector<int32_t> SelectNoPadNets();
  std::vector<int32_t> SelectNoPinNets() const;
  // Net-less pads and vias of the layer take the net of a pad at the same place, of a trace end
  // within the pad or of a trace under the centre; a via passes its net to the net-less via at
  // its place on the other layer. The number of pads given a net.
  static int32_t ConnectPadsToTraces(qsb::Layer& layer, qsb::Layer* other);
  // Pads of kind pad and width 0 on the layer, counted or deleted; 0 without a layer.
  static int32_t DeletePads(qsb::Layer* layer, bool countOnly);
  // Mode 0 from Mark 1 to Mark 2, 1 and 2 a quarter turn about Mark 1 (clockwise, counter
  // clockwise), 3 and 4 mirrored left to right and top to bottom, 5 centred on the board.
  void MoveSelectedDrill(const std::vector<int32_t>& rows, int32_t mode);
  static std::string DefaultHeightCaption();
  // The first row of the name (any case); -1.
  int32_t pfFindPartRow(const std::string& name) const;
  // "name,rotation" and "name,package" lines; the number of rows set.
  int32_t LoadPartsRotationTable(const std::vector<std::string>& lines);
  int32_t LoadPartsPackageTable(const std::vector<std::string>& lines);
  // The other rows of the current part's package take the rotation their pin 1 to pin 2
  // direction gives against the current part's; the rows set are added to `selected`.
  int32_t SetSamePackageRotations(qsb::Part& current, std::vector<int32_t>& selected);

  // ---- Versions (board_editor_versions.cpp) ----
  // Element j names the board's version j (element 0 empty).
  std::vector<std::string> VersionNames = std::vector<std::string>(1);
  // Per versions row, the 1-based position of its part on the board (one 0 for none).
  std::vector<int32_t> VersionRows = std::vector<int32_t>(1);
  bool VersionChangesOnly = false;
  void SetVersionColumns();
  void FillVersionsArray();
  // The part's name, then "NP" under each version the part is not installed in.
  std::vector<std::string> VersionCells(int32_t row) const;
  // Sets the part's mark for the column's version on the board at once.
  bool SetPartVersion(int32_t row, int32_t column, bool notInstalled);
  // "n"/"NP" (any case) marks the part not installed, an empty text installed; the part column
  // and other texts are refused.
  bool EditVersionCell(int32_t row, int32_t column, const std::string& text);
  // 0 "Add Version", 1 "Delete Version" of the first selected column.
  CommandResult RunVersionCommand(int16_t index, int32_t firstSelectedColumn);

  // ---- Deleting rows: moved into the deletion lists until saved ----
  void DeletePartRows(std::vector<int32_t> rows, bool pads, bool vias);
  void DeleteNetRows(std::vector<int32_t> rows);
  void DeleteProbeRows(std::vector<int32_t> rows);

  // ---- Saving (board_editor_save.cpp) ----
  // Deletions after their prompts, then every marked row; Cancel at a prompt ends the save with
  // the earlier steps done. Each row written ends its pending state.
  SaveResult SaveChanges();
  void DeleteNetFromBoard(qsb::CircuitBoard* board, const std::string& netName);
  static void SetPartPackage(const std::string& packageName, qsb::Part& part);
  // Removes the parts of the rows (found by their load-time names) and, where a row asks, the
  // pads under their pins, part by part and pin by pin.
  void DeleteParts(const std::vector<CBEditPart>& rows);
  bool SaveEnabled() const { return saveEnabled_; }

 private:
  // A part changed on the board at once: its row takes the new place and the project is marked.
  void SyncRowFromPart(const qsb::Part& part);
  void MarkPart(CBEditPart& row);
  void MarkChanged() {
    DataChanged = true;
    saveEnabled_ = true;
  }
  template <typename Row, typename Match>
  static std::vector<int32_t> RowsWhere(const std::vector<Row>& table, Match match) {
    std::vector<int32_t> rows;
    for (size_t r = 0; r < table.size(); ++r)
      if (match(table[r])) rows.push_back(static_cast<int32_t>(r));
    return rows;
  }

  clsMyCircuitBoard* myCB_ = nullptr;
  std::shared_ptr<qsb::CircuitBoard> cb_;
  bool saveEnabled_ = false;
};

}  // namespace qx
