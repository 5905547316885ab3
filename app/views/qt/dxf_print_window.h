#pragma once
// The "Print DXF" window over its logic: the DXF preview, the probe side, mirror and selection
// options along the bottom, and "Print".
#include <array>

#include <QWidget>

class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

namespace qx {

class frmDXFPrint;

class DXFPrintWindow : public QWidget {
 public:
  DXFPrintWindow(frmDXFPrint& form, QWidget* owner);
  // Regenerates the preview for the current board with the options as they stand.
  void Reload();
  void ShowState();
  QPlainTextEdit* Preview() const { return preview_; }
  QRadioButton* SideOption(int i) const { return side_[i]; }
  QRadioButton* MirrorOption(int i) const { return mirror_[i]; }
  QRadioButton* SelectOption(int i) const { return select_[i]; }

 private:
  frmDXFPrint& form_;
  QPlainTextEdit* preview_ = nullptr;
  QGroupBox* mirrorFrame_ = nullptr;
  std::array<QRadioButton*, 2> side_{};
  std::array<QRadioButton*, 3> mirror_{};
  std::array<QRadioButton*, 3> select_{};
};

}  // namespace qx
