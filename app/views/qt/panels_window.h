#pragma once
// The panel editor window (frmPanels, "Fixture Panels"): the instance grid, the origin options,
// the grid boxes, the buttons and the File, Edit and Help menus over frmPanels.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "app/views/panel_editor.h"

class QAction;
class QKeyEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace platform {
class QtDataGrid;
}

namespace qx {

class PanelsWindow final : public QWidget {
 public:
  explicit PanelsWindow(QWidget* owner = nullptr);
  ~PanelsWindow() override;
  frmPanels& Logic() { return *logic_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QPushButton& LoadPanelButton() { return *ok_; }
  QPushButton& SaveButton() { return *move_; }
  QPushButton& CancelButton() { return *cancel_; }
  QPushButton& CreateGridButton() { return *createGrid_; }
  QRadioButton& OriginOption(int index) { return *origin_.at(static_cast<size_t>(index)); }
  QLineEdit& GridBox(int index) { return *gridBoxes_.at(static_cast<size_t>(index)); }
  // A menu entry by its caption (File, Edit and their submenus); null when none.
  QAction* MenuItem(const std::string& caption) const;
  QLabel& GridBoxLabel(int index) { return *gridLabels_.at(static_cast<size_t>(index)); }
  // Buttons, captions and boxes from the logic.
  void ShowState();
  // The grid refreshed at its place, the offset captions and boxes in the display units.
  void RefreshDisplay();

 protected:
  // Keys pressed and let go in the window or its grid set the logic's shift state; a grid box
  // entered selects its whole text.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<frmPanels> logic_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  QPushButton *ok_ = nullptr, *move_ = nullptr, *cancel_ = nullptr, *createGrid_ = nullptr;
  std::array<QRadioButton*, 3> origin_{};
  std::array<QLineEdit*, 4> gridBoxes_{};
  std::array<QLabel*, 4> gridLabels_{};
  std::vector<QMenu*> menus_;
};

}  // namespace qx
