#pragma once
// The text data import wizard ("frmBOM") without its widgets: the wizard type and what it shows,
// the two sources with their text, line count and state flags, the boards bound to them and
// their parts, the list of views and the rows of the parts grid, the caption and status texts,
// the column ruler, the delimiter choice and the source grid rows, and the parser pair of each
// source with its file. The window (app/reports/qt/bom_wizard_window) shows this state.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/reports/bom_parser_file.h"
#include "app/reports/bom_parts_group.h"
#include "app/reports/bom_records.h"
#include "app/reports/bom_scan.h"
#include "app/reports/bom_source_text.h"
#include "platform/ui/command_table.h"
#include "platform/ui/data_grid.h"

namespace platform {
class FileTextWriter;
}

namespace qsb {
class CircuitBoard;
class Device;
class Part;
}

namespace qx {

// What the type set-up shows and hides.
struct BomTypeControls {
  // The table grid of probes, scan pins or placements and the type's field menu follow the
  // type itself (the window's one table grid, BomWizard::FieldPopupRows).
  bool setSideMenu = false, mirror = false, noStuff = false, units = false, sourceView = false,
       showVersions = false, versions = false, listParts = true, viewList = true, partsGrid = true,
       partsMenus = true, autoNumber = false, scanMenus = true, merge = true;
  std::string caption;     // empty: the caption rule gives it
  std::string printItem0;  // empty: unchanged
};
BomTypeControls gfBomTypeControls(int32_t wizardType);

// The most parts one part list text (its series expanded) gives; more ends the run with an error.
inline constexpr size_t kBomPartListLimit = 100'000;
// The most cells (rows times the widest row) the source grid holds.
inline constexpr size_t kBomSourceGridCellLimit = 10'000'000;
// The source grid's twips per character by its font's name, tested in order: "Fixedsys" 140,
// "Courier New" 95, "Courier" 107.28, "MS Sans Serif" 92; any other font 0 (every column then
// gets the least width).
double gfBomGridWidthFactor(const std::string& fontName);

// The delimiter kinds of the delimiter list, in order.
inline constexpr std::array<const char*, 5> kBomDelimiterKinds = {"Columns", "Tab", "Comma", "Space",
                                                                  "String"};

// Today as the wizard's reports date it (YYYY-MM-DD).
std::string gfBomReportDate();
// Opens a report file for output. A file that does not open is reported by the open itself
// ("Error opening file: " and why); False then.
bool gfOpenBomReportFile(const std::string& path, std::unique_ptr<platform::FileTextWriter>& file);
// Writes a report's text (its lines ended by CR LF) into the file opened for it and closes it;
// a failed write is said and leaves the old file. False then.
bool gfWriteBomReport(platform::FileTextWriter& file, const std::string& path, const std::string& text);
// Both: opens the file, then writes the text.
bool gfWriteBomReportFile(const std::string& path, const std::string& text);

// Where a splitter dragged to p (window units) stops: not above `minTop`, not below the
// window's height less `bottomMargin`.
int32_t gfBomSplitterTop(int32_t p, int32_t windowHeight, int32_t minTop, int32_t bottomMargin);

class BomWizard {
 public:
  BomWizard();
  ~BomWizard();
  BomWizard(const BomWizard&) = delete;
  BomWizard& operator=(const BomWizard&) = delete;

  // ---- Type and boards ----
  int32_t WizardType() const { return mlWizardType; }
  // The type set-up: options from the settings, the view list, the type's default parsers.
  void SetWizardType(int32_t type);
  // Raises std::out_of_range for a source other than 0 or 1 (nothing stored). Types 0 and 2 load
  // the parts of a board set and show them.
  void SetCircuitBoard(int32_t source, std::shared_ptr<qsb::CircuitBoard> board);
  const std::shared_ptr<qsb::CircuitBoard>& CircuitBoard(int32_t source) const;
  // The caption rule's text for the type, the boards and the source files.
  std::string Caption() const;
  // The window's caption as last set: by the type set-up (types 1 to 4), or by the caption rule
  // when a board is set in types 0 and 2 and whenever the source view is set.
  const std::string& WindowCaption() const { return caption_; }

