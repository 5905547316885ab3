#pragma once
// The parallel parts window: the board's tree, a progress bar, a status line with the count,
// Cancel and the "Print" and "Edit" menus. Its behaviour is frmParallelParts's.
#include <memory>

#include <QWidget>

#include "app/tree/parallel_parts_form.h"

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

 private:
  frmParallelParts form_;
  std::unique_ptr<platform::QtTreeView> tree_;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace qx
