#pragma once
// The bead design page of the design centre without its widgets: the editor the page shows and
// drives (the board's own bead design once bound), the tab strip and its pages, the five lists,
// the grids' row sources, the limit labels, the bead picture, the placement run, the selection
// sync from the board to the keep-out and cut-down grids, the seven toolbars' commands, the bead
// definition files and the two list reports. Window-side effects (which grid shows, the forms
// opened, the cursor modes) go through the hooks; the rest acts on the program's main view and
// main window services.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/unbound_data_grid.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace platform {
class DrawingSurface;
class ProgressBar;
}
namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsBeadEdit;

// A step of the page's step-by-step operations: a failure is skipped and the next step runs.
template <typename F>
void BeadPageStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The tabs of tabBeads: caption and key.
struct BeadTab {
  const char* caption;
  const char* key;
};
const std::vector<BeadTab>& BeadPageTabs();
// The Tag of page 0 to 5 ("Place", "Stencil", "Analyze", "Keepouts", "Cutdown", "Gerber").
const char* BeadPageTag(int32_t page);
inline constexpr int32_t kBeadPageCount = 6;

// One button of a bead toolbar: its key (empty for a keyless button), style, tool tip, first
// image and drop-down entries (text, key; "-" a separator).
enum class BeadButtonStyle { Plain, Drop, Check, Group };
struct BeadToolButton {
  const char* key;
  BeadButtonStyle style;
  const char* tip;
  const char* image;
  std::vector<std::pair<const char*, const char*>> menu;
};
// The buttons of tbBeads(0) to (6) in order.
const std::vector<BeadToolButton>& BeadToolbar(int32_t toolbar);

// A rectangle of a page's control in twips; `set` false: the control stays where it was.
struct BeadRect {
  double left = 0, top = 0, width = 0, height = 0;
  bool set = false;
};
struct BeadPageLayoutInput {
  double width = 0, height = 0;  // the page's inner size
  double toolbarWidth = 0, toolbarHeight = 0, listBarHeight = 0;
  double labelWidth0 = 0, labelWidth1 = 0;
  double placeListWidth = 2655;  // lsvBeadCounts(1) keeps its own width
};
struct BeadPageLayout {
  BeadRect toolbar, listBar, label0, label1, countsList, placeList, grid, list0, list1, picture, frame0,
      frame1, grid0, grid1, templateLabel;
  // Column widths in percent of their list's width.
  std::vector<int32_t> countsColumns, placeColumns, list0Columns, list1Columns;
};
// The controls of page 0 to 4 placed for the page's size.
BeadPageLayout LayoutBeadPage(int32_t page, const BeadPageLayoutInput& in);

// The grids of the page.
enum BeadGrid : int32_t {
  kBeadsOnSideGrid = 0,
  kTraceLengthsGrid = 1,
  kMaskLayersGrid = 2,     // dbgBeadLayers(0)
  kTopCutDownGrid = 3,     // dbgBeadLayers(1)
  kBottomCutDownGrid = 4,  // dbgBeadLayers(2)
  kTopKeepoutGrid = 5,     // dbgKeepouts(0)
  kBottomKeepoutGrid = 6,  // dbgKeepouts(1)
  kBeadGridCount = 7,
};
// The lists of the page.
enum BeadList : int32_t {
  kInstalledBeadsList = 0,  // lsvBeads(0)
  kBeadDefList = 1,         // lsvBeads(1)
  kBeadAnalysisList = 2,    // lsvBeads(2)
  kBeadCountsList = 3,      // lsvBeadCounts(0)
  kPlaceOnList = 4,         // lsvBeadCounts(1)
  kBeadListCount = 5,
};
const std::vector<std::string>& BeadGridColumns(int32_t grid);

struct BeadPageHooks {
  std::function<void()> changed;                  // visible page, grid, captions, pressed buttons
  std::function<void(const std::string& form)> showForm;
  std::function<void()> repaintPicture;
  std::function<void(const std::string& caption)> captionChanged;  // the bead section's header
  std::function<platform::ProgressBar*()> progressBar;              // the main window's bar; null: none
};

