#pragma once
// The board data editor window "frmCBEdit": the parts, nets, probes, drill tables (with their
// tools) and versions of one board in data grids on five tabs, the selection frames of the parts
// page, the save, cancel and clear buttons and the status bar. The tables and their commands are
// BoardEditorState; the grids show them and write typed cells into them.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/base/grid_find.h"
#include "app/library/board_editor_state.h"
#include "platform/ui/messages.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class QtDataGrid;
}

namespace qx {

class FindWindow;

class BoardEditorWindow final : public QWidget, public FindTarget {
 public:
  explicit BoardEditorWindow(QWidget* parent = nullptr);
  ~BoardEditorWindow() override;

  BoardEditorState& State() { return state_; }
  // Loads the board; unsaved edits of the board shown before are saved or dropped as the user
  // answers (false: the user cancelled and the old board stays).
  bool SetMyCB(clsMyCircuitBoard* myCB);
  // The next row of the shown tab holding the text (from the last find on, wrapping); made
  // current. False when no row holds it.
  bool Find(const std::string& text, bool allRows, bool wholeWord) override;
  // Ctrl+F and "Find": the shared find window over the shown tab's grid.
  void ShowFindWindow();
  // The program's find window while this window owns it (its last opener), else nullptr.
  FindWindow* FindDialogWindow() const;
  // The unit captions and the grids again after a change of the display units.
  void RefreshDisplay();
  // Shows the tab of the key ("Parts" .. "Versions", any case); another key changes nothing.
  void SetTab(const std::string& key);
  // Makes the part's (the net's) row current while its tab is shown.
  void FindPart(const std::string& name);
  void FindNet(const std::string& name);
  platform::QtDataGrid& Grid(int32_t tab) { return *grids_[static_cast<size_t>(tab)]; }
  platform::QtDataGrid& ToolsGrid() { return *tools_; }
  // The selected rows of a tab's grid, as table rows.
  std::vector<int32_t> SelectedRows(int32_t tab);
  void SelectRows(int32_t tab, const std::vector<int32_t>& rows);
  void SetStatusBar(int32_t tab);
  // "Save To CB"; false when a prompt of the save was cancelled.
  bool SaveToCB();
  void AddProbesToPartsMenu();
  // The side menu of a parts row (the "Side" cell is set from it, never typed).
  void RunPartSideMenu(int32_t row);
  // The "Set Part" menu of a versions column: the current row's part populated or not in that
  // version, on the board at once.
  void RunPartVersionMenu(int32_t column);
  // A command of the menus, over the selected rows of its tab (none for -1).
  void RunMenuCommand(const std::string& control, int16_t index, int32_t tab);

  // Called after the board was written (the opener redraws the board views).
  std::function<void()> afterSave;
  // Redraws the board views after a command changed the board at once.
  std::function<void()> redrawViews;
  // Redraws every view of the main window after a part was resized or shifted.
  std::function<void()> redrawAll;
  // "Load Pick And Place File": the text import wizard as a pick and place import of the board
  // being edited (set by the opener).
  std::function<void(qsb::CircuitBoard*)> openPickAndPlaceWizard;
  // Hands a Ctrl key to the main board view's own keys (set by the opener): Ctrl with an arrow
  // or a page key pans or zooms it, Ctrl alone gives it the focus.
  std::function<void(const QKeyEvent&)> passKeyToView;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The controls' keys are seen before the controls take them: Ctrl keys also go to the main
  // window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TableSource;
  class ToolsSource;
  void BuildLayout();
  QWidget* BuildPartsPage();
  QWidget* BuildNetsPage();
  QWidget* BuildProbesPage();
  void SelectProbesClicked();
  // The selection of the tab's grid widened to every row between its first and last.
  void WidenSelection(int32_t tab);
  // Places the controls of the Nets (1), Drill (3) or Versions (4) page from the page's size.
  void BoardEdPlacePage(QWidget& page, int32_t tab);
  // Places the tab strip, the command bar, the buttons and the status bar from the client area.
  void FormResize();
  // `at`: where the menu opens on the screen; none: at the mouse.
  int16_t PopupItems(const std::string& control, const std::vector<std::pair<int16_t, std::string>>& items,
                     std::optional<platform::ScreenPoint> at = std::nullopt);
  void RunNetCellMenu(int32_t column);
  void Refresh();
  void RowChanged(int32_t tab);
  void SelectPartsClicked();
  void ShowChangedPartsClicked();

  BoardEditorState state_;
  std::array<std::unique_ptr<TableSource>, 5> sources_;
  std::array<std::unique_ptr<platform::QtDataGrid>, 5> grids_;
  std::unique_ptr<ToolsSource> toolsSource_;
  std::unique_ptr<platform::QtDataGrid> tools_;
  QTabWidget* tabs_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QLineEdit* partsLike_ = nullptr;
  QLineEdit* pinCount_ = nullptr;
  QComboBox* equals_ = nullptr;
  QCheckBox* partTop_ = nullptr;
  QCheckBox* partBottom_ = nullptr;
  QRadioButton* allNets_ = nullptr;
  QRadioButton* probeNamesLike_ = nullptr;
  QLineEdit* probeNames_ = nullptr;
  QLineEdit* probeNets_ = nullptr;
  QLineEdit* padSizeMin_ = nullptr;
  QLineEdit* padSizeMax_ = nullptr;
  QComboBox* padsLike_ = nullptr;
  QCheckBox* duplicatesOnNet_ = nullptr;
  QCheckBox* probeTop_ = nullptr;
  QCheckBox* probeBottom_ = nullptr;
  QRadioButton* noConnectNets_ = nullptr;
  QWidget* client_ = nullptr;
  QWidget* commandBar_ = nullptr;
  QWidget* statusBar_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* clearSelections_ = nullptr;
  QLabel* lblCount_ = nullptr;
  QLabel* lblRow_ = nullptr;
  QLabel* panelSelected_ = nullptr;
  QLabel* panelTotal_ = nullptr;
  int32_t drillRow_ = 0;
  int32_t lastFindTab_ = -1, lastFindRow_ = -1;
  bool widening_ = false;
  bool loading_ = false;  // grid events caused by a load are no user actions
  const QEvent* passedKey_ = nullptr;  // a control's key already handed to the main view
};

}  // namespace qx
