#pragma once
// The package editor's state without its widgets: the board and its product's packages, the
// current package with its backup copy and change flags, the rows of the packages, parts, pins,
// outline and alias grids, the cell edits they accept, the package switch and the closing chain
// with their save prompts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/library/package_lists.h"

namespace qsb {
class CircuitBoard;
class GCPackage;
class GCPackages;
class Outline;
class PackageViewer;
class Part;
class Product;
}  // namespace qsb

namespace qx {

class ProbeKeepout;

// One item of the package editor's menu bar: menu caption, control array, index, caption.
struct PackageEditorMenuItem {
  std::string menu, control;
  int32_t index;
  std::string caption;
};

class PackageEditorState {
 public:
  struct PartRow {
    std::string name;
    float rotation = 0;
    int32_t side = 0;
    std::string type;
  };
  enum PackagesTab { kTabAll = 0, kTabDuplicates = 1, kTabLibrary = 2 };
  // Pins grid columns and outline grid columns.
  enum PinColumn { kPinName = 0, kPinType, kPinX, kPinY, kPinW, kPinH, kPinRot, kPinDrill, kPinColumns };
  enum OutlineColumn {
    kVertexNo = 0,
    kVertexType,
    kVertexX,
    kVertexY,
    kVertexXC,
    kVertexYC,
    kVertexDir,
    kVertexColumns
  };

  PackageEditorState() = default;
  PackageEditorState(const PackageEditorState&) = delete;
  PackageEditorState& operator=(const PackageEditorState&) = delete;
  ~PackageEditorState();

  // The editor's display unit (`qviUnits` code): its values, prompts, cells and unit captions
  // follow it from now on (the program's unit stays; the editor's ends with it); the viewer takes
  // it and the window refills its grids (`displayRefreshed`). The viewer's unit box calls it too.
  void RefreshDisplay(int32_t units);
  std::function<void()> displayRefreshed;

  // Enters the editor for a board: packages made from the parts of the product's boards, those
  // that no part uses removed when the user agrees, duplicates counted; the board's current
  // part's package is shown.
  void SetCB(qsb::CircuitBoard* board);
  // Shows (true) and hides (false) the window's progress bar while SetCB works.
  std::function<void(bool shown)> showProgress;
  qsb::CircuitBoard* CB() const { return cb_; }
  qsb::GCPackages* Packages() const { return packages_; }

  // Makes a product package current (ignored on the Library tab); pending changes are asked
  // about first ("Save package changes?"): Yes saves, No restores the backup copy.
  void SetPackageView(const std::shared_ptr<qsb::GCPackage>& package, bool suppressSetCurrentPart);
  // Makes a package loaded from the library current.
  void SetLibraryView(const std::shared_ptr<qsb::GCPackage>& package, bool suppressSetCurrentPart);
  const std::shared_ptr<qsb::GCPackage>& CurrentPackage() const { return current_; }
  bool PackageChanged() const;

  // ---- Tabs and captions ----
  void SetPackagesTab(PackagesTab tab) { tab_ = tab; }
  PackagesTab PackagesTabShown() const { return tab_; }
  std::string Caption() const;
  std::string DuplicatesCaption() const { return "Dup Pin Names: " + std::to_string(duplicates_.size()); }
  std::string PartsCaption() const { return "Parts: " + std::to_string(partsCount_); }
  std::string PinsCaption() const;

  // ---- Source counts ----
  // Rebuilds the index of the packages by source; the counts line shows it.
  void ShowSourceCounts();
  const std::string& SourceCounts() const { return sourceCounts_; }
  // The source list the All tab shows (0 all, 1 "Part" .. 5 "Merge Fail").
  void SetCategory(int32_t category);
  int32_t Category() const { return category_; }

  // ---- Packages grid ----
  int32_t PackageRowCount() const;
  std::shared_ptr<qsb::GCPackage> PackageAtRow(int32_t row) const;
  std::vector<std::string> PackageRow(int32_t row) const;  // Name, Source, Pins
  // A row change of the grid; swallowed while the editor moves the grid itself.
  void PackagesRowChanged(int32_t row);
  // The grid's move to the current package's row; the hook moves the grid (firing its row change).
  std::function<void(int32_t row)> movePackagesGrid;
  bool PackagesSuppressed() const { return suppressPackages_; }

