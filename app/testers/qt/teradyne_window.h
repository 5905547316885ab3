#pragma once
// The Teradyne test programmer window (frmTeradyne): one tab per report (IPL, Spectrum, NIL,
// CKT), the report of the bound board in a fixed-pitch preview with a pan bar, progress with Esc
// to cancel, "Print To File" with the print button, and the shorts threshold menu. Every report
// uses the board's main test-point set; the board's current set is left as it is.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/testers/teradyne_frame.h"

class QAction;
class QCheckBox;
class QListWidget;
class QPagedPaintDevice;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabBar;

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

class TeradyneWindow : public QWidget {
 public:
  explicit TeradyneWindow(QWidget* owner);

  // Binds a board and previews the selected report.
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  const std::shared_ptr<qsb::CircuitBoard>& Board() const { return board_; }
  void ShowTab(const std::string& key);
  std::string SelectedTabKey() const;
  // Writes the selected report into the preview; false when cancelled.
  bool PrintPreview();
  // "Print": the file asked for (the hook in tests) when "Print To File" is ticked, else the
  // printer. A cancelled or failing run keeps the old file and says so.
  void Print();
  // Paints the selected report, one line a row; false when cancelled.
  bool PrintTo(QPagedPaintDevice& device);
  void SetShortsThreshold(float ohms);

  QListWidget& Preview() { return *lstPreview_; }
  const TeradyneLines& PreviewLines() const { return lines_; }
  QCheckBox& PrintToFile() { return *chkPrintToFile_; }
  QProgressBar& Progress() { return *progress_; }
  bool ExcludeBelowThreshold() const { return excludeBelowThreshold_; }

  std::function<std::string(const std::string& extension)> askFileName;
  std::function<void(int32_t partID)> selectPart;
  std::function<void()> focusBoardView;
  // Called after each part of a run (tests press Esc here).
  std::function<void(int32_t done)> onProgress;
  std::string dateText;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RunReport(TeradyneLines& out);
  void PlacePreview();

  std::shared_ptr<qsb::CircuitBoard> board_;
  TeradyneLines lines_;
  QTabBar* tabSelect_ = nullptr;
  QWidget* previewBox_ = nullptr;
  QListWidget* lstPreview_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QCheckBox* chkPrintToFile_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QAction* mnuShortsFilter_[2] = {};
  bool excludeBelowThreshold_ = false;
  bool cancel_ = false;
  bool running_ = false;
};

}  // namespace qx