  // ---- Views and the parts grid ----
  const std::vector<std::pair<std::string, int32_t>>& ViewList() const { return views_; }
  int32_t View() const { return miView; }
  // Shows a view's list in the parts grid (rows, editing rights, row height in pixels).
  void ShowView(int32_t view);
  const std::vector<PartRecord>& Display() const { return mDisplay; }
  bool GridCellsEditable() const { return gridEdit_; }
  bool GridRowsDeletable() const { return gridDelete_; }
  int32_t GridRowHeight() const { return gridRowHeight_; }
  platform::DataGridSource& PartsRows();
  const PartsList& BoardParts(int32_t source) const { return mCBParts[Src(source)]; }
  const PartsList& BoardPartsOriginal(int32_t source) const { return mCBPartsOriginal[Src(source)]; }
  const PartsList& BOMItems(int32_t source) const { return mBOMItems[Src(source)]; }
  // The status bar's panels by key ("LinesCount", "PartsCount", "BOMEntries", ...).
  const std::map<std::string, std::string>& StatusPanels() const { return status_; }
  void ShowStatusCounts();

  // ---- Sources ----
  int32_t Source() const { return miSource; }
  // The BOM compare switches sources, swapping the parser pairs.
  void SelectSource(int32_t source);
  // Loads a file into the current source and shows it (an empty path does nothing); false with
  // nothing changed for a missing or empty file or one that cannot be read.
  bool LoadAndShowSource(const std::string& path);
  bool LoadSourcePreview(const std::string& path, int32_t source);
  const std::string& SourceText(int32_t source) const { return text_[Src(source)]; }
  // The text view was edited.
  void SetSourceText(int32_t source, std::string text);
  const std::string& SourceFile(int32_t source) const { return msSourceFile[Src(source)]; }
  int32_t SourceLines(int32_t source) const { return mlSourceLines[Src(source)]; }
  bool SaveSourceEnabled() const { return saveSourceEnabled_; }
  bool RunEnabled() const { return runEnabled_; }
  // Writes the current source's text as plain text with CR LF line ends; false (told) on failure.
  bool SaveSourceFile(const std::string& path);
  bool Parsed(int32_t source) const { return mbParsed[Src(source)]; }
  bool Searched(int32_t source) const { return mbSearched[Src(source)]; }
  bool Merged(int32_t source) const { return mbMerged[Src(source)]; }
  bool Saved(int32_t source) const { return mbSaved[Src(source)]; }
  bool MergeEnabled() const { return mergeEnabled_; }
  bool SaveEnabled() const { return saveEnabled_; }

  // ---- Text view, ruler and source grid ----
  int32_t SourceViewMode() const { return miSourceView; }
  // 0 text, 1 grid.
  void SetSourceView(int32_t mode, int32_t source);
  // A selection in the text (offset and length in the text itself); false when it lies beyond
  // the last line (nothing changes).
  bool SetRulerSelection(int32_t selStart, int32_t selLength);
  // A selection made on the ruler itself (one line, no tabs): it selects columns directly.
  bool SetRulerColumnsSelection(int32_t selStart, int32_t selLength);
  const std::string& RulerText() const { return ruler_; }
  int32_t RulerSelStart() const { return miRulerSelStart; }
  int32_t RulerSelEnd() const { return miRulerSelEnd; }
  int32_t SelectedField() const { return miSourceSelCol; }
  void SetSelectedField(int32_t field) { miSourceSelCol = field; }
  // The marker line of the fixed-column fields: each field's caption over its columns.
  std::string MarkerLine() const;

  int32_t DelimiterIndex() const { return delimiterIndex_; }
  void SetDelimiterIndex(int32_t index);
  const std::string& DelimiterText() const { return delimiterText_; }
  // The free delimiter box's text as typed, before Enter or focus-out take it for the grid.
  void TypeDelimiterText(const std::string& text) { delimiterText_ = text; }
  // The free delimiter text taken (Enter or focus leaving the box).
  void SetDelimiterText(const std::string& text);
  std::string pfGetDelimiter() const;
  int32_t ParseMode() const { return miParseMode; }
  void SetSourceGridView(int32_t source);
  const std::vector<std::vector<std::string>>& SourceGrid() const { return mSourceGrid; }
  int32_t SourceGridCols() const { return mlSourceGridCols; }
  const std::vector<std::string>& SourceGridTitles() const { return gridTitles_; }
  // Column widths in pixels for the grid's font name: 1000 twips for an empty column, else the
  // longest cell times the font's twips per character (gfBomGridWidthFactor), within 400 and
  // 10000 twips.
  std::vector<int32_t> SourceGridWidths(const std::string& fontName) const;
  platform::DataGridSource& SourceRows();
  // A source grid column made current or pressed: the field it shows becomes the selected field
  // (delimited: the field of that index; fixed columns: the field shown in it, else none). Answers
  // that field (-1 for none).
  int32_t SelectSourceGridColumn(int32_t column);
  int32_t SelectedGridColumn() const { return miSourceSelCol2; }
  // The caption of a field of the current type: its code's short name.
  std::string FieldCaption(const ParserField& field) const;

