#pragma once
// The windows of the probe library's editors: the spring definitions (frmSpring), the probe tip
// definitions (frmProbeDef) and the default tip assignments (frmDefaultTipTypes). Their
// behaviour is the logic classes'; these windows show it and hand the user's actions to it.
// Grid cells are edited through an input prompt on a double click.
#include <array>
#include <memory>

#include <QDialog>

#include "app/probes/default_tips.h"
#include "app/probes/spring_editor.h"
#include "app/probes/tip_editor.h"

class QComboBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QToolButton;

namespace platform {
class QtDataGrid;
class QtRasterSurface;
}

namespace qx {

// A dialog whose close box asks its logic first.
class LibraryWindow : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void closeEvent(QCloseEvent* event) override;
  virtual bool AskToClose() = 0;
};

class SpringWindow final : public LibraryWindow {
 public:
  explicit SpringWindow(QWidget* owner = nullptr);
  ~SpringWindow() override;
  frmSpring& Logic() { return logic_; }
  QComboBox& Families() { return *families_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QPushButton& Button(int index) { return *buttons_[static_cast<size_t>(index)]; }
  // The Edit menu a right-button press on a row pops up.
  QMenu& EditMenu() { return *editMenu_; }

 protected:
  bool AskToClose() override { return logic_.QueryUnload(); }

 private:
  frmSpring logic_;
  QComboBox* families_ = nullptr;
  QMenu* editMenu_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> grid_;
  std::array<QPushButton*, 2> buttons_{};  // OK, Cancel
};

class ProbeTipsWindow final : public LibraryWindow {
 public:
  explicit ProbeTipsWindow(QWidget* owner = nullptr);
  ~ProbeTipsWindow() override;
  frmProbeDef& Logic() { return logic_; }
  QComboBox& Series() { return *series_; }
  QComboBox& Vendors() { return *vendors_; }
  QComboBox& Springs() { return *springs_; }
  QToolButton& Shape(int index) { return *shapes_[static_cast<size_t>(index)]; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QMenu& SpringsMenu() { return *springsMenu_; }
  QMenu& ShowMenu() { return *showMenu_; }
  QMenu& ShapesMenu() { return *shapesMenu_; }
  // The tip panel: the current tip's picture, or none.
  QLabel& TipPanel() { return *tipPanel_; }
  // Shows the logic's choosers, menus, tip picture and shape pictures again.
  void ShowState();
  // The tip picture window, once offered (none before).
  QDialog* TipPicture() { return tipPicture_; }

 protected:
  bool AskToClose() override { return logic_.QueryUnload(); }

 private:
  // Pops up the menu the logic asked for at the cell's lower left corner.
  void PopUp(const QModelIndex& cell);
  // An edit begun in a cell the user does not type into: its pop-up or dialog; then the row
  // stays current.
  void EditByMenu(int row, int column);
  // A text typed into a cell and finished: checked (Tip Diam) and stored; false refuses it.
  bool CellTyped(int row, int column, const std::string& text);
  frmProbeDef logic_;
  QComboBox *series_ = nullptr, *vendors_ = nullptr, *springs_ = nullptr;
  QMenu *springsMenu_ = nullptr, *showMenu_ = nullptr, *shapesMenu_ = nullptr;
  QLabel* tipPanel_ = nullptr;
  // Shows the program's tip picture window's caption and picture.
  void ShowTipPicture();
  QDialog* tipPicture_ = nullptr;
  QLabel* tipPictureImage_ = nullptr;
  std::array<QToolButton*, frmProbeDef::kShapes> shapes_{};
  // The shape picture boxes the logic draws in; each button shows its box.
  std::array<std::unique_ptr<platform::QtRasterSurface>, frmProbeDef::kShapes> shapePictures_;
  std::unique_ptr<platform::QtDataGrid> grid_;
};

class DefaultTipsWindow final : public LibraryWindow {
 public:
  explicit DefaultTipsWindow(QWidget* owner = nullptr);
  frmDefaultTipTypes& Logic() { return logic_; }
  QComboBox& Family() { return *family_; }
  QComboBox& Tip(int row) { return *tips_[static_cast<size_t>(row)]; }
  void ShowState();

 protected:
  bool AskToClose() override { return logic_.QueryUnload(); }

 private:
  frmDefaultTipTypes logic_;
  QComboBox* family_ = nullptr;
  std::array<QComboBox*, frmDefaultTipTypes::kRows> tips_{};
  bool showing_ = false;
};

}  // namespace qx
