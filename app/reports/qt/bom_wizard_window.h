#pragma once
// The text data import wizard's window ("frmBOM"): the parts grid above a draggable splitter,
// below it the marker line, the column ruler and the source text views in one fixed-pitch font,
// the source grid with its navigation buttons, the option frames and buttons, the status bar
// with its progress. It shows the state of BomWizard and passes the user's actions to it.
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/base/grid_find.h"
#include "app/reports/bom_wizard.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace platform {
class QtDataGrid;
}

namespace qx {

class FindWindow;
class TextFindWindow;

class BomWizardWindow : public QMainWindow, public FindTarget {
 public:
  explicit BomWizardWindow(QWidget* parent = nullptr);
  ~BomWizardWindow() override;

  BomWizard& Wizard() { return wizard_; }
  // The type set-up and the board binding, as the main window opens the wizard.
  void SetWizardType(int32_t type);
  void SetCircuitBoard(int32_t source, std::shared_ptr<qsb::CircuitBoard> board);
  // Loads a file into the current source and shows it.
  void LoadAndShowSource(const std::string& path);
  // The boundary-scan preset over a coverage report, parsed at once.
  void SetCorellisBScanParse(int32_t parseFileType, const std::string& path);
  // The main window's display changed: the probe or placement grid shows its rows again where it
  // was, its coordinate columns captioned in the current display units.
  void RefreshDisplay();
  // 0 FixedSys, 1 Courier (both mapped to installed fixed-pitch fonts).
  void SetSourceFont(int index);
  // Lays the window out for a splitter at the top (pixels).
  void LayoutForm(int splitTop);
  int SplitterTop() const { return splitTop_; }
  // The splitter dragged to a top (pixels), clamped as a drag is.
  void DragSplitterTo(int top);
  platform::QtDataGrid& PartsGrid() { return *partsGrid_; }
  platform::QtDataGrid& SourceGrid() { return *sourceGrid_; }
  platform::QtDataGrid& TableGrid() { return *tableGrid_; }
  // Refreshes everything from the wizard's state.
  void ShowState();
  // Builds "CB To BOM Value Changes" of a source from its board parts' loaded and current values
  // and shows the number of rows in the count label. The window's own views build that list
  // through the merge; this is for callers from outside.
  void BuildBOMValueChanges(int32_t source);
  // "Find &Next" of the find window over the parts grid or the source grid.
  bool Find(const std::string& text, bool allColumns, bool wholeWord) override;
  // "F&ind": 0 "Search Parts Grid", 1 "Search Source" (the text view when it shows, else the
  // source grid).
  void FindMenu(int index);
  // The program's find window while this window owns it (its last opener), else nullptr.
  FindWindow* FindDialogWindow() const;
  // "Search Source" over the source text view (frmRTBFind); null until first asked for.
  TextFindWindow* TextFindDialogWindow() { return textFindWindow_; }
  // The "&Parser Fields" pop-up for the selection (also "&Edit" > "&Parser Fields").
  // prepare: the menu state made for the current selection; else the last one's.
  void ShowFieldPopup(bool prepare = true);
  void ShowRuler();
  // A right click on a source grid column heading: that column's field, then the pop-up.
  void SourceColumnPopup(int column);
  // A placement row's "Part" cell about to be edited: the "Edit Part Name" pop-up, then the grid
  // refreshed in place.
  void EditPlacementPartName(int32_t row);
  // Probes and boundary-scan grids with Ctrl and Alt held: the selection becomes every row from
  // the lowest to the highest selected one.
  void WidenTableSelection();
  void WidenGridSelection(platform::QtDataGrid& grid);
  // The first and last column chosen by its heading in the grid ({-1, -1}: none).
  static std::pair<int32_t, int32_t> SelectedGridColumns(const platform::QtDataGrid& grid);
  void SelectColumnsByHeading(platform::QtDataGrid& grid);
  // Runs the change and ShowState; the grid then selects its old rows again and either keeps its
  // first visible row and current row (position) or makes the first selected row current.
  void ShowStateKeepingRows(platform::QtDataGrid& grid, bool position, const std::function<void()>& change);
  // A right click in the parts grid: in view 1 the "&Data View" pop-up over the row.
  void DataViewPopup();
  // Opens a window by its form name beside the wizard ("frmSetPartType"); set by the opener.
  std::function<void(const std::string& form)> showForm;
  // "Show Versions": set by whoever opens the window (the versions window lives above it).
  std::function<void()> showVersions;
  // Set by the program: a Ctrl key for the main board view (pan, zoom).
  std::function<void(const QKeyEvent& event)> passKeyToView;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void BuildPartsMenus();
  std::vector<int32_t> SelectedRows();
  // The grid of the current type (parts, groups, or the type's own table).
  platform::QtDataGrid& TypeGrid();
  void ApplyTypeControls();
  void ShowSourceText();
  void ShowSourceGrid();
  void ShowPartsGrid();
  void ShowStatus();
  void OnTextSelection(int index);
  void OnRulerSelection();
  void OnFileMenu(int index);
  void ScrollSource(int value);
  // Runs work that may parse, search or merge: each run shows the progress bar and its status text
  // while it works, and Esc stops it.
  void WithProgress(const std::function<void()>& work);