  // ---- Parsers ----
  const std::vector<ParserRecord>& Parsers() const { return mParsers; }
  std::vector<ParserRecord>& MutableParsers() { return mParsers; }
  bool ParserChanged() const { return mbParserChanged; }
  void SetParserChanged() {
    mbParserChanged = true;
    ClearParsed(miSource);
  }
  const std::string& PartDelim(int32_t source) const { return msPartDelim[Src(source)]; }
  const std::string& SeriesDelim(int32_t source) const { return msSeriesDelim[Src(source)]; }
  // Writes the parser file through the safe writer; false (told, the parser stays changed) when
  // it fails.
  bool SaveParsers(const std::string& path);
  // Reads a parser file into the source's parsers; a bad value is skipped without a message.
  void LoadParsers(const std::string& path, int32_t source);
  void NewParser();
  // 0 unchanged (nothing asked), else the answer 6, 7 or 2; Yes asks for a path and saves.
  int32_t QueryToSaveParser();
  // File menu: "&New Parser", "&Open Parser" and "Save Parser" with their dialogs.
  void MenuNewParser();
  void MenuOpenParser();
  void MenuSaveParser();
  // The boundary-scan preset: comma-delimited nets-and-pins coverage columns over the report.
  void SetCorellisBScanParse(int32_t parseFileType, const std::string& path);

  // ---- Scan function ----
  const ScanFunctions& Scan() const { return mScanFunctions; }
  // The built-in scan function; the scan file counts as unchanged.
  void ResetScanFunctions();
  bool ScanFileChanged() const { return mbScanFileChanged; }
  void SetScanFunctions(ScanFunctions scan) {
    mScanFunctions = std::move(scan);
    mbScanFileChanged = true;
  }
  // Reads a scan function file and makes it current (the setting "ScanFile" names it); false,
  // nothing changed, when it is not one. The changed state stays as it was.
  bool LoadScanFile(const std::string& path);
  // 0 saved, 2 cancelled (also when the write failed: the edits are kept), 7 No. With ask, a
  // changed function is asked about first.
  int32_t SaveScanFile(bool ask);
  // "Reset": a changed function is offered for saving (Cancel ends it), then the built-in one.
  void ResetScanCommand();
  const std::string& ScanFile() const { return msScanFile; }

  // ---- Parts grid edits (views 0 and 1 store into the board parts or the BOM items) ----
  // Whether a parts grid column (0-based, code column + 1) may be edited in the current view.
  bool GridCellEditable(int32_t column) const;
  // Tests and stores an edit of a cell: a value, tolerance or rating that reads as none is refused
  // with "Invalid Value Entry!", "Invalid Tolerance Entry!" or "Invalid Rating Entry!" (false,
  // nothing stored). A stored edit spreads to the rows of the same part number.
  bool EditGridCell(int32_t row, int32_t column, const std::string& text);
  // The parts grid's current row moved: the row's device goes to an open device window and, in
  // view 0, the board part becomes the main window's current part. Views 1 and 5 answer the
  // source row the item came from, which the source grid then shows; -1 otherwise.
  int32_t PartsRowMadeCurrent(int32_t row);
  // Set by the program: make a part the main window's current part; show a device in the
  // device window when that window is open.
  std::function<void(const std::shared_ptr<qsb::Part>& part)> showCurrentPart;
  std::function<void(const std::shared_ptr<qsb::Device>& device)> showDevice;

