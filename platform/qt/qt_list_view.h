#pragma once
// The Qt form of a list view: a QTreeView in report form over an item model that reads the
// list's items; check boxes, header clicks, clicks and keys go to the list as the user's. An
// item's Qt::UserRole is its key.
#include <memory>

class QTreeView;
class QWidget;

namespace platform {

class ListView;

class QtListView {
 public:
  explicit QtListView(ListView& list, QWidget* parent = nullptr);
  ~QtListView();
  QtListView(const QtListView&) = delete;
  QtListView& operator=(const QtListView&) = delete;

  QTreeView* View() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
