#pragma once
// The template control's window: its template tree, its debugger panel, its results grid and the
// splitter handle between tree and grid, the progress bar and the status bar, placed as the control's layout says. The grid's model asks the control for the
// rows it paints; the handle's presses, moves and release drive the control's splitter.
#include <QWidget>

namespace rowlex {
class Rowlex;
}
namespace platform {
class QtTreeView;
}
class QTableView;
class QProgressBar;
class QStatusBar;
class QLabel;

namespace qx {

class RowlexResultsModel;
class RowlexDebugPanel;

class RowlexWidget final : public QWidget {
 public:
  explicit RowlexWidget(rowlex::Rowlex& control, QWidget* parent = nullptr);
  ~RowlexWidget() override;
  // Places the parts from the control's layout and shows its rows again.
  void Refresh();
  QTableView* ResultsView() const { return results_; }
  RowlexDebugPanel* DebugPanel() const { return debug_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPointer();
  void ShowProgress();

  rowlex::Rowlex& control_;
  platform::QtTreeView* tree_ = nullptr;
  QTableView* results_ = nullptr;
  RowlexResultsModel* model_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QStatusBar* status_ = nullptr;  // sbProgress
  QLabel *resultsPanel_ = nullptr, *errorsPanel_ = nullptr, *rowPanel_ = nullptr;
  RowlexDebugPanel* debug_ = nullptr;  // picDebug
  QWidget* splitterHandle_ = nullptr;  // imgHorizSplitter
  QWidget* splitterBar_ = nullptr;     // picHorizSplitter, seen while dragging
};

}  // namespace qx
