#pragma once
// The Progress Track Options window (frmCompletion's window): tester and test plan lists, the
// "Tester", "Board" and "Probes" topics with their criteria and probe numbers, the colour
// swatches, OK, Cancel and Apply, and the File, Edit, Tester, Test Plan and Reset menus. Its state
// and every command live in frmCompletion; the window shows them and hands the user's actions on.
#include <QDialog>

#include <array>

#include "app/base/file_helpers.h"
#include "app/testers/completion_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace qx {

class CompletionWindow : public QDialog {
 public:
  // Constructing the window runs the dialog's load; the window is not shown.
  explicit CompletionWindow(QWidget* owner = nullptr);

  frmCompletion& State() { return state_; }

  // The widgets, for the window's own tests.
  QComboBox* TesterList() const { return testers_; }
  QComboBox* PlanList() const { return plans_; }
  QTabBar* Topics() const { return tabs_; }
  QGroupBox* TopicFrame(int index) const { return frames_[static_cast<size_t>(index)]; }
  QCheckBox* TesterBox(int index) const { return testerBoxes_[static_cast<size_t>(index)]; }
  QCheckBox* CBDefBox(int index) const { return cbDefBoxes_[static_cast<size_t>(index)]; }
  QCheckBox* ProbesBox(int index) const { return probeBoxes_[static_cast<size_t>(index)]; }
  QLineEdit* PowerProbes(int index) const { return powerProbes_[static_cast<size_t>(index)]; }
  QLineEdit* GroundProbes() const { return groundProbes_; }
  QCheckBox* IncludePowerReturnBox() const { return powerReturn_; }
  QPushButton* Swatch(int index) const { return swatches_[static_cast<size_t>(index)]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* ApplyButton() const { return apply_; }
  // Menu actions by caption ("Open", "Edit Topics", "Add Test Plan", ...); none when absent.
  QAction* MenuAction(const QString& caption) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowState();
  void EndDialog();

  frmCompletion state_;
  CommonDialog dialog_;
  bool showing_ = false;  // the window fills its controls: their signals are not the user's
  QComboBox* testers_ = nullptr;
  QComboBox* plans_ = nullptr;
  QTabBar* tabs_ = nullptr;
  std::array<QWidget*, 3> panels_{};
  std::array<QGroupBox*, 3> frames_{};
  std::array<QCheckBox*, 4> testerBoxes_{};
  std::array<QCheckBox*, 7> cbDefBoxes_{};
  std::array<QCheckBox*, 5> probeBoxes_{};
  std::array<QLineEdit*, 2> powerProbes_{};
  QLineEdit* groundProbes_ = nullptr;
  QCheckBox* powerReturn_ = nullptr;
  std::array<QPushButton*, 3> swatches_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace qx
