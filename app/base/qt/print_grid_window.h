#pragma once
// The grid print window (frmPrintGrid, "Print Grid"): 13 column check boxes, the rows choice
// of the parts grid, the delimiter and line prefix, Print and Cancel. Its behaviour is
// PrintGridDialog's; this window shows it.
#include <string>
#include <vector>

#include <QDialog>

#include "app/base/grid_print.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class GridView;
}

namespace qx {

class PrintGridWindow : public QDialog {
 public:
  explicit PrintGridWindow(QWidget* owner = nullptr);
  void SetGrid(const platform::GridView& grid, const std::vector<std::string>& rows);
  void SetGrid(const std::vector<std::string>& columnCaptions, const std::vector<std::string>& rows);
  void PrintType(bool partsGrid);
  PrintGridDialog& Dialog() { return dialog_; }
  QCheckBox& ChkInclude(int index) { return *chkInclude_[index]; }
  QGroupBox& RowsFrame() { return *rowsFrame_; }
  QRadioButton& OptIncludeRows(int index) { return *opt_[index == 0 ? 0 : 1]; }
  QLineEdit& TxtDelimiter() { return *txtDelimiter_; }
  QLineEdit& TxtLinePrefix() { return *txtLinePrefix_; }
  QPushButton& CmdPrint() { return *cmdPrint_; }

 private:
  void ShowState();
  void TakeControls();
  PrintGridDialog dialog_;
  QCheckBox* chkInclude_[PrintGridDialog::kIncludeColumns] = {};
  QGroupBox* rowsFrame_ = nullptr;
  QRadioButton* opt_[2] = {nullptr, nullptr};
  QLineEdit* txtDelimiter_ = nullptr;
  QLineEdit* txtLinePrefix_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
};

}  // namespace qx
