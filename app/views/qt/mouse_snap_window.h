#pragma once
// The "Mouse Snap" tool window over its logic: the press and release mask boxes, "Enabled",
// "Reset" and the status of the last press and release. It follows the main window's board
// views as the follower of "frmMouseSnap".
#include <array>
#include <memory>

#include <QWidget>

class QCheckBox;
class QLabel;

namespace qx {

class frmMouseSnap;
class MainViews;
class ToolWindowFollower;

class MouseSnapWindow : public QWidget {
 public:
  MouseSnapWindow(MainViews& views, QWidget* owner);
  ~MouseSnapWindow() override;

  frmMouseSnap& Form() { return *form_; }
  // Shows the logic's state in the widgets.
  void ShowState();
  QCheckBox* EnabledBox() const { return enabled_; }
  QCheckBox* MDBox(int index) const { return md_[index]; }
  QCheckBox* MUBox(int index) const { return mu_[index]; }

 private:
  std::unique_ptr<frmMouseSnap> form_;
  std::shared_ptr<ToolWindowFollower> follower_;
  QCheckBox* enabled_ = nullptr;
  std::array<QCheckBox*, 9> md_{};
  std::array<QCheckBox*, 7> mu_{};
  std::array<QLabel*, 2> status_{};
};

}  // namespace qx
