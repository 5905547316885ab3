#pragma once
// The optical programmer window (frmVision) for the RTI 6500 (tester 0), YesTech (1), Corvane
// optical PLX (2) and Vitrox AOI (3): the program file as preview lines, the side, units,
// non-populated parts, version, fiducial, panel and report type choices, and "Print" to a file or
// the printer. The file contents come from clsVisionPrograms.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/testers/vision_programs.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

class VisionWindow : public QWidget {
 public:
  explicit VisionWindow(QWidget* owner);

  void SetTester(int32_t tester);
  void SetCB(const std::shared_ptr<qsb::Product>& product, const std::shared_ptr<qsb::CircuitBoard>& board);
  void SetVersionCombo();
  void psSetFiducialOptions();
  void psRefreshPreview();
  void Print();
  // The user's pick in the version list (entry index).
  void PickVersion(int index);
  // Header menu item k (0 Version .. 9 BoardRotation, 6 the separator).
  void EditHeader(int item);
  // Fiducials menu item (0, 1, 3, 4, 6).
  void RunFiducialItem(int item);
  // The "Fiducials" menu at the mouse, modal: returns once the chosen item has run.
  void PopUpFiducialsMenu();
  QMenu* FiducialsMenu() const { return fiducialsMenu_; }
  // Preview runs since the window was made.
  uint32_t PreviewRuns() const { return previewRuns_; }

  clsVisionPrograms& Programs() { return programs_; }
  QListWidget& Preview() { return *list1_; }
  const std::vector<int32_t>& PreviewTags() const { return tags_; }
  bool HeaderMenuVisible() const;

  // The save dialog, answered by tests ("" cancelled); unset, the program's file dialog asks.
  std::function<std::string(const std::string& title, const std::string& extension)> askSavePath;
  // Set by the main window: the part to make current, the fiducial command of the main views,
  // the version lists and views refresh, a window to show.
  std::function<void(int32_t partID)> selectPart;
  std::function<void(int32_t command)> runFiducialCommand;
  std::function<void()> versionsChanged;
  // "Edit Versions" of the version list: the board versions window, on the board listed.
  std::function<void(qsb::CircuitBoard* board)> editVersions;
  std::function<void(const std::string& form)> showForm;
  std::function<void()> focusBoardView;
  // Set by the main window: its current product and board. The programs are written for them,
  // so a window left open follows the main window to another board; without them the window
  // keeps what SetCB gave it.
  std::function<std::shared_ptr<qsb::Product>()> currentProduct;
  std::function<std::shared_ptr<qsb::CircuitBoard>()> currentBoard;

 private:
  // Binds the main window's current product and board (and lists its versions) when they are
  // not those bound; true when it did.
  bool FollowCurrent();
  void FillVersionCombo();
  void Run(int32_t target);
  void keyPressEvent(QKeyEvent* event) override;
  void UpdateFrames();
  // A fiducial command (0 to 5, 10 tooling menu, 11 datum menu) through the main window, then the
  // preview once: the one the moved fiducial choice gave, else a refresh of its own.
  void RunCommand(int32_t command);
  // The fields the run's file or printout cut to their columns, named in one message.
  void SayWarnings(const std::string& where);
  uint32_t previewRuns_ = 0;

  clsVisionPrograms programs_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  std::vector<int32_t> tags_;
  QListWidget* list1_ = nullptr;
  QCheckBox* chkIncludeTPParts_ = nullptr;
  QGroupBox* framUnits_ = nullptr;
  QComboBox* cmbUnits_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QCheckBox* chkPrintToFile_ = nullptr;
  QRadioButton* optSide_[2] = {};
  QGroupBox* framFlip_ = nullptr;
  QGroupBox* framNoPop_ = nullptr;
  QCheckBox* chkNoPop_[2] = {};
  QLineEdit* txtNoPop_ = nullptr;
  QGroupBox* framBOM_ = nullptr;
  QComboBox* cmbBOM_ = nullptr;
  QGroupBox* framFiducial_ = nullptr;
  QRadioButton* optFiducial_[3] = {};
  QGroupBox* framPanel_ = nullptr;
  QRadioButton* optPanel_[2] = {};
  QWidget* pbPasteInspection_ = nullptr;
  QRadioButton* optReportType_[2] = {};
  QCheckBox* chkIncludeBeads_ = nullptr;
  QLabel* statusText_ = nullptr;  // the status line's text while the packages are made
  QProgressBar* progressBar_ = nullptr;
  CommonDialog dialog_;  // "Print"'s file dialog, which keeps its folder
  CommonDialog printFileDialog_;  // the file a printer that writes files writes
  QMenu* fiducialsMenu_ = nullptr;
  QAction* headerMenu_ = nullptr;
  QAction* fiducialItems_[7] = {};
  bool filling_ = false;
};

}  // namespace qx
