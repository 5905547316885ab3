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
  // Types the text into a cell of the pin grid as its editor would.
  void EditCell(int row, int column, const std::string& text);
  void ShowState();

 private:
  frmComponent logic_;
  QComboBox* packages_ = nullptr;
  QPushButton* numberPart_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> grid_;
};

}  // namespace qx