  // ---- Parts, pins, outline ----
  const std::vector<PartRow>& PartRows() const { return parts_; }
  int32_t PartsCount() const { return partsCount_; }
  bool PartUsesPackage(const std::string& packageRef, const qsb::GCPackage& package) const;
  // The board's part of a parts grid row, for the main window to make current; none while the
  // last package switch asked to leave the current part (or for no such part).
  std::shared_ptr<qsb::Part> PartToMakeCurrent(int32_t row) const;
  // A row change of the parts grid: from now on its selections make parts current again.
  void PartsRowChanged() { suppressParts_ = false; }
  bool PartsSuppressed() const { return suppressParts_; }
  int32_t PinRowCount() const;
  std::vector<std::string> PinRow(int32_t row) const;
  bool PinCellEditable(int32_t column) const { return column == kPinName; }
  void EditPinName(int32_t row, const std::string& text);
  int32_t OutlineRowCount() const;
  std::vector<std::string> OutlineRow(int32_t row) const;
  // Only X and Y take typing: the arc centre and direction cells are shown, not edited.
  bool OutlineCellEditable(int32_t column) const { return column == kVertexX || column == kVertexY; }
  // Writes a typed X or Y (display units, -10 to 10 inches); false, after the range message,
  // when refused. `shown` receives the cell's text afterwards.
  bool EditOutlineCell(int32_t row, int32_t column, const std::string& text, std::string& shown);
  int32_t CurrentVertex() const { return currentVertex_; }

  // ---- Properties ----
  // Captions of the property rows ("Type", "Height", ...).
  static const std::vector<std::string>& PropertyCaptions();
  // The values of the current package, one per property row (empty without a package).
  std::vector<std::string> PropertyValues() const;
  // True for the rows whose value is typed (lengths); the others are chosen from menus.
  static bool PropertyTyped(int32_t row);
  // The menu a property row chooses from ("mnuPackageType", "mnuSolder", "mnuPinType"); "" for
  // the typed rows and "Technology".
  static std::string PropertyMenu(int32_t row);
  // Writes a typed value (display units): "Height" 0 to 10 inches, "Pitch" 0 to 1 inch, a
  // tolerance on both axes. False, after the range message, when refused.
  bool EditProperty(int32_t row, const std::string& text);
  // A click on a tolerance row's caption switches the drawing of that tolerance outline; false
  // for other rows.
  bool ToggleTolerance(int32_t row);
  // The back colour of a tolerance row's label: the main view's highlight colour of that
  // tolerance while tolerances are highlighted and the package draws it, else 0 (also for the
  // other rows).
  int32_t ToleranceRowColor(int32_t row) const;

  // ---- Aliases ----
  // The aliases and one blank row for a new one.
  std::vector<std::string> AliasRows() const;
  void EditAlias(int32_t row, const std::string& text);

  // ---- Saving and closing ----
  // The edits made part of the package: its parts take its outline, it is marked "Changed".
  void SavePackageChanges();
  // Writes the current package into the library, then gives its pending edits to the parts;
  // `confirm` asks before replacing a file and reports the save. False when nothing was written.
  bool SavePackageToLibrary(bool confirm);
  bool overwriteLibrary = false;  // "Overwrite Existing Packages"
  // The closing chain; false when the user cancelled the close.
  bool QueryClose();

  static std::string ValueText(float inches, int digits);

  // ---- Outline size, nudge and outline edit steps (package_outline_edits.cpp) ----
  float nudge = 0.01f;  // inches
  bool snapOff = false;
  // "Snap To Vertex", "Snap To Pin", "Snap To Trace", "Snap To Grid" checked.
  bool snapChecked[4] = {true, true, false, true};  // the check marks at start
  struct SizePanels {
    std::string width, height, nudge;
  };
  SizePanels ShowSizePanels() const;
  // The outline's width or height asked (0.001 to 5 inches) and applied about its centre.
  bool PromptOutlineWidth();
  bool PromptOutlineHeight();
  // The nudge step asked (0.001 to 0.05 inch).
  bool PromptNudge();
  // Back to the copy taken when the package was opened; false without one.
  bool UndoOutlineEdits();
  // After an outline edit: tolerance shapes rebuilt, a "Part" outline becomes "Edit", every
  // vertex selected, the outline marked changed.
  void OutlineEdited();
  void EndVertexDrag(int32_t vertex, float x, float y);
  // The segment ending at the vertex (not the first) becomes a half circle over it; direction 0
  // clockwise, 1 counter-clockwise.
  void MakeArcAtVertex(int32_t vertex, int32_t direction);
  // The viewer's snap mask from the checked snap items (0 while snapping is off).
  int32_t MouseSnapMask() const;
  static void CopyTolerancesToPart(qsb::Part* part, qsb::GCPackage* package, bool draw);
  // The edited outline given to the parts of every board of the product that name the package
  // (aliases not included); their pads are typed again.
  void ApplyOutlineToParts();
  bool OutlineChangedFlag() const { return outlineChanged_; }

