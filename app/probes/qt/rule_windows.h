#pragma once
// The windows of the probe separation rules (frmProbeSpacing), the probe socket drill sizes
// (frmProbeDrillSize) and the tip choice of a test point (frmSelectProbeTips). Their behaviour is
// the logic classes'; these windows show it and hand the user's actions to it. Grid cells are
// edited through the input prompt on a double click. Closing a window by its close box counts
// as Cancel.
#include <array>
#include <cstdint>
#include <memory>

#include <QDialog>

#include "app/probes/probe_drill_size_window.h"
#include "app/probes/probe_spacing_window.h"
#include "app/probes/select_probe_tips.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class QtDataGrid;
}

namespace qx {

class clsMyCircuitBoard;
struct CommonDialog;

class SeparationRulesWindow final : public QDialog {
 public:
  // testerIndex: the current tester's place in the tester list (chooses the tester reset).
  SeparationRulesWindow(SettingsData& settings, int32_t testerIndex, QWidget* owner = nullptr);
  ~SeparationRulesWindow() override;
  ProbeSpacingWindow& Logic() { return logic_; }
  QComboBox& FromProbes() { return *fromProbes_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QLineEdit& CenterBox(int index) { return *center_[static_cast<size_t>(index)]; }
  QLineEdit& EdgeBox(int index) { return *edge_[static_cast<size_t>(index)]; }
  // Types the text into the "Sep" cell of a row as the grid's editor would.
  void EditSeparation(int row, const std::string& text);
  // Shows the logic's boxes, labels and captions again.
  void ShowState();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CloseIfDone();

  ProbeSpacingWindow logic_;
  std::unique_ptr<CommonDialog> dialog_;
  QComboBox* fromProbes_ = nullptr;
  QLabel *toPart_ = nullptr, *toTooling_ = nullptr;
  QGroupBox *centerFrame_ = nullptr, *edgeFrame_ = nullptr;
  std::array<QLineEdit*, 2> center_{};
  std::array<QLineEdit*, 4> edge_{};
  QAction* resetTester_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> grid_;
  bool done_ = false;
};

class DrillSizesWindow final : public QDialog {
 public:
  explicit DrillSizesWindow(SettingsData& settings, QWidget* owner = nullptr);
  ~DrillSizesWindow() override;
  ProbeDrillSizeWindow& Logic() { return logic_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  // Types the text into the "Drill Diameter" cell of a row; false when the grid refused it.
  bool EditDiameter(int row, const std::string& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ProbeDrillSizeWindow logic_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  bool done_ = false;
};

class SelectProbeTipsWindow final : public QDialog {
 public:
  explicit SelectProbeTipsWindow(QWidget* owner = nullptr);
  ~SelectProbeTipsWindow() override;
  frmSelectProbeTips& Logic() { return logic_; }
  QListWidget& Tips() { return *tips_; }
  QPushButton& SetButton(int index) { return *buttons_[static_cast<size_t>(index)]; }
  // Lists the tips of the test point (index in the board's main set) and shows them.
  void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board);
  void ShowState();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  frmSelectProbeTips logic_;
  QLabel* label_ = nullptr;
  QLabel* picture_ = nullptr;
  QListWidget* tips_ = nullptr;
  std::array<QPushButton*, 2> buttons_{};
  bool showing_ = false;
};

}  // namespace qx
