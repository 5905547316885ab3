#pragma once
// The layer thickness window on Qt: the outer layer grid, the two cut-down grids, the toolbar's
// menus and OK. Cells are edited on a double click through the logic's input box.
#include <array>
#include <memory>

#include <QDialog>

#include "app/probes/layer_thickness.h"

class QToolBar;

namespace platform {
class QtDataGrid;
}

namespace qx {

class LayerThicknessWindow final : public QDialog {
 public:
  explicit LayerThicknessWindow(std::shared_ptr<qsb::CircuitBoard> board, QWidget* owner = nullptr);
  ~LayerThicknessWindow() override;
  frmLayerThickness& Logic() { return logic_; }
  // 0 the outer layers, 1 the top cut-downs, 2 the bottom cut-downs.
  platform::QtDataGrid& Grid(int index) { return *grids_.at(static_cast<size_t>(index)); }
  QToolBar& Toolbar() { return *toolbar_; }
  // Refreshes the three grids and their thickness captions.
  void RefreshDisplay();
  // Selects the rows of the cut-down grids whose areas are selected on the board.
  void SelectAreaRows();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowButtonImages();
  frmLayerThickness logic_;
  bool syncing_ = false;
  QToolBar* toolbar_ = nullptr;
  std::array<std::unique_ptr<platform::QtDataGrid>, 3> grids_;
};

}  // namespace qx
