#pragma once
// The "Edit Layer" tool window over frmLayer: the name, type, surface and polarity rows (a right
// click on a value pops its menu and enables "Save Settings"), "View Exclusive", the "Select"
// frame's type boxes and the "&Edit" menu with its Layer submenu, cut, picking modes, scope,
// "Clear Selections" and "Undo Cut". Closing it runs the window's clean-up.
#include <array>
#include <functional>

#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace qx {

class frmLayer;

class LayerWindow : public QWidget {
 public:
  LayerWindow(frmLayer& form, QWidget* owner = nullptr);
  ~LayerWindow() override;
  frmLayer& Form() { return form_; }
  // Shows the logic's state in the widgets.
  void ShowState();
  QLabel* ValueLabel(int index) const { return values_[index]; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* ViewExclusiveButton() const { return exclusive_; }
  QCheckBox* SelectTypeBox(int index) const { return types_[index]; }
  QGroupBox* SelectFrame() const { return frame_; }
  // The Edit menu's item by its caption without "&" ("Undo Cut", "Rotate CW", ...); null when none.
  QAction* MenuItem(const QString& caption) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddItem(QMenu* menu, const QString& caption, const QString& shortcut, std::function<void()> run);

  frmLayer& form_;
  std::array<QLabel*, 4> values_{};
  std::array<QCheckBox*, 4> types_{};
  QGroupBox* frame_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* exclusive_ = nullptr;
  QAction* onCurrent_ = nullptr;
  QAction* onAll_ = nullptr;
  QAction* undo_ = nullptr;
  QList<QAction*> items_;
  bool closing_ = false;
};

}  // namespace qx
