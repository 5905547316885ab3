#pragma once
// The test matrix window ("frmTestMatrix"): the part type list, the grid of parts by test kind,
// the Add/Clear pop-up of a right click and "Show Part Test", over `frmTestMatrix`.
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QTableWidget;

namespace qsb {
class CircuitBoard;
}

namespace qx {

class frmTestMatrix;

class TestMatrixWindow : public QWidget {
 public:
  explicit TestMatrixWindow(std::unique_ptr<frmTestMatrix> form, QWidget* parent = nullptr);
  ~TestMatrixWindow() override;

  void SetCB(std::shared_ptr<qsb::CircuitBoard> board);
  void Refresh();
  frmTestMatrix& Form() { return *form_; }
  // A right click on the cell: the row made current, the Add/Clear menu popped up.
  void RightClickCell(int row, int column);

  // "Show Part Test": the part test editor on the current part.
  std::function<void()> showPartTest;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<frmTestMatrix> form_;
  QComboBox* types_ = nullptr;
  QTableWidget* grid_ = nullptr;
  bool filling_ = false;
};

}  // namespace qx
