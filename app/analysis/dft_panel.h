#pragma once
// The DFT panel of the design centre: the main tab strip's tabs and the pages they show, the
// category lists lsvDFTAnalysis(0) to (8) with their set-up from the analysis, the two drop-down
// lists, the Beads sub-tabs and each page's layout in twips. Runs started from the tabs go through
// the hooks, so that the window decides how a run is shown.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace platform {
class DrawingSurface;
class ProgressBar;
}

namespace qsb {
class CircuitBoard;
class Net;
class Part;
}

namespace qx {

class clsBeadEdit;
class clsDFTAnalysis;

inline constexpr int32_t kDftPageCount = 7;
inline constexpr int32_t kDftListCount = 9;
inline constexpr int32_t kDftGridCount = 7;

struct DftTab {
  const char* caption;
  const char* key;
};
// The tabs of tabDFTAnalysis(0) in their order.
const std::vector<DftTab>& DftPanelTabs();
// The Tag of page 0 to 6 ("Probes", "Spacing", "Pads", "Beads", "Scan", "Coverage", "Parts").
const char* DftPageTag(int32_t page);
// The column captions of grid 0 to 6.
const std::vector<std::string>& DftGridColumns(int32_t grid);
// The items of cmbDFTAnalysis(0) (pad stack filter) and (1) (spacing kind).
const std::vector<std::string>& DftComboItems(int32_t combo);
// The status mask of the pad stack filter's list index; 0 for an index outside 0 to 3.
int32_t DftPadStackFilterMask(int32_t listIndex);
// The nets a progress step of a count: the net count / 30 rounded half to even (0: no steps).
int32_t DftProgressStep(int32_t netCount);

struct DftRect {
  double left = 0, top = 0, width = 0, height = 0;
  bool set = false;  // false: the control stays where it was (a negative size)
};

// The page's controls placed by its Resize handler, in twips of the page.
struct DftPageLayout {
  DftRect toolbar, combo, list, grid, subTabs, padStackList, beadPicture;  // list: every list of the page
};
struct DftLayoutInput {
  double width = 0, height = 0;   // the page's inner size
  double toolbarHeight = 0;       // pages 2, 5 and 6
  double comboHeight = 0;         // pages 1 and 3
  // The Beads sub-tab strip's client area as an offset from the strip's own rectangle.
  double subClientLeft = 0, subClientTop = 0, subClientRightGap = 0, subClientBottomGap = 0;
  // The pad stack values list's present width: the bead picture goes beside it when the page is
  // too small to move it.
  double padStackListWidth = 0;
};
DftPageLayout LayoutDftPage(int32_t page, const DftLayoutInput& in);

struct DftPanelHooks {
  std::function<void(const std::string& message, bool show)> showProgress;  // and the hourglass
  std::function<void()> setUpBeadPanel;         // the bead panel's set-up for the current board
  std::function<void(int32_t grid)> refreshGrid;
  // The row (from 0) made the grid's only selected row.
  std::function<void(int32_t grid, int32_t row)> selectGridRow;
  std::function<void()> padAccessColours;       // the product's pad access colouring, type 1
  std::function<void()> redrawViews;            // both board views, for highlighted nets
  std::function<void()> clearBeadPicture;
  // pbBead(1): the surface the checked bead pad stack is drawn on (null: no picture).
  std::function<platform::DrawingSurface*()> beadPicture;
  std::function<void()> focusBoardView;
  std::function<void()> changed;                // visibility or enabled states changed
  std::function<void(int32_t)> incrementProgress;
  // The main window's progress bar, which the spacing and probe collision runs move (null: none).
  std::function<platform::ProgressBar*()> progressBar;
  std::function<void(int32_t grid, int32_t column, const std::string& caption)> setGridCaption;
  std::function<void(const std::string& form, const std::string& tab)> showForm;
  std::function<void(const std::string& form)> showModalForm;  // the report format prompt
  std::function<void(int32_t side)> turnBoardView;  // the main board view to side 1 or 2
  // A grid row chosen: a probe, pad or bead located on the board with its net; a net or a part
  // made current.
  std::function<void(float x, float y, int32_t side, const std::shared_ptr<qsb::Net>& net)> locate;
  // A nets or scanned nets row: its net made current without a redraw.
  std::function<void(const std::shared_ptr<qsb::Net>& net)> setCurrentNet;
  // Then the current net's pads grid (dbgNet(4)) handed to the net display with both board views
  // and the per-board object: arrow 1 at the grid's pad, the view turned and centred on it. True
  // when a view moved to a pad; otherwise the panel redraws the views itself.
  std::function<bool()> netPadsSelectChange;
  std::function<void(const std::shared_ptr<qsb::Part>& part)> setCurrentPart;
  std::function<clsBeadEdit*()> beadEdit;  // movBeadEdit, shared with the bead panel
  // The bead panel's bead counts list (lsvBeadCounts); null while there is none.
  std::function<platform::ListView*()> beadCounts;
  // The board view's cursor mode and pointer (74 draws the analysis area, 36 a probe keepout).
  std::function<void(int32_t mode, int32_t pointer)> setCursor;
  std::function<void(bool pressed)> pressAnalyzeAreaButton;
  // The toolbar button of that key, or the one whose menu holds the item of that key, shows the
  // image (the side button the side chosen, "INCN" and "ISN" their pressed or released look).
  std::function<void(const std::string& key, const std::string& image)> buttonImage;
  std::function<void()> addKeepOutAtMarkers;  // a probe keepout between markers 1 and 2
  std::function<void(const std::string& message)> message;  // an OK message box
  // The text import wizard as the boundary-scan coverage reader, parsing the chosen file with the
  // current board ("CNPCDR").
  std::function<void(const std::string& path)> loadCorelisReport;
  // The find window searching the panel's grids from the top ("Find").
  std::function<void()> find;
  // The testability report window in its probed-pads form for the current board ("PDFTNPA").
  std::function<void()> probedPadsReport;
  // The access plot: the board's pads coloured by ICT access in the print window.
  std::function<void()> accessPlot;
  // The panel's title (lblDesign(5)) gains or loses " MASK FIXED".
  std::function<void(bool maskFixed)> maskFixedTitle;
  // The panel's title written again for the board the analysis shows (with the solder mask
  // layers the board lacks).
  std::function<void()> renewTitle;
};

class DftPanel {
 public:
  DftPanel();
  ~DftPanel();

