#pragma once
// The numbering page of the probe placement section: the program's NumberingPage as widgets
// (the frames "Number", "Number From", "Sort By.." and "Net Sort Increment") and its toolbar
// tbProbes: "Run" with its drop-down of sides, "Advanced" and "Clear All". A
// control's change reaches the page's step only when the user made it; the widgets show the
// page's values again after every action. Right of them the probes grid of the current board,
// sorted in the step's order.
#include <array>
#include <memory>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QRadioButton;

namespace platform {
class QtDataGrid;
}  // namespace platform

namespace qx {

class NumberingPage;
class ProbesGridSource;

class NumberingPageWidget final : public QWidget {
 public:
  explicit NumberingPageWidget(NumberingPage& page, QWidget* parent = nullptr);
  ~NumberingPageWidget() override;

  NumberingPage& Page() { return page_; }
  // The probes grid of the current board ("dbgProbes").
  platform::QtDataGrid& Grid() { return *grid_; }
  // The page's values into the widgets (nothing reaches the step).
  void ShowState();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a user's change with the page's user-change flag set.
  template <typename F>
  void UserChange(F&& change);

  NumberingPage& page_;
  QLineEdit* txtStartNumber_ = nullptr;
  QCheckBox *chkNoDuplicates_ = nullptr, *chkNumberZero_ = nullptr, *chkIncludeNC_ = nullptr;
  std::array<QRadioButton*, 3> optNumberFrom_{};
  std::array<QCheckBox*, 3> chkIncrement_{};
  std::array<QRadioButton*, 4> optTPSort_{};
  QComboBox* cmbByLocation_ = nullptr;
  std::array<QToolButton*, 3> tbProbes_{};
  QGroupBox* framNetIncrement_ = nullptr;
  std::unique_ptr<ProbesGridSource> source_;
  std::unique_ptr<platform::QtDataGrid> grid_;
};

}  // namespace qx
