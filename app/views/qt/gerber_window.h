#pragma once
// The "Gerber Load" window over frmGerber: the rows' grid (Path, Name and Format typed; Surface,
// Type, Units and Packing chosen from their menus, also popped by a right click on the current
// row's cell), the chosen file's text, "Load Current", "Load All", "Clear", "Done" and the menus.
#include <functional>

#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

namespace qx {

class frmGerber;

class GerberWindow : public QWidget {
 public:
  explicit GerberWindow(frmGerber& form, QWidget* owner = nullptr);
  ~GerberWindow() override;
  frmGerber& Form() { return form_; }
  void ShowRows();
  QTableWidget* Grid() const { return grid_; }
  // A menu item by its caption without "&"; null when none.
  QAction* MenuItem(const QString& caption) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc during "Load All" stops the run before the next file.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* AddItem(QMenu* menu, const QString& caption, std::function<void()> run);

  frmGerber& form_;
  QTableWidget* grid_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* addAllOuter_ = nullptr;
  QMenu* sideMenu_ = nullptr;
  QMenu* typeMenu_ = nullptr;
  QMenu* unitsMenu_ = nullptr;
  QMenu* packingMenu_ = nullptr;
  QList<QAction*> items_;
  bool showing_ = false;
  bool stopAsked_ = false;
};

}  // namespace qx