  // ---- Merging (bom_wizard_merge.cpp) ----
  bool Overwrite() const { return mbOverwrite; }
  void SetOverwrite(bool on) { mbOverwrite = on; }
  // Pairs the source's board parts with its BOM items: merging copies the items' data into the
  // board records (marked InBOM); comparing only lists the pairs whose values differ. Either way
  // the lists of board parts not in the BOM, of the pairs and of the value changes are rebuilt.
  void MatchBOMToParts(int32_t source, bool merge);
  // "Merge": the current source's board records start again from the board's data and merge.
  void MergeCommand();
  // "Match Filter Part Names From 1 to 2" (0) or "From 2 to 1" (1).
  void MatchFilterNamesMenu(int32_t index);
  const PartsList& CBNotInBOM(int32_t source) const { return mCBNotInBOM[Src(source)]; }
  const PartsList& BOMMatches(int32_t source) const { return mBOMMatches[Src(source)]; }
  const PartsList& CBValueChanges(int32_t source) const { return mCBValueChanges[Src(source)]; }
  // Marks the current source as having results that wait for saving (true) or as saved; nothing
  // without a board.
  void SetSaveEnabled(bool flag);

  // ---- Versions, non-populated parts and the BOM store (bom_store.cpp) ----
  // The version list: "Save To Base Version", "Create New Version", then "Save To Version: " and
  // each stored version of board 0; the non-pop actions; the NO-STUFF part number.
  const std::vector<std::string>& VersionChoices() const { return versionChoices_; }
  int32_t VersionChoice() const { return versionChoice_; }
  const std::vector<std::string>& NonPopChoices() const { return nonPopChoices_; }
  int32_t NonPopChoice() const { return nonPopChoice_; }
  const std::string& NoStuffText() const { return noStuffText_; }
  void ResetActionChoices();
  void FillVersionChoices(const std::shared_ptr<qsb::CircuitBoard>& board);
  // A choice made by the user is kept in the settings; one made by code is not.
  void SelectVersionChoice(int32_t index, bool byUser);
  void SelectNonPopChoice(int32_t index, bool byUser);
  // The NO-STUFF box left: its text is kept in the settings.
  void SetNoStuffText(const std::string& text);
  // The NO-STUFF box's text as it stands (the caret may still be in it): each store takes it first.
  std::function<std::string()> noStuffBoxText;
  // "Create Version": the name asked for; empty when cancelled or an existing name is not to be
  // overwritten (Yes deletes the existing version first).
  std::string PromptVersionName();
  // "Set No Population From BOM": 0 not-in-BOM parts hidden, 1 BOM parts hidden, 3 all shown.
  void SetNoPopMenu(int32_t index);
  // "Clear All No Pop On CB": the board views' own command (its question, the count, the redraw).
  std::function<void(qsb::CircuitBoard* board)> clearNoPopParts;
  // Stores the source's board records into its board ("&Save To CB" of the BOM types).
  void SaveBOMToBoard(int32_t source);

  // ---- Stores of probes, boundary-scan and placement rows (bom_store_rows.cpp) ----
  void SaveProbes();
  void SaveBoundaryScan();
  void SavePickAndPlace();
  // An edit of a placement row's "Part" cell opens the "Edit Part Name" pop-up instead: "Rename"
  // asks for the name, "Set As Tooling" names the row "Tooling". True when the row changed.
  bool EditPartNamePopup(int32_t row);
  // The pop-up's last choice: 0 "Rename", 1 "Set As Tooling", -1 none.
  int32_t PartNameAction() const { return miPartNameAction; }
  // After a placement store: a shown board data editor is handed the board again.
  std::function<void(qsb::CircuitBoard* board)> boardEditorRefresh;

  // ---- Save and close (bom_save_flow.cpp) ----
  // "&Save To CB" of the current type.
  void SaveCommand();
  // The closing questions: 2 when cancelled, else the last answer or 0.
  int32_t QuerySaveOnClose();
  // "&Cancel": the questions, then (unless cancelled) everything counts as saved; true when the
  // window may close.
  bool CancelCommand();
  // The window closes (after QuerySaveOnClose said it may): every list emptied, boards let go.
  void Unload();

