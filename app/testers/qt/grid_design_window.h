#pragma once
// The grid design window (frmGridView, "Grid Design"): edits the labelled grid of the main board
// view: origin, interval and size boxes, the label boxes of both axes, its colour and style, the
// design files, the built-in 3070 and TRI8000 grids and the "Set Coordinates" defaults. Every
// change goes to the grid at once; "Show" repaints the board view.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qsb {
class GridView;
}  // namespace qsb

class QKeyEvent;

namespace qx {

class GridDesignWindow : public QWidget {
 public:
  explicit GridDesignWindow(QWidget* owner);

  void SetGridView(std::shared_ptr<qsb::GridView> grid);
  void RefreshDisplay();
  const std::shared_ptr<qsb::GridView>& Grid() const { return grid_; }

  // Leaving the boxes (what their focus-out does).
  void CoordinatesLeft(int index);
  void IntervalLeft(int index);
  void OriginLeft(int index);
  void SizeLeft(int index);
  // Entering a label box names its axis in the "Set Coordinates" menu.
  void CoordinatesEntered(int index);
  void Show();
  void SaveToProject();
  void PickColor();
  void OpenFile();
  void SaveFile();
  void SetCoordinatesDefault(int kind);
  void Set3070Grid(int kind);
  void SetTRI8000Grid();

  // The main board view's key routine, for a key with Ctrl (Esc excepted).
  std::function<void(const QKeyEvent&)> passKeyToView;
  // The main window's grid switch: its menu tick and toolbar button follow the grid shown.
  std::function<void(bool show)> setGridView;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Redraw();
  void ShowOnView();
  // The grid shown on the view and the main window's grid switch set ("Show", "Open").
  void ShowGridOnMainWindow();

  std::shared_ptr<qsb::GridView> grid_;
  std::array<QLineEdit*, 2> txtCoordinates_{}, txtInterval_{}, txtSize_{}, txtOrigin_{};
  QWidget* framInterval_ = nullptr;
  QWidget* framOrigin_ = nullptr;
  QLabel* lblColor_ = nullptr;
  QMenu* setCoorMenu_ = nullptr;
  int coordinateAxis_ = 1;
  bool refreshing_ = false;
};

}  // namespace qx
