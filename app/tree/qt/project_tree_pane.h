#pragma once
// A project tree on screen: a QtTreeView over one of the main window's trees, with the pictures
// of the node kinds that have one drawn here and a plain page for every other kind.
#include <memory>

#include <QWidget>

namespace platform {
class QtTreeView;
class TreeView;
}  // namespace platform

namespace qx {

class ProjectTreePane final : public QWidget {
 public:
  explicit ProjectTreePane(platform::TreeView& tree, QWidget* parent = nullptr);
  ~ProjectTreePane() override;

  platform::QtTreeView& View() { return *view_; }

 private:
  std::unique_ptr<platform::QtTreeView> view_;
};

}  // namespace qx