  // ---- Parts editing commands (bom_parts_commands.cpp) ----
  // Copies the display rows back into the list of the current view (views 0 to 5).
  void ResetPartsArray();
  // "Set Value Defaults" (0) or "Set Tolerance Defaults" (1) after its question.
  void SetDefaultsMenu(int32_t kind);
  // "Selected Rows" of "Delete": the rows of the type's grid (row numbers) after the question.
  void DeleteSelectedRows(const std::vector<int32_t>& rows);
  // "Add Merged BOM Parts To Selected List": how many board parts were selected.
  int32_t AddBOMPartsToSelected();
  // "Scan Selected Field for Part Values" over a parts grid column (0-based; -1 none).
  void ScanFieldForValues(int32_t column);
  // "Scan Selected Field for String, Set Part Type": how many rows changed type.
  int32_t ScanFieldSetType(int32_t column, const std::string& text, const std::string& type);
  // "Merge Net Groups": each BOM item names a net and its group.
  void MergeNetGroups();
  // "Set Side": 0 top, 1 bottom, of the selected rows or of all.
  void RunSetSideMenu(int32_t index, bool all, const std::vector<int32_t>& selected);
  // "&Delete Record" of view 1.
  void DeleteBOMRecord(int32_t row);

  // ---- Comparisons (bom_compare.cpp) ----
  // The lists of the comparison views are built when their view is shown: views 3, 5, 7 to 13,
  // 19, 21 to 24 and the compare's search view 41.
  struct GroupRow {
    std::string Keys, Counts, Parts;
    bool operator==(const GroupRow&) const = default;
  };
  const std::vector<GroupRow>& GroupRows() const { return mGroupRows; }
  // The rows of the parts groups grid: keys, counts, parts.
  platform::DataGridSource& GroupRowsSource();
  // The rows of the probe, boundary-scan and pick-and-place grids (the type's own table).
  platform::DataGridSource& TableRowsSource();
  std::vector<std::string> TableCaptions() const;
  const BomPartsGroups& PartsGroups(int32_t source) const { return mPartsGroups[Src(source)]; }
  // Builds the parts groups of each source whose groups are out of date.
  void EnsurePartsGroups();
  // Kind 0 merged part numbers, 1 without a group match, 2 BOM 1 not in BOM 2, 3 the reverse;
  // the rows go to GroupRows. How many.
  int32_t ComparePartsGroups(int32_t kind);
  // "CB To BOM Value Changes" from the board parts' loaded and current values.
  void BuildBOMValueChanges(int32_t source);
  // The comparison list a view shows (null for other views).
  const PartsList* ViewList(int32_t view) const;

  // ---- Find in the grids (bom_find.cpp) ----
  // 0 the parts grid, 1 the source grid.
  void SetFindTarget(int32_t target) { miFindTarget = target; }
  int32_t FindTargetGrid() const { return miFindTarget; }
  // "Find &Next" from the find window: the next row from the remembered position whose field
  // (a selected column, 0-based, or every field) matches; -1 with "Text not found!" after a miss
  // (the next search starts at row 0 again, as it does after a change of view).
  int32_t Find(const std::string& text, bool allColumns, bool wholeWord, int32_t column);

  // ---- Comparison reports (bom_comparison_report.cpp) ----
  // The text of "BOM to BOM" (0), "BOM to BOM Part Numbers" (1) or "CB To BOM" (2), dated; the
  // lists it needs are built on the way. Empty for "CB To BOM" without a board and when a run on
  // the way was stopped.
  std::string ComparisonReportText(int32_t index, const std::string& date);
  // "Comparison Report": asks for the file and writes the report (CR LF lines); false when nothing
  // was written (a stopped run says so).
  bool ComparisonReportMenu(int32_t index);

  // ---- Grid printing (bom_print.cpp) ----
  // The "|"-joined lines of "Parts Grid" (entry 0 the captions): the view's rows in the BOM types
  // (two-line cells joined by "->"), else the type's own table (probes, scan pins, placements).
  std::vector<std::string> PrintRows() const;
  // "Source Grid": the title line with the date, an empty line, then each row of the source grid,
  // cut again from the current source, with its cells joined by the setting "GridPrintDelim" ("|")
  // as it was when the wizard was made.
  std::string SourceGridReportText(const std::string& date);

