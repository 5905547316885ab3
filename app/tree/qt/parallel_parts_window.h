#pragma once
// The parallel parts window: the board's tree, a progress bar, a status line with the count,
// Cancel and the "Print" and "Edit" menus. Its behaviour is frmParallelParts's.
#include <functional>
#include <memory>

#include <QWidget>

#include "app/tree/parallel_parts_form.h"

class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {
class QtTreeView;
}

namespace qx {

class ParallelPartsWindow : public QWidget {
 public:
  explicit ParallelPartsWindow(QWidget* owner = nullptr);
  ~ParallelPartsWindow() override;
  frmParallelParts& Form() { return form_; }
  // SetCB, then shows the form's state; closes the window when the form unloaded.
  void SetCB(clsMyCircuitBoard* myCB);
  // Shows the form's busy display, count and Cancel.
  void ShowState();
  // How a key with Ctrl held gives the main window's board view the focus.
  std::function<void()> focusBoardView;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeyDown(int32_t keyCode, int32_t shift);
  frmParallelParts form_;
  std::unique_ptr<platform::QtTreeView> tree_;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace qx
