#pragma once
// The flying-probe test programmer window (frmFlyingProbes): the nets and probes tree, the program
// preview with its comment line, the option panel (side, sections, opens algorithm, report, nail
// numbering, non-populated parts, origin, no duplicates, bottom flip, probe speeds) and the menus
// of shorts, parts, view, options and auto guard. Nothing is written before a side is chosen. A
// key pressed during a long run asks whether to go on.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/flying_probe_tree.h"
#include "platform/ui/tree_view.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableWidget;

namespace platform {
class QtTreeView;
}

namespace qsb {
class CircuitBoard;
}

namespace qx {

class FlyingProbesWindow : public QWidget {
 public:
  explicit FlyingProbesWindow(QWidget* owner);
  ~FlyingProbesWindow() override;

  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  FlyingProbeProgram& ProbeProgram() { return program_; }
  FlyingProbeTree& Tree() { return tree_; }
  // The preview run (target 0); nothing without a side.
  void RunPreview();
  // The print button: the file asked for (the hook in tests) when "To File" is ticked.
  void Print();
  QListWidget& Preview() { return *list1_; }
  const CA8Lines& PreviewLines() const { return preview_; }
  QRadioButton& SideButton(int index) { return *optSide_[index]; }
  QCheckBox& ToFile() { return *chkToFile_; }
  QProgressBar& Progress() { return *progress_; }
  QTableWidget& AutoGuardGrid() { return *dbAutoGuard_; }
  QListWidget& NetChooser() { return *lstNets_; }
  void RefreshAutoGuardGrid();
  // The Origin combo: "(0,0)", the board's datum and, when the main view has a datum marker, the
  // probe plate datum (chosen then; else the board's datum).
  void SetDatumCombo();
  QComboBox& OriginCombo() { return *cmbOrigin_; }

  std::function<std::string(const std::string& extension)> askFileName;
  std::function<void(int32_t partID)> selectPart;
  std::function<void(int32_t tpIndex)> selectTestPoint;
  std::function<void()> focusBoardView;
  // The main view's datum marker: true when it is set, with its place.
  std::function<bool(float& x, float& y)> datumMarker;
  // Shows the program's report viewer (filled by the window).
  std::function<void()> showReport;
  // Opens a window of the program by form name; false when the program has no such window.
  std::function<bool(const std::string& form)> openForm;
  // Makes the product's probe plate current and pops up the plate editor's datum menu.
  std::function<void()> runPlateDatumMenu;
  // Called at each checkpoint of a run or of the board's set-up (tests press keys here).
  std::function<void()> onLine;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void OpenForm(const std::string& form);
  void BuildOptions(QWidget* panel);
  bool ContinueRun(const char* question, const char* title = "");
  // Refills the net list of the auto guard grid; the menu's check marks stay as they are.
  void FillNetList(bool powerAndGroundOnly);
  // The progress bar with its caption in the lower status bar (maximum 0: 100); hiding gives the
  // bar its counts back.
  void ShowProgress(bool show, const std::string& caption, int32_t maximum);
  // Lets window messages run, so that a key pressed meanwhile is seen.
  void Checkpoint();
  void ShowStatusCounts();
  void PreviewClicked(int row);
  void TakeNetPick(int row, int column);
  // The net list under the cell; the list follows the typed text; the typing becomes the row's
  // name (with the list's pick while the list is shown).
  void ShowNetList(int row, int column);
  void NetListTypeAhead(const std::string& text);
  void CommitTyping(int row, int column);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A key press as the window sees it first: true when it is taken (Ctrl, Esc on the net list).
  bool WindowKey(QKeyEvent* event);
  // One run of the program into `lines`, with the shorts question and the run's progress.
  bool RunProgram(CA8Lines& lines);
  CommonDialog printDialog_;

  FlyingProbeProgram program_;
  platform::TreeView treeView_;
  FlyingProbeTree tree_{program_, treeView_};
  std::unique_ptr<platform::QtTreeView> qtTree_;
  CA8Lines preview_;
  bool keyPressed_ = false;
  bool typing_ = false;
  std::string typed_;
  QListWidget* list1_ = nullptr;
  QLabel* lblComments_ = nullptr;
  QLabel* status1_ = nullptr;
  QLabel* status2_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QRadioButton* optSide_[2] = {};
  QCheckBox* chkInclude_[3] = {};
  QRadioButton* optOpens_[2] = {};
  QRadioButton* optReport_[2] = {};
  QRadioButton* optNailNumber_[2] = {};
  QCheckBox* chkNoPop_ = nullptr;
  QComboBox* cmbOrigin_ = nullptr;
  QRadioButton* optNoDuplicates_[2] = {};
  QRadioButton* optFlip_[3] = {};
  QCheckBox* chkOrigin_ = nullptr;
  QLineEdit* txtProbeSpeed_[2] = {};
  QCheckBox* chkToFile_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QTableWidget* dbAutoGuard_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QListWidget* lstNets_ = nullptr;
  QAction* mnuThreshold_ = nullptr;
  QAction* mnuListPowerGround_ = nullptr;
  QAction* mnuListAll_ = nullptr;
};

}  // namespace qx
