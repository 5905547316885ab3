#pragma once
// The revisions of the two board view ports and the compare report panel ("Revision Manager"):
// which product and board each view port shows, the single, split and overlay views, the current
// revision, the revision toolbars' states, the report combos, list and grids, the handlers of
// those controls, the revision commands, linked view scaling and the compared nets. The logic
// holds the panel's controls as plain state; the Qt page (app/views/qt/revision_page_widget)
// shows it and hands the user's actions back.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"

namespace platform {
class DataGrid;
class DataGridSource;
class TreeNode;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

class MainViews;
class clsNet;

inline constexpr int32_t kCompareGridCount = 7;
// Item data of the report combo's first entries.
inline constexpr int32_t kCompareListAll = 100, kCompareHardware = 101, kCompareSoftware = 102;
// The overlay colours: blue and red as the board views read them (red in the low byte).
inline constexpr int32_t kOverlayColor1 = 16711680, kOverlayColor2 = 255;
// The compare grids' change order columns (probes, parts).
inline constexpr int32_t kProbeChangeOrderColumn = 8, kPartChangeOrderColumn = 9;
// The design centre's section of the panel.
inline constexpr int32_t kRevisionDesignView = 4;

enum class RevisionButtonStyle : int32_t { Plain = 0, DropDown = 1, Group = 2, Separator = 3 };

struct RevisionMenuItem {
  std::string text{};
  std::string key{};  // empty: a separator
  bool enabled = true;
  std::string tooltip{};
};

struct RevisionButton {
  std::string key{};
  std::string caption{};
  std::string tooltip{};
  std::string image{};
  RevisionButtonStyle style = RevisionButtonStyle::Plain;
  bool visible = true;
  bool enabled = true;
  int32_t value = 0;  // 1 pressed
  bool pressable = false;  // a drop-down button its commands press and release, shown pressed
  std::vector<RevisionMenuItem> menu{};
};

struct RevisionToolbar {
  bool visible = true;
  std::vector<RevisionButton> buttons{};
  RevisionButton* Find(const std::string& key);
  const RevisionButton* Find(const std::string& key) const;
};

// tbRevisions(0), (1) and (2) as the window's design gives them.
RevisionToolbar gfRevisionToolbar(int32_t index);

// What the panel asks of the window; unset members do nothing. Prompts, the colour dialog and the
// beep go to the platform's message service and desktop.
struct RevisionManagerHooks {
  std::function<void(const std::string& form, bool modal)> showForm;
  // The add-board dialog for the current product.
  std::function<void()> addCircuitBoard;
  // The bead merge from compare board 1 to compare board 2.
  std::function<void()> mergeBeads;
  // The find window over the shown compare grid.
  std::function<void()> find;
  // The state changed: the window shows it again.
  std::function<void()> changed;
};

// The revision panel's controls placed in its scale units (margin 40).
struct RevisionRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const RevisionRect&) const = default;
};
struct RevisionPanelMetrics {
  double scaleWidth = 0, scaleHeight = 0;
  RevisionRect toolbar0;            // tbRevisions(0) as placed
  double comboHeight = 0;
  double splitterLeft = 0;          // imgSplitter(3)
  double captionHeight = 0;         // lblCompare
};
struct RevisionPanelLayout {
  RevisionRect list, groupCombo, grid, caption;
  double reportColumnWidth = 0, countColumnWidth = 0;
};
// Every control from the metrics; no width or height below 0.
RevisionPanelLayout gfRevisionPanelLayout(const RevisionPanelMetrics& m);

class RevisionManager {
 public:
  explicit RevisionManager(MainViews& views);
  ~RevisionManager();
  RevisionManager(const RevisionManager&) = delete;
  RevisionManager& operator=(const RevisionManager&) = delete;

  MainViews& Views() { return views_; }
  RevisionManagerHooks& Hooks() { return hooks_; }

  // ---- The two view ports' revisions ----
  // The product named by the view's revision combo: the only product, else the one of exactly
  // that name (none when no product has it), else for an empty text the first product.
  std::shared_ptr<qsb::Product> GetProductInView(int32_t index);
  void InitRevisionsView(qsb::Product* product, int32_t index);
  void SetRevisionViews(qsb::Product* product1, qsb::Product* product2, qsb::CircuitBoard* board1,
                        qsb::CircuitBoard* board2);
  // 0 single view, 1 overlay revisions (in the overlay colour mode), 2 overlay probes. Every step
  // runs even when an earlier one fails; the views get their HideView back at the end.
  void SetRevisionsSingleView(int32_t mode);
  // The toolbar's part of the split view.
  void SetRevisionsSplitButtons();
  void SetRevisionButtonPermissions();
  // Makes the product current in a view port (index -1 chooses); true when the current product
  // changed.
  bool SetCurrentRevision(const std::shared_ptr<qsb::Product>& product,
                          const std::shared_ptr<qsb::CircuitBoard>& board, int32_t index, bool keepItems);
  // The product and board of a project tree node made current; true when the product changed.
  bool pfSelectRevisionFromNode(const platform::TreeNode& node);
  void ResetRevisionCombos();
  void psSetRevisionManagerCaption();
  const std::string& Heading() const { return heading_; }
  // After a project load or a board add: the compare pair split, aligned and compared.
  void SetInitialViewAfterLoad();