  // ---- Menu commands (package_editor_commands.cpp) ----
  // The item of a menu ("mnuFile", "mnuEdit", "mnuPackageType", "mnuPinType", "mnuSolder",
  // "mnuTechnology", "mnuDrill", "mnuKeepout", "mnuViewPort", "mnuSnap", "mnuMarkers" and the
  // pin pop-up "mnuPinName") with its prompts; `packagesRow` and `pinRow` are the
  // grids' current rows. True when something changed (the grids are filled again).
  bool RunPackageCommand(const std::string& menu, int32_t index, int32_t packagesRow, int32_t pinRow);
  // The "Library" menu: 0 merge from the library, 2 the automatic merge after a board load, 4 the
  // library folder. Nothing without packages; true when the grids need refilling.
  bool RunLibraryMenu(int32_t index);
  // File > "Save To Library": 0 current, 1 edited, 2 selected (0-based rows of the packages grid
  // as it shows them), 3 all packages, 5 "Overwrite Existing Packages". Nothing without a board.
  bool RunSavePackagesMenu(int32_t index, const std::vector<int32_t>& selectedRows);
  // File > "Defaults": 0 load, 1 save the keepout table, 3 a new (empty) table after saving the
  // changed one. Nothing without a table.
  bool RunKeepoutDefaultsMenu(int32_t index);
  // A toolbar button by key ("ZoomIn", "WidthPlus", "SetWidth", "Left", "Undo", "Snap",
  // "HighlightTolerance", ...); nothing without a current package. True when the outline, the
  // zoom, the snap state or the tolerance drawing changed.
  bool RunToolbarButton(const std::string& key);
  static const std::vector<PackageEditorMenuItem>& MenuItems();
  // The items of one menu control popped up; the chosen item's index, -1 for none.
  static int32_t PopupMenuChoice(const std::string& control);
  // The "ViewPort" menu popped up (zoom rows and the checked snap rows); its choice run. True
  // when a command ran.
  bool PopupViewPortMenu();

  // The tolerance outlines of the current package drawn ("HighlightTolerance" down).
  bool highlightTolerance = true;
  // A status bar panel clicked: "Nudge" asks the nudge, "PackageWidth" and "PackageHeight" the
  // outline's size. True when something changed.
  bool ClickSizePanel(const std::string& key);
  // File > "Load Pick and Place Package" opens the text import wizard as a pick and place import
  // on the board (the opener's; none: nothing).
  std::function<void(qsb::CircuitBoard*)> openPickAndPlaceWizard;
  // The window's own progress bar (ProgressBar1 beside "OK"): value, maximum, shown.
  std::function<void(int32_t value, int32_t maximum, bool visible)> progressBar;

  // ---- The viewer and its events (package_viewer_events.cpp) ----
  // The window's package viewer: zoom, markers and the pointer's pin; its events come here.
  void AttachViewer(qsb::PackageViewer* viewer);
  qsb::PackageViewer* Viewer() const { return viewer_; }
  // The pin under the last press in the viewer (1-based, 0 none).
  int32_t PinIndex() const { return pinIndex_; }
  // The pins grid moved to a row (the hook moves it).
  std::function<void(int32_t row)> movePinsGrid;
  // What the window does after an event changed the package or its grids.
  std::function<void()> packageShown;
  void ViewerMouseDown(int32_t button, int32_t shift, float x, float y);
  void ViewerMouseUp(int32_t button, int32_t shift, float x, float y);
  void ViewerMouseDownSnap(float x, float y);
  void ViewerMouseUpSnap(float x, float y);
  void ViewerStartVertexDrag(int32_t vertex);
  // A row of the pins grid chosen: the viewer's Mark 1 goes onto that pin.
  void PinRowChosen(int32_t row);
  // A row of the outline grid chosen: it becomes the current vertex and the viewer's arrow 1
  // points at it (green, from the left).
  void OutlineRowChosen(int32_t row);
  // The viewer's arrow 1 points at the vertex (green, from the left); nothing without a package.
  void MarkVertex(int32_t vertex);
  // Every vertex of the current package's body outline (de)selected; nothing without a package.
  void SelectAllVertices(bool select);
  // The snap mask given to the viewer (after the snap items and the "Snap" button).
  void ApplyMouseSnap();
  bool VertexDragging() const { return dragVertex_ > 0; }