  DftPanelHooks& Hooks() { return hooks_; }
  platform::ListView& List(int32_t index) { return lists_.at(static_cast<size_t>(index)); }

  // The analysis the panel shows (movDFTAnalysis); null while there is none.
  void SetAnalysis(std::shared_ptr<clsDFTAnalysis> analysis);
  // The row source of grid 0 to 6 over the analysis in force (it gives no rows without one).
  platform::DataGridSource& GridSource(int32_t grid);
  const std::shared_ptr<clsDFTAnalysis>& Analysis() const { return analysis_; }
  int16_t NetsAccessMode() const { return netsAccessMode_; }
  void SetNetsAccessMode(int16_t mode) { netsAccessMode_ = mode; }
  int16_t PartsAccessMode() const { return partsAccessMode_; }
  void SetPartsAccessMode(int16_t mode) { partsAccessMode_ = mode; }

  // The full run for a board (null unbinds and clears): the panel shows the board's own analysis;
  // the board it shows already is counted again only with `refresh`. A board without a per-board
  // object clears the panel. A failing step is passed over and the run goes on with the next.
  void psRunDFTAnalysis(const std::shared_ptr<qsb::CircuitBoard>& board, bool refresh);
  // Refill the nets coverage, critical nets and parts lists in their access modes.
  void psRefreshNetsCoverage();
  void psRefreshCriticalNets();
  void psRefreshPartsCoverage();
  // Recounts the access pads and what depends on them; marks the spacing results stale. With the
  // Beads tab selected the bead design's no-access nets and the bead panel's counts follow.
  void RunDFTAccessPadsAnalysis();
  // The current board counted again from the start, under the progress bar.
  void Reanalyse();
  // Side 4 both, 1 top, 2 bottom: recounts for that side; 1 and 2 turn the board view.
  void psSetICTAccessSide(int32_t side);

  // ---- Toolbars (by key; `pressed` is a check button's state after the click) ----
  void ButtonClick(const std::string& key, bool pressed);
  void MenuClick(const std::string& key);
  // Access toolbar 0 (nets), 1 (parts) or 2 (access pads): "PadAccess" or "ProbeAccess" (0 and 1),
  // "Report", "FixMask" (2; `pressed` its state after the click).
  void AccessButtonClick(int32_t toolbar, const std::string& key, bool pressed = false);
  // An item of an access toolbar's report menu.
  void AccessMenuClick(int32_t toolbar, const std::string& key);
  // The nets page's report: "PS" the summary, "PSelected" the checked categories, any other key
  // the full report; of the nets or the critical nets by the tab shown.
  void psPrintCoverageReport(const std::string& key);