  BomWizard wizard_;
  QWidget* central_ = nullptr;
  QWidget* pbDataGrid_ = nullptr;
  QWidget* pbCommandBar_ = nullptr;
  QComboBox* cmbView_ = nullptr;
  QLabel* lblCount_ = nullptr;
  QLineEdit* txtSearch_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> partsGrid_;
  QFrame* imgSplitter_ = nullptr;
  QFrame* picSplitter_ = nullptr;
  QWidget* lower_ = nullptr;  // clips the marker line, ruler and text views while they scroll
  QLineEdit* txtParser_ = nullptr;
  QLineEdit* txtRuler_ = nullptr;
  std::array<QPlainTextEdit*, 2> rtfPreview_{};
  std::unique_ptr<platform::QtDataGrid> sourceGrid_;
  std::unique_ptr<platform::QtDataGrid> groupsGrid_;
  std::unique_ptr<platform::QtDataGrid> tableGrid_;  // probes, scan pins or placements
  std::unique_ptr<platform::QtDataGrid> scanGrid_;   // the scan panel (view 20)
  QWidget* picScan_ = nullptr;
  QWidget* pbNavigateSource_ = nullptr;
  QLabel* lblSourceCount_ = nullptr;
  QLabel* lblSourceRow_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QGroupBox* framAction_ = nullptr;
  QGroupBox* framSourceView_ = nullptr;
  QGroupBox* framDelimiters_ = nullptr;
  QGroupBox* framSource_ = nullptr;
  QGroupBox* framUnits_ = nullptr;
  QGroupBox* framMirror_ = nullptr;
  QGroupBox* framListParts_ = nullptr;
  QPushButton* cmdRun_ = nullptr;
  QPushButton* cmdMerge_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdShowVersions_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QCheckBox* chkOverwrite_ = nullptr;
  QComboBox* cmbVersions_ = nullptr;
  QComboBox* cmbNonPop_ = nullptr;
  TextFindWindow* textFindWindow_ = nullptr;
  bool closeAnswered_ = false;  // "&Cancel" asked the closing questions already
  QLabel* lblNoStuff_ = nullptr;
  QLineEdit* txtNoStuff_ = nullptr;
  std::array<QCheckBox*, 2> chkSourceView_{};
  QCheckBox* chkShowTabs_ = nullptr;
  QCheckBox* chkSuppressZeros_ = nullptr;
  QComboBox* cmbDelimiter_ = nullptr;
  QLineEdit* txtDelimiter_ = nullptr;
  std::array<QRadioButton*, 2> optSource_{};
  QComboBox* cmbUnits_ = nullptr;
  std::array<QRadioButton*, 3> optMirror_{};
  QCheckBox* chkAutoNumber_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::array<QAction*, 6> mnuFile_{};
  std::array<QAction*, 2> mnuFont_{};
  int splitTop_ = 0;
  bool splitterMoving_ = false;
  bool widening_ = false;
  bool running_ = false;    // a WithProgress run is under way
  bool closeAfterRun_ = false;  // the window was closed during the run
  bool quiet_ = false;      // the program is writing into the controls
  bool keepGridPosition_ = false;  // the next parts grid refresh keeps its first and current row
  int charWidth_ = 8;
};

}  // namespace qx
