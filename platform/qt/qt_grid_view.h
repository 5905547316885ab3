#pragma once
// The Qt form of a grid: a QTableView over an item model that asks the grid's owner for the
// cells the view paints, and nothing else; a million rows cost what is in view.
#include <memory>

class QTableView;
class QWidget;

namespace platform {

class GridView;

class QtGridView {
 public:
  explicit QtGridView(GridView& grid, QWidget* parent = nullptr);
  ~QtGridView();
  QtGridView(const QtGridView&) = delete;
  QtGridView& operator=(const QtGridView&) = delete;

  QTableView* View() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
