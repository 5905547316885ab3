#pragma once
// The "Gerber Load" window over frmGerber: the rows' grid (Path, Name and Format typed; Surface,
// Type, Units and Packing chosen from their menus: an edit started there pops the column's menu,
// and a right press on the current row's Surface or Type cell pops its menu), the chosen file's
// text, "Load Current", "Load All", "Clear", "Done" and the menus.
#include <functional>

#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

namespace qx {

class frmGerber;
class GerberGrid;

class GerberWindow : public QWidget {
 public:
  explicit GerberWindow(frmGerber& form, QWidget* owner = nullptr);
  ~GerberWindow() override;
  frmGerber& Form() { return form_; }
  void ShowRows();
  QTableWidget* Grid() const;
  // A menu item by its caption without "&"; null when none.
  QAction* MenuItem(const QString& caption) const;

 protected:
  // Closing while a load runs waits: the run stops before its next file.
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddItem(QMenu* menu, const QString& caption, std::function<void()> run);
  // The menu of a grid column: Surface (2) and Type (3) unless locked; with unitsAndPacking also
  // Units (5) and Packing (6); null for any other column.
  QMenu* ColumnMenu(int column, bool unitsAndPacking) const;

  frmGerber& form_;
  GerberGrid* grid_ = nullptr;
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