  // ---- Parser field commands (bom_parser_fields.cpp) ----
  // The short name of a field code for the type (the part field by the source's delimiters:
  // "P#-P#,P#" with both).
  std::string FieldCodeName(int32_t code) const;
  // The fixed-column field holding the column (its end counts as inside); -1 none.
  int32_t FieldIndexAtColumn(int32_t column) const;
  // A new range start..end (exclusive) shares a column with a fixed-column field.
  bool RangeOverlaps(int32_t start, int32_t end) const;
  // Inserts a fixed-column field in start order (an empty last record makes way); its index.
  int32_t InsertColumnField(int32_t code, int32_t start, int32_t end);
  // "&Add Field" item (code = item + 1): sets the selected field's code, else adds a field over
  // the selection, else asks for the columns.
  void AddOrSetField(int32_t item);
  // "Delete Field": the selected fixed-column field removed, or the selected grid column cleared.
  void DeleteFieldCommand();
  // "Move Start Column" (0) or "Move End Column" (1) of the selected field.
  void MoveColumnMarker(int32_t which);
  void TogglePersistField();
  // "Scan Field": toggles Scan of the selected field (adding an untyped one over a selection).
  void ToggleScanField();
  // "Series Delimiter" (0) or "Part Delimiter" (1).
  void SeriesMenu(int32_t item);
  // A right click on the marker line at a column: the field under it becomes the selected one.
  void MarkerLineClick(int32_t column);
  // What the "&Parser Fields" pop-up shows for the selection.
  struct FieldMenuState {
    std::string addCaption = "Add Field", deleteCaption = "Delete Field", persistCaption = "Persist Field";
    bool addEnabled = true, deleteEnabled = false, persistEnabled = false, persistChecked = false,
         scanEnabled = true, scanChecked = false, columnsVisible = false, seriesVisible = false,
         shiftCellVisible = false;
  };
  FieldMenuState FieldMenu();
  // The "&Parser Fields" pop-up's rows (root "EditParser") and a chosen key. With prepare the
  // menu state is made for the selection (the marker line's and the source grid's pop-ups);
  // without it ("&Parser Fields" of "&Edit") the rows show the state of the last preparation.
  std::vector<platform::Command> FieldPopupRows(bool prepare = true);
  void RunFieldPopup(const std::string& key);
  void SetSelectedSourceRow(int32_t row) { miSourceSelRow = row; }
  int32_t SelectedSourceRow() const { return miSourceSelRow; }
  // The source grid's current cell moved: its column is the grid column last made current.
  void SetSourceGridCurrentColumn(int32_t column) { miSourceSelCol2 = column; }
  // The first field of the active parser shown in a source grid column; -1 none.
  int32_t FieldAtGridColumn(int32_t column) const;
  // The "&Edit" menu opens: in the grid view the field of the grid's current column (-1 for
  // none) becomes the selected field.
  void EditMenuOpened(int32_t gridColumn);

  // ---- The scan panel (view 20; bom_scan_panel.cpp) ----
  int32_t ScanType() const { return miScanType; }
  void SetScanType(int32_t kind) { miScanType = kind >= 0 && kind < 5 ? kind : 0; }
  // "Add ..." of the "Scan Function" menu: an empty element at the end of list k, view 20.
  void AddScanElement(int32_t kind);
  // A cell of the scan grid stored: 0 the match text ("Space" stores " "), 2 the part type,
  // 3 the multiplier ("." decimal); the list grows to the row. Column 1 takes a value type name
  // (its pick list). False, nothing stored, for a multiplier not above 0 or a name that is no
  // value type. An edit marks both sources for a new run and enables "&Run".
  bool SetScanElementField(int32_t row, int32_t column, const std::string& text);
  // A scan grid cell about to be edited: the next run uses the edited scan function, so both
  // sources count as not parsed and "&Run" is enabled; the value type and part type columns
  // (1 and 2) mark the scan function changed already.
  void ScanEditStarted(int32_t column);
  // "Delete Selected Elements" with its question; "No scan elements selected" without rows.
  void DeleteScanElements(const std::vector<int32_t>& rows);
  platform::DataGridSource& ScanRows();

  // ---- Source grid shifts (the grid's cells only; the file stays) ----
  // A cell moved right (0) or left (1) over its neighbour; "&Run" is enabled.
  void ShiftSourceCell(int32_t row, int32_t column, int32_t direction);
  // Each column from first to last moved up (0) or down (1, a row appended per column).
  void ShiftSourceColumns(int32_t first, int32_t last, int32_t direction);
  // The rows moved right (0) or left (1); the grid widens first when text would be dropped.
  void ShiftSourceRows(const std::vector<int32_t>& rows, int32_t direction);