class BeadDesignPage {
 public:
  BeadDesignPage();
  virtual ~BeadDesignPage();
  BeadDesignPage(const BeadDesignPage&) = delete;
  BeadDesignPage& operator=(const BeadDesignPage&) = delete;

  BeadPageHooks& Hooks() { return hooks_; }
  platform::ListView& List(int32_t index) { return lists_.at(static_cast<size_t>(index)); }
  platform::DataGridSource& GridSource(int32_t grid);
  // The window's grid of each kind (null: the steps that need it are skipped).
  void SetGrid(int32_t grid, platform::DataGrid* view);
  platform::DataGrid* Grid(int32_t grid) const { return grids_.at(static_cast<size_t>(grid)); }
  void SetPicture(platform::DrawingSurface* picture) { picture_ = picture; }
  clsDataGrid& TraceLengthRows() { return traceLengths_; }

  // The editor the page shows (the program's bead design); null before InitBeadsEdit.
  clsBeadEdit* Editor() const;
  std::shared_ptr<clsBeadEdit> EditorPtr() const;

  // ---- Lifecycle ----
  // A free editor (limits 5 and 2, built-in set 0), the five lists set up, "ListNets" pressed,
  // the analysis template shown.
  void InitBeadsEdit();
  // The board's own editor becomes the page's, bound once (a second call for the same board does
  // nothing); null unbinds.
  void SetBeadsEditCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  void ClearBeadsEdit();
  void ResetBeadsCB(const qsb::CircuitBoard* board);
  void RefreshBeadsDisplay();
  void RefreshInstalledBeads(bool refreshNames);
  void RefreshBeadsCountView(const qsb::CircuitBoard* board);
  void RefreshBeadsPerLabels();
  void UpdateBeadsRegistration();
  // After a Yes, the beads of the first compared board without a match merged onto the second
  // through the second board's own bead design (the page's editor stays as it was); the count.
  int32_t PromptMergeBeads();
  // The bead section's header caption (lblDesign(3)).
  void SetBeadDefDesignViewListBox(const std::string& caption);
  const std::string& DesignCaption() const { return designCaption_; }
  // The captions of lblBeadsPer(0) and (1) and of lblAnalysisTemplate.
  const std::string& BeadsPerCaption(int32_t index) const { return beadsPer_.at(static_cast<size_t>(index)); }
  const std::string& TemplateCaption() const { return templateCaption_; }

  // ---- Tabs ----
  void TabClick(const std::string& key);
  const std::string& SelectedTab() const { return selectedTab_; }
  bool PageVisible(int32_t page) const { return pageVisible_.at(static_cast<size_t>(page)); }
  // Which of the Place page's grids shows: true the beads grid, false the trace lengths.
  bool BeadsGridShown() const { return beadsGridShown_; }

  // ---- Lists and labels ----
  void InstalledBeadCheck(const std::string& key, bool checked);
  void InstalledBeadClick(const std::string& key);
  void CountItemCheck(const std::string& key);
  void CountItemClick(const std::string& key);
  void PlaceOnItemCheck(const std::string& key, bool checked);
  // lblBeadsPer(0) or (1) clicked: asks for the limit (1 to 200).
  void BeadsPerLabelClick(int32_t index);
  // The row R made the only ticked and selected one and its nets and beads shown; none empties.
  void SelectBeadCountItem(const std::string& key);
  void RepaintPicture();

  // ---- Grids ----
  // The Thickness cell of a cut-down grid typed in display units: false (message shown, nothing
  // stored) outside 0.0001 to 0.1 in or not a number; otherwise stored in inches in the area's Tag.
  bool CutDownThicknessEdited(int32_t grid, int32_t row, int32_t column, const std::string& text);
  // A row chosen by the user in a grid (row from 0): the board view follows.
  void GridRowChange(int32_t grid, int32_t row);
  // The selection of a keep-out grid changed: the rows' keep-outs selected on the board.
  void KeepoutSelectionChange(int32_t grid);
  void ShowTraceLengthNet(int32_t row);
  void SyncKeepoutGridSelections();
  void SyncCutDownGridSelections();
  // After the board views drew or changed bead keep-outs or cut-down areas: the grids refilled
  // and their selections marked (cut-downs also refresh the installed beads). The keep-out grids
  // keep their current and first rows.
  void RefreshKeepoutRows();
  // True while the keep-out grids are refilled: their row moves are the program's, not the user's.
  bool RefillingKeepouts() const { return refillingKeepouts_; }
  void RefreshCutDownRows();