  // ---- Vertex menu (package_vertex_menu.cpp) ----
  // The vertex pop-up for one vertex (0: none) and its edit; the chosen item (-1 none). The
  // outline counts as edited whatever was chosen.
  int32_t RunVertexMenu(int32_t vertex);
  // The vertex moved to the right-angle corner of its neighbours; false when a vertex is there.
  static bool MakeRightAngle(qsb::Outline& outline, int32_t vertex);
  // A line-to vertex at (x, y) after vertex v (0 the last; after vertex 1 it becomes the start).
  static void InsertVertexAfter(qsb::Outline& outline, int32_t v, float x, float y);
  // "Reset" of the undo button's menu, after its question.
  bool ResetOutlineToPins();
  // The package-height keepout table the keepout items read and the "Keepout" tab edits (the
  // opener's; none: nothing set).
  ProbeKeepout* keepoutTable = nullptr;
  // The "Keepout" tab: the table's rows and one blank row that a typed value adds; each row's
  // cells are "Min Height", "Max Height" and "Keepout" in the display units.
  enum KeepoutColumn { kKeepoutMin = 0, kKeepoutMax = 1, kKeepoutValue = 2 };
  int32_t KeepoutRowCount() const;
  std::vector<std::string> KeepoutRowCells(int32_t row) const;
  // Writes a typed length (0 to 10 inches) and marks the table changed; false, after the range
  // message, when refused. `shown` is the cell's text afterwards.
  bool EditKeepoutCell(int32_t row, int32_t column, const std::string& text, std::string& shown);
  // The file dialog of the close's keepout table save.
  CommonDialog keepoutDialog;
  // The "Pin Type" menu's scope: the pin of the pins grid's current row, or every pin.
  bool pinTypeForOnePin = false;
  // The packages renamed, under their new keys, and the parts of every board that named them
  // (or one of their aliases) relinked, in one pass over the parts.
  void RenamePackages(const std::vector<std::pair<std::shared_ptr<qsb::GCPackage>, std::string>>& renames);
  int32_t CountPackagesContaining(const std::string& text) const;
  // Every package's outline reset to its pins; each board's parts updated once after that.
  void ResetAllOutlines();
  bool SaveOutlineEnabled() const { return saveOutlineEnabled_; }
  // "Save Package Changes" is offered for edits not yet committed.
  bool SaveChangesEnabled() const;

 private:
  qsb::Product* Product() const;
  std::shared_ptr<qsb::Part> FirstPartOfPackage() const;
  void ShowPackage(const std::shared_ptr<qsb::GCPackage>& package, bool suppress, bool fromProduct);
  void BackupPackage();
  // The pending outline, pin-name and tolerance edits given to the parts, the project marked
  // changed, the views redrawn, the source counts rebuilt; the edit flags cleared.
  void CommitPackageEdits();
  void ClearChangeFlags();
  void FillPartsArray(const qsb::GCPackage& package);
  void FindDuplicatePinNames();
  // The keys of the packages that no part of the product uses by name or alias (never the
  // current one).
  std::vector<std::string> PackagesWithoutParts() const;
  // Removes them after asking "Remove the <n> packages no part uses?"; how many were removed.
  int32_t DeletePackagesWithoutParts();
  void SelectCurrentPackageRow();

  qsb::CircuitBoard* cb_ = nullptr;
  qsb::GCPackages* packages_ = nullptr;
  std::shared_ptr<qsb::GCPackage> current_;
  std::unique_ptr<qsb::GCPackage> backup_;
  bool aliasesChanged_ = false, pinsChanged_ = false, outlineChanged_ = false;
  bool keepoutChanged_ = false;     // tolerances and probe keepout: the commit gives them to the parts
  bool propertiesChanged_ = false;  // pin types, height, pitch; kept by a commit
  bool propertiesSinceCommit_ = false;  // the same edits since the last commit or Undo (the Save button)
  bool keepoutSinceCommit_ = false;     // keepout and tolerance edits since the last commit or Undo
  bool suppressParts_ = false, suppressPackages_ = false;
  bool saveOutlineEnabled_ = false;
  bool undoable_ = false;  // Undo returns to the copy taken at the opening, not after a commit
  bool lineItemShown_ = false;
  qsb::PackageViewer* viewer_ = nullptr;
  bool ownUnits_ = false;  // this editor set the editor's display unit
  int32_t pinIndex_ = 0;
  int32_t dragVertex_ = 0;  // the vertex a drag in the viewer moves (0: no drag)
  bool downSnapped_ = false, upSnapped_ = false;
  float downX_ = 0, downY_ = 0, upX_ = 0, upY_ = 0;  // "Set As Line To" shows once opened on a vertex past the start
  PackagesTab tab_ = kTabAll;
  int32_t currentVertex_ = 0;
  int32_t lastPackageIndex_ = 0;
  std::vector<PartRow> parts_{PartRow{}};
  int32_t partsCount_ = 0;
  std::vector<std::string> duplicates_;
  PackageSourceIndex sources_;
  std::string sourceCounts_;
  int32_t category_ = 0;
};

}  // namespace qx