  // ---- The parse run ----
  // "&Run": the active parser over the source's lines or grid rows; BOM items (part lists and
  // series expanded, repeated parts kept apart), probes, boundary-scan pins or placements.
  // Told each line (its index) and the total while it runs; a run is never cut short. A failure
  // says "Error parsing file: " with the error's number and leaves the BOM items it made
  // uncounted (their list counts 0).
  void RunParse(int32_t source, bool keepView = false);
  std::function<void(int32_t done, int32_t total)> runProgress;
  // Set by the window for the runs, searches and merges: show the progress bar with a status text
  // ("Running BOM Parse" when the text is empty), or hide it again.
  std::function<void(bool show, const std::string& text)> showProgress;
  const PartsList& DuplicateBOM(int32_t source) const { return mDuplicateBOM[Src(source)]; }
  const PartsList& SearchItems(int32_t source) const { return mSearchItems[Src(source)]; }
  const std::vector<ProbeRecord>& Probes() const { return mProbes; }
  const std::vector<BSPinRecord>& BSPins() const { return mBSPins; }
  const std::vector<PickPlaceRecord>& PickPlace() const { return mPickPlace; }
  bool ListFirstOnly() const { return mbListFirstOnly; }
  void SetListFirstOnly(bool on);
  // "Auto Number Probes", the source units and the mirror choice apply to the next run, which
  // each of them enables.
  void SetAutoNumber(bool on) {
    autoNumber_ = on;
    ClearParsed(miSource);
    runEnabled_ = true;
  }
  bool AutoNumber() const { return autoNumber_; }
  // 0 inches, 1 centimetres, 2 mils, 3 millimetres, 4 micrometres. A choice by the user enables
  // "&Run"; the window's first choice (the display units) does not.
  void SetSourceUnits(int32_t units, bool byUser = true);
  int32_t SourceUnits() const { return mlSourceUnits; }
  // 0 none, 1 X negated, 2 Y negated.
  void SetMirror(int32_t mirror) {
    miMirror = mirror >= 0 && mirror <= 2 ? mirror : 0;
    ClearParsed(miSource);
    runEnabled_ = true;
  }
  int32_t Mirror() const { return miMirror; }
  // A new search text asks for new searches only: the extracted items, and the user's edits in
  // them, stay as they are.
  void SetSearchText(std::string text) {
    searchText_ = std::move(text);
    mbSearched = {false, false};
    mCombinedSearch.Built = false;
  }
  const std::string& SearchText() const { return searchText_; }
  // The search of a source: the lines one of whose field values holds one of the "|"-separated
  // search strings become search results; nothing else changes.
  void RunSearch(int32_t source);

  void SetPartDelimiters(int32_t source, std::string part, std::string series);

  // ---- Options ----
  bool SuppressZeros() const { return mbSuppressZeros; }
  void SetSuppressZeros(bool on);
  bool NonZeroLengthOnly() const { return nonZeroLengthOnly_; }
  void ToggleNonZeroLengthOnly();

 private:
  class PartsRowSource;
  class SourceRowSource;
  static size_t Src(int32_t source) { return source == 1 ? 1u : 0u; }
  void FillViewList();
  void LoadBoardParts(int32_t source);
  void LoadDefaultParsers();
  void LoadParserFile(const std::string& path, int32_t source);
  void SaveDefaultParserFile(const std::string& path);
  void ClearParsed(int32_t source);
  // The source view's state (merge and save switches, status counts) without the caption rule.
  void RefreshSourceState(int32_t mode, int32_t source);
  std::string caption_;
  void ShowProgress(bool show, const std::string& text = {}) const {
    if (showProgress) showProgress(show, text);
  }
  void SetGridParserFields(ParserRecord& parser);
  bool SelectColumns(std::string_view text, int32_t selStart, int32_t selLength);
  std::vector<ParserRecord>& SlotOf(int32_t source) {
    return source == 1 ? mParsersSource2 : mParsersSource1;
  }

