#pragma once
// The Circuit Designer window: the circuits list with the probes macro pane on the left, the
// tabbed Pins, Nets and Parts listings on the right, the series-net legend, the menu bar and the
// "Add Probe" pop-up. The state and every command live in frmCircuitDesign.
#include <QMainWindow>

#include <array>
#include <memory>

#include "app/testers/circuit_design_form.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;

namespace platform {
class QtFlexGrid;
}

namespace qx {

class CircuitDesignWindow : public QMainWindow {
 public:
  // Loads the form on the main window's current board; calls are the main window's.
  explicit CircuitDesignWindow(frmCircuitDesign::Calls calls, QWidget* owner = nullptr);
  ~CircuitDesignWindow() override;

  frmCircuitDesign& Form() { return *form_; }
  platform::QtFlexGrid& CircuitsGrid() { return *circuits_; }
  platform::QtFlexGrid& Listing(int index) { return *listings_[static_cast<size_t>(index)]; }
  QTabBar* Tabs() const { return tabs_; }
  QPushButton* RunMacroButton() const { return runMacro_; }
  QComboBox* NetFilter() const { return nets_; }
  // The menu action of a control and index of the form's menu table; null when none.
  QAction* MenuAction(const std::string& control, int index) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  std::unique_ptr<frmCircuitDesign> form_;
  std::unique_ptr<platform::QtFlexGrid> circuits_;
  std::array<std::unique_ptr<platform::QtFlexGrid>, 3> listings_;
  QTabBar* tabs_ = nullptr;
  QPushButton* runMacro_ = nullptr;
  QComboBox* nets_ = nullptr;
  QMenu* addProbe_ = nullptr;
  std::vector<std::pair<std::string, QAction*>> actions_;
};

}  // namespace qx
