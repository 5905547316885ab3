#pragma once
// The set-part-type rules window ("Set Part Type"): the rules grid, the type list shown over the
// "Set To" column, the Hide pop-up, the option buttons, Run All / Run Selected, OK and Cancel and
// the Edit and Set menus. Its behaviour is SetPartTypeDialog's.
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "app/model/set_part_type_dialog.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qx {

class SetPartTypeWindow : public QDialog {
 public:
  // `typeNames` fill the type list; `currentBoard` answers the board the runs work on.
  SetPartTypeWindow(SettingsData& settings, std::vector<std::string> typeNames,
                    std::function<qsb::CircuitBoard*()> currentBoard, QWidget* owner = nullptr);
  SetPartTypeDialog& Dialog() { return dialog_; }
  QTableWidget& Grid() { return *grid_; }
  QComboBox& TypeList() { return *types_; }
  QMenu& HideMenu() { return *hideMenu_; }
  QAction& AutoOnLoadItem() { return *autoOnLoad_; }
  // Starts an edit in a cell as a double click does: the Set To column shows the type list, the
  // Hide column opens its pop-up (at the cursor unless `popupAt` is off), others edit in place.
  void StartEdit(int row, int column, bool popupAt = true);
  // Called after a run on the board the run worked on (the BOM window shows the new types).
  std::function<void(qsb::CircuitBoard*)> afterRun;
  // Refills the grid from the working copy.
  void Refresh();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowTypeList();
  void CellChanged(int row, int column);

  SetPartTypeDialog dialog_;
  std::function<qsb::CircuitBoard*()> currentBoard_;
  QTableWidget* grid_ = nullptr;
  QComboBox* types_ = nullptr;
  QMenu* hideMenu_ = nullptr;
  QAction* autoOnLoad_ = nullptr;
  QRadioButton* override_[2] = {};
  bool filling_ = false;
  bool done_ = false;
};

}  // namespace qx