  // Makes an analysis when there is none, sets up every list's columns and rows, puts both
  // combos on their first item and shows the selected tab's page.
  void psInitDFTAnalysis();

  // ---- Tabs and pages ----
  const std::string& SelectedKey() const { return selectedKey_; }
  // The user chose the main tab with this key (the Click handler of tabDFTAnalysis(0)).
  void TabClick(const std::string& key);
  // The user chose the Beads sub-tab "PadStack" or "Beads".
  void SubTabClick(const std::string& key);
  const std::string& SubTabKey() const { return subTabKey_; }
  void psShowDFTPage();
  // The checked bead pad stack's values in list 4 and its drawing on the bead picture.
  void RefreshBeadPadStack();
  // The bead picture drawn again (its repaint): the checked pad stack, or cleared without one.
  void DrawBeadPicture();
  bool PageVisible(int32_t page) const { return pageVisible_.at(static_cast<size_t>(page)); }
  bool ListVisible(int32_t index) const { return listVisible_.at(static_cast<size_t>(index)); }
  bool BeadsGridVisible() const { return beadsGridVisible_; }
  bool FindEnabled() const { return findEnabled_; }

  // ---- Drop-down lists ----
  int32_t ComboIndex(int32_t combo) const { return comboIndex_.at(static_cast<size_t>(combo)); }
  // A list index set from code: no action.
  void SetComboIndex(int32_t combo, int32_t index);
  // The user chose an item: its action, then the focus goes back to the board view.
  void ComboClick(int32_t combo, int32_t index);
  void psListBeadPadStacks();

  // ---- Categories and grids ----
  // The user ticked or cleared an item of list k (the list holds the new state), or clicked it.
  void ItemCheck(int32_t list, const std::string& key);
  void ItemClick(int32_t list, const std::string& key);
  void psDFTListItemChecked(int32_t list, const platform::ListItem* item);
  // The user moved to row `row` (from 0) of grid g.
  void GridRowChange(int32_t grid, int32_t row);
  // Re-lists the pad spacing (ICT access pads) list keeping its checked category by key.
  void psRefreshPadSpacingList();
  void psRefreshICTAccessPadsList();
  void psRunPadSpacingAnalysis();
  void psRunProbeSeparationAnalysis();
  void psRefreshProbeCounts();
  // "AMF": another analysis macro chosen in the file dialog (kind "DFTAnalysis") and handed to
  // the analysis, which refuses a file that is not a macro with its message.
  void psLoadAnalysisMacro();
  // The boundary-scan nets counted again (a scan type or a net's coverage changed): their counts
  // listed and the current board's probe counts listed again. Nothing without an analysis.
  void RefreshBScanNets();
  // The display refresh (new display units or display offset): the pad spacing counts, the bead
  // pad stack list and its ticked definition's values and drawing, the ICT access pad rows'
  // texts, and grids 0 to 3; lists 0 and 5 to 8 and grids 4 to 6 stay. Nothing without an
  // analysis; a failing step ends the refresh and reaches the caller.
  void RefreshDFTDisplay();
  // Unbinds the analysis and blanks every count, check, the bead pad stacks and the grids.
  void ClearDFTAnalysis();
  void psClearDFTLists();

 private:
  void Changed();
  void RefreshGrid(int32_t grid);
  void SetNetsGridCaptions();
  void Progress(const std::string& message, bool show);
  clsBeadEdit* BeadEdit() const;
  platform::ProgressBar* ProgressBar() const;
  class GridRows;
  std::array<std::unique_ptr<GridRows>, kDftGridCount> gridRows_;
  DftPanelHooks hooks_;
  std::shared_ptr<clsDFTAnalysis> analysis_;
  std::array<platform::ListView, kDftListCount> lists_;
  std::array<bool, kDftPageCount> pageVisible_{};
  std::array<bool, kDftListCount> listVisible_{};
  std::array<int32_t, 2> comboIndex_{};
  std::string selectedKey_ = "Coverage";
  std::string subTabKey_ = "PadStack";
  bool beadsGridVisible_ = false;
  bool findEnabled_ = false;
  int16_t netsAccessMode_ = 0;
  int16_t partsAccessMode_ = 0;
};

// The main window's boundary-scan nets refresh, for changes made outside the DFT panel (a BSDL
// load or delete, a boundary-scan coverage import): the window that holds the panel sets it.
std::function<void()>& BScanNetsRefreshHook();
void gsRefreshBScanNets();

}  // namespace qx