  // ---- The compare report panel ----
  void InitRevisions();
  void psInitRevisionToolbars();
  void RefreshCompareList();
  void SetCompareReportInitialView(int32_t type, const std::string& title);
  void SetCompareReportView(int32_t type, const std::string& name, int32_t rows, const std::vector<bool>& shown,
                            const std::vector<float>& widths, const std::string& description);
  // The panel laid out again (its resize and its splitter's release).
  void psResizeRevisionView(const RevisionPanelMetrics& metrics);
  const RevisionPanelLayout& Layout() const { return layout_; }
  // 0 first row, 1 previous, 2 next, 3 last row of the first visible grid.
  void psMoveCompareGridRow(int32_t move);
  // The grids the window made (none: that grid is left out).
  void SetGrid(int32_t index, platform::DataGrid* grid);
  platform::DataGrid* Grid(int32_t index) const { return grids_.at(static_cast<size_t>(index)); }
  platform::DataGridSource* GridSource(int32_t index) const;
  bool GridVisible(int32_t index) const { return gridVisible_.at(static_cast<size_t>(index)); }

  // ---- Handlers of the panel's controls ----
  // The control the user works in ("cmbRevision(0)", "cmbCompareReports(1)", ...); the combo
  // handlers act only for the active control, so a change made by code does nothing.
  std::string activeControl;
  void cmbRevision_Click(int32_t index);
  void cmbCurrentCB_Click(int32_t index);
  void cmbCurrentVersion_Click(int32_t index);
  void cmbCompareReports_Click(int32_t index);
  void lsvCompare_ItemClick(const std::string& key);
  void lsvCompare_ItemCheck(const std::string& key, bool checked);
  void dbgCompare_GotFocus(int32_t index);
  void dbgCompare_LostFocus(int32_t index);
  void dbgCompare_Scroll(int32_t index);
  void dbgCompare_MouseDown(int32_t index, int32_t button, int32_t shift, float x, float y);
  void dbgCompare_SelChange(int32_t index);
  void dbgCompare_RowColChange(int32_t index);
  void dbgCompare_KeyDown(int32_t index, int32_t keyCode, int32_t shift);
  void mnuColorMix_Click(int32_t index);
  void tbRevisions_ButtonClick(int32_t toolbar, const std::string& key);
  void tbRevisions_ButtonMenuClick(int32_t toolbar, const std::string& buttonKey, const std::string& itemKey);

  // ---- Revision commands, linked scaling, compared nets ----
  void RunRevisionMenu(int32_t index);
  bool pfAddNewRevision();
  void ScaleViewPorts(float left, float top, float width, float height, int32_t side);
  void SetLinkedViewScale(int32_t port, float left, float top, float width, float height, int32_t side);
  void SelectNetsToSet(clsNet* net1, clsNet* net2);
  void SetCompareNets(clsNet* net1, clsNet* net2);
  bool pfListBothCBs();

  // ---- The panel's controls and the main window's fields ----
  std::array<RevisionToolbar, 3> tbRevisions;
  std::array<platform::ComboBox, 2> cmbCompareReports;
  platform::ListView lsvCompare;
  std::string lblCompare = "Compare Report";
  std::string listHeader = "Reports";
  // 0 no mix, 1 mix same, 2 cancel same; set by the colour-mix menu and the overlay buttons.
  int32_t overlayMode = 0;
  int32_t probeHighlightColor = 0;  // 0 until the user picks one
  bool gridActive = false;
  // Per grid, which columns the report shows (column 0 always).
  std::array<std::vector<bool>, kCompareGridCount> columnsShown;
  // The report type of the grid shown (-1 none).
  int32_t ReportType() const { return reportType_; }

 private:
  void Changed();
  void Beep();
  bool IsActive(const std::string& control) const { return activeControl == control; }
  std::shared_ptr<qsb::CircuitBoard> ViewBoard(int32_t port);
  void ShowOnly(int32_t port, qsb::Product* product);
  void PressGroupButton(const std::string& key);
  void SetAlignItems(bool item2, bool item3);
  void ShowGrid(int32_t index);
  void HighlightProbes(bool on);
  void AddBoardToRevisions();

  MainViews& views_;
  RevisionManagerHooks hooks_;
  std::string heading_ = "Revision Manager";
  std::array<platform::DataGrid*, kCompareGridCount> grids_{};
  std::array<bool, kCompareGridCount> gridVisible_{};
  std::array<std::unique_ptr<platform::DataGridSource>, kCompareGridCount> sources_;
  int32_t reportType_ = -1;
  RevisionPanelLayout layout_;
};

// The main window's revision manager while one exists (null otherwise).
RevisionManager*& ActiveRevisionManager();

}  // namespace qx
