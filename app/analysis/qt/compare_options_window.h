#pragma once
// The Compare Options window over CompareOptionsForm: the Options and Match Filter tabs, the
// colour swatches, OK and Cancel and the Edit and Reset menus.
#include <QDialog>

#include "app/analysis/compare_options.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace qx {

class CompareOptionsWindow : public QDialog {
 public:
  explicit CompareOptionsWindow(QWidget* parent = nullptr);
  CompareOptionsForm& Form() { return form_; }
  QCheckBox& Box(int frame, int index) { return *boxes_[frame * 2 + index]; }
  QLineEdit& PadSizeBox() { return *padSize_; }
  QLineEdit& PadShiftBox() { return *padShift_; }
  QListWidget& Fields() { return *fields_; }
  QTableWidget& Grid() { return *grid_; }
  QCheckBox& EnabledBox() { return *enabled_; }
  QPushButton& Swatch(int index) { return *swatches_[index]; }
  QTabWidget& Tabs() { return *tabs_; }
  QAction* MenuItem(const QString& caption) const;
  // Refills the grid from the items of the field shown.
  void RefreshGrid();
  // The threshold boxes in the display units (4 decimals) and their captions with the unit's
  // short name.
  void RefreshDisplay();
  QLabel& PadSizeCaption() { return *padSizeCaption_; }
  QLabel& PadShiftCaption() { return *padShiftCaption_; }
  // Puts a threshold box's text through its check (as when it loses the focus).
  void LeaveThreshold(bool padSize);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowField();
  void PaintSwatches();

  CompareOptionsForm form_;
  QTabWidget* tabs_ = nullptr;
  QCheckBox* boxes_[4] = {};
  QLineEdit* padSize_ = nullptr;
  QLineEdit* padShift_ = nullptr;
  QLabel* padSizeCaption_ = nullptr;
  QLabel* padShiftCaption_ = nullptr;
  QListWidget* fields_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QCheckBox* enabled_ = nullptr;
  QPushButton* swatches_[3] = {};
  bool filling_ = false;
  bool saved_ = false;
};

}  // namespace qx
