#pragma once
// The print window ("Print Graphics", form "frmPrint"): three tabs ("Print", "Options",
// "Probes"), the printer frame, the buttons "Print", "Setup", "Print Bitmap" and "Done", the
// menus of the coordinate reports, the settings, the probe font and style and the printer list.
// It shows the logic of frmPrint over the main board view; closing unloads it.
#include <QWidget>

#include <functional>

#include "app/reports/print_form.h"

class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace qx {

class PrintWindow : public QWidget {
 public:
  explicit PrintWindow(QWidget* parent = nullptr);
  ~PrintWindow() override;

  frmPrint& Form() { return form_; }
  // Set by the opener: shows the report viewer, owned by this window, before a coordinate
  // report is written into it.
  std::function<void()> showReport;
  // Shows the logic's state in the controls.
  void ShowState();
  // The main window's calls while the window is visible: the viewed side changed, the view was
  // scaled (0: the print control's scale), the view's offset or markers changed.
  void FollowSide(int32_t side);
  void FollowScale(float scale);
  void FollowRulerOffset(qsb::Quorvex& view);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildPrintPage(QWidget& page);
  void BuildOptionsPage(QWidget& page);
  void BuildProbesPage(QWidget& page);
  void BuildMenus(QMenu& print, QMenu& edit, QMenu& font, QMenu& probes, QMenu& settings);
  void FillPartNumberList();
  bool FocusBoardView();

  frmPrint form_;
  bool showing_ = false;
  QTabWidget* tabs_ = nullptr;
  QLabel* printer_ = nullptr;
  QLineEdit* mainTitle_ = nullptr;
  QLineEdit* company_ = nullptr;
  QLineEdit* scale_ = nullptr;
  QLineEdit* sideView_ = nullptr;
  QLineEdit* author_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLineEdit* percent_ = nullptr;
  QLineEdit* penWidth_ = nullptr;
  QComboBox* scaleCombo_ = nullptr;
  QCheckBox* titleBox_ = nullptr;
  QCheckBox* legend_ = nullptr;
  QRadioButton* borders_[4] = {};
  QRadioButton* legendTypes_[3] = {};  // probes, router, notes
  QCheckBox* currentCBOnly_ = nullptr;
  QCheckBox* printDatum_ = nullptr;
  QRadioButton* printParts_[3] = {};  // all parts, TestJet parts only, none
  QRadioButton* printSelected_ = nullptr;
  QTreeWidget* probes_ = nullptr;  // "Probe Part Numbers" and "Qty"
  QWidget* probesPage_ = nullptr;
  bool checkToggled_ = false;  // the click being handled toggled a check box
  QPushButton* probeFont_ = nullptr;
  QPushButton* partsFont_ = nullptr;
  QRadioButton* tipOptions_[3] = {};
  QAction* tipMenu_[3] = {};
  void ShowProbeTipStyle();
};

}  // namespace qx
