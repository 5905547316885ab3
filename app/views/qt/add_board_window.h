#pragma once
// The add-board dialog (frmAddCB) and the multi-file import dialog (frmMultiFileImport) on
// screen, both shown modally over their logic, and the opener that puts them, the panel editor
// and the pick-and-place hand-off at the program's disposal.
#include <array>

#include <QDialog>

#include "app/views/add_board_dialog.h"
#include "app/views/multi_file_import.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qx {

class AddBoardWindow final : public QDialog {
 public:
  AddBoardWindow(frmAddCB& logic, QWidget* owner);
  frmAddCB& Logic() { return logic_; }
  QListWidget& FileTypes() { return *list_; }
  QCheckBox& CreateNets() { return *createNets_; }
  QPushButton& OK() { return *ok_; }
  QPushButton& Cancel() { return *cancel_; }
  QAction* LogFileItem() const { return logFile_; }
  QAction* PadAccessItem(int item) const { return padAccess_.at(static_cast<size_t>(item)); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Keys reach the window before its controls: the shift state of every key pressed or released
  // over a control goes to the logic first, and the control then has the key as usual.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Add();
  int SelectedRow() const;
  frmAddCB& logic_;
  QListWidget* list_ = nullptr;
  QCheckBox* createNets_ = nullptr;
  QPushButton *ok_ = nullptr, *cancel_ = nullptr;
  QAction* logFile_ = nullptr;
  std::array<QAction*, 3> padAccess_{};
};

class MultiFileImportWindow final : public QDialog {
 public:
  MultiFileImportWindow(frmMultiFileImport& logic, QWidget* owner);
  frmMultiFileImport& Logic() { return logic_; }
  QLineEdit& Row(int row) { return *texts_.at(static_cast<size_t>(row)); }
  QLabel& RowLabel(int row) { return *labels_.at(static_cast<size_t>(row)); }
  QPushButton& Browse() { return *browse_; }
  QPushButton& Import() { return *import_; }
  QPushButton& Cancel() { return *cancel_; }

 protected:
  // A row that takes the focus becomes the current row; a double click browses for it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  frmMultiFileImport& logic_;
  std::array<QLabel*, frmMultiFileImport::kRows> labels_{};
  std::array<QLineEdit*, frmMultiFileImport::kRows> texts_{};
  QPushButton *browse_ = nullptr, *import_ = nullptr, *cancel_ = nullptr;
};

// Installs the modal shows of both dialogs, owned by the window.
void InstallAddBoardWindows(QWidget& owner);

}  // namespace qx
