#pragma once
// The component probe assignment window (frmComponent, "Component Probe Assignment"): the package
// list, the pin grid, the Edit menu and "Number Part" over frmComponent, which edits the maps of
// gComponents() at once; OK, Cancel and the close box only close.
#include <memory>
#include <string>

#include <QDialog>

#include "app/probes/component_dialog.h"

class QComboBox;
class QPushButton;

namespace platform {
class QtDataGrid;
}

namespace qx {

class ComponentWindow final : public QDialog {
 public:
  explicit ComponentWindow(QWidget* owner = nullptr);
  ~ComponentWindow() override;
  frmComponent& Logic() { return logic_; }
  QComboBox& Packages() { return *packages_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QPushButton& NumberPart() { return *numberPart_; }
  void ShowState();

 private:
  // A finished edit of a pin cell; false without a current map (the cell keeps its text).
  bool CellTyped(int row, int column, const std::string& text);
  // A text typed into the grid's new-row line: true when the map took a new pin.
  bool RowTyped(int column, const std::string& text);
  frmComponent logic_;
  QComboBox* packages_ = nullptr;
  QPushButton* numberPart_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> grid_;
};

}  // namespace qx