  // ---- The placement run ----
  // Which nets: 0 all, 1 selected, 2 current. Refused while a run goes.
  void RunPlaceBeads(int32_t whichNets);
  // One pass of a side (1 top, 2 bottom): the beads placed.
  virtual int32_t PlaceBeadsOnSide(int32_t side);
  int32_t PlaceSide() const { return placeSide_; }
  bool Placing() const;
  // The elapsed-time clock of a run, in seconds (a monotonic clock unless set).
  std::function<double()> Clock;

  // ---- Toolbars ----
  // A button of tbBeads(toolbar) clicked (`pressed`: a check button's state after the click).
  void ButtonClick(int32_t toolbar, const std::string& key, bool pressed);
  // An entry of a button's drop-down chosen.
  void MenuClick(int32_t toolbar, const std::string& button, const std::string& key);
  // A button's present image ("" for a button without one) and pressed state.
  std::string ButtonImage(int32_t toolbar, const std::string& key) const;
  bool ButtonPressed(int32_t toolbar, const std::string& key) const;
  // The text of a keep-out or cut-down toolbar's "SLNV"/"SSNV" entry: "Nudge Value: " and the bead
  // step in display units; "" for any other entry (it keeps its own text).
  std::string NudgeItemText(int32_t toolbar, const std::string& item) const;
  // Sets a button's pressed state and image from outside (the window's no-connect buttons).
  void SetButtonState(int32_t toolbar, const std::string& key, bool pressed, const std::string& image);
  int16_t CountsListMode() const { return countsListMode_; }
  const std::string& ViasMode() const { return viasMode_; }

  // ---- Files and reports ----
  void OpenBeadDefinitionFile(bool prompt);
  void PromptSaveBeadDefinitionFile();
  void PrintBeadsAnalysisReport(int32_t format);
  void PrintBeadsSummaryReport();
  // The date of the report headers (the short local date unless set).
  std::function<std::string()> ReportDate;

 protected:
  void Changed();
  void RefreshGrid(int32_t grid);

 private:
  bool refillingKeepouts_ = false;
  class Rows;
  bool EditorGuard() const;
  void RefreshNetPadsGrid();
  void ClearDefinitionView();
  void KeepoutFromMarkers(bool polygon);
  void KeepoutMenu(int32_t toolbar, const std::string& button, const std::string& key);
  void CutDownMenu(const std::string& button, const std::string& key);
  void AfterKeepoutDelete(int32_t removed);
  void AfterCutDownDelete(int32_t removed);
  void RenewViews();
  // The main window's progress bar (the start-up hook); null when none is installed.
  platform::ProgressBar* MainProgressBar() const;
  void PlaceMenu(const std::string& key);
  BeadPageHooks hooks_;
  std::array<platform::ListView, kBeadListCount> lists_;
  std::array<std::unique_ptr<Rows>, kBeadGridCount> rows_;
  std::array<platform::DataGrid*, kBeadGridCount> grids_{};
  platform::DrawingSurface* picture_ = nullptr;
  clsDataGrid traceLengths_;
  std::array<bool, kBeadPageCount> pageVisible_{};
  std::array<std::string, 2> beadsPer_{};
  std::string templateCaption_, designCaption_ = "Bead Design";
  std::string selectedTab_ = "Place";
  std::string viasMode_;
  // Button images and pressed states by toolbar and key.
  std::array<std::vector<std::pair<std::string, std::string>>, 7> images_;
  std::array<std::vector<std::string>, 7> pressed_;
  int32_t placeSide_ = 3;
  int16_t countsListMode_ = 0;
  bool beadsGridShown_ = false;
};

}  // namespace qx
