#pragma once
// The part test editor's window ("frmPartTests"): the kind boxes, the part flags, the tab strip
// with its in-circuit, sensor plate, library, boundary scan and connect panels, the failure
// message and the "Edit" menu over `frmPartTests`. Filling the controls from the form blocks
// their signals, so only the user's clicks and edits reach the form.
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace qsb {
class Part;
}

namespace qx {

class frmPartTests;

class PartTestsWindow : public QWidget {
 public:
  explicit PartTestsWindow(frmPartTests& form, QWidget* parent = nullptr);

  void SetPart(qsb::Part* part, int32_t kind);
  // Fills every control from the form.
  void ShowState();
  frmPartTests& Form() { return form_; }
  // "Edit TestJet Pre-Amplifiers": the pre-amplifier editor.
  std::function<void()> editPreAmps;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Closing unloads the form (its add-on-click mode ends).
  void closeEvent(QCloseEvent* event) override;

 private:
  frmPartTests& form_;
  std::array<QCheckBox*, 8> kinds_{};
  QCheckBox* noTest_ = nullptr;
  QCheckBox* testable_ = nullptr;
  QLineEdit* failure_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* panels_ = nullptr;
  std::array<QRadioButton*, 3> adjust_{};
  QLineEdit* tolMult_ = nullptr;
  QCheckBox* remoteSense_ = nullptr;
  QLabel* currentLabel_ = nullptr;
  QLineEdit* current_ = nullptr;
  QCheckBox* upstreamDisable_ = nullptr;
  QCheckBox* upstreamCondition_ = nullptr;
  std::array<QCheckBox*, 2> libraryOptions_{};
  QGroupBox* preAmpFrame_ = nullptr;
  QComboBox* preAmp_ = nullptr;
  QComboBox* method_ = nullptr;
  std::array<QLineEdit*, 4> plateSize_{};
  QMenu* methodDefaults_ = nullptr;
};

}  // namespace qx