  int32_t mlWizardType = 0;
  int32_t miSource = 0;
  std::array<std::shared_ptr<qsb::CircuitBoard>, 2> mCB;
  int32_t miView = 0;
  std::vector<PartRecord> mDisplay;
  std::array<PartsList, 2> mCBParts, mCBPartsOriginal, mBOMItems, mSearchItems, mCombined, mBOMMatches,
      mCBNotInBOM, mBOMNotInCB, mDuplicateBOM, mCBValueChanges, mBOMNotInOtherBOM, mCBNotInOtherCB;
  PartsList mBOMValueChanges, mCombinedBOMs, mCombinedCBs, mCombinedSearch;
  std::array<BomPartsGroups, 2> mPartsGroups;
  std::vector<GroupRow> mGroupRows;
  int32_t miFindTarget = 0, findNextRow_ = 0, findView_ = 0, miSourceSelRow = -1;
  int32_t SelectedFieldIndex() const { return miParseMode == 1 ? miSourceSelCol2 : miSourceSelCol; }
  // After a field command: the run is offered again (reparse: the source counts as not parsed),
  // and the grid view cuts its cells again (recut, fixed columns) or redraws its captions.
  void FieldsEdited(bool reparse, bool recut = true);
  void ShowGridFieldCaptions();
  FieldMenuState lastFieldMenu_;
  void BuildViewList(int32_t view);
  // Runs (searches) each source not yet parsed (searched) with its own parsers.
  void EnsureParsed();
  void EnsureSearched();
  void RunUnfinished(bool search);
  std::vector<ProbeRecord> mProbes;
  std::vector<BSPinRecord> mBSPins;
  std::vector<PickPlaceRecord> mPickPlace;
  int32_t miPartNameAction = -1;
  std::vector<ParserRecord> mParsers, mParsersSource1, mParsersSource2;
  int32_t miParseMode = 0, miSelectedDelim = 0, delimiterIndex_ = 0;
  std::string delimiterText_;
  std::array<std::string, 2> msSourceFile, msPartDelim{",", ","}, msSeriesDelim{"-", "-"}, text_;
  std::array<int32_t, 2> mlSourceLines{0, 0};
  std::array<bool, 2> mbParsed{true, true}, mbSearched{true, true}, mbMerged{true, true}, mbSaved{true, true},
      mbGroupsBuilt{false, false};
  // The parse run's pieces (bom_parse_run.cpp).
  struct RunState;
  void StoreFieldValue(RunState& run, const ParserField& field, std::string text);
  void StoreFixedColumns(RunState& run, const ParserRecord& parser, const std::string& line);
  void SplitPartList(RunState& run, std::string text);
  std::string CleanPartName(const std::string& text) const;
  void AddBOMItems(RunState& run, int32_t line);
  void AddSearchItem(RunState& run);
  void AddRecordOfType(RunState& run, int32_t line);
  void SplitSearchTerms(RunState& run) const;
  bool mbListFirstOnly = true, autoNumber_ = false, mbHasField6 = false, mbBOMHasDevices = false;
  int32_t mlSourceUnits = 0, miMirror = 0;
  float msngUnitsFactor = 1;
  std::string searchText_, msGridPrintDelim;
  ScanFunctions mScanFunctions;
  bool mbScanFileChanged = false;
  std::string msScanFile;
  bool mbParserChanged = false, mbSuppressZeros = true, nonZeroLengthOnly_ = false, mbOverwrite = true;
  std::vector<std::string> versionChoices_, nonPopChoices_;
  int32_t versionChoice_ = 0, nonPopChoice_ = 0;
  std::string noStuffText_ = "NO-STUFF";
  bool saveSourceEnabled_ = false, runEnabled_ = false, mergeEnabled_ = false, saveEnabled_ = false;
  bool gridEdit_ = true, gridDelete_ = false;
  int32_t gridRowHeight_ = 15;
  int32_t miSourceView = 0, miRulerSelStart = 0, miRulerSelEnd = 0, miSourceSelCol = -1, miSourceSelCol2 = -1;
  std::string ruler_;
  std::vector<std::vector<std::string>> mSourceGrid;
  int32_t mlSourceGridCols = 0;
  std::vector<int32_t> gridWidths_;
  std::vector<std::string> gridTitles_;
  std::vector<std::pair<std::string, int32_t>> views_;
  std::map<std::string, std::string> status_;
  std::unique_ptr<PartsRowSource> partsRows_;
  std::unique_ptr<SourceRowSource> sourceRows_;
  std::unique_ptr<platform::DataGridSource> groupRows_, tableRows_, scanRows_;
  int32_t miScanType = 0;
};

}  // namespace qx
