#pragma once
// The "Marker Options" tool window over the markers window logic: the location grid of Mark 1,
// Mark 2 and their difference, separation and rotation, each marker's style and colour, the
// nudge step, OK and Cancel, and the markers pop-up menu.
#include <array>
#include <memory>

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace qx {

class frmMarkers;
class ToolWindowFollower;

class MarkersWindow : public QWidget {
 public:
  MarkersWindow(frmMarkers& form, QWidget* owner);
  // The board views' calls (a refresh after a marker was placed, the markers menu).
  std::shared_ptr<ToolWindowFollower> Follower() const { return follower_; }
  ~MarkersWindow() override;

  // Copies the logic's texts into the widgets.
  void ShowTexts();
  // Reads the logic again from the bound view and shows it.
  void Refresh();

  QLineEdit* XBox(int row) const { return xLoc_[row]; }
  QLineEdit* YBox(int row) const { return yLoc_[row]; }
  QLineEdit* RadBox() const { return rad_; }
  QLineEdit* RotationBox() const { return rotation_; }
  QComboBox* StyleList(int index) const { return styles_[index]; }
  QPushButton* OKButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  // The menu the timer pops up last (for the tests), or null.
  QMenu* LastMenu() const { return lastMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyBox(QLineEdit* box);
  void ReadBoxes();
  void PopUpMenu();
  QMenu* BuildMenu(int type);

  frmMarkers& form_;
  QGroupBox* location_ = nullptr;
  QLabel *xHead_ = nullptr, *yHead_ = nullptr, *radHead_ = nullptr, *nudgeLabel_ = nullptr;
  std::array<QLineEdit*, 3> xLoc_{}, yLoc_{};
  QLineEdit *rad_ = nullptr, *rotation_ = nullptr, *nudge_ = nullptr;
  std::array<QComboBox*, 2> styles_{};
  std::array<QPushButton*, 2> swatches_{};
  QPushButton *ok_ = nullptr, *cancel_ = nullptr;
  QTimer* menuTimer_ = nullptr;
  QMenu* lastMenu_ = nullptr;
  std::shared_ptr<ToolWindowFollower> follower_;
  bool filling_ = false;
  bool fromControl_ = false;  // a key the event filter had at a control, on its way up
};

}  // namespace qx
